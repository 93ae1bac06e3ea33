#include "network/rail_junction_list.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/qno_log.h"
#include "iso/iso_geometry.h"
#include "iso/iso_object.h"
#include "iso/iso_welt.h"
#include "network/crossing_objects.h"
#include "network/rail_junction.h"
#include "network/rail_track.h"
#include "network/street_objects.h"
#include "iso/iso_host.h"
#include "worldbase/zor_world_obj.h"

CStrSchJuncList::CStrSchJuncList(CIsoWelt* iso, CSimWelt* sim, CStrJunctionList* streets)
    : CStrJunctionList(iso, sim) {
  CStrJunction::m_pStreetNet = streets;
  SetElementType(CStrSchJunction::m_pClassType);
  CStrSchienen::m_pRailNet = this;
}

CStrSchJuncList::~CStrSchJuncList() {
  if (CStrSchienen::m_pRailNet == this) CStrSchienen::m_pRailNet = nullptr;
}

int CStrSchJuncList::Create() {
  CStrJunctionList::Create();
  SetElementType(CStrSchJunction::m_pClassType);
  return 0;
}

CStrJunction* CStrSchJuncList::CreateNewJunction(short x, short y, CStrassenType type) {
  auto* j = new CStrSchJunction(m_pIsoWelt, m_pSimWelt);
  if (j->Create(x, y, type) != 0) {
    j->Destroy();
    delete j;
    return nullptr;
  }
  return j;
}

CStrStrasse* CStrSchJuncList::CreateNewStreet() { return new CStrSchienen(m_pIsoWelt, m_pSimWelt); }

// ---- drag checks ---------------------------------------------------------------

namespace {

enum class CellKind { Free, Water, Street, StreetJunction, Rail, RailJunction, Other };

CellKind KindAt(CIsoWelt* map, int x, int y) {
  if (!map || !IsoInMap(x, y)) return CellKind::Other;
  switch (map->GetTypeAt(static_cast<unsigned short>(x), static_cast<unsigned short>(y), ISO_LAYER_GROUND)) {
    case OBJ_NONE:
    case OBJ_GROUND: return CellKind::Free;
    case OBJ_RIVER: return CellKind::Water;
    case OBJ_STREET_PIECE:
    case OBJ_STREET_GROUP: return CellKind::Street;
    case OBJ_CROSSING:
    case OBJ_CROSSING_GROUP: return CellKind::StreetJunction;
    case OBJ_RAIL_PIECE: return CellKind::Rail;
    case OBJ_RAIL_JUNCTION: return CellKind::RailJunction;
    default: return CellKind::Other;
  }
}

// The street or track a cell shows, null for none.
CStrStrasse* StreetShownAt(CIsoWelt* map, int x, int y) {
  auto* tile = dynamic_cast<CStreetObj*>(map->GetIsoTileObject(x, y, ISO_LAYER_GROUND));
  return tile ? tile->GetStreetList() : nullptr;
}

// The piece of the track that ends at (x, y): the corner of a bend there.
CStrStrassenTeil* PieceEndingAt(CStrSchienen* track, int x, int y) {
  for (int k = 1; CStrStrassenTeil* p = track->GetStrassenTeil(k); ++k)
    if (p->GetEndX() == x && p->GetEndY() == y) return p;
  return nullptr;
}

// Whether a T junction made on the corner of a bend, where the piece `in`
// ends and the next begins, would crowd the track. The bend's own curve
// gives way to the junction whole, but the junction's group reaches along
// both pieces, two cells towards +x or +y and one towards -x or -y: the
// next bend's curve may not lie there, nor on the cell after it, which
// stays plain track so that the track's cells between the groups meet
// both. A level crossing keeps clear of the group by a cell of plain track
// as on a straight track: within two cells of the corner, and where the
// piece ends at the corner from above, within three. The refusal: a curve
// (STR_BUILD_OVER_CURVE) or a level crossing (STR_BUILD_BESIDE_CROSSING)
// in the way, 0 for none.
int CornerJunctionCrowdsTrack(CStrSchienen* track, CStrStrassenTeil* in, int x, int y) {
  CStrStrassenTeil* out = static_cast<CStrStrassenTeil*>(in->GetNext());
  if (!out) return 0;
  signed char ix = 0, iy = 0, ox = 0, oy = 0;
  in->CalcM(ix, iy);
  out->CalcM(ox, oy);
  struct Arm {
    int ux, uy;
    bool endsAtCorner;
  };
  for (const Arm& arm : {Arm{-ix, -iy, true}, Arm{ox, oy, false}}) {
    const bool up = arm.ux + arm.uy > 0;
    for (int d = 1; d <= 3; ++d) {
      const auto cx = static_cast<short>(x + d * arm.ux), cy = static_cast<short>(y + d * arm.uy);
      if ((d <= 2 || (up && arm.endsAtCorner)) && track->HasExtraTeilAt(cx, cy)) return STR_BUILD_BESIDE_CROSSING;
      if (d > (up ? 3 : 2)) continue;
      for (int k = 1; CStrStrassenTeil* p = track->GetStrassenTeil(k); ++k)
        if (p != in && track->CurveCovers(p, cx, cy)) return STR_BUILD_OVER_CURVE;
    }
  }
  return 0;
}

// Whether a T junction made on the track's cell would crowd the track's
// curves or level crossings. Its group takes the cell before the junction
// and two after it along the track. A curve there (it spans both of the
// track's rows, so the end's own row shows it) would lose cells to the
// group, and the curve's cells would no longer meet the junction's. The
// group may not cover a level crossing's cells either, and a crossing below
// it keeps a cell of plain track between them: the track's cells there end
// before the group, and a crossing's cell in their place left the track and
// the junction without cells that meet (a crossing just above the group
// begins where the track's cells begin, as at a track's end). The corner of
// a bend, where a piece ends on the track, is the one curve cell that takes
// a junction: the curve gives way to it whole, and the corner's own rule
// keeps the group off the curves and crossings beyond. The cells the
// preview marks as before a bend along the track's run take none either. Where the track
// runs towards -x or -y, its piece above the junction ends at the group
// rather than beginning there: like a track's end, it keeps a cell of plain
// track between the group and a crossing above it, or the crossing's cells
// towards the junction lead nowhere. The refusal as for a corner, 0 for none.
int TJunctionCrowdsTrack(CStrSchienen* track, int x, int y) {
  if (CStrStrassenTeil* p = PieceEndingAt(track, x, y)) return CornerJunctionCrowdsTrack(track, p, x, y);
  const auto px = static_cast<short>(x), py = static_cast<short>(y);
  if (track->PointIsBend(px, py) || track->PointIsBeforBend(px, py) || track->PointIsTwoBeforBend(px, py))
    return STR_BUILD_OVER_CURVE;
  signed char dx = 0, dy = 0;
  track->GetStreetDirectionAt(static_cast<unsigned short>(x), static_cast<unsigned short>(y), dx, dy);
  const int ax = dx != 0 ? 1 : 0, ay = dy != 0 ? 1 : 0;
  for (int along = -2; along <= 2 && ax + ay == 1; ++along) {
    const auto cx = static_cast<short>(x + along * ax), cy = static_cast<short>(y + along * ay);
    if (track->HasExtraTeilAt(cx, cy)) return STR_BUILD_BESIDE_CROSSING;
    if (along >= -1 && track->PointIsBend(cx, cy)) return STR_BUILD_OVER_CURVE;
  }
  if ((dx < 0 || dy < 0) && ax + ay == 1 &&
      track->HasExtraTeilAt(static_cast<short>(x + 3 * ax), static_cast<short>(y + 3 * ay)))
    return STR_BUILD_BESIDE_CROSSING;
  return 0;
}

// Why a way cannot take a cell of the kind at (x, y) that neither network
// can share: outside the map, or something stands there (a building, a
// zone); the other network's junction group; another track's cell.
int Blocked(CellKind kind, int x, int y) {
  if (!IsoInMap(x, y)) return STR_BUILD_OFF_MAP;
  if (kind == CellKind::Other) return STR_BUILD_NOT_FREE;
  return kind == CellKind::StreetJunction ? STR_BUILD_OVER_JUNCTION : STR_BUILD_NO_ROOM;
}

// Whether the track at (x, y) runs along the drag's axis (mx non-zero for
// a drag along x). A cell beside the track's line, towards +x or +y, tells
// no direction of its own: the line's cell next to it does. A junction's
// or a curve's cell tells none: the drag runs over the track there.
bool RunsAlongDrag(CIsoWelt* map, int x, int y, int mx) {
  CStrStrasse* track = KindAt(map, x, y) == CellKind::Rail ? StreetShownAt(map, x, y) : nullptr;
  for (const auto& [lx, ly] : {std::pair{x, y}, std::pair{x - 1, y}, std::pair{x, y - 1}}) {
    if (!track || KindAt(map, lx, ly) != CellKind::Rail || StreetShownAt(map, lx, ly) != track ||
        track->PointIsBend(static_cast<short>(lx), static_cast<short>(ly)))
      continue;
    signed char dx = 0, dy = 0;
    track->GetStreetDirectionAt(static_cast<unsigned short>(lx), static_cast<unsigned short>(ly), dx, dy);
    if (dx != 0 || dy != 0) return (dx != 0) == (mx != 0);
  }
  return false;
}

// Whether the drag's end at (x, y) extends a dead end of `net` along the
// drag's axis (mx, my): the new way and the dead end's become one.
bool ExtendsDeadEnd(CStrJunctionList* net, int x, int y, int mx, int my) {
  CStrJunction* j = net && IsoInMap(x, y) ? net->FindJunctionAt(static_cast<short>(x), static_cast<short>(y)) : nullptr;
  if (!j || j->GetAnzLinkedStreets() != 1) return false;
  short tx = 0, ty = 0;
  j->GetStreetByNR(0)->CalcMAtPos(j, &tx, &ty);
  return (tx != 0 || ty != 0) && std::abs(tx) == std::abs(mx) && std::abs(ty) == std::abs(my);
}

}  // namespace

int CStrSchJuncList::CreateStreet(CStrBuildRequest* preview, CStrassenType type) {
  if (!(type == STRASSE_SCHIENE)) {
    QNO_ERROR(QNO_SEV_ERROR, "Unsupported Street Type %d", type.GetValue());
    return STR_BUILD_BAD_REQUEST;
  }
  if (preview) {
    short x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    preview->GetStreetBuildRect(&x1, &y1, &x2, &y2);
    if (IsoInMap(x1, y1) && IsoInMap(x2, y2) && (x1 == x2 || y1 == y2))
      if (const int refused = CheckTrackDrag(x1, y1, x2, y2); refused != 0) return refused;
  }
  return CStrJunctionList::CreateStreet(preview, type);
}

int CStrSchJuncList::CheckTrackBuild(short x1, short y1, short x2, short y2) {
  if (IsoInMap(x1, y1) && IsoInMap(x2, y2) && (x1 == x2 || y1 == y2))
    if (const int refused = CheckTrackDrag(x1, y1, x2, y2); refused != 0) return refused;
  return CheckBuild(x1, y1, x2, y2, STRASSE_SCHIENE);
}

int CStrSchJuncList::CheckTrackDrag(short x1, short y1, short x2, short y2) {
  const int mx = (x2 > x1) - (x2 < x1), my = (y2 > y1) - (y2 < y1);
  const int n = std::abs(x2 - x1) + std::abs(y2 - y1);
  // The track's second row or column.
  const int px = my != 0 ? 1 : 0, py = mx != 0 ? 1 : 0;
  // An end that extends a rail dead end along the drag joins the dead
  // end's track into one: its group goes with the join, and the crossing
  // may lie on the cells right after it, or reach the cell before it.
  const bool extStart = ExtendsDeadEnd(this, x1, y1, mx, my), extEnd = ExtendsDeadEnd(this, x2, y2, mx, my);
  int runStart = -1, runEnd = -10;
  CStrStrasse* runStreet = nullptr;
  std::vector<std::pair<int, int>> runs;
  // An end's group (the end piece, or a T junction's on a track) covers
  // cells around the end's cell: only ground and track there.
  // A new end on free ground lays its end group (the cell and those after
  // it towards +x and +y) on free ground; an end on the network may become
  // a T junction, whose group reaches a cell further each way, over no
  // other rail junction.
  // An end that extends a dead end lays no group: the dead end's goes
  // with the join, and its cells become the track's.
  auto joinsAt = [this](int x, int y) {
    return KindAt(m_pIsoWelt, x, y) == CellKind::Rail || KindAt(m_pIsoWelt, x, y) == CellKind::RailJunction;
  };
  // A T junction at the drag's other end (on a track's cell, or where a
  // bend or a T takes another track).
  auto teeAt = [this](int x, int y) {
    const CStrJunction* j = KindAt(m_pIsoWelt, x, y) == CellKind::RailJunction
                                ? FindJunctionAt(static_cast<short>(x), static_cast<short>(y))
                                : nullptr;
    return KindAt(m_pIsoWelt, x, y) == CellKind::Rail || (j && j->GetAnzLinkedStreets() >= 2);
  };
  // A new end on free ground whose cell that junction's group takes (a
  // cell further each way, two towards +x and +y): the end would not be
  // drawn on its cell, and its cells would lead nowhere.
  for (const auto& [ex, ey, ox, oy] : {std::tuple{x1, y1, x2, y2}, std::tuple{x2, y2, x1, y1}})
    if (!joinsAt(ex, ey) && teeAt(ox, oy) && ex >= ox - 1 && ex <= ox + 2 && ey >= oy - 1 && ey <= oy + 2)
      return STR_BUILD_JUNCTIONS_CLOSE;
  // T junctions made at both ends: each group reaches two cells along the
  // drag towards +x or +y and one towards -x or -y, so within three cells
  // they would share cells, which show only the group laid last.
  if (n <= 3 && teeAt(x1, y1) && teeAt(x2, y2)) return STR_BUILD_JUNCTIONS_CLOSE;
  for (const auto& [ex, ey, ext] : {std::tuple{x1, y1, extStart}, std::tuple{x2, y2, extEnd}}) {
    if (ext) continue;
    const bool joins = joinsAt(ex, ey);
    CWorldObj* own = joins ? m_pIsoWelt->GetIsoTileObject(ex, ey, ISO_LAYER_GROUND) : nullptr;
    const int lo = joins ? -1 : 0, hi = joins ? 2 : 1;
    auto* endTrack = KindAt(m_pIsoWelt, ex, ey) == CellKind::Rail
                         ? dynamic_cast<CStrSchienen*>(StreetShownAt(m_pIsoWelt, ex, ey))
                         : nullptr;
    for (int x = ex + lo; x <= ex + hi; ++x)
      for (int y = ey + lo; y <= ey + hi; ++y) {
        const CellKind kind = KindAt(m_pIsoWelt, x, y);
        if (kind == CellKind::Water) return STR_BUILD_ON_WATER;
        if (kind == CellKind::Free) continue;
        // A street under the end's own cells is one the track would run
        // onto; one under the rest of its group lies beside the end.
        const bool ownCell = (x == ex && y == ey) || (x == ex + px && y == ey + py);
        if ((kind == CellKind::Street || kind == CellKind::StreetJunction) && !ownCell)
          return STR_BUILD_END_BESIDE_STREET;
        // The end's second row on a street (its first row, met before it,
        // takes no street).
        if (kind == CellKind::Street && x == ex + px && y == ey + py) return STR_BUILD_SECOND_ROW_ON_STREET;
        // The end itself on a street's plain cell.
        if (kind == CellKind::Street) return STR_BUILD_TRACK_END_ON_STREET;
        if (kind != CellKind::Rail && kind != CellKind::RailJunction) return Blocked(kind, x, y);
        // A new end's group beside another track, or its second row on one
        // (its first row, met before it, takes no track).
        if (!joins) return ownCell ? STR_BUILD_SECOND_ROW_ON_TRACK : STR_BUILD_END_BESIDE_TRACK;
        // A T junction's group over another rail junction's.
        if (kind == CellKind::RailJunction && m_pIsoWelt->GetIsoTileObject(x, y, ISO_LAYER_GROUND) != own)
          return STR_BUILD_JUNCTIONS_CLOSE;
        // A curve under a T junction's group (a stretch of track beside the
        // end's) would give its cells the junction's layout, and they would
        // lead nowhere; only a bend whose corner is the end gives way whole.
        if (kind == CellKind::Rail && endTrack && !PieceEndingAt(endTrack, ex, ey))
          if (auto* beside = dynamic_cast<CStrSchienen*>(StreetShownAt(m_pIsoWelt, x, y));
              beside && beside->PointIsBend(static_cast<short>(x), static_cast<short>(y)))
            return STR_BUILD_OVER_CURVE;
      }
    if (KindAt(m_pIsoWelt, ex, ey) == CellKind::Rail)
      if (auto* track = dynamic_cast<CStrSchienen*>(StreetShownAt(m_pIsoWelt, ex, ey)))
        if (const int crowded = TJunctionCrowdsTrack(track, ex, ey); crowded != 0) return crowded;
  }
  for (int k = 0; k <= n; ++k) {
    const int cx = x1 + k * mx, cy = y1 + k * my;
    CStrStrasse* street = nullptr;
    for (int side = 0; side <= 1; ++side) {
      const int x = cx + side * px, y = cy + side * py;
      switch (KindAt(m_pIsoWelt, x, y)) {
        case CellKind::Water: return STR_BUILD_ON_WATER;
        case CellKind::Other:
        case CellKind::StreetJunction: return Blocked(KindAt(m_pIsoWelt, x, y), x, y);
        case CellKind::Rail:
        case CellKind::RailJunction:
          // Only the ends join tracks; the base checks decide how.
          if (k > 1 && k < n - 1) return RunsAlongDrag(m_pIsoWelt, x, y, mx) ? STR_BUILD_ALONG_TRACK : STR_BUILD_ACROSS_TRACK;
          break;
        case CellKind::Street: {
          CStrStrasse* s = StreetShownAt(m_pIsoWelt, x, y);
          signed char dx = 0, dy = 0;
          // A four-lane street's second row lies beside its line.
          for (const auto& [lx, ly] : {std::pair{x, y}, std::pair{x - 1, y}, std::pair{x, y - 1}})
            if (s && dx == 0 && dy == 0 && !s->PointIsBend(static_cast<short>(lx), static_cast<short>(ly)))
              s->GetStreetDirectionAt(static_cast<unsigned short>(lx), static_cast<unsigned short>(ly), dx, dy);
          // Across a straight piece of the street only.
          if (!s || (dx == 0 && dy == 0) || dx * mx + dy * my != 0) return STR_BUILD_ALONG_STREET;
          // The crossing takes plain street: no bend or cell before one, no
          // cell next to the street's junction (whose cells join the
          // street's last cell), no stop and no crossing beside it.
          if (!s->PointIsSpaceForRailCrossing(static_cast<short>(x), static_cast<short>(y)))
            return STR_BUILD_NO_PLACE_FOR_CROSSING;
          if (street && street != s) return STR_BUILD_CROSSINGS_CLOSE;
          street = s;
          break;
        }
        case CellKind::Free: break;
      }
    }
    if (!street) continue;
    // Runs of street cells become crossings along the track: one cell
    // before the street, the street (one or two cells), and one after it.
    // Only a four-lane street's second row carries a run on. The next cell
    // of a narrower street is another stretch of it (a street that turns
    // back beside itself): a second meeting, with no room for its crossing.
    if (street == runStreet && k == runEnd + 1 && k - runStart < 2 && street->GetStreetType() == STRASSE_VIERSPURIG) {
      runEnd = k;
      runs.back().second = k;
      continue;
    }
    // A street right beside an extended dead end's cell: the crossing's
    // cell before the street would be that cell.
    if ((extStart && k < 2) || (extEnd && k + 2 > n)) return STR_BUILD_DEAD_END_BESIDE_STREET;
    if (k < 2 || k + 2 > n - 1 + extEnd) return STR_BUILD_CROSSING_NEAR_END;
    // The crossing before the street would touch or overlap the last one.
    if (runStreet && k < runStart + 4) return STR_BUILD_CROSSINGS_CLOSE;
    runStreet = street;
    runStart = runEnd = k;
    runs.emplace_back(k, k);
  }
  if (runStreet && runEnd + 1 > n - 1 + extEnd) return STR_BUILD_CROSSING_NEAR_END;
  // Along the track's axis a crossing takes its street's cells and the
  // cell below and above them, whichever way the track runs; the ends'
  // groups take their cell and the one above. The crossing's one layout
  // lies on its lowest cell. A cell of plain track lies between a crossing
  // and the group above it: the track's cells end beside the group, and
  // without it they would be the crossing's cells without a layout, leading
  // nowhere. Below the crossing its layout may meet the low end's group
  // where the track runs down into that end; a track running up out of it
  // keeps a cell of plain track there too.
  const bool extLow = (mx != 0 ? x1 < x2 : y1 < y2) ? extStart : extEnd;
  const bool extHigh = (mx != 0 ? x1 < x2 : y1 < y2) ? extEnd : extStart;
  const int lowEnd = std::min(mx != 0 ? x1 : y1, mx != 0 ? x2 : y2);
  const int highEnd = std::max(mx != 0 ? x1 : y1, mx != 0 ? x2 : y2);
  const int start = mx != 0 ? x1 : y1, step = mx != 0 ? mx : my;
  // Joined to a dead end, the new track becomes part of that end's track
  // and runs as it runs: on out of the end where the track ends there,
  // into the end where it starts there; joining two dead ends it may run
  // either way. A track leaving the low end across the drag makes a bend
  // there, whose curve reaches a cell further than an end's group.
  int runsTowards[2] = {step, step}, joined = 0;
  bool lowBend = false;
  // An end on a track's cell or on a bend becomes a T junction. At the
  // drag's high end its group reaches a cell below the junction's cell as
  // well, and a cell of plain track lies below that one. A track arriving
  // there towards +x ends a cell short of the group besides (its last
  // straight group stays off it).
  // At the low end a T junction turns into a bend when its third track goes,
  // and the two joined tracks may then run either way: the crossing keeps
  // clear of the bend's curve as a crossing of a track running down does.
  bool highT = false, lowT = false;
  for (const auto& [ex, ey] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    const CellKind kind = KindAt(m_pIsoWelt, ex, ey);
    const CStrJunction* end = kind == CellKind::RailJunction ? FindJunctionAt(ex, ey) : nullptr;
    const bool becomesT = kind == CellKind::Rail || (end && end->GetAnzLinkedStreets() == 2);
    ((mx != 0 ? ex : ey) == highEnd ? highT : lowT) = becomesT;
  }
  for (const auto& [ex, ey, out] : {std::tuple{x1, y1, step}, std::tuple{x2, y2, -step}}) {
    CStrJunction* end = KindAt(m_pIsoWelt, ex, ey) == CellKind::RailJunction ? FindJunctionAt(ex, ey) : nullptr;
    if (!end || end->GetAnzLinkedStreets() != 1) continue;
    CStrStrasse* track = end->GetStreetByNR(0);
    runsTowards[joined++] = track->GetStartJunction() == end ? -out : out;
    short tx = 0, ty = 0;
    track->CalcMAtPos(end, &tx, &ty);
    const bool bend = mx != 0 ? tx == 0 : ty == 0;
    if (bend && (mx != 0 ? ex : ey) == lowEnd) lowBend = true;
    // The curve reaches a cell along the drag towards -x or -y and two
    // towards +x or +y, a T junction's group at the other end two towards
    // +x or +y and one towards -x or -y: three cells apart they overlap,
    // and the curve's cells would be the group's.
    if (bend && n <= 3 && ((mx != 0 ? ex : ey) == lowEnd ? highT : lowT)) return STR_BUILD_BEND_OVER_JUNCTION;
    // The curve covers three cells each way from the corner: along an arm
    // towards +x or +y the corner and two after it, along one towards -x
    // or -y a cell before the corner and one after it (the track's second
    // row). Another track's cell there (the corner of a curve beside it)
    // would show one of them only, and its layout lie on the other's cell.
    if (bend) {
      const int hx = tx != 0 ? tx : out, vy = ty != 0 ? ty : out;
      for (int cx = hx > 0 ? ex : ex - 1; cx <= (hx > 0 ? ex + 2 : ex + 1); ++cx)
        for (int cy = vy > 0 ? ey : ey - 1; cy <= (vy > 0 ? ey + 2 : ey + 1); ++cy) {
          const CellKind kind = KindAt(m_pIsoWelt, cx, cy);
          if (kind != CellKind::Rail && kind != CellKind::RailJunction) continue;
          const CWorldObj* shown = m_pIsoWelt->GetIsoTileObject(cx, cy, ISO_LAYER_GROUND);
          if (shown != track->GetWorldObj() && shown != end->GetKreuzObject()) return STR_BUILD_ALONG_TRACK;
        }
    }
    // The curve takes the end's track two cells on: no level crossing of
    // that track there, on either of its rows.
    if (auto* rails = dynamic_cast<CStrSchienen*>(track); bend && rails)
      for (int i = 1; i <= 2; ++i)
        for (int row = 0; row <= 1; ++row)
          if (rails->HasExtraTeilAt(static_cast<short>(ex + i * tx + row * (tx == 0)),
                                    static_cast<short>(ey + i * ty + row * (ty == 0))))
            return STR_BUILD_BESIDE_CROSSING;
  }
  if (joined == 1) runsTowards[1] = runsTowards[0];
  if (joined == 2) runsTowards[0] = -runsTowards[1];
  const int highGroup = highT ? 1 + (mx != 0 && runsTowards[0] > 0 ? 1 : 0) : 0;
  for (const auto& [a, b] : runs) {
    const int lo = std::min(start + a * step, start + b * step);
    const int hi = std::max(start + a * step, start + b * step);
    const int low = lo - 1, high = hi + 1;
    if (low < lowEnd + 2 - extLow || high > highEnd - 2 - highGroup + extHigh) return STR_BUILD_CROSSING_NEAR_END_GROUP;
    // A T junction or a bend at the low end reaches further up: a one-lane
    // street's crossing keeps two cells of plain track from its end.
    if ((lowT || lowBend) && low - (lo == hi ? 1 : 0) < lowEnd + 3) return STR_BUILD_CROSSING_NEAR_END_GROUP;
    for (const int dir : runsTowards)
      if (dir > 0 && !extLow && low < lowEnd + 3) return STR_BUILD_CROSSING_NEAR_END_GROUP;
  }
  return 0;
}

int CStrSchJuncList::CheckDragOnNetworks(CStrJunctionList* streets, CStrSchJuncList* rails, short x1, short y1,
                                         short x2, short y2, CStrassenType type) {
  if (x1 == x2 && y1 == y2) return STR_BUILD_SAME_JUNCTION;
  if (type == STRASSE_SCHIENE) {
    if (!rails) return STR_BUILD_BAD_REQUEST;
    if (const int refused = rails->CheckTrackDrag(x1, y1, x2, y2); refused != 0) return refused;
    return rails->CheckDrag(x1, y1, x2, y2, type);
  }
  if (!streets) return STR_BUILD_BAD_REQUEST;
  if (const int refused = streets->CheckDrag(x1, y1, x2, y2, type); refused != 0) return refused;
  return rails ? rails->CheckStreetDrag(x1, y1, x2, y2, type) : 0;
}

int CStrSchJuncList::CheckStreetDrag(short x1, short y1, short x2, short y2, CStrassenType type) {
  if (!GetHead() || !m_pIsoWelt) return 0;
  const int mx = (x2 > x1) - (x2 < x1), my = (y2 > y1) - (y2 < y1);
  const int n = std::abs(x2 - x1) + std::abs(y2 - y1);
  const int wide = type == STRASSE_VIERSPURIG ? 1 : 0;
  // A four-lane end's group covers the cells after and beside its cell.
  if (wide)
    for (const auto& [ex, ey] : {std::pair<int, int>{x1, y1}, std::pair<int, int>{x2, y2}})
      for (int x = ex - 1; x <= ex + 1; ++x)
        for (int y = ey - 1; y <= ey + 1; ++y) {
          const CellKind kind = KindAt(m_pIsoWelt, x, y);
          if (kind == CellKind::Rail || kind == CellKind::RailJunction) return STR_BUILD_END_BESIDE_TRACK;
        }
  // The cells of the drag where it meets another street: the junctions
  // there are made or joined with the new street's. The cells of a
  // junction the drag begins or ends on are that end's, kept clear of the
  // crossing by the end's own rule below.
  CStrJunctionList* streets = CStrJunction::m_pStreetNet;
  CStrJunction* const ends[2] = {streets ? streets->FindJunctionAt(x1, y1) : nullptr,
                                 streets ? streets->FindJunctionAt(x2, y2) : nullptr};
  std::vector<int> junctions;
  for (int k = 1; k < n; ++k)
    for (int side = 0; side <= wide; ++side) {
      const int x = x1 + k * mx + side * (my != 0), y = y1 + k * my + side * (mx != 0);
      const CellKind kind = KindAt(m_pIsoWelt, x, y);
      if (kind == CellKind::StreetJunction && streets) {
        CStrJunction* met = streets->FindJunctionAt(static_cast<short>(x), static_cast<short>(y));
        if (met && (met == ends[0] || met == ends[1])) continue;
      }
      if (kind == CellKind::Street || kind == CellKind::StreetJunction) {
        junctions.push_back(k);
        break;
      }
    }
  // How many cells past an end's cell, going `dir` along the drag, the
  // end's group takes: a new four-lane end's the cell after it towards +x
  // or +y, a junction's or a dead end's that is there all its cells.
  auto groupReach = [&](int ex, int ey, int dir) {
    int reach = wide && dir > 0 ? 1 : 0;
    const CIsoObjGroup* g = KindAt(m_pIsoWelt, ex, ey) == CellKind::StreetJunction
                                ? m_pIsoWelt->GetGroupAt(static_cast<unsigned short>(ex), static_cast<unsigned short>(ey),
                                                         ISO_LAYER_GROUND)
                                : nullptr;
    if (g) {
      const int first = mx != 0 ? g->GetStartPosX() : g->GetStartPosY();
      const int last = first + (mx != 0 ? g->GetTurnedSizeX() : g->GetTurnedSizeY()) - 1;
      const int at = mx != 0 ? ex : ey;
      reach = std::max(reach, dir > 0 ? last - at : at - first);
    }
    return reach;
  };
  // The crossing joins the street's cells on either side of the track: a
  // cell of the street's own lies between the track and each end's group,
  // or that end's cells would lead nowhere. An end that extends a dead end
  // along the drag joins the dead end's street into one, whose cells go on
  // beside the track. The track may lie on no cell up to `lastNearStart`
  // nor from `firstNearEnd` on.
  const int step = mx + my;
  const int lastNearStart = 1 + groupReach(x1, y1, step) - ExtendsDeadEnd(streets, x1, y1, mx, my);
  const int firstNearEnd = n - 1 - groupReach(x2, y2, -step) + ExtendsDeadEnd(streets, x2, y2, mx, my);
  for (int k = 0; k <= n; ++k)
    for (int side = 0; side <= wide; ++side) {
      const int x = x1 + k * mx + side * (my != 0), y = y1 + k * my + side * (mx != 0);
      const CellKind kind = KindAt(m_pIsoWelt, x, y);
      // A junction made on a street's cell beside one of its level
      // crossings would take the cell that the crossing joins as the
      // street's (a four-lane junction's group also the cell after its
      // own): the junction's cells would lead nowhere.
      if (kind == CellKind::Street)
        if (CStrStrasse* s = StreetShownAt(m_pIsoWelt, x, y)) {
          signed char sx = 0, sy = 0;
          s->GetStreetDirectionAt(static_cast<unsigned short>(x), static_cast<unsigned short>(y), sx, sy);
          const bool wideStreet = s->GetStreetType() == STRASSE_VIERSPURIG;
          if (s->PointIsBeforeRailCrossing(static_cast<short>(x), static_cast<short>(y)) ||
              (wideStreet && s->PointIsBeforeRailCrossing(static_cast<short>(x + std::abs(sx)),
                                                          static_cast<short>(y + std::abs(sy)))))
            return STR_BUILD_NEAR_LEVEL_CROSSING;
        }
      if (kind == CellKind::RailJunction) return STR_BUILD_OVER_JUNCTION;
      if (kind != CellKind::Rail) continue;
      const bool nearStart = k <= lastNearStart;
      if (nearStart || k >= firstNearEnd)
        return KindAt(m_pIsoWelt, nearStart ? x1 : x2, nearStart ? y1 : y2) == CellKind::Rail
                   ? STR_BUILD_STREET_END_ON_TRACK
                   : STR_BUILD_CROSSING_NEAR_STREET_END;
      // So does a junction where the drag meets another street.
      for (int j : junctions)
        if ((j < k && k - j <= 1 + (wide && step > 0)) || (j > k && j - k <= 1 + (wide && step < 0)))
          return STR_BUILD_CROSSING_NEAR_NEW_JUNCTION;
      auto* track = dynamic_cast<CStrSchienen*>(StreetShownAt(m_pIsoWelt, x, y));
      if (!track) return STR_BUILD_NO_ROOM;
      // The cell on the track's line: the track covers it and the cell
      // beside it towards +x or +y.
      int lx = x, ly = y;
      signed char dx = 0, dy = 0;
      track->GetStreetDirectionAt(static_cast<unsigned short>(lx), static_cast<unsigned short>(ly), dx, dy);
      for (const auto& [bx, by] : {std::pair{x - 1, y}, std::pair{x, y - 1}}) {
        if (dx != 0 || dy != 0 || track->PointIsBend(static_cast<short>(lx), static_cast<short>(ly))) break;
        lx = bx;
        ly = by;
        track->GetStreetDirectionAt(static_cast<unsigned short>(lx), static_cast<unsigned short>(ly), dx, dy);
      }
      // Across a straight piece of the track only.
      if ((dx == 0 && dy == 0) || dx * mx + dy * my != 0) return STR_BUILD_ALONG_STREET;
      if (track->PointIsBend(static_cast<short>(lx), static_cast<short>(ly))) return STR_BUILD_ALONG_STREET;
      // Two cells of plain track each side: no junction, bend, stop or
      // other crossing there (a junction's group right beside the crossing
      // leaves the track no cells of its own between them).
      if (const int obstacle = track->RailCrossingObstacle(static_cast<short>(lx), static_cast<short>(ly)); obstacle != 0)
        return obstacle;
      // The crossing reaches a cell above its street's cells: the track's
      // cells end before its end junction's group, so the cell above the
      // crossing is plain track, not that group.
      const int above = wide ? 3 : 2;
      const int ux = lx + above * std::abs(dx), uy = ly + above * std::abs(dy);
      const CStrJunction* end = track->GetEndJunction();
      if (KindAt(m_pIsoWelt, ux, uy) == CellKind::RailJunction && end && std::abs(end->GetXPos() - ux) <= 1 &&
          std::abs(end->GetYPos() - uy) <= 1)
        return end->GetAnzLinkedStreets() == 1 ? STR_BUILD_CROSSING_NEAR_TRACK_END : STR_BUILD_CROSSING_NEAR_TRACK_JUNCTION;
      // On a track running towards -x or -y the end junction lies below:
      // where it is a T junction, whose group reaches two cells above its
      // cell, the crossing's lowest cell keeps a cell of plain track above
      // that group as well.
      if ((dx < 0 || dy < 0) && end && end->GetAnzLinkedStreets() > 1) {
        const int row = (mx != 0 ? y1 : x1) - 2;
        const int bx = std::abs(dx) ? row : lx, by = std::abs(dy) ? row : ly;
        if (KindAt(m_pIsoWelt, bx, by) == CellKind::RailJunction && std::abs(end->GetXPos() - bx) <= 2 &&
            std::abs(end->GetYPos() - by) <= 2)
          return STR_BUILD_CROSSING_NEAR_TRACK_JUNCTION;
      }
      // The crossing's cells along the track are plain track of this one,
      // no bend and no other crossing.
      const int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
      for (int d : {-1, 1, 2}) {
        const int tx = lx + d * ax, ty = ly + d * ay;
        if (track->HasExtraTeilAt(static_cast<short>(tx), static_cast<short>(ty)) ||
            track->PointIsBend(static_cast<short>(tx), static_cast<short>(ty)))
          return STR_BUILD_NO_ROOM;
        for (int row = 0; row <= 1; ++row) {
          const int rx = tx + row * ay, ry = ty + row * ax;
          const bool street = rx >= std::min(x1, x2) - 1 && rx <= std::max(x1, x2) + 1 && ry >= std::min(y1, y2) - 1 &&
                              ry <= std::max(y1, y2) + 1 && (mx != 0 ? ry == y1 || ry == y1 + wide : rx == x1 || rx == x1 + wide);
          if (street) continue;
          if (KindAt(m_pIsoWelt, rx, ry) != CellKind::Rail || StreetShownAt(m_pIsoWelt, rx, ry) != track)
            return STR_BUILD_NO_ROOM;
        }
      }
    }
  return 0;
}

CStrSchJunction* CStrSchJuncList::RailJunctionAt(uint32_t n) { return static_cast<CStrSchJunction*>(GetAt(n)); }

int CStrSchJuncList::SerializeGameLoad(FILE* file) {
  CStrSchienen::m_pRailNet = this;
  return CStrJunctionList::SerializeGameLoad(file);
}

void CStrSchJuncList::TracksNear(CStrStrasse* street, std::vector<CStrSchienen*>* out) {
  out->clear();
  // A track crosses a street on a cell of both centre lines, so the tracks
  // the network's cell index holds on the street's cells are all there are.
  auto cells = [&](int xa, int ya, int xb, int yb) {
    for (int y = std::min(ya, yb); y <= std::max(ya, yb); ++y)
      for (int x = std::min(xa, xb); x <= std::max(xa, xb); ++x)
        for (CStrStrasse* t : StreetsIndexedAt(static_cast<short>(x), static_cast<short>(y))) {
          auto* track = static_cast<CStrSchienen*>(t);
          if (std::find(out->begin(), out->end(), track) == out->end()) out->push_back(track);
        }
  };
  // A street of one piece runs between its junctions' cells.
  const CStrJunction* a = street->GetStartJunction();
  const CStrJunction* b = street->GetEndJunction();
  if (a && b && street->GetNumber() == 1) {
    cells(a->GetXPos(), a->GetYPos(), b->GetXPos(), b->GetYPos());
    return;
  }
  for (CZorvaObject* o = street->GetHead(); o; o = o->GetNext()) {
    auto* p = static_cast<CStrStrassenTeil*>(o);
    cells(p->GetStartX(), p->GetStartY(), p->GetEndX(), p->GetEndY());
  }
}

void CStrSchJuncList::CheckStreet(CStrStrasse* street, const std::vector<CStrSchienen*>& tracks) {
  for (CStrSchienen* track : tracks) {
    bool redraw = false;
    for (int k = 0;; ++k) {
      CStrStrasse* hit = nullptr;
      CStrStrassenTeil* piece = nullptr;
      short x = 0, y = 0;
      if (!track->StrHitStr(street, &hit, &piece, x, y, k) || !piece) break;
      auto* trackPiece = static_cast<CStrSchStrTeil*>(piece);
      if (!trackPiece->HasCrossingFor(x, y)) {
        trackPiece->CreateExtraTeilAt(x, y, x, y, street->GetStreetType());
        redraw = true;
      } else if (!track->ShowsCrossingAt(x, y)) {
        // The street was drawn over the crossing since.
        redraw = true;
      }
    }
    if (!redraw) continue;
    Carries(track);
    track->RemoveFromIsoWelt(false);
    track->InsertIntoIsoWelt();
  }
}

void CStrSchJuncList::Carries(CStrSchienen* track) {
  if (m_pCheckedNet && std::find(m_Carrying.begin(), m_Carrying.end(), track) == m_Carrying.end())
    m_Carrying.push_back(track);
}

bool CStrSchJuncList::TracksUnchanged() {
  if (!TakeIndexChanges(&m_Changed, &m_Gone) || !m_Changed.empty() || !m_Gone.empty()) m_pCheckedNet = nullptr;
  return m_pCheckedNet != nullptr;
}

void CStrSchJuncList::FollowChanges(CStrJunctionList* streets) {
  const bool tracksSame = TracksUnchanged();
  const bool logComplete = streets->TakeIndexChanges(&m_Changed, &m_Gone);
  if (tracksSame && logComplete && streets == m_pCheckedNet) {
    // Only the streets the edits touched can have come onto or left a track.
    auto drop = [&](CStrStrasse* s) {
      const auto it = std::find(m_OverTracks.begin(), m_OverTracks.end(), s);
      if (it != m_OverTracks.end()) m_OverTracks.erase(it);
    };
    for (CStrStrasse* s : m_Gone) drop(s);
    for (CStrStrasse* s : m_Changed) {
      drop(s);
      TracksNear(s, &m_Near);
      if (!m_Near.empty()) m_OverTracks.push_back(s);
    }
    return;
  }
  m_pCheckedNet = streets;
  m_OverTracks.clear();
  for (CZorvaObject* o = streets->GetHead(); o; o = o->GetNext()) {
    auto* j = static_cast<CStrJunction*>(o);
    for (int i = 0; i < j->GetAnzLinkedStreets(); ++i) {
      CStrStrasse* s = j->GetStreetByNR(i);
      if (s->GetStartJunction() != j) continue;
      TracksNear(s, &m_Near);
      if (!m_Near.empty()) m_OverTracks.push_back(s);
    }
  }
  m_Carrying.clear();
  for (CZorvaObject* o = GetHead(); o; o = o->GetNext()) {
    auto* j = static_cast<CStrJunction*>(o);
    for (int i = 0; i < j->GetAnzLinkedStreets(); ++i) {
      auto* t = static_cast<CStrSchienen*>(j->GetStreetByNR(i));
      if (t->GetStartJunction() != j) continue;
      for (CZorvaObject* p = t->GetHead(); p; p = p->GetNext())
        if (static_cast<CStrStrassenTeil*>(p)->GetExtraTeilList()) {
          Carries(t);
          break;
        }
    }
  }
}

int CStrSchJuncList::CheckForTrainCrossing(CStrJunction* start, CStrJunction* end, CStrStrasse* street, int*) {
  const char* missing = !start ? "pStartJunc==NULL" : !end ? "pEndJunc==NULL" : !street ? "pNewStreet==NULL" : nullptr;
  if (missing) {
    QNO_ERROR(QNO_SEV_ERROR, "Parameter Check Error: %s ", missing);
    return 0;
  }
  // Tracks do not cross tracks at level crossings, nor streets of other kinds.
  if (street->GetStreetType().GetValue() >= 5) return 0;
  TracksNear(street, &m_Near);
  CheckStreet(street, m_Near);
  return 0;
}

int CStrSchJuncList::CheckForTrainCrossings(CStrJunctionList* streets) {
  if (!streets || !GetHead()) return 0;
  // Every street of the network is checked; a street that runs over no
  // track's cell finds nothing, so only those over a track are looked at.
  FollowChanges(streets);
  for (size_t i = 0; i < m_OverTracks.size(); ++i) {
    CStrStrasse* s = m_OverTracks[i];
    int found = 0;
    CheckForTrainCrossing(s->GetStartJunction(), s->GetStartJunction(), s, &found);
  }
  return 0;
}

int CStrSchJuncList::UpdateChanges() {
  if (!TracksUnchanged()) return RemoveIsolatedGrdCrossings();
  // Only tracks with level crossings can lose one.
  for (size_t i = 0; i < m_Carrying.size(); ++i) {
    CStrSchienen* track = m_Carrying[i];
    if (!track->RemoveIsolatedGrdCrossings()) continue;
    track->RemoveFromIsoWelt(false);
    track->InsertIntoIsoWelt();
  }
  return 0;
}

bool CStrSchJuncList::HasGrdCrossingAt(short x, short y) {
  for (CZorvaObject* o = GetHead(); o; o = o->GetNext())
    if (static_cast<CStrSchJunction*>(o)->HasGrdCrossingAt(x, y)) return true;
  return false;
}

int CStrSchJuncList::RemoveIsolatedGrdCrossings() {
  for (CZorvaObject* o = GetHead(); o; o = o->GetNext()) static_cast<CStrSchJunction*>(o)->RemoveIsolatedGrdCrossings();
  return 0;
}

int CStrSchJuncList::SetTrainStopAt(short x, short y) {
  if (!m_pIsoWelt || !IsoInMap(x, y)) return 1;
  const auto ux = static_cast<unsigned short>(x), uy = static_cast<unsigned short>(y);
  if (m_pIsoWelt->GetTypeAt(ux, uy, ISO_LAYER_GROUND) != OBJ_RAIL_PIECE) return 1;
  CIsoObjGroup* group = m_pIsoWelt->GetGroupAt(ux, uy, ISO_LAYER_GROUND);
  if (!group || group->GetResID() != CStrSchienen::kStraightResID) return 1;
  const int r = group->GetRichtung();
  const int ox = group->GetStartPosX(), oy = group->GetStartPosY();
  const int nx = ox + (r == 0 ? 1 : r == 2 ? -1 : 0);
  const int ny = oy + (r == 1 ? 1 : r == 3 ? -1 : 0);
  if (!IsoInMap(nx, ny) ||
      m_pIsoWelt->GetTypeAt(static_cast<unsigned short>(nx), static_cast<unsigned short>(ny), ISO_LAYER_GROUND) !=
          OBJ_RAIL_PIECE)
    return 1;
  CIsoHost* host = m_pIsoWelt->GetHost();
  CWorldObj* stop = host ? host->CreateObjectAt(OBJ_STREETSIDE, kTrainStopResID, CIsoRichtung(r), ox, oy) : nullptr;
  if (!stop) return 1;
  if (m_pIsoWelt->SetIsoGroupTurnedAt(static_cast<unsigned short>(ox), static_cast<unsigned short>(oy),
                                      ISO_LAYER_UPPER, kTrainStopResID, stop, CIsoRichtung(r)) == 0)
    return 0;
  host->DestroyObject(stop, 1);
  return 1;
}

