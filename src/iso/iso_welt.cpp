/*
 * Holds the grid of cell objects and the view onto it. It makes and tears down cells, converts
 * between screen pixels and tile steps, and works out the view, sound and micro rectangles. As
 * cells enter or leave those rectangles it marks them visible or audible. It also places tiles and
 * standard ground on cells. The render caches are static and shared by every map: there is one per
 * rotation, and the per-cell pointers show the rotation taken last. s_CacheChanges counts every
 * cache change, so recorded frames can notice it. Each scroll ends in CalcViewRect.
 */
#include "iso/iso_welt.h"

#include <cstring>
#include <utility>

#include "framework/qno_display.h"
#include "framework/qno_log.h"
#include "iso/iso_screen_tiles.h"
#include "iso/iso_vehicle.h"
#include "iso/street_info_list.h"
#include "worldbase/zor_world_obj.h"

// One render cache per rotation. Until ShowRotationCache is called, the per-cell pointers below
// show rotation 0's cache.
CIsoWelt::RotationCache CIsoWelt::s_Rotations[4];
CIsoWelt::RotationState CIsoWelt::s_RotationStates[4];
int CIsoWelt::s_CacheRotation = 0;
uint32_t CIsoWelt::s_EpochSerial = 1;
CIsoWelt::SpriteSlot (*CIsoWelt::m_SpriteList)[ISO_MAP_SIZE][kSlotsPerCell] = s_Rotations[0].slots;
uint8_t (*CIsoWelt::m_SPOK)[ISO_MAP_SIZE] = s_Rotations[0].ok;
CIsoWelt::GroundCover (*CIsoWelt::m_GroundCover)[ISO_MAP_SIZE] = s_Rotations[0].cover;
uint32_t (*CIsoWelt::m_CellBuild)[ISO_MAP_SIZE] = s_Rotations[0].build;
uint32_t CIsoWelt::m_FrameMark[ISO_MAP_SIZE][ISO_MAP_SIZE];
uint32_t CIsoWelt::m_ViewMark[ISO_MAP_SIZE][ISO_MAP_SIZE];
uint32_t CIsoWelt::s_ViewSerial = 0;
uint32_t CIsoWelt::s_CoverEpoch = 1;
bool CIsoWelt::s_CoversKnown = false;
CIsoVehicle* CIsoWelt::m_CarSecondRender[ISO_MAP_SIZE][ISO_MAP_SIZE][4];
uint16_t CIsoWelt::s_LayoutVehicles[ISO_MAP_SIZE][ISO_MAP_SIZE];

namespace {

// Keeps a centre coordinate on the map: -1 becomes 0, and ISO_MAP_SIZE becomes ISO_MAP_SIZE - 1.
int Clamp127(int v) { return v < 0 ? 0 : (v > ISO_MAP_SIZE - 1 ? ISO_MAP_SIZE - 1 : v); }

// The number of correction steps one map edge may take when the pixel
// offset is pulled back inside the map.
constexpr int kMaxEdgeSteps = 100;

// A sound rectangle's cells marked out of it and into it again.
void SoundOff(int, int, CIsoInfo* cell) {
  if (cell) cell->SetSoundVisible(false);
}
void SoundOn(int, int, CIsoInfo* cell) {
  if (cell) cell->SetSoundVisible(true);
}

}  // namespace

// Marks every cell's render list stale and drops the cache of every rotation. The result is that
// of the reset.
int CIsoUpdateRndLst::Update() {
  CIsoInfo::MakeAllRenderListsStale();
  return m_pMap->ResetCompleteSpriteRenderList();
}

int CIsoUpdateRndLst::UpdateRotate() {
  CIsoInfo::MakeTurnedRenderListsStale();
  m_pMap->TurnSpriteCache();
  return 0;
}

// A null host is replaced by CIsoHost::Default().
CIsoWelt::CIsoWelt(CIsoHost* host, QnoResourceManager* resources, QnoDisplay* display)
    : m_pHost(host ? host : CIsoHost::Default()), m_pResources(resources), m_pDisplay(display), m_pGrid{}, m_UpdateRndLst(this) {
  m_CenterX = m_CenterY = 0;
  // The other rotations' caches are emptied when they are first taken.
  for (RotationState& r : s_RotationStates) r.valid = false;
  ShowRotationCache(g_IsoRichtung & 3);
  // Only the rotation now shown is emptied here. It is then started from the view's render origin.
  RotationCache& cache = s_Rotations[s_CacheRotation];
  std::memset(cache.slots, 0, sizeof cache.slots);
  std::memset(cache.ok, 0, sizeof cache.ok);
  std::memset(cache.cover, 0, sizeof cache.cover);
  std::memset(cache.build, 0, sizeof cache.build);
  StartRotationCache();
  std::memset(m_FrameMark, 0, sizeof m_FrameMark);
  std::memset(m_CarSecondRender, 0, sizeof m_CarSecondRender);
  // Counting a change makes every recorded frame's key differ, so no frame of an earlier map is
  // replayed.
  ++s_CacheChanges;
  // These statics are shared by all objects, so the map constructed last is the one they use.
  CIsoObject::m_pResources = resources;
  CIsoObjGroup::m_pIsoWelt = this;
}

CIsoWelt::~CIsoWelt() {
  for (CIsoInfo*& cell : m_pGrid) {
    delete cell;
    cell = nullptr;
  }
  // If another map has since taken the group pointer, that pointer is left alone.
  if (CIsoObjGroup::m_pIsoWelt == this) CIsoObjGroup::m_pIsoWelt = nullptr;
  if (m_pStreetInfo) {
    // The list's other records go through DeleteFollowing before its head is deleted.
    m_pStreetInfo->DeleteFollowing();
    delete m_pStreetInfo;
  }
}

int CIsoWelt::OnCreate() {
  QNO_ERROR(QNO_SEV_WARNING, "Starte CIsoWelt::OnCreate...");
  CIsoObject::m_pResources = m_pResources;
  CIsoObjGroup::m_pIsoWelt = this;
  // The view starts at cell (64, 64), unturned, at ISO_ZOOM_2, with no pixel offset.
  m_CenterX = m_CenterY = 64;
  m_PixelOffsetX = m_PixelOffsetY = 0;
  m_MouseTileX = m_MouseTileY = 0;
  g_IsoRichtung = 0;
  g_ZoomStufe = ISO_ZOOM_2;
  // A screen opened at another size than 800 x 600 pans only at its own
  // edges, not from where an 800 x 600 screen's band would begin.
  SetPanningBand();
  for (int x = 0; x < ISO_MAP_SIZE; ++x)
    for (int y = 0; y < ISO_MAP_SIZE; ++y) {
      const int at = x * ISO_MAP_SIZE + y;
      CIsoInfo*& cell = m_pGrid[at];
      // The kept flag is read and cleared in one step, so a later OnCreate treats the cell as an
      // ordinary one.
      const bool kept = std::exchange(m_GroundKept[at], false);
      // A cell that exists and was not kept by DestroyForLoad is left untouched. Only new cells
      // and kept cells get ground here.
      if (cell && !kept) continue;
      // A kept cell that something gave more than ground in the meantime
      // is made anew.
      if (cell && !cell->IsPlainGround()) {
        delete cell;
        cell = nullptr;
      }
      if (!cell) cell = new CIsoInfo(this, x, y);
      // Each such cell gets the non-fixed standard ground and a fresh empty world object from the
      // host.
      const int ground = m_pHost->GetBaseResID(false);
      CWorldObj* empty = m_pHost->CreateObjectEmpty();
      cell->LayGround(ground, empty);
    }
  // The view is worked out only after the grid is full, so it marks real cells visible.
  CalcViewRect();
  QNO_ERROR(QNO_SEV_WARNING, "Ok");
  return 0;
}

int CIsoWelt::Destroy() {
  // The second-render slots hold cars by pointer, so they are emptied together with the cells.
  std::memset(m_CarSecondRender, 0, sizeof m_CarSecondRender);
  for (CIsoInfo*& cell : m_pGrid) {
    if (!cell) continue;
    cell->DestroyAll();
    delete cell;
    cell = nullptr;
  }
  return 0;
}

int CIsoWelt::DestroyForLoad() {
  std::memset(m_CarSecondRender, 0, sizeof m_CarSecondRender);
  for (int at = 0; at < ISO_MAP_SIZE * ISO_MAP_SIZE; ++at) {
    CIsoInfo*& cell = m_pGrid[at];
    if (!cell) continue;
    // A cell kept by an earlier call, or one showing only plain ground, stays and forgets its
    // ground object. OnCreate lays ground on it again.
    if (m_GroundKept[at] || cell->IsPlainGround()) {
      cell->ForgetGroundObject();
      m_GroundKept[at] = true;
      continue;
    }
    cell->DestroyAll();
    delete cell;
    cell = nullptr;
  }
  return 0;
}

// ---- coordinates -------------------------------------------------------------------

void CIsoWelt::CalcIsoToXY(short u, short v, int* x, int* y) {
  // Gives the screen pixels of tile offset (u, v) at the current rotation and zoom. Either output
  // pointer may be null.
  int rx, ry;
  IsoTileToScreen(g_IsoRichtung, IsoZoomIndex(), u, v, rx, ry);
  if (x) *x = rx;
  if (y) *y = ry;
}

void CIsoWelt::CalcXYToIso(short sx, short sy, int* tileX, int* tileY) {
  // The reverse conversion: a screen point to a tile offset, with either output pointer allowed to
  // be null.
  int tx, ty;
  IsoScreenToTile(g_IsoRichtung, IsoZoomIndex(), sx, sy, tx, ty);
  if (tileX) *tileX = tx;
  if (tileY) *tileY = ty;
}

// ---- the view rectangle --------------------------------------------------------------

void CIsoWelt::CalcViewRect() {
  // The old rectangles are kept so that their cells can be unmarked after the new rectangles are
  // worked out.
  const IsoViewRectType oldView = m_ViewRect;
  const IsoViewRectType oldSound = m_SoundRect;
  // Without a display, the screen counts as 800 x 600.
  const int width = m_pDisplay ? m_pDisplay->GetScreenWidth() : 800;
  const int height = m_pDisplay ? m_pDisplay->GetScreenHeight() : 600;
  const int hw = width / 2, hh = height / 2;
  // Each corner lies 50 pixels outside the screen. For 800 x 600 they are (-450, -350) to (450,
  // 350) around the screen's middle.
  const short left = static_cast<short>(-hw - 50), right = static_cast<short>(hw + 50);
  const short top = static_cast<short>(-hh - 50), bottom = static_cast<short>(hh + 50);
  struct Pt {
    short x, y;
  };
  Pt first{left, top}, second{left, bottom}, third{right, top}, fourth{right, bottom};
  // In every rotation but 0, the left and right corners swap roles.
  if (g_IsoRichtung != 0) first = {right, top}, second = {right, bottom}, third = {left, top}, fourth = {left, bottom};
  auto corner = [&](Pt p, int32_t& cx, int32_t& cy) {
    int tx, ty;
    CalcXYToIso(p.x, p.y, &tx, &ty);
    // The corner's tile offset from the centre becomes a map cell by adding the centre.
    cx = tx + m_CenterX;
    cy = ty + m_CenterY;
  };
  corner(first, m_ViewRect.k0x, m_ViewRect.k0y);
  corner(second, m_ViewRect.k1x, m_ViewRect.k1y);
  corner(third, m_ViewRect.k2x, m_ViewRect.k2y);
  corner(fourth, m_ViewRect.k3x, m_ViewRect.k3y);
  int cx, cy;
  CalcIsoToXY(static_cast<short>(m_CenterX), static_cast<short>(m_CenterY), &cx, &cy);
  // The origin puts the centre cell's screen point at the middle of the screen.
  m_OriginX = hw - cx;
  m_OriginY = hh - cy;
  m_ViewRect.richtung = g_IsoRichtung;
  m_pHost->UpdateViewRect(m_ViewRect);
  CalcMicroViewRect();

  // The old sound rectangle's cells are unmarked before the new sound rectangle is worked out.
  GatherWalk(oldSound);
  VisitWalkCells(SoundOff);
  CalcSoundRect();
  // The cells of the new view are marked first: those of the old view that
  // stay in it are shown again below, so hiding them (their streets' micro
  // cells too) would be undone at once. A turn or a small scroll keeps most.
  const uint32_t viewMark = ++s_ViewSerial;
  int x, y;
  // The walk runs on a copy because SetupTraversal and GetNextTile change the rectangle. The
  // serial taken above is new on every call, so marks from older views need no clearing.
  IsoViewRectType walk = m_ViewRect;
  walk.SetupTraversal(g_IsoRichtung);
  while (walk.GetNextTile(x, y))
    if (IsoInMap(x, y)) m_ViewMark[x][y] = viewMark;
  GatherWalk(oldView);
  VisitWalkCells([&](int cx, int cy, CIsoInfo* cell) {
    if (!cell) return;
    if (m_ViewMark[cx][cy] == viewMark)
      cell->DropSoundVisible();
    else
      cell->SetVisible(false, static_cast<unsigned short>(cx), static_cast<unsigned short>(cy));
  });
  // Every cell of the new view is shown and its view filter updated, including cells that were
  // already visible.
  GatherWalk(m_ViewRect);
  VisitWalkCells([&](int cx, int cy, CIsoInfo* cell) {
    if (cell) cell->SetVisible(true, static_cast<unsigned short>(cx), static_cast<unsigned short>(cy));
    m_pHost->UpdateViewFilter(cx, cy);
  });
  // Sound marks are set last, after the view pass has dropped them from the cells that stayed.
  GatherWalk(m_SoundRect);
  VisitWalkCells(SoundOn);
}

// Takes the rectangle by value so the traversal runs on a copy. For the 128 x 128 map, x *
// ISO_MAP_SIZE + y stays below 16384 and fits 16 bits.
void CIsoWelt::GatherWalk(IsoViewRectType walk) {
  m_WalkCells.clear();
  walk.SetupTraversal(g_IsoRichtung);
  int x, y;
  while (walk.GetNextTile(x, y))
    if (IsoInMap(x, y)) m_WalkCells.push_back(static_cast<uint16_t>(x * ISO_MAP_SIZE + y));
}

void CIsoWelt::MarkSoundRectAgain() {
  GatherWalk(m_SoundRect);
  VisitWalkCells(SoundOff);
  GatherWalk(m_ViewRect);
  VisitWalkCells([](int, int, CIsoInfo* cell) {
    if (cell) cell->DropSoundVisible();
  });
  GatherWalk(m_SoundRect);
  VisitWalkCells(SoundOn);
}

void CIsoWelt::ResetTiles() {
  m_ViewRect.SetupTraversal(g_IsoRichtung);
  int x, y;
  while (m_ViewRect.GetNextTile(x, y)) {
  }
}

// ---- scrolling ---------------------------------------------------------------------

int CIsoWelt::CheckXYPixelIsoMove() {
  const int i = IsoZoomIndex();
  const int64_t limit = 256LL * Tile_Size_XDiv2[i];  // 2 XD x 128
  int cx, cy;
  CalcIsoToXY(static_cast<short>(m_CenterX), static_cast<short>(m_CenterY), &cx, &cy);
  // dx, dy is the centre cell's screen point minus the pixel offset. The loop below pulls the
  // offset until this point lies between the map's four edges.
  int dx = cx - m_PixelOffsetX, dy = cy - m_PixelOffsetY;

  // For each rotation: 2 XD times the continuous tile x and y of a pixel
  // point as (x factor, 2y factor), and the screen direction in which each
  // grows. The edges are taken in the order slope -1/2 through (0, 0),
  // slope +1/2 through (0, 0), then the same two through (128, 128).
  struct Axis {
    int fx, fy;  // 2 XD w = fx * x + fy * 2y
    int sx, sy;  // signs of the screen movement as w grows
  };
  static const Axis kAxes[4][2] = {
      {{1, 1, 1, 1}, {-1, 1, -1, 1}},     // u, v in rotation 0
      {{-1, 1, -1, 1}, {-1, -1, -1, -1}},  // rotation 1
      {{-1, -1, -1, -1}, {1, -1, 1, -1}},  // rotation 2
      {{1, -1, 1, -1}, {1, 1, 1, 1}},     // rotation 3
  };
  static const int kFirstAxis[4] = {0, 1, 0, 1};
  const int r = g_IsoRichtung & 3;
  for (int edge = 0; edge < 4; ++edge) {
    // Even edges use the rotation's first axis and odd edges the other. Edges 0 and 1 are lower
    // bounds (w at least 0); edges 2 and 3 are upper bounds (w at most limit).
    const int axisIndex = (edge % 2 == 0) ? kFirstAxis[r] : 1 - kFirstAxis[r];
    const Axis& a = kAxes[r][axisIndex];
    const bool lower = edge < 2;
    const int s = lower ? 1 : -1;  // toward the inside
    // Each step moves the offset one pixel toward the inside along the axis's screen direction.
    // With axis {1, 1, 1, 1}, w grows by 4 per step, so w = -10 stops after three steps at 2. One
    // edge takes at most kMaxEdgeSteps steps.
    for (int step = 0; step < kMaxEdgeSteps; ++step) {
      const int64_t w = static_cast<int64_t>(a.fx) * dx + static_cast<int64_t>(a.fy) * 2 * dy;
      if (lower ? w >= 0 : w <= limit) break;
      dx += 2 * s * a.sx;
      dy += s * a.sy;
      m_PixelOffsetX -= s * a.sx;
      m_PixelOffsetY -= s * a.sy;
    }
  }
  int u, v;
  CalcXYToIso(static_cast<short>(m_PixelOffsetX), static_cast<short>(m_PixelOffsetY), &u, &v);
  // An offset of less than a whole tile leaves the centre and the view unchanged, and the result 0
  // reports that nothing moved.
  if (u == 0 && v == 0) return 0;
  // Whole tiles of offset move the centre the opposite way, and only the remainder stays in
  // pixels. The centre is not clamped here.
  m_CenterX -= u;
  m_CenterY -= v;
  int px, py;
  CalcIsoToXY(static_cast<short>(u), static_cast<short>(v), &px, &py);
  m_PixelOffsetX -= px;
  m_PixelOffsetY -= py;
  CalcViewRect();
  return 1;
}

namespace {
// Tile steps of the four screen directions by rotation.
constexpr int kMoveLeft[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
constexpr int kMoveRight[4][2] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
constexpr int kMoveUp[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
constexpr int kMoveDown[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
}  // namespace

// Steps the centre one cell in the rotation's screen direction, clamps it to the map and works out
// the view. In rotation 0, OnMoveLeft takes (64, 64) to (63, 65); at x = 0 only y changes.
#define ISO_MOVE(Name, Table)                  \
  int CIsoWelt::Name() {                       \
    const int r = g_IsoRichtung & 3;           \
    m_CenterX = Clamp127(m_CenterX + Table[r][0]); \
    m_CenterY = Clamp127(m_CenterY + Table[r][1]); \
    CalcViewRect();                            \
    return 0;                                  \
  }
ISO_MOVE(OnMoveLeft, kMoveLeft)
ISO_MOVE(OnMoveRight, kMoveRight)
ISO_MOVE(OnMoveUp, kMoveUp)
ISO_MOVE(OnMoveDown, kMoveDown)
#undef ISO_MOVE

// ---- cells -------------------------------------------------------------------------

int CIsoWelt::SetIsoTileAt(int x, int y, TBaseType layer, CIsoRichtung dir, int resId, CWorldObj* obj) {
  // Returns 1 for a cell off the map or a cell not yet made.
  CIsoInfo* cell = GetIsoInfo(x, y);
  if (!cell) return 1;
  // The layer's old sprites go, the new ones come, and the cell's render
  // list is made once from both layers.
  cell->ClearLayer(layer);
  cell->CreateTile(resId, static_cast<TIsoRichtung>(dir.GetValue() & 3), obj, layer);
  cell->InsertTilesInNewRenderList();
  m_pHost->UpdateViewFilter(x, y);
  return 0;
}

void CIsoWelt::ClearGroundOf(const CWorldObj* obj, int x1, int y1, int x2, int y2) {
  if (!obj) return;
  // The box includes its corners, and cells off the map are skipped. A null obj returns at once
  // rather than matching cells whose ground names no object.
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y)
      if (IsoInMap(x, y) && GetIsoTileObject(x, y, ISO_LAYER_GROUND) == obj) SetStdBase(x, y, ISO_LAYER_GROUND, false);
}

void CIsoWelt::HandGroundOver(const CWorldObj* from, CWorldObj* to, int x1, int y1, int x2, int y2) {
  // A null `from` changes nothing, for the same reason as above.
  if (!from) return;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y)
      if (IsoInMap(x, y) && GetIsoTileObject(x, y, ISO_LAYER_GROUND) == from) GetIsoInfo(x, y)->HandGroundTo(to);
}

int CIsoWelt::SetStdBase(int x, int y, TBaseType layer, bool fixed) {
  CIsoInfo* cell = GetIsoInfo(x, y);
  if (!cell) return 1;
  // The layer's contents go in every case. Any layer other than the ground is left empty, with
  // result 0.
  cell->Destroy(layer);
  if (layer != ISO_LAYER_GROUND) return 0;
  // fixed chooses which standard ground resource the host hands back.
  const int ground = m_pHost->GetBaseResID(fixed);
  CWorldObj* empty = m_pHost->CreateObjectEmpty();
  cell->CreateTile(ground, ISO_RICHTUNG_0, empty, ISO_LAYER_GROUND);
  m_pHost->UpdateViewFilter(x, y);
  // The render list is made again only when the upper layer holds objects and a world object.
  if (cell->GetIsoObjects(ISO_LAYER_UPPER) && cell->GetWorldObject(ISO_LAYER_UPPER)) cell->InsertTilesInNewRenderList();
  return 0;
}

CWorldObj* CIsoWelt::GetIsoTileObject(int x, int y, TBaseType layer) {
  CIsoInfo* cell = GetIsoInfo(x, y);
  return cell ? cell->GetWorldObject(layer) : nullptr;
}

TObjectType CIsoWelt::GetTypeAt(unsigned short x, unsigned short y, TBaseType layer) {
  CIsoInfo* cell = GetIsoInfo(x, y);
  return cell ? cell->GetType(layer) : OBJ_NONE;
}

CIsoObjGroup* CIsoWelt::GetGroupAt(unsigned short x, unsigned short y, TBaseType layer) {
  CIsoInfo* cell = GetIsoInfo(x, y);
  return cell ? cell->GetGroupObj(layer) : nullptr;
}

bool CIsoWelt::IsSameGroup(unsigned short x1, unsigned short y1, unsigned short x2, unsigned short y2,
                           TBaseType layer) {
  const CIsoObjGroup* a = GetGroupAt(x1, y1, layer);
  const CIsoObjGroup* b = GetGroupAt(x2, y2, layer);
  // Two cells count as one group when both have a group and the two groups start at the same cell.
  return a && b && a->GetStartPosX() == b->GetStartPosX() && a->GetStartPosY() == b->GetStartPosY();
}

int CIsoWelt::GetGroupSize(int x, int y, TBaseType layer, int& w, int& d) {
  w = d = 0;
  const CIsoObjGroup* g = GetGroupAt(static_cast<unsigned short>(x), static_cast<unsigned short>(y), layer);
  if (!g) return 1;
  // The sizes are those of the group as turned, not the resource's own.
  w = g->GetTurnedSizeX();
  d = g->GetTurnedSizeY();
  return 0;
}

int CIsoWelt::GetIsoGroupSize(int resId, TIsoRichtung dir, int& w, int& d) {
  w = d = 0;
  const CIsoGroup* g = CIsoGroup::Get(m_pResources, resId);
  if (!g || g->GetSizeX() < 1 || g->GetSizeY() < 1) return 1;
  // Odd directions swap the sides: a 3 x 2 group at direction 1 gives w 2 and d 3. A missing
  // group, or one with a side below 1, gives result 1 and a size of 0 by 0.
  w = (dir & 1) ? g->GetSizeY() : g->GetSizeX();
  d = (dir & 1) ? g->GetSizeX() : g->GetSizeY();
  return 0;
}

// The sizes are unturned and cut to 16 bits. A missing group leaves the size zeroed and returns 1.
int CIsoWelt::GetGroupSize(SimLocationSizeType& size, int resId) {
  size = SimLocationSizeType{};
  const CIsoGroup* g = CIsoGroup::Get(m_pResources, resId);
  if (!g) return 1;
  size.width = static_cast<uint16_t>(g->GetSizeX());
  size.depth = static_cast<uint16_t>(g->GetSizeY());
  return 0;
}

int CIsoWelt::GetTileSize(SimLocationSizeType& size, int resId) {
  size = SimLocationSizeType{};
  if (!CIsoTile::Get(m_pResources, resId)) return 1;
  size.width = 1;
  size.depth = 1;
  return 0;
}

int CIsoWelt::SetFilter() {
  for (CIsoInfo* cell : m_pGrid)
    if (cell) cell->SetFilter();
  return 0;
}

void CIsoWelt::InvalidateSpriteRenderList(int x, int y) {
  // The change counter rises even for a cell off the map, so recorded frames are dropped anyway.
  // The cell's entry goes in all four rotations, so turning back to a rotation cannot reuse it.
  ++s_CacheChanges;
  if (IsoInMap(x, y))
    for (RotationCache& r : s_Rotations) r.ok[x][y] = 0;
}
