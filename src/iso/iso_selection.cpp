// The interface's state drawn into the map: tool previews, the street and
// junction under the mouse, public-transport overlays, single debug tiles,
// and the vehicles drawn a second time at a cell edge.
#include <algorithm>

#include "framework/qno_display.h"
#include "iso/iso_sel_obj.h"
#include "iso/iso_vehicle.h"
#include "iso/iso_welt.h"

namespace {

// Group resources drawn under the mouse street. The second is used for a street of type 4, whose
// marker runs one animation step behind the other.
constexpr int kMouseStreetGroup = 33879;
constexpr int kMouseStreetGroup4 = 33883;
constexpr int kJunctionGroup = 33880;
// Only this tool shifts its footprint by the selection's bus-stop offset. Its picture is drawn
// only while busStopShowable is set.
constexpr int kBusStopTool = 5;
// Area tools 10 to 12 lay zones and mark each cell by CanPlaceZone. Tool 13 is also an area tool
// but is never checked that way.
constexpr int kLastZoneTool = 12;

// Tools outside both ranges (below 5, 9, and above 14) draw no selection at all.
bool IsAreaTool(int tool) { return tool >= 10 && tool <= 13; }
bool IsBuildingTool(int tool) { return (tool >= 5 && tool <= 8) || tool == 14; }

}  // namespace

// Draws one tile resource at the cell's anchor for zoom index g_ZoomStufe / 2, with the direction
// cut to its low two bits. A missing tile or render buffer draws nothing, and the result is 0 in
// every case.
int CIsoWelt::RenderTileAsMouseAt(int x, int y, int resId, TIsoRichtung dir) {
  CIsoTile* tile = CIsoTile::Get(m_pResources, resId);
  QnoRenderBuffer* buffer = m_pDisplay ? m_pDisplay->GetRenderBuffer() : nullptr;
  if (!tile || !buffer) return 0;
  int sx = 0, sy = 0;
  CellAnchor(x, y, g_ZoomStufe / 2, sx, sy);
  tile->Render(buffer, m_pResources, sx, sy, 0, static_cast<TIsoRichtung>(dir & 3));
  return 0;
}

// The same tile drawing, turned to the view's rotation g_IsoRichtung.
int CIsoWelt::Expo_RenderLilaBase(int x, int y, int resId) {
  return RenderTileAsMouseAt(x, y, resId, static_cast<TIsoRichtung>(g_IsoRichtung));
}

// Returns 0 at once while no selection is started (startX below 0) or the tool is neither an area
// nor a building tool.
int CIsoWelt::RenderSelection(selObjType* sel, CIsoTile* marker, CIsoTile* refused) {
  if (!sel || sel->startX < 0) return 0;
  const int tool = sel->tool;
  if (!IsAreaTool(tool) && !IsBuildingTool(tool)) return 0;
  QnoRenderBuffer* buffer = m_pDisplay ? m_pDisplay->GetRenderBuffer() : nullptr;
  const int index = g_ZoomStufe / 2;
  auto markWith = [&](CIsoTile* tile, int cx, int cy) {
    if (!tile || !buffer) return;
    int sx = 0, sy = 0;
    CellAnchor(cx, cy, index, sx, sy);
    tile->Render(buffer, m_pResources, sx, sy, 0, static_cast<TIsoRichtung>(g_IsoRichtung));
  };
  auto mark = [&](int cx, int cy) { markWith(marker, cx, cy); };
  if (IsAreaTool(tool)) {
    // The drag may run in any direction, and corners are included. A drag from (5, 3) to (2, 7)
    // marks x 2 to 5 and y 3 to 7, which is 20 cells.
    const int x0 = std::min(sel->startX, sel->endX), x1 = std::max(sel->startX, sel->endX);
    const int y0 = std::min(sel->startY, sel->endY), y1 = std::max(sel->startY, sel->endY);
    // The zone tools lay a zone only on free cells; the removal tool
    // takes whatever zones the rectangle holds.
    const bool laysZones = tool <= kLastZoneTool && refused;
    for (int cy = y0; cy <= y1; ++cy)
      for (int cx = x0; cx <= x1; ++cx) markWith(laysZones && !CanPlaceZone(cx, cy) ? refused : marker, cx, cy);
    return 0;
  }
  // Other buildings stand exactly at the start cell, so their offset is 0.
  const int ox = tool == kBusStopTool ? sel->busStopOffsetX : 0;
  const int oy = tool == kBusStopTool ? sel->busStopOffsetY : 0;
  auto markFootprint = [&] {
    // The footprint runs width by depth cells from its shifted corner, with the end excluded.
    // Cells off the map are skipped.
    for (int cy = sel->startY + oy; cy < sel->startY + oy + sel->depth; ++cy)
      for (int cx = sel->startX + ox; cx < sel->startX + ox + sel->width; ++cx)
        if (IsoInMap(cx, cy)) mark(cx, cy);
  };
  // The building's picture covers its footprint: the marks of a refused
  // place are drawn over it, so that the player sees them.
  const bool marksOnTop = sel->placeRefused != 0;
  if (!marksOnTop) markFootprint();
  RenderBuildingAsMouse(*sel, ox, oy);
  if (marksOnTop) markFootprint();
  return 0;
}

void CIsoWelt::RenderBuildingAsMouse(const selObjType& sel, int ox, int oy) {
  // A catalogue entry whose resource id is below 1 draws nothing.
  const int resId = m_pHost->GetCatalogueResID(sel.buildingNumber);
  if (resId < 1) return;
  const auto dir = static_cast<TIsoRichtung>(sel.buildingRichtung & 3);
  // A single-tile entry is drawn at the start cell without the bus-stop offset.
  if (!m_pHost->IsCatalogueGroup(sel.buildingNumber)) {
    RenderTileAsMouseAt(sel.startX, sel.startY, resId, dir);
    return;
  }
  CIsoGroup* group = CIsoGroup::Get(m_pResources, resId);
  // A bus stop is drawn at the offset cell, and only while the selection says it can be shown. Any
  // other group is drawn at the start cell.
  if (sel.tool != kBusStopTool)
    RenderGroupAsMouseAt(sel.startX, sel.startY, group, dir, -1);
  else if (sel.busStopShowable)
    RenderGroupAsMouseAt(sel.startX + ox, sel.startY + oy, group, dir, -1);
}

void CIsoWelt::RenderUserInt(QnoDisplay* display) {
  const selObjType* selection = m_pHost->GetSelection();
  if (!selection) return;
  const selObjType& sel = *selection;
  // The low two bits of the animation counter step the marker through the four directions. A
  // four-lane marker is one step behind: counter 0 gives direction 3.
  const int c = sel.animCounter & 3;
  if (sel.mouseStreet && IsoInMap(sel.mouseStreetX, sel.mouseStreetY)) {
    const bool fourLane = sel.mouseStreet->GetStreetType() == 4;
    CIsoGroup* group = CIsoGroup::Get(m_pResources, fourLane ? kMouseStreetGroup4 : kMouseStreetGroup);
    if (group)
      RenderGroupAsMouseAt(sel.mouseStreetX, sel.mouseStreetY, group,
                           static_cast<TIsoRichtung>(fourLane ? (c + 3) % 4 : c), -1);
  }
  // A junction of street type 4 marks every cell of the ground group placed at it, using the
  // group's turned size. Without such a group it marks nothing. A junction of any other type marks
  // only its own cell.
  if (sel.selectedJunction && IsoInMap(sel.junctionX, sel.junctionY)) {
    CIsoGroup* marker = CIsoGroup::Get(m_pResources, kJunctionGroup);
    CIsoObjGroup* placed = GetGroupAt(static_cast<unsigned short>(sel.junctionX),
                                      static_cast<unsigned short>(sel.junctionY), ISO_LAYER_GROUND);
    if (marker && sel.selectedJunction->GetStreetType() == 4 && placed) {
      for (int cy = placed->GetStartPosY(); cy < placed->GetStartPosY() + placed->GetTurnedSizeY(); ++cy)
        for (int cx = placed->GetStartPosX(); cx < placed->GetStartPosX() + placed->GetTurnedSizeX(); ++cx)
          RenderGroupAsMouseAt(cx, cy, marker, ISO_RICHTUNG_0, -1);
    } else if (marker && sel.selectedJunction->GetStreetType() != 4) {
      RenderGroupAsMouseAt(sel.junctionX, sel.junctionY, marker, ISO_RICHTUNG_0, -1);
    }
  }
  // The public-transport net is drawn only while host filter 1 is on.
  if (m_pHost->GetFilter(1)) m_pHost->RenderOpnvNet(display);
  if (sel.selectedLine) {
    // The selected line's streets are drawn in the buffer colour closest to the line's colour, or
    // colour 0 without a buffer. Its stops are drawn after them.
    unsigned char r = 0, g = 0, b = 0;
    m_pHost->GetLineColor(sel.selectedLine, r, g, b);
    QnoRenderBuffer* buffer = display ? display->GetRenderBuffer() : nullptr;
    const auto colour = static_cast<unsigned short>(buffer ? buffer->GetClosestColor(r, g, b) : 0);
    m_pHost->RenderOpnvLineStreet(display, sel.selectedLine, colour);
    m_pHost->RenderOpnvLineHst(display, sel.selectedLine);
  }
}

// Puts the car in the first free one of the cell's four second-render slots and tells the car
// which slot it got. A cell off the map, or one with all four slots taken, leaves the car with no
// second position. The result is always 0.
int CIsoWelt::SetSecondCarPos(CIsoVehicle* car, int x, int y) {
  if (!car) return 0;
  if (IsoInMap(x, y)) {
    CIsoVehicle** slots = m_CarSecondRender[x][y];
    for (int slot = 0; slot < 4; ++slot) {
      if (!slots[slot]) {
        slots[slot] = car;
        car->SetIsoXYSecond(x, y, slot);
        return 0;
      }
    }
  }
  car->ResetIsoXYSecond();
  return 0;
}

// Drops the cache of every rotation, then makes each cell's list again, with x in the outer loop
// and y in the inner one.
int CIsoWelt::MakeCompleteSpriteRenderList() {
  ResetCompleteSpriteRenderList();
  for (int x = 0; x < ISO_MAP_SIZE; ++x)
    for (int y = 0; y < ISO_MAP_SIZE; ++y) MakeSpriteRenderList(x, y);
  return 0;
}
