// The street preview's legality: where a street or track may start and
// end, how it meets junctions, streets and bends, which cells it may run
// over, how long it must be and when it would close a cycle. A hard
// refusal shows its warning; a quiet one only clears the validity.
#include <cstdlib>
#include <utility>

#include "framework/qno_log.h"
#include "iso/iso_geometry.h"
#include "iso/iso_info.h"
#include "iso/iso_object.h"
#include "network/crossing_objects.h"
#include "network/rail_junction_list.h"
#include "network/str_junction.h"
#include "network/str_strasse.h"
#include "network/street_objects.h"
#include "ui/str_preview.h"
#include "worldbase/zor_types.h"

namespace {
constexpr int kMsgSameType = 10;
constexpr int kMsgCycle = 28;

int Sign(int v) { return (v > 0) - (v < 0); }
// The warnings that explain the networks' refusals (the tracks' own texts
// where they have them).
constexpr int kNetReasons[][2] = {{STR_BUILD_END_BESIDE_STREET, CStrPreviewRect::kMsgTrackEndBesideStreet},
                                  {STR_BUILD_DEAD_END_BESIDE_STREET, CStrPreviewRect::kMsgTrackEndCloseToGrd},
                                  {STR_BUILD_BEND_OVER_JUNCTION, CStrPreviewRect::kMsgBendOverJunction},
                                  {STR_BUILD_ON_WATER, CStrPreviewRect::kMsgOnWater},
                                  {STR_BUILD_OFF_MAP, CStrPreviewRect::kMsgOffMap},
                                  {STR_BUILD_NOT_FREE, CStrPreviewRect::kMsgSomethingStands},
                                  {STR_BUILD_OVER_JUNCTION, CStrPreviewRect::kMsgOverJunction},
                                  {STR_BUILD_OVER_CURVE, CStrPreviewRect::kMsgJunctionOnCurve},
                                  {STR_BUILD_BESIDE_CROSSING, CStrPreviewRect::kMsgTrackCloseToGrd},
                                  {STR_BUILD_END_BESIDE_TRACK, CStrPreviewRect::kMsgEndBesideTrack},
                                  {STR_BUILD_JUNCTIONS_CLOSE, CStrPreviewRect::kMsgJunctionsClose},
                                  {STR_BUILD_BEND_CLOSE, CStrPreviewRect::kMsgBendClose},
                                  {STR_BUILD_SECOND_ROW_ON_STREET, CStrPreviewRect::kMsgSecondRowOnStreet},
                                  {STR_BUILD_TRACK_END_ON_STREET, CStrPreviewRect::kMsgTrackEndOnStreet},
                                  {STR_BUILD_SECOND_ROW_ON_TRACK, CStrPreviewRect::kMsgSecondRowOnTrack},
                                  {STR_BUILD_ALONG_TRACK, CStrPreviewRect::kMsgTrackAlongTrack},
                                  {STR_BUILD_ACROSS_TRACK, CStrPreviewRect::kMsgTrackAcrossTrack},
                                  {STR_BUILD_CROSSES_SEVERAL, CStrPreviewRect::kMsgCrossesSeveral},
                                  {STR_BUILD_ALONG_STREET, CStrPreviewRect::kMsgAlongStreet},
                                  {STR_BUILD_CROSSING_NEAR_END, CStrPreviewRect::kMsgTrackEndCloseToGrd},
                                  {STR_BUILD_CROSSING_NEAR_END_GROUP, CStrPreviewRect::kMsgTrackCloseToGrd},
                                  {STR_BUILD_NO_PLACE_FOR_CROSSING, CStrPreviewRect::kMsgNoPlaceForCrossing},
                                  {STR_BUILD_OFF_NETWORK, CStrPreviewRect::kMsgJoinNetwork},
                                  {STR_BUILD_CROSSINGS_CLOSE, CStrPreviewRect::kMsgCrossingsClose},
                                  {STR_BUILD_ON_SECOND_ROW, CStrPreviewRect::kMsgOnSecondRow},
                                  {STR_BUILD_END_OVER_STREET, CStrPreviewRect::kMsgEndOverStreet},
                                  {STR_BUILD_JUNCTION_OVER_STREET, CStrPreviewRect::kMsgJunctionOverStreet},
                                  {STR_BUILD_TOO_SHORT, CStrPreviewRect::kMsgTooShort},
                                  {STR_BUILD_NO_GRAPHIC, CStrPreviewRect::kMsgNoJunctionGraphic},
                                  {STR_BUILD_NEAR_LEVEL_CROSSING, CStrPreviewRect::kMsgLevelCrossingClose},
                                  {STR_BUILD_STREET_END_ON_TRACK, CStrPreviewRect::kMsgStreetEndOnTrack},
                                  {STR_BUILD_CROSSING_NEAR_STREET_END, CStrPreviewRect::kMsgStreetEndCloseToGrd},
                                  {STR_BUILD_CROSSING_NEAR_TRACK_BEND, CStrPreviewRect::kMsgGrdBendClose},
                                  {STR_BUILD_CROSSING_NEAR_TRACK_JUNCTION, CStrPreviewRect::kMsgGrdJunctionClose},
                                  {STR_BUILD_CROSSING_NEAR_TRACK_END, CStrPreviewRect::kMsgGrdTrackEndClose},
                                  {STR_BUILD_CROSSING_NEAR_STOP, CStrPreviewRect::kMsgGrdStopClose},
                                  {STR_BUILD_CROSSING_NEAR_NEW_JUNCTION, CStrPreviewRect::kMsgGrdJunctionClose},
                                  {STR_BUILD_TYPE_CONFLICT, kMsgSameType},
                                  {STR_BUILD_ONE_WAY_AGAINST, CStrPreviewRect::kMsgOneWayAgainst},
                                  {STR_BUILD_FIFTH_STREET, CStrPreviewRect::kMsgFifthStreet}};
// The refusals whose texts speak of streets only: the rail network gives
// them for a track's own reasons (a track over a street's bend, a rail
// junction of arms no piece shows).
bool StreetsOnly(int code) {
  return code == STR_BUILD_CROSSES_SEVERAL || code == STR_BUILD_ALONG_STREET || code == STR_BUILD_NO_GRAPHIC;
}
// The refusals for want of room around a level crossing the drag makes:
// the drag's end too close to it, or else the network around it (a
// junction, a bend) too close.
bool CrossingLacksRoom(int code) {
  switch (code) {
    case STR_BUILD_NO_ROOM:
    case STR_BUILD_ON_SECOND_ROW:
    case STR_BUILD_END_OVER_STREET:
    case STR_BUILD_JUNCTION_OVER_STREET:
    case STR_BUILD_TOO_SHORT:
    case STR_BUILD_JUNCTIONS_CLOSE:
    case STR_BUILD_BEND_CLOSE:
    case STR_BUILD_CROSSING_NEAR_END:
    case STR_BUILD_CROSSING_NEAR_END_GROUP:
    case STR_BUILD_NO_PLACE_FOR_CROSSING:
    case STR_BUILD_CROSSING_NEAR_TRACK_JUNCTION:
      return true;
    default:
      return false;
  }
}
bool Single(CStrassenType t) { return t < STRASSE_VIERSPURIG; }
}  // namespace

bool CStrPreviewRect::Refuse(int id, CStrassenType type) {
  MsgBox(GetMessageText(id, type));
  m_ShownThisTime = 1;
  m_Valid = 0;
  return false;
}

void CStrPreviewRect::ExplainRefusal(CStrassenType type) {
  if (m_ShownThisTime) return;
  int reason = m_QuietReason ? m_QuietReason : kMsgNotPossible;
  // A street the rules refuse without naming why: the network may know a
  // reason for the street as the release would hand it on.
  if (reason == kMsgNotPossible && !(type == STRASSE_SCHIENE)) {
    m_NetRefusal = AskNetwork(type);
    reason = NetworkReason(m_NetRefusal, type);
    // The preview moves a drag sideways onto a junction, and the rectangle
    // an end on a junction's group onto the junction: the street as the
    // player drew it, from cell to cell, may have the reason.
    if (reason == kMsgNotPossible)
      reason = NetworkReason(AskNetwork(type, m_DrawnStartX, m_DrawnStartY, m_DrawnEndX, m_DrawnEndY), type);
  }
  MsgBox(GetMessageText(reason, type));
  m_ShownThisTime = 1;
}

int CStrPreviewRect::NetworkReason(int code, CStrassenType type) {
  if (type == STRASSE_SCHIENE && StreetsOnly(code)) return kMsgNotPossible;
  for (const auto& [c, id] : kNetReasons)
    if (code == c) return GetMessageText(id, type);
  return kMsgNotPossible;
}

bool CStrPreviewRect::CheckIsoKoorRange() const {
  return Cell(m_StartX, m_StartY) && Cell(m_StartX + m_SecDx, m_StartY + m_SecDy);
}

// Every refusal clears the validity, the quiet ones too: the preview is
// drawn by it, and must not look buildable when it is not.
bool CStrPreviewRect::CheckValid(CStrassenType type) {
  m_GrdHit = 0;
  m_NetRefusal = 0;
  bool ok = true;
  int hits = 0, grdHits = 0;
  bool prevEmpty = true, metOther = false;
  int prevType = -1;
  if (!CheckIsoKoorRange()) return RefuseQuietly(kMsgOffMap);
  if (BuildDouble(type) && !SecondStripSet()) return Refuse();
  if (m_StartAtJunction && !CheckFarSideStreets(type, true)) return Refuse();
  if (m_EndAtJunction && !CheckFarSideStreets(type, false)) return Refuse();
  const int sx = Sign(m_EndX - m_StartX), sy = Sign(m_EndY - m_StartY);
  RecalcMinStreetLength(type);
  if (!CheckStreetLength(type)) return RefuseQuietly(kMsgTooShort);
  const int n = GetSelectionLength();
  for (int k = 0; k <= n; ++k) {
    const int x = m_StartX + k * sx, y = m_StartY + k * sy;
    const auto cx = static_cast<short>(x), cy = static_cast<short>(y);
    if (!Cell(x, y)) return RefuseQuietly(kMsgOffMap);
    const int t = Ground(x, y);
    if (!TypeIsRemoveble(t)) return RefuseQuietly(kMsgSomethingStands);
    if (IsHst(Upper(x, y))) return Refuse(kMsgStopInWay, type);
    const int qx = x + m_SecDx, qy = y + m_SecDy;
    if (!Cell(qx, qy)) return RefuseQuietly(kMsgOffMap);
    if (SecondStripSet() && !TypeIsRemoveble(Ground(qx, qy))) return RefuseQuietly(kMsgSomethingStands);
    if (IsHst(Upper(qx, qy))) return Refuse(kMsgStopInWay, type);
    // A river's cells in a row are one bridge, and the cells of one
    // junction's group one junction: neither is a run over the network.
    // So are the two rows of a straight track that a track meets across them.
    const bool trackRows = type == STRASSE_SCHIENE && k > 0 && t == OBJ_RAIL_PIECE && prevType == OBJ_RAIL_PIECE &&
                           StreetAt(x, y) == StreetAt(x - sx, y - sy) && !PointIsBend(StreetAt(x, y), x, y) &&
                           !PointIsBend(StreetAt(x, y), x - sx, y - sy) && !TrackRunsAlongDrag(x, y);
    // So are the two rows of a four-lane street that a one-row street
    // starts or ends on across them, on the street's line: there it makes
    // its junction, the other row lies beside it.
    const bool fourLaneRows = Single(type) && ((k == n && LineOfFourLaneAcross(x, y, x - sx, y - sy)) ||
                                               (k == 1 && LineOfFourLaneAcross(x - sx, y - sy, x, y)));
    // And so are the two rows of a rail bend a track begins or ends on.
    const bool bendRows = type == STRASSE_SCHIENE && k > 0 && t == OBJ_RAIL_PIECE && prevType == OBJ_RAIL_PIECE &&
                          SameGroup(x, y, x - sx, y - sy) && GroupAt(x, y)->GetResID() == kRailBendGroup;
    const bool sameAsPrev = k > 0 && ((t == OBJ_RIVER && prevType == OBJ_RIVER) ||
                                      (IsObjectKreuzung(t) && KreuzAt(x, y) && KreuzAt(x, y) == KreuzAt(x - sx, y - sy)) ||
                                      trackRows || fourLaneRows || bendRows);
    if (!m_GrdHit && SelectionHitGrd(type, cx, cy) && !GrdIsValid(type)) return RefuseQuietly(kMsgGrdJunctionClose);
    if (m_GrdHit && m_GrdConnect) {
      if (m_pGrdSelection->IsLess(cx, cy) && SelectionHitGrd(type, cx, cy)) return Refuse();
      // The junction met after the crossing was counted on its first cell.
      if (grdHits > 2 && !sameAsPrev) return Refuse();
      if (type == STRASSE_SCHIENE && grdHits > 1 && TypeIsEmpty(t) && m_GrdBuildType != 1) return Refuse();
    }
    if (hits > 1 && !m_GrdHit && !sameAsPrev) {
      SelectionHitGrd(type, cx, cy);
      if (!m_GrdHit) {
        ok = false;
        Because(type == STRASSE_SCHIENE && TrackRunsAlongDrag(x, y) ? kMsgTrackAlongTrack : kMsgNotPossible);
      } else if (hits > 2) {
        return Refuse();
      }
    }
    // A street begun on open ground ends at the first street it meets; one
    // that met the other network's junction ran over it.
    if (hits > 0 && m_StartOnEmpty && TypeIsEmpty(t) && !IsGrdCrossing())
      return RefuseQuietly(metOther ? kMsgOverJunction : kMsgNotPossible);
    // A street begun on a four-lane street's second row and run over the
    // street's line: its end there would lie off the line.
    if (!TypeIsEmpty(t) && !prevEmpty && !sameAsPrev && n > 2 && !IsGrdCrossing() &&
        !(type == STRASSE_SCHIENE && t == 50))
      return RefuseQuietly(k == 1 && LineOfFourLaneAcross(x, y, x - sx, y - sy) ? kMsgFourLaneFromSecondRow
                                                                                : kMsgNotPossible);
    const bool inner = k != 0 && k != n;
    if (inner && SecondStripSet()) {
      const int q = Ground(qx, qy);
      // Beside a river cell the second strip's river is the bridge's too.
      // Beside a cell of the start's or the end's junction group, the
      // strip's cell of that group is the junction's too.
      const bool sameJunction = IsObjectKreuzung(t) && KreuzAt(qx, qy) && KreuzAt(qx, qy) == KreuzAt(x, y);
      if (!TypeIsEmpty(q) && !(q == OBJ_RIVER && t == OBJ_RIVER) && !sameJunction) {
        // Its own row on free ground, the second on a street's cell or on
        // water.
        const int onStreet = TypeIsEmpty(t) && (q == OBJ_STREET_PIECE || q == OBJ_CROSSING) ? kMsgSecondRowOnStreet
                             : q == OBJ_RIVER                                            ? kMsgOnWater
                                                                                         : 0;
        if (!(type == STRASSE_SCHIENE) && !IsGrdCrossing()) return RefuseQuietly(onStreet ? onStreet : kMsgNotPossible);
        if (TypeIsEmpty(t))
          return RefuseQuietly(type == STRASSE_SCHIENE && TrackRunsAlongDrag(qx, qy) ? kMsgTrackAlongTrack
                               : onStreet                                            ? onStreet
                                                                                     : kMsgNotPossible);
      }
    }
    prevEmpty = TypeIsEmpty(t);
    prevType = t;
    if (t == (type == STRASSE_SCHIENE ? OBJ_CROSSING : OBJ_RAIL_JUNCTION)) metOther = true;
    if ((ObjectIsStreet(t) || IsObjectKreuzung(t)) && !sameAsPrev) {
      ++hits;
      if (m_GrdHit && m_GrdConnect) ++grdHits;
    }
  }
  if (m_Valid && m_StartAtJunction && m_EndAtJunction) {
    // An end on the start's own junction (another cell of its group) has
    // not left the junction yet: no street, and no cycle either.
    if (KreuzAt(m_StartX, m_StartY) && KreuzAt(m_StartX, m_StartY) == KreuzAt(m_EndX, m_EndY))
      return RefuseQuietly(kMsgTooShort);
    if (!StartJunctIsEqualEndJunc()) return Refuse(kMsgSameType, type);
    if (BuildCycle()) return Refuse(kMsgCycle, type);
  }
  if (BuildDouble(type) && SecondStripSet()) {
    const int ex = m_EndX + m_SecDx, ey = m_EndY + m_SecDy;
    if (!Cell(ex, ey)) return RefuseQuietly(kMsgOffMap);
    const int q = Ground(ex, ey);
    if (!TypeIsEmpty(q) && !IsObjectKreuzung(q) && !ObjectIsStreet(q)) return Refuse();
    if (q == 53) {
      if (!Cell(m_EndX, m_EndY)) return Refuse();
      if (TypeIsEmpty(Ground(m_EndX, m_EndY))) return Refuse();
    }
  }
  m_Valid = ok && m_StartValid && m_EndValid ? 1 : 0;
  // What the preview shows as buildable the network builds: its own
  // checks of the rectangle have the last word.
  if (m_Valid && !m_Passing && (m_NetRefusal = AskNetwork(type)) != 0) {
    // The network's reason; for a crossing it has no room for, the room it
    // lacks. A crossing too near the street's own end keeps its text where
    // the end lacks no cells the rule counts.
    int reason = NetworkReason(m_NetRefusal, type);
    const bool room = CrossingLacksRoom(m_NetRefusal);
    if (m_GrdHit && (room || m_NetRefusal == STR_BUILD_CROSSING_NEAR_STREET_END)) {
      const int nearEnd = EndTooCloseToGrd(type);
      reason = nearEnd != 0 ? nearEnd : room ? kMsgGrdJunctionClose : reason;
    }
    return RefuseQuietly(reason);
  }
  return true;
}


bool CStrPreviewRect::TrackRunsAlongDrag(int x, int y) const {
  // A rail dead end's group, where such a drag first meets the track, runs
  // as its track leaves it.
  if (Ground(x, y) == OBJ_RAIL_JUNCTION) {
    CStrJunction* end = JunctionAt(x, y);
    return IsDeadEnd(end) && LeavesAlongDrag(end);
  }
  CStrStrasse* track = Ground(x, y) == OBJ_RAIL_PIECE ? StreetAt(x, y) : nullptr;
  if (!track) return false;
  // A track's cells beside its line, towards +x or +y, tell no direction
  // of their own: the line's cell next to them does.
  for (const auto& [lx, ly] : {std::pair{x, y}, std::pair{x - 1, y}, std::pair{x, y - 1}}) {
    if (StreetAt(lx, ly) != track || track->PointIsBend(static_cast<short>(lx), static_cast<short>(ly))) continue;
    signed char dx = 0, dy = 0;
    track->GetStreetDirectionAt(static_cast<unsigned short>(lx), static_cast<unsigned short>(ly), dx, dy);
    if (dx != 0 || dy != 0) return (dx != 0) == (m_DirX != 0);
  }
  return false;
}

bool CStrPreviewRect::LineOfFourLaneAcross(int x, int y, int rx, int ry) const {
  CStrStrasse* street = Ground(x, y) == OBJ_STREET_PIECE ? StreetAt(x, y) : nullptr;
  if (!street || StreetAt(rx, ry) != street || !(street->GetStreetType() == STRASSE_VIERSPURIG)) return false;
  if (PointIsBend(street, x, y) || PointIsBend(street, rx, ry)) return false;
  // A cell on the street's line tells its direction, the second row's
  // cell beside it none: the other cell of the street across is that row.
  signed char dx = 0, dy = 0;
  street->GetStreetDirectionAt(static_cast<unsigned short>(x), static_cast<unsigned short>(y), dx, dy);
  return (dx != 0 || dy != 0) && (dx != 0) != (m_DirX != 0);
}

int CStrPreviewRect::AskNetwork(CStrassenType type) {
  short x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetStreetBuildRect(&x1, &y1, &x2, &y2);
  if (const int refused = AskNetwork(type, x1, y1, x2, y2); refused != 0 || type == STRASSE_SCHIENE) return refused;
  // A street is judged as the release builds it: the dead ends it moves
  // first where they will lie.
  return m_pStreets->CheckRequest(this, type);
}

int CStrPreviewRect::AskNetwork(CStrassenType type, short x1, short y1, short x2, short y2) {
  if (!IsoInMap(x1, y1) || !IsoInMap(x2, y2) || (x1 != x2 && y1 != y2)) return STR_BUILD_BAD_REQUEST;
  // Only the street types and the track are built.
  if (type < STRASSE_1 || (type > STRASSE_VIERSPURIG && !(type == STRASSE_SCHIENE))) return STR_BUILD_BAD_REQUEST;
  // The drag checks judge the street between the rectangle's ends as the
  // network would lay it; a drag onto a four-lane dead end is shifted
  // first, so only the straight rectangle is asked.
  if (!m_KeepAnswers) return CStrSchJuncList::CheckDragOnNetworks(m_pStreets, m_pRails, x1, y1, x2, y2, type);
  // Inside the map a cell takes 7 bits and a type 4.
  auto key = static_cast<uint32_t>(static_cast<int>(type));
  for (const short c : {x1, y1, x2, y2}) key = key << 7 | static_cast<uint32_t>(c);
  const auto [kept, fresh] = m_Answers.try_emplace(key, 0);
  if (fresh) kept->second = CStrSchJuncList::CheckDragOnNetworks(m_pStreets, m_pRails, x1, y1, x2, y2, type);
  return kept->second;
}

bool CStrPreviewRect::CheckFarSideStreets(CStrassenType type, bool atStart) {
  if (m_DirX == 0 && m_DirY == 0) return true;
  const int x = atStart ? m_StartX : m_EndX, y = atStart ? m_StartY : m_EndY;
  const int t = Ground(x, y);
  if (t < 0 || TypeIsEmpty(t)) return false;
  CKreuzObj* k = KreuzAt(x, y);
  CStrJunction* j = k ? k->GetWorldObject() : nullptr;
  if (!j || j->GetAnzLinkedStreets() != 3) return true;
  CStrStrasse* s = j->GetStreetWithLr(static_cast<short>(-m_DirX), static_cast<short>(-m_DirY));
  if (!s) return Refuse(kMsgNoStart, type);
  if (s->GetStreetType() == type || type == STRASSE_SCHIENE || s->GetStreetType() < STRASSE_VIERSPURIG) return true;
  return Refuse(kMsgSameType, type);
}

bool CStrPreviewRect::StartAtJunctionValid(short x, short y, CStrassenType type) {
  if (!Cell(x, y) || !IsObjectKreuzung(Ground(x, y))) return false;
  m_MinLength = 1;
  CStrJunction* j = JunctionAt(x, y);
  if (!j) return false;
  const int n = j->GetAnzLinkedStreets();
  if (n == 1 && !(Single(type) && j->GetType() < STRASSE_VIERSPURIG) && !(j->GetType() == type))
    return Refuse(kMsgSameType, type);
  if (n > 3) return Refuse(kMsgNoStart, type);
  const int qx = x + m_SecDx, qy = y + m_SecDy;
  if (type == STRASSE_SCHIENE) {
    if (n > 2) return Refuse(kMsgNoStart, type);
    if (SecondStripSet()) {
      if (!Cell(qx, qy)) return false;
      CStrStrasse* qs = StreetAt(qx, qy);
      if (qs && PointIsBend(qs, qx, qy)) return false;
      if (Ground(qx, qy) == 52) return false;
    }
  }
  if (BuildDouble(type) && SecondStripSet()) {
    CKreuzObj* k = KreuzAt(x, y);
    if (k && k->GetWorldObject() && !IsDeadEnd(k->GetWorldObject())) {
      if (!Cell(qx, qy)) return false;
      if (GroundObject(qx, qy) != k) return false;
    }
  }
  short mx = 0, my = 0;
  if (type == STRASSE_SCHIENE && (m_DirX != 0 || m_DirY != 0) && IsDeadEnd(j) && !LeavesAlongDrag(j) &&
      LeaveStep(j, &mx, &my) && mx == m_SecDx && my == m_SecDy) {
    // A track turned out of a rail dead end whose track leaves on the side
    // of the new track's second row makes a bend there. Its room is judged
    // from the dead end's second row across the drag, on the group's row
    // away from the new track, whichever cell was pressed.
    CIsoObjGroup* g = GroupAt(x, y);
    if (!g) return false;
    const bool atStart = x == m_StartX && y == m_StartY;
    const int gx = g->GetStartPosX(), gy = g->GetStartPosY();
    const bool forward = NewTrackTowardsPlus(atStart);
    const int bx = m_DirX != 0 ? (forward ? gx : gx + 1) : gx + 1;
    const int by = m_DirY != 0 ? (forward ? gy : gy + 1) : gy + 1;
    return RailBendLegeal(static_cast<short>(bx), static_cast<short>(by), static_cast<short>(gx),
                          static_cast<short>(gy), static_cast<signed char>(mx), static_cast<signed char>(my));
  }
  if (type == STRASSE_SCHIENE && (m_DirX != 0 || m_DirY != 0)) {
    CStrStrasse* qs = StreetAt(qx, qy);
    if (qs && (qs->GetStartJunction() == j || qs->GetEndJunction() == j)) {
      mx = my = 0;
      qs->CalcMAtPos(j, &mx, &my);
      const bool across = (mx != 0 || my != 0) && (std::abs(mx) != std::abs(m_DirX) || std::abs(my) != std::abs(m_DirY));
      if (across)
        if (CIsoObjGroup* g = GroupAt(x, y))
          return RailBendLegeal(x, y, g->GetStartPosX(), g->GetStartPosY(), static_cast<signed char>(mx),
                                static_cast<signed char>(my));
    }
  }
  if (type == STRASSE_VIERSPURIG && SecondStripSet()) {
    const int fx = x + 2 * m_SecDx, fy = y + 2 * m_SecDy;
    if (Ground(fx, fy) == 50 && IsGrdAt(static_cast<short>(fx), static_cast<short>(fy)))
      return Refuse(kMsgLevelCrossingClose, type);
    const int f = Ground(fx, fy);
    if ((f == 53 || f == 65) && ObjectsEqualAt(x, y, static_cast<short>(fx), static_cast<short>(fy))) return false;
  }
  if (IsDeadEnd(j) || m_EndAtJunction) return true;
  RaiseMinLength(type);
  return true;
}

bool CStrPreviewRect::EndAtJunctionValid(short x, short y, CStrassenType type) {
  if (!Cell(x, y)) return false;
  const int qx = x + m_SecDx, qy = y + m_SecDy;
  m_EndAtJunction = IsObjectKreuzung(Ground(x, y)) && (x != m_StartX || y != m_StartY) ? 1 : 0;
  if (BuildDouble(type)) {
    if (!Cell(qx, qy)) return false;
    if (IsObjectKreuzung(Ground(qx, qy))) m_EndAtJunction = 1;
  }
  // A track ends on no street's junction: no track starts there either,
  // but it is the end that is refused.
  if (type == STRASSE_SCHIENE && m_EndAtJunction && Ground(x, y) == OBJ_CROSSING)
    return Refuse(kMsgTrackEndOnCrossing, type);
  if (!StartAtJunctionValid(x, y, type)) return false;
  if (!m_StartOnEmpty && m_EndAtJunction && Single(type)) return true;
  CStrJunction* j = m_EndAtJunction ? JunctionAt(x, y) : nullptr;
  if (j && IsDeadEnd(j) && !(Single(type) && j->GetType() < STRASSE_VIERSPURIG) && !(j->GetType() == type))
    return false;
  if (SecondStripSet()) {
    CKreuzObj* k = KreuzAt(x, y);
    if (k) {
      if (!Cell(qx, qy)) return false;
      CKreuzObj* kq = KreuzAt(qx, qy);
      if (kq && kq != k) return false;
    }
  }
  if (BuildDouble(type)) {
    if (!Cell(qx, qy)) return false;
    if (j && j->GetAnzLinkedStreets() >= 3) {
      if (!IsObjectKreuzung(Ground(qx, qy))) return false;
    } else if (TypeIsEmpty(Ground(qx, qy))) {
      return false;
    }
    CStrStrasse* qs = StreetAt(qx, qy);
    if (qs && PointIsBend(qs, qx, qy)) return false;
  }
  return true;
}

bool CStrPreviewRect::StartAtStreetValid(short x, short y, CStrassenType type) {
  if (!Cell(x, y)) return false;
  m_StartOnBend = 0;
  auto* obj = dynamic_cast<CStreetObj*>(GroundObject(x, y));
  if (!obj) {
    QNO_ERROR(QNO_SEV_WARNING, "CStreetObj erwartet at %d/%d", x, y);
    return false;
  }
  CStrStrasse* s = obj->GetStreetList();
  if (!s) return false;
  const int t = Ground(x, y);
  if (type == STRASSE_SCHIENE) return t == 50 && SchienenTKreuzLegalAt(x, y, true);
  if (t == 50) return false;
  m_MinLength = 1;
  const bool bend = PointIsBend(s, x, y);
  const int qx = x + m_SecDx, qy = y + m_SecDy;
  if (bend) {
    if (!(Single(type) && Single(s->GetStreetType())) && !(s->GetStreetType() == type))
      return Refuse(kMsgNoStart, type);
    m_StartOnBend = 1;
  } else {
    if (PointIsBeforBend(s, x, y)) return Refuse(kMsgBendClose, type);
    if (BuildDouble(type) && PointIsBeforBend(StreetAt(qx, qy), qx, qy)) return Refuse(kMsgBendClose, type);
  }
  if (PointBeforJunction(s, x, y)) {
    if (Single(type)) return Refuse(kMsgJunctionsClose, type);
    if (SecondStripSet()) {
      bool moved = false;
      if (!ShiftOntoJunction(x, y, &moved)) return false;
      if (moved) {
        const bool ok = StartAtJunctionValid(m_StartX, m_StartY, type);
        m_StartAtJunction = ok ? 1 : 0;
        return ok;
      }
    }
  }
  if (BuildDouble(type) && SecondStripSet() && PointBeforJunction(s, qx, qy))
    return Refuse(kMsgJunctionsClose, type);
  if (GrgBeside(x, y)) return Refuse(kMsgLevelCrossingClose, type);
  if (type == STRASSE_VIERSPURIG && SecondStripSet() && GrgBeside(static_cast<short>(qx), static_cast<short>(qy)))
    return Refuse(kMsgLevelCrossingClose, type);
  if (HstAt(type, x, y, s)) return false;
  if (!m_StartAtJunction) RaiseMinLength(type);
  if (!bend) return true;
  if (PointIsBeforBend(s, x, y)) return Refuse(kMsgBendClose, type);
  if (PointBeforJunction(s, x, y)) return Refuse(kMsgJunctionsClose, type);
  return true;
}

bool CStrPreviewRect::EndAtStreetValid(short x, short y, CStrassenType type) {
  if (!Cell(x, y)) return false;
  const int t = Ground(x, y);
  if (type == STRASSE_SCHIENE) return t == 50 && SchienenTKreuzLegalAt(x, y, false);
  if (t == 50) return false;
  CStrStrasse* s = StreetAt(x, y);
  if (!s) return false;
  const int qx = x + m_SecDx, qy = y + m_SecDy;
  const bool bend = PointIsBend(s, x, y);
  if (bend) {
    if (!(Single(type) && Single(s->GetStreetType())) && !(s->GetStreetType() == type)) {
      m_EndOnBend = 0;
      return Refuse(kMsgNoStart, type);
    }
    if (SecondStripSet() && !PointIsBend(s, qx, qy)) {
      m_EndOnBend = 0;
      return false;
    }
    m_EndOnBend = 1;
  } else {
    if (PointIsBeforBend(s, x, y)) return Refuse(kMsgBendClose, type);
    if (BuildDouble(type) && PointIsBeforBend(StreetAt(qx, qy), qx, qy)) return Refuse(kMsgBendClose, type);
  }
  if (PointBeforJunction(s, x, y)) return Refuse(kMsgJunctionsClose, type);
  if (BuildDouble(type) && PointBeforJunction(StreetAt(qx, qy), qx, qy)) return Refuse(kMsgJunctionsClose, type);
  if (SecondStripSet() && !bend && PointIsBend(StreetAt(qx, qy), qx, qy)) return false;
  if (GrgBeside(x, y)) return Refuse(kMsgLevelCrossingClose, type);
  if (type == STRASSE_VIERSPURIG && SecondStripSet() && GrgBeside(static_cast<short>(qx), static_cast<short>(qy)))
    return Refuse(kMsgLevelCrossingClose, type);
  if (HstAt(type, x, y, s)) {
    m_EndOnBend = 0;
    return false;
  }
  if (!m_StartAtJunction && !m_StartValid) RaiseMinLength(type);
  if (PointIsBeforBend(s, x, y)) return Refuse(kMsgBendClose, type);
  return true;
}

bool CStrPreviewRect::HstAt(CStrassenType type, short x, short y, CStrStrasse* street) {
  if (!street) return false;
  unsigned char found = 0;
  int first = 0;
  bool bend = false;
  const int r = street->GetRichtung(x, y, found, first, bend);
  // Directions 0 and 2 run along x, 1 and 3 along y.
  const int ax = (r == 0 || r == 2) ? 1 : 0, ay = ax ? 0 : 1;
  const int cells[4][2] = {{x, y}, {x - ax, y - ay}, {x + ax, y + ay}, {x + 2 * m_SecDx, y + 2 * m_SecDy}};
  const int count = BuildDouble(type) && SecondStripSet() ? 4 : 3;
  for (int i = 0; i < count; ++i) {
    if (!Cell(cells[i][0], cells[i][1])) return false;
    if (IsHst(Upper(cells[i][0], cells[i][1]))) {
      Refuse(kMsgStopInWay, type);
      return true;
    }
  }
  return false;
}

bool CStrPreviewRect::StartJunctIsEqualEndJunc() {
  if ((m_StartX == m_EndX && m_StartY == m_EndY) || !Cell(m_StartX, m_StartY)) return false;
  CKreuzObj* a = KreuzAt(m_StartX, m_StartY);
  if (!a) return true;
  if (!m_EndAtJunction) return m_EndOnEmpty != 0;
  if (!Cell(m_EndX, m_EndY)) return false;
  CKreuzObj* b = KreuzAt(m_EndX, m_EndY);
  if (!b) return true;
  return !(a->GetStreetType() > 3 && b->GetStreetType() > 3 && a->GetStreetType() != b->GetStreetType());
}

bool CStrPreviewRect::BuildCycle() {
  if ((m_StartX == m_EndX && m_StartY == m_EndY) || !Cell(m_StartX, m_StartY)) return false;
  CKreuzObj* a = KreuzAt(m_StartX, m_StartY);
  if (!a) return true;
  if (!Cell(m_EndX, m_EndY)) return false;
  CKreuzObj* b = KreuzAt(m_EndX, m_EndY);
  if (!b) return false;
  return a->BuildCycleWith(b);
}

// ---- minimum length ----

void CStrPreviewRect::CalcMinStreetLength(CStrassenType) { m_MinLength = 1; }

void CStrPreviewRect::IncMinStreetLength(CStrassenType type) {
  if (type >= STRASSE_VIERSPURIG) {
    if (m_StartOnBend && m_EndOnBend) return;
    if (m_MinLength < 3) ++m_MinLength;
    return;
  }
  if (m_MinLength < 127) ++m_MinLength;
}

bool CStrPreviewRect::CheckStreetLength(CStrassenType) const {
  return !(std::abs(m_StartX - m_EndX) < m_MinLength && std::abs(m_StartY - m_EndY) < m_MinLength);
}

void CStrPreviewRect::RecalcMinStreetLength(CStrassenType type) {
  if (!Cell(m_StartX, m_StartY)) return;
  const bool dbl = BuildDouble(type);
  m_MinLength = NetworkHasJunction(type) ? 1 : 3;
  bool dead = false, aligned = false;
  CStrJunction* sj = m_StartAtJunction ? JunctionAt(m_StartX, m_StartY) : nullptr;
  CStrJunction* ej = nullptr;
  if (IsDeadEnd(sj)) {
    dead = true;
    aligned = LeavesAlongDrag(sj);
  }
  auto set = [this](int v) { m_MinLength = static_cast<signed char>(v); };
  auto atLeast = [this](int v) {
    if (m_MinLength < v) m_MinLength = static_cast<signed char>(v);
  };
  if (m_EndAtJunction) {
    if (!IsObjectKreuzung(Ground(m_EndX, m_EndY))) {
      set(2);
      return;
    }
    ej = JunctionAt(m_EndX, m_EndY);
    if (IsDeadEnd(ej)) dead = true;
    // The end's first street leaving along the drag counts once an end is dead.
    if (dead && ej) {
      short mx = 0, my = 0;
      CStrStrasse* first = ej->GetStreetByNR(0);
      if (first && first->CalcMAtPos(ej, &mx, &my) == 0 && std::abs(mx) == std::abs(m_DirX) &&
          std::abs(my) == std::abs(m_DirY))
        aligned = true;
    }
  }
  // An aligned end goes straight to the rules of the open ends.
  const bool jumpTo8 = aligned;
  if (!jumpTo8) {
    if (sj && ej) {
      if (!(IsDeadEnd(sj) && IsDeadEnd(ej))) {
        set(2);
        if (dbl) return;
      } else {
        set(dbl ? 2 : 1);
        if (dbl) return;
      }
    }
    const bool endOnBend = m_EndOnBend != 0, startOnBend = m_StartOnBend != 0;
    if ((endOnBend || startOnBend) && (m_StartOnEmpty || m_EndOnEmpty) && !dbl) set(2);
    if (m_StartAtJunction && endOnBend) {
      set(2);
      return;
    }
    if (startOnBend && m_EndAtJunction) {
      set(2);
      if (dbl) return;
    }
  }
  if (aligned) return;
  const bool sEmpty = m_StartOnEmpty != 0, eEmpty = m_EndOnEmpty != 0;
  if (!dbl) {
    const bool endDead = IsDeadEnd(ej);
    if ((sEmpty != eEmpty) && !endDead && !IsDeadEnd(sj)) atLeast(2);
    if (!sEmpty && !eEmpty && !m_StartAtJunction && !m_EndAtJunction) atLeast(2);
    if ((m_StartAtStreet && m_EndAtJunction) || (m_EndAtStreet && m_StartAtJunction)) atLeast(2);
    return;
  }
  if (m_StartOnBend && !eEmpty) return set(2);
  if (m_EndOnBend && !sEmpty) return set(2);
  if ((m_StartOnBend || m_StartAtJunction) && eEmpty) return atLeast(3);
  if ((m_EndOnBend || m_EndAtJunction) && sEmpty) return atLeast(3);
  if (m_StartAtJunction && !eEmpty) return set(2);
  if (m_EndAtJunction && !sEmpty) return set(2);
  if (sEmpty != eEmpty) return set(3);
  if (!m_StartAtJunction && !m_StartOnBend && !m_EndOnBend && !sEmpty && !eEmpty && m_EndAtStreet) set(2);
}
