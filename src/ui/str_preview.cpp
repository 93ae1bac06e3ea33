// The street preview's geometry: cells of the map, the drag with its
// straightening to one axis, the side of the second strip, the evaluation
// of both ends and what the street network reads when it builds.
#include "ui/str_preview.h"

#include <algorithm>
#include <cstdlib>

#include "framework/qno_log.h"
#include "iso/iso_info.h"
#include "iso/iso_object.h"
#include "iso/iso_welt.h"
#include "network/crossing_objects.h"
#include "network/rail_junction_list.h"
#include "network/str_junction.h"
#include "network/str_strasse.h"
#include "network/street_objects.h"
#include "worldbase/zor_types.h"

namespace {
// Sign yields -1, 0 or +1 as a signed char, so Sign(-5) gives -1 and Sign(0) gives 0.
signed char Sign(int v) { return static_cast<signed char>((v > 0) - (v < 0)); }
}  // namespace

// ---- the crossing rectangle ----

bool CGrdSelection::IsLess(short x, short y) const {
  // When the corners differ in x, the test is whether x lies beyond x0 on the side facing away
  // from x1; with x0 = 5 and x1 = 9, x = 3 gives true and x = 7 gives false.
  if (x1 != x0) return x1 < x0 ? x > x0 : x < x0;
  // With equal x the same test runs on y, and y0 == y1 falls into the second branch, so there any
  // y > y0 counts.
  return y0 < y1 ? y < y0 : y > y0;
}

// The bounds are inclusive and the corners may come in any order: (9,2)-(5,6) contains (5,2) and
// (9,6).
bool CGrdSelection::PtHitRect(short x, short y) const {
  const int lx = x0 < x1 ? x0 : x1, hx = x0 < x1 ? x1 : x0;
  const int ly = y0 < y1 ? y0 : y1, hy = y0 < y1 ? y1 : y0;
  return x >= lx && x <= hx && y >= ly && y <= hy;
}

// ---- life ----

CStrPreviewRect::CStrPreviewRect(CIsoWelt* map, CStrJunctionList* streets, CStrSchJuncList* rails)
    : m_pMap(map), m_pStreets(streets), m_pRails(rails) {
  // ClearAll creates the crossing rectangle and the four bend values only where their pointers are
  // null, and otherwise resets the existing ones.
  ClearAll();
}

// The bend values come from new[], so they need delete[].
CStrPreviewRect::~CStrPreviewRect() {
  delete m_pGrdSelection;
  delete[] m_pRailBend;
}

void CStrPreviewRect::ClearAll() {
  m_StartX = m_StartY = m_EndX = m_EndY = 0;
  m_DrawnEndX = m_DrawnEndY = m_DrawnStartX = m_DrawnStartY = 0;
  m_SecDx = m_SecDy = m_DirX = m_DirY = 0;
  // -1 stands for no drag begun; SetStartPoint sets it to 1 and a changed end puts it back to 1.
  m_MinLength = -1;
  m_Valid = m_StartAtJunction = m_EndAtJunction = m_EndAtStreet = m_StartAtStreet = 0;
  m_StartValid = m_EndValid = m_StartOnBend = m_EndOnBend = m_StartOnEmpty = m_EndOnEmpty = 0;
  m_GrdHit = m_GrdConnect = m_Recheck = m_Shifted = m_DecLength = 0;
  m_GrdBuildType = 0;
  m_LastMessage = 0;
  m_NetRefusal = 0;
  m_Track = m_AsDrawn = 0;
  m_HomeX = m_HomeY = 0;
  BeginEvaluation();
  if (!m_pGrdSelection) m_pGrdSelection = new CGrdSelection;
  if (!m_pRailBend) m_pRailBend = new int[4];
  *m_pGrdSelection = CGrdSelection{};
  for (int i = 0; i < 4; ++i) m_pRailBend[i] = 0;
}

// ---- cells ----

CIsoInfo* CStrPreviewRect::Cell(int x, int y) const {
  // Coordinates count as unsigned 16-bit values: negative ones lie outside.
  if (!m_pMap || static_cast<uint16_t>(x) > 127 || static_cast<uint16_t>(y) > 127) return nullptr;
  return m_pMap->GetIsoInfo(x, y);
}

// Ground and Upper return -1 for a cell off the map, which callers test as q < 0; every other cell
// helper also passes through Cell and gives null there.
int CStrPreviewRect::Ground(int x, int y) const {
  CIsoInfo* c = Cell(x, y);
  return c ? static_cast<int>(c->GetType(ISO_LAYER_GROUND)) : -1;
}

int CStrPreviewRect::Upper(int x, int y) const {
  CIsoInfo* c = Cell(x, y);
  return c ? static_cast<int>(c->GetType(ISO_LAYER_UPPER)) : -1;
}

CWorldObj* CStrPreviewRect::GroundObject(int x, int y) const {
  CIsoInfo* c = Cell(x, y);
  return c ? c->GetWorldObject(ISO_LAYER_GROUND) : nullptr;
}

CIsoObjGroup* CStrPreviewRect::GroupAt(int x, int y) const {
  CIsoInfo* c = Cell(x, y);
  return c ? c->GetGroupObj(ISO_LAYER_GROUND) : nullptr;
}

// Two cells without any group are not in the same group, so a missing group always gives false.
bool CStrPreviewRect::SameGroup(int x1, int y1, int x2, int y2) const {
  CIsoObjGroup* a = GroupAt(x1, y1);
  CIsoObjGroup* b = GroupAt(x2, y2);
  return a && b && *a == *b;
}

// Both the ground type and the object's class must agree before the street is read; either
// mismatch gives null.
CStrStrasse* CStrPreviewRect::StreetAt(int x, int y) const {
  if (!ObjectIsStreet(Ground(x, y))) return nullptr;
  auto* obj = dynamic_cast<CStreetObj*>(GroundObject(x, y));
  return obj ? obj->GetStreetList() : nullptr;
}

CKreuzObj* CStrPreviewRect::KreuzAt(int x, int y) const { return dynamic_cast<CKreuzObj*>(GroundObject(x, y)); }

CStrJunction* CStrPreviewRect::JunctionAt(int x, int y) const {
  if (!IsObjectKreuzung(Ground(x, y))) return nullptr;
  CKreuzObj* k = KreuzAt(x, y);
  return k ? k->GetWorldObject() : nullptr;
}

// A dead end is a junction with exactly one linked street; null is not a dead end.
bool CStrPreviewRect::IsDeadEnd(const CStrJunction* j) { return j && j->GetAnzLinkedStreets() == 1; }

// Street 0 is the one read, which for a dead end is its only street; the step is zeroed first, so
// a failed call leaves (0,0), and success means CalcMAtPos returned 0.
bool CStrPreviewRect::LeaveStep(CStrJunction* j, short* mx, short* my) {
  *mx = *my = 0;
  CStrStrasse* s = j ? j->GetStreetByNR(0) : nullptr;
  return s && s->CalcMAtPos(j, mx, my) == 0;
}

// Only magnitudes are compared, so leaving in either direction along the drag's axis counts: for a
// drag direction of (1,0), a step of (-1,0) gives true.
bool CStrPreviewRect::LeavesAlongDrag(CStrJunction* j) const {
  short mx = 0, my = 0;
  if (!LeaveStep(j, &mx, &my)) return false;
  return std::abs(mx) == std::abs(m_DirX) && std::abs(my) == std::abs(m_DirY);
}

bool CStrPreviewRect::NetworkHasJunction(CStrassenType type) const {
  // Rails are asked for STRASSE_SCHIENE and the street list for any other type; a missing list
  // counts as no junctions.
  CStrJunctionList* net = type == STRASSE_SCHIENE ? static_cast<CStrJunctionList*>(m_pRails) : m_pStreets;
  return net && net->GetNumber() != 0;
}

bool CStrPreviewRect::PointBeforJunction(CStrStrasse* s, int x, int y) const {
  bool deadEnd = false;
  // The dead-end flag that PointBeforJunction writes is not used here.
  return s && s->PointBeforJunction(static_cast<short>(x), static_cast<short>(y), deadEnd);
}

bool CStrPreviewRect::PointIsBend(CStrStrasse* s, int x, int y) const {
  return s && s->PointIsBend(static_cast<short>(x), static_cast<short>(y));
}

bool CStrPreviewRect::PointIsBeforBend(CStrStrasse* s, int x, int y) const {
  return s && s->PointIsBeforBend(static_cast<short>(x), static_cast<short>(y));
}

// ---- the drag ----

void CStrPreviewRect::Straighten(short x, short y, short* ex, short* ey) const {
  StraightenFrom(m_StartX, m_StartY, x, y, ex, ey);
}

// The drag keeps its longer axis: from (10,10), a mouse at (14,12) gives (14,10) and one at
// (12,14) gives (10,14).
void CStrPreviewRect::StraightenFrom(short ox, short oy, short x, short y, short* ex, short* ey) {
  const int ax = std::abs(x - ox), ay = std::abs(y - oy);
  // Equal distances, the zero drag included, go to the start's column.
  if (ax > ay) {
    *ex = x;
    *ey = oy;
  } else {
    *ex = ox;
    *ey = y;
  }
}

// Everything is reset first, so each press starts a new drag.
bool CStrPreviewRect::SetStartPoint(short x, short y, CStrassenType type) {
  ClearAll();
  m_MinLength = 1;
  m_Track = type == STRASSE_SCHIENE ? 1 : 0;
  // Validity is judged at the pressed cell, before any move to a dead end's anchor.
  const bool ok = StartPosIsValid(x, y, type);
  m_StartX = m_EndX = m_DrawnEndX = x;
  m_StartY = m_EndY = m_DrawnEndY = y;
  // A track drawn out of a rail dead end lies on the dead end's rows,
  // whichever of its cells was pressed: it starts at the group's anchor,
  // where the network lays it.
  short ax = 0, ay = 0;
  if (m_Track && RailDeadEndAnchor(x, y, &ax, &ay)) {
    m_StartX = m_EndX = m_DrawnEndX = ax;
    m_StartY = m_EndY = m_DrawnEndY = ay;
  }
  // The home cell keeps the start as placed here, while evaluation may later move
  // m_StartX/m_StartY sideways.
  m_HomeX = m_DrawnStartX = m_StartX;
  m_HomeY = m_DrawnStartY = m_StartY;
  if (ok)
    m_Valid = 1;
  else
    Because(kMsgNoStart);
  return ok;
}

// Calling again with the same end re-judges nothing; it only refuses a zero-length drag, or a
// double way (type above STRASSE_EINBAHN) when both strip offsets are nonzero.
bool CStrPreviewRect::SetEndPoint(short x, short y, CStrassenType type) {
  if (x == m_EndX && y == m_EndY) {
    if ((type > STRASSE_EINBAHN && m_SecDx != 0 && m_SecDy != 0) || (m_StartX == m_EndX && m_StartY == m_EndY)) {
      Because(kMsgTooShort);
      m_Valid = 0;
      return false;
    }
    return true;
  }
  BeginEvaluation();
  m_AsDrawn = 0;
  // Back at the start, the direction and the strip side are dropped, and validity falls back to
  // the start's alone.
  if (x == m_StartX && y == m_StartY) {
    m_SecDx = m_SecDy = m_DirX = m_DirY = 0;
    m_Valid = m_StartValid;
    m_EndAtJunction = 0;
  }
  // Moving onto the start's second-strip cell also drops the side, and the start is judged again
  // with no side.
  if (BuildDouble(type) && SecondStripSet() && x == m_StartX + m_SecDx && y == m_StartY + m_SecDy) {
    m_SecDx = m_SecDy = m_DirX = m_DirY = 0;
    m_StartValid = m_Valid = StartPosIsValid(m_StartX, m_StartY, type) ? 1 : 0;
    m_EndAtJunction = 0;
  }
  // The drawn rectangle is straightened from the home cell, independent of any sideways shift of
  // the evaluated start.
  StraightenFrom(m_HomeX, m_HomeY, x, y, &m_DrawnEndX, &m_DrawnEndY);
  m_DrawnStartX = m_HomeX;
  m_DrawnStartY = m_HomeY;
  short ax = 0, ay = 0;
  // Only a rail dead end outside the home's own group pulls the drawn rectangle onto its anchor.
  if (m_Track && RailDeadEndAnchor(m_DrawnEndX, m_DrawnEndY, &ax, &ay) &&
      !SameGroup(m_HomeX, m_HomeY, m_DrawnEndX, m_DrawnEndY)) {
    // Across the drag the drawn start moves onto the dead end's rows.
    if (m_DrawnEndX != m_HomeX)
      m_DrawnStartY = ay;
    else
      m_DrawnStartX = ax;
    m_DrawnEndX = ax;
    m_DrawnEndY = ay;
  }
  short ex = 0, ey = 0;
  // Straighten works from m_StartX/m_StartY, which an earlier shift may have moved off the home
  // cell.
  Straighten(x, y, &ex, &ey);
  // A new end cell clears every end flag, the street flags of both ends and the recheck, so
  // nothing judged for the previous cell carries over.
  if (ex != m_EndX || ey != m_EndY) {
    m_EndAtJunction = m_EndOnBend = m_EndOnEmpty = m_EndValid = 0;
    m_GrdHit = m_GrdConnect = m_Recheck = m_EndAtStreet = m_StartAtStreet = 0;
    m_MinLength = 1;
  }
  // Stored before the evaluation, which may move the preview sideways.
  m_EndX = ex;
  m_EndY = ey;
  // The result is not read here; what matters are the flags and shifts it leaves for CalcLr,
  // CalcLrStrD and the later checks.
  EndPosValid(ex, ey, type);
  // The side as it stood when the end was judged, so a later flip by CalcLr or CalcLrStrD can be
  // detected.
  const signed char judgedDx = m_SecDx, judgedDy = m_SecDy;
  // CalcLr returns early when the direction did not change, so CalcLrStrD is called again to set
  // the side in every case.
  CalcLr(type);
  CalcLrStrD(type);
  // The start is judged again with the side now in place, because an empty start depends on its
  // second-strip cell.
  m_Valid = StartPosIsValid(m_StartX, m_StartY, type) ? 1 : 0;
  bool ok = false;
  if (m_Recheck) {
    m_Valid = m_Valid && CheckSetStartPoint();
    // The second strip went to the other side after the end was judged:
    // the release judges the end with the new side, so the preview does.
    if (m_Valid && !m_Shifted && (m_SecDx != judgedDx || m_SecDy != judgedDy) && !EndPosValid(ex, ey, type))
      m_Valid = 0;
    ok = m_Valid && CheckValid(type);
  } else {
    // Without a recheck, the end is judged once more at the stored end.
    m_Valid = m_Valid && EndPosValid(m_EndX, m_EndY, type);
    m_Recheck = 0;
    ok = CheckValid(type);
  }
  // The look is the verdict: the rules may let an evaluation through
  // that leaves the drag invalid.
  if (!ok) m_Valid = 0;
  JudgeAsDrawn(type);
  return m_Valid != 0;
}

bool CStrPreviewRect::SetFinalEndPos(short x, short y, CStrassenType type) {
  const bool ok = SetEndPoint(x, y, type);
  // A drag the network builds as drawn is released as drawn.
  if (m_AsDrawn) return m_Valid != 0;
  // Past the as-drawn case, the start, the end and the whole drag must all be valid before the
  // network is asked.
  if (!ok || !m_StartValid || !m_Valid || !m_EndValid) return false;
  // A preview moved sideways keeps the end its move gave; otherwise the
  // end is evaluated once more where the mouse was let go.
  if (!m_Shifted) {
    short ex = 0, ey = 0;
    Straighten(x, y, &ex, &ey);
    if (!EndPosValid(ex, ey, type)) return false;
    m_EndX = ex;
    m_EndY = ey;
  }
  // The rectangle handed to the network is the one it was asked about.
  if (!m_Valid || !m_EndValid || (m_NetRefusal = AskNetwork(type)) != 0) {
    Because(kMsgNotPossible);
    m_Valid = 0;
    return false;
  }
  return true;
}

// Replays a drag cell by cell. From (2,3) to (6,3), n = 4 and the moves go to (3,3), (4,3), (5,3)
// and (6,3); the first three run with m_Passing set.
bool CStrPreviewRect::TryDrag(short x1, short y1, short x2, short y2, CStrassenType type) {
  m_Trial = true;
  bool built = SetStartPoint(x1, y1, type);
  // The move count is the longer of the two distances; a zero drag makes no move and goes straight
  // to the release.
  const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  // Integer division truncates the intermediate points: from (2,3) to (5,9), n = 6 and k = 1 gives
  // (2,4).
  for (int k = 1; built && k <= n; ++k) {
    // Each move judges the drag afresh, and only the networks' answer of
    // the last one counts: the moves before it leave their answer unasked.
    m_Passing = k < n;
    SetEndPoint(static_cast<short>(x1 + (x2 - x1) * k / n), static_cast<short>(y1 + (y2 - y1) * k / n), type);
  }
  m_Passing = false;
  built = built && SetFinalEndPos(x2, y2, type);
  m_Trial = false;
  return built;
}

// Both the start and its second-strip cell must be on the map. An empty start passes; any other
// start needs a non-empty cell beside it.
bool CStrPreviewRect::CheckSetStartPoint() {
  if (!Cell(m_StartX, m_StartY) || !Cell(m_StartX + m_SecDx, m_StartY + m_SecDy)) return false;
  if (TypeIsEmpty(Ground(m_StartX, m_StartY))) return true;
  return !TypeIsEmpty(Ground(m_StartX + m_SecDx, m_StartY + m_SecDy));
}

// The direction points from start to end, and x wins when dx is nonzero: start (4,4) and end (4,1)
// give (0,-1).
void CStrPreviewRect::CalcLr(CStrassenType type) {
  const signed char oldX = m_DirX, oldY = m_DirY;
  const int dx = m_EndX - m_StartX, dy = m_EndY - m_StartY;
  if (dx == 0 && dy == 0) return;
  const signed char nx = dx != 0 ? Sign(dx) : 0;
  const signed char ny = dx != 0 ? 0 : Sign(dy);
  // Only a changed direction clears the side and judges the start, the rules and the end again.
  if (nx == oldX && ny == oldY) return;
  m_SecDx = m_SecDy = 0;
  m_DirX = nx;
  m_DirY = ny;
  CalcLrStrD(type);
  const bool start = StartPosIsValid(m_StartX, m_StartY, type);
  const bool valid = start && CheckValid(type);
  m_Valid = valid && EndPosValid(m_EndX, m_EndY, type);
}

void CStrPreviewRect::CalcLrStrD(CStrassenType type) {
  // Only double ways with a valid start that has not been moved sideways get a side.
  if (!BuildDouble(type) || !m_StartValid || m_Shifted) return;
  // The default second row lies across the drag on the positive side: +y for a drag along x, +x
  // for a drag along y.
  if (m_DirX != 0) {
    m_SecDx = 0;
    m_SecDy = 1;
  } else if (m_DirY != 0) {
    m_SecDx = 1;
    m_SecDy = 0;
  } else {
    m_SecDx = m_SecDy = 0;
    m_Recheck = 1;
    return;
  }
  // With no direction, the side stays zero and the drag is marked for a recheck.
  if (!Cell(m_StartX, m_StartY)) return;
  // A bend at either end hands the side over to UpdateLrForBend.
  if (m_StartOnBend || m_EndOnBend) {
    m_Recheck = 1;
    UpdateLrForBend(type);
    return;
  }
  if (!IsObjectKreuzung(Ground(m_StartX, m_StartY))) return;
  CStrJunction* j = JunctionAt(m_StartX, m_StartY);
  if (!j) return;
  const int qx = m_StartX + m_SecDx, qy = m_StartY + m_SecDy;
  // A track turned out of a rail dead end keeps its second row towards +x
  // or +y, where the rail network lays it; the dead end stays where it is.
  if (IsDeadEnd(j) && type == STRASSE_SCHIENE) return;
  // At a dead end whose strip cell is off the map, a coordinate past 127 flips the side: start
  // (127,10) dragged along y gives side (1,0), q = (128,10), and the side becomes (-1,0).
  if (IsDeadEnd(j)) {
    if (!Cell(qx, qy)) {
      if (qx < 128 && qy < 128) {
        m_SecDx = m_SecDy = 0;
      } else {
        m_SecDx = static_cast<signed char>(-m_SecDx);
        m_SecDy = static_cast<signed char>(-m_SecDy);
      }
      return;
    }
    // A strip cell outside the dead end's group puts the second row on the other side.
    if (!SameGroup(m_StartX, m_StartY, qx, qy)) {
      m_SecDx = static_cast<signed char>(-m_SecDx);
      m_SecDy = static_cast<signed char>(-m_SecDy);
    }
    short mx = 0, my = 0;
    LeaveStep(j, &mx, &my);
    // A dead end that is left towards +1 flips the side once more: towards +y only on a drag along
    // x, towards +x in any case.
    if (my == 1 && m_DirX != 0) m_SecDy = static_cast<signed char>(-m_SecDy);
    if (mx == 1) m_SecDx = static_cast<signed char>(-m_SecDx);
  } else if (j->GetAnzLinkedStreets() == 3) {
    UpdateLrForJunction();
  }
}

// The side flips when its cell belongs to another group than the start, and the drag is marked for
// a recheck.
void CStrPreviewRect::UpdateLrForJunction() {
  const int qx = m_StartX + m_SecDx, qy = m_StartY + m_SecDy;
  if (!Cell(qx, qy)) return;
  if (!SameGroup(m_StartX, m_StartY, qx, qy)) {
    m_SecDx = static_cast<signed char>(-m_SecDx);
    m_SecDy = static_cast<signed char>(-m_SecDy);
    m_Recheck = 1;
  }
}

// The end is used when it lies on a bend, the start otherwise; q is the cell on the second-strip
// side of it.
void CStrPreviewRect::UpdateLrForBend(CStrassenType type) {
  const int px = m_EndOnBend ? m_EndX : m_StartX, py = m_EndOnBend ? m_EndY : m_StartY;
  const int qx = px + m_SecDx, qy = py + m_SecDy;
  if (!Cell(qx, qy)) return;
  CIsoObjGroup* a = GroupAt(px, py);
  CIsoObjGroup* b = GroupAt(qx, qy);
  auto negate = [this] {
    m_SecDx = static_cast<signed char>(-m_SecDx);
    m_SecDy = static_cast<signed char>(-m_SecDy);
  };
  if (!(type == STRASSE_SCHIENE)) {
    // Without a group at either cell, the bend flag of the cell used is cleared.
    if (!a && !b) {
      (m_EndOnBend ? m_EndOnBend : m_StartOnBend) = 0;
      m_Recheck = 1;
    } else if (!a) {
      if (m_DirX != 0) {
        ++m_StartY;
        ++m_EndY;
      } else {
        ++m_StartX;
        ++m_EndX;
      }
      m_Recheck = 1;
    } else if (!b || *a != *b) {
      negate();
    }
    return;
  }
  // For rails, a bend cell whose strip cell is not part of a bend group flips the side.
  if (a && a->GetResID() == kRailBendGroup && (!b || b->GetResID() != kRailBendGroup)) {
    negate();
    return;
  }
  // Any strip ground type other than 49 and 50 flips the side and asks for a recheck.
  const int q = Ground(qx, qy);
  if (q != 49 && q != 50) {
    negate();
    m_Recheck = 1;
    return;
  }
  // The cell two steps out is compared as well; an equal object there, outside any bend group,
  // flips the side.
  const int rx = px + 2 * m_SecDx, ry = py + 2 * m_SecDy;
  CIsoObjGroup* r = GroupAt(rx, ry);
  if (!Cell(rx, ry) || !r || r->GetResID() == kRailBendGroup) return;
  if (ObjectsEqualAt(static_cast<short>(px), static_cast<short>(py), static_cast<short>(rx), static_cast<short>(ry)))
    negate();
}

// This only sets m_EndOnBend, never clears it; EndPosValid clears it before calling.
void CStrPreviewRect::CheckSecPktForBend(short x, short y) {
  const int qx = x + m_SecDx, qy = y + m_SecDy;
  CStrStrasse* s = StreetAt(qx, qy);
  if (s && PointIsBend(s, qx, qy)) m_EndOnBend = 1;
}

// Besides its result, this writes m_Valid and m_StartValid, and m_StartOnEmpty where the ground is
// empty or is a street or junction.
bool CStrPreviewRect::StartPosIsValid(short x, short y, CStrassenType type) {
  if (!Cell(x, y)) return false;
  const int t = Ground(x, y);
  bool ok = false;
  if (TypeIsEmpty(t)) {
    if (BuildDouble(type) && SecondStripSet()) {
      const int q = Ground(x + m_SecDx, y + m_SecDy);
      // q >= 0 means the strip cell is on the map, so an off-map strip cell does not refuse an
      // empty start.
      if (q >= 0 && !TypeIsEmpty(q)) {
        m_StartOnEmpty = m_Valid = m_StartValid = 0;
        return false;
      }
    }
    m_StartOnEmpty = m_Valid = m_StartValid = 1;
    return true;
  }
  if (ObjectIsStreet(t)) {
    ok = StartAtStreetValid(x, y, type);
    m_StartAtStreet = ok ? 1 : 0;
  } else if (IsObjectKreuzung(t)) {
    // m_StartAtJunction is set even when the junction start is refused.
    ok = StartAtJunctionValid(x, y, type);
    m_StartAtJunction = 1;
  } else {
    m_Valid = 0;
    return false;
  }
  m_StartValid = m_Valid = ok ? 1 : 0;
  m_StartOnEmpty = 0;
  return ok;
}

// Only a rail junction with a group that is a dead end has an anchor; the outputs are left
// untouched otherwise.
bool CStrPreviewRect::RailDeadEndAnchor(int x, int y, short* ax, short* ay) const {
  CIsoObjGroup* g = Ground(x, y) == OBJ_RAIL_JUNCTION ? GroupAt(x, y) : nullptr;
  if (!g || !IsDeadEnd(JunctionAt(x, y))) return false;
  *ax = static_cast<short>(g->GetStartPosX());
  *ay = static_cast<short>(g->GetStartPosY());
  return true;
}

// The strip-side cell is tried first and the opposite cell second. Neither being a junction
// returns true without a move; an off-map cell returns false.
bool CStrPreviewRect::ShiftOntoJunction(short x, short y, bool* moved) {
  *moved = false;
  const int qx = x + m_SecDx, qy = y + m_SecDy;
  if (!Cell(qx, qy)) return false;
  int sx = 0, sy = 0;
  if (IsObjectKreuzung(Ground(qx, qy))) {
    sx = m_SecDx;
    sy = m_SecDy;
  } else {
    const int ox = x - m_SecDx, oy = y - m_SecDy;
    if (!Cell(ox, oy)) return false;
    if (!IsObjectKreuzung(Ground(ox, oy))) return true;
    sx = -m_SecDx;
    sy = -m_SecDy;
  }
  // Across the drag only: x for a drag along y, y otherwise.
  if (m_DirY != 0) {
    m_StartX = static_cast<int16_t>(m_StartX + sx);
    m_EndX = static_cast<int16_t>(m_EndX + sx);
  } else {
    m_StartY = static_cast<int16_t>(m_StartY + sy);
    m_EndY = static_cast<int16_t>(m_EndY + sy);
  }
  // After a move towards the strip side the side flips: side (0,1) with a junction at y+1 moves
  // start and end by +1 in y and gives side (0,-1).
  if (sx == m_SecDx && sy == m_SecDy) {
    m_SecDx = static_cast<signed char>(-m_SecDx);
    m_SecDy = static_cast<signed char>(-m_SecDy);
  }
  m_Shifted = 1;
  *moved = true;
  return true;
}

// Off the map the end is refused with a message; m_EndValid is set here and cleared below by each
// branch that refuses.
bool CStrPreviewRect::EndPosValid(short x, short y, CStrassenType type) {
  if (!Cell(x, y)) {
    Because(kMsgOffMap);
    return false;
  }
  m_EndValid = 1;
  m_EndAtJunction = m_EndOnBend = 0;
  const int t = Ground(x, y);
  if (TypeIsEmpty(t)) {
    m_EndOnEmpty = 1;
    // A free-standing street is allowed only as the first one.
    if (m_StartOnEmpty && NetworkHasJunction(type)) {
      m_EndValid = 0;
      Because(kMsgJoinNetwork);
      // The end is marked invalid, yet true is returned, so callers that read only the result let
      // it pass.
      return true;
    }
    if (BuildDouble(type)) {
      CheckSecPktForBend(x, y);
      if (m_EndOnBend) UpdateLrForBend(type);
      const int q = Ground(x + m_SecDx, y + m_SecDy);
      // A second-strip cell off the map refuses the end.
      if (q < 0) return false;
      if (SecondStripSet() && !TypeIsEmpty(q)) {
        m_EndValid = 0;
        if (q == OBJ_STREET_PIECE || q == OBJ_CROSSING) Because(kMsgSecondRowOnStreet);
        return false;
      }
    }
    m_EndValid = 1;
    return true;
  }
  m_EndOnEmpty = 0;
  const int q = Ground(x + m_SecDx, y + m_SecDy);
  // A double way may end on a street only when its second row also meets a street.
  if (ObjectIsStreet(t) && (!BuildDouble(type) || ObjectIsStreet(q))) {
    const bool ok = EndAtStreetValid(x, y, type);
    m_EndAtStreet = m_EndValid = ok ? 1 : 0;
    if (!ok) m_Valid = 0;
    if (ok && m_StartOnEmpty) RaiseMinLength(type);
    return ok;
  }
  if (IsObjectKreuzung(t)) {
    const bool ok = EndAtJunctionValid(x, y, type);
    m_EndValid = ok ? 1 : 0;
    if (!ok) m_Valid = 0;
    return ok;
  }
  // A double way whose second row meets a junction slides one row onto that side and is judged at
  // the cell one step past the end. Along x with direction (1,0), side (0,1) and end (10,5), the
  // end becomes (10,6), the side (0,-1) and the judged cell (11,6).
  if (BuildDouble(type) && ObjectIsStreet(t) && SecondStripSet()) {
    if (q < 0 || !IsObjectKreuzung(q) || !m_StartValid) {
      m_Shifted = 0;
      m_EndValid = m_Valid = 0;
      return false;
    }
    short jx = 0, jy = 0;
    if (m_DirX == 0) {
      m_StartX = static_cast<int16_t>(m_StartX + m_SecDx);
      m_EndX = static_cast<int16_t>(m_EndX + m_SecDx);
      jx = m_EndX;
      jy = static_cast<short>(m_EndY + m_DirY);
    } else {
      m_StartY = static_cast<int16_t>(m_StartY + m_SecDy);
      m_EndY = static_cast<int16_t>(m_EndY + m_SecDy);
      jx = static_cast<short>(m_EndX + m_DirX);
      jy = m_EndY;
    }
    m_SecDx = static_cast<signed char>(-m_SecDx);
    m_SecDy = static_cast<signed char>(-m_SecDy);
    m_Shifted = 1;
    const bool ok = EndAtJunctionValid(jx, jy, type);
    m_EndValid = ok ? 1 : 0;
    if (!ok) m_Valid = 0;
    return ok;
  }
  // Any other ground refuses the end.
  m_EndValid = 0;
  return false;
}

// ---- what the network reads ----

short CStrPreviewRect::GetSelectionLength() const {
  // Since the drag runs along one axis, one term is normally zero: (3,4) to (3,9) gives 5.
  return static_cast<short>(std::abs(m_StartX - m_EndX) + std::abs(m_StartY - m_EndY));
}

bool CStrPreviewRect::StartsAtJunction(CStrJunction* j) {
  return j && IsObjectKreuzung(Ground(m_StartX, m_StartY)) && JunctionAt(m_StartX, m_StartY) == j;
}

CStrJunction* CStrPreviewRect::GetStartJunction() {
  return m_StartAtJunction ? JunctionAt(m_StartX, m_StartY) : nullptr;
}

CStrJunction* CStrPreviewRect::GetEndJunction() { return m_EndAtJunction ? JunctionAt(m_EndX, m_EndY) : nullptr; }

void CStrPreviewRect::GetDecOffset(short* dx, short* dy) {
  *dx = m_SecDx;
  *dy = m_SecDy;
}

// Returns whether a junction is moved before building; m_DecLength is set only by the first case.
bool CStrPreviewRect::DecStreetLength() {
  m_DecLength = 0;
  // A drag built as drawn moves no junction first.
  if (m_AsDrawn) return false;
  // Both ends at junctions: for each end, the other end must be a street whose second-strip cell
  // is a junction, with both junctions dead ends.
  if (m_StartAtJunction && m_EndAtJunction) {
    for (int k = 0; k < 2; ++k) {
      const int jx = k == 0 ? m_StartX : m_EndX, jy = k == 0 ? m_StartY : m_EndY;
      const int sx = k == 0 ? m_EndX : m_StartX, sy = k == 0 ? m_EndY : m_StartY;
      // Any of these cells being off the map ends the check with false.
      if (!Cell(jx, jy) || !Cell(sx, sy) || !Cell(sx + m_SecDx, sy + m_SecDy)) return false;
      if (IsObjectKreuzung(Ground(jx, jy)) && ObjectIsStreet(Ground(sx, sy)) &&
          IsObjectKreuzung(Ground(sx + m_SecDx, sy + m_SecDy)) && IsDeadEnd(JunctionAt(jx, jy)) &&
          IsDeadEnd(JunctionAt(sx + m_SecDx, sy + m_SecDy))) {
        m_DecLength = 1;
        return true;
      }
    }
  }
  // Beyond the first case, only a side with a negative component can give true.
  if (m_SecDx >= 0 && m_SecDy >= 0) return false;
  // A dead-end start or end that is left across the drag, rather than along it, gives true.
  if (m_StartAtJunction) {
    CStrJunction* j = JunctionAt(m_StartX, m_StartY);
    if (IsDeadEnd(j) && !LeavesAlongDrag(j)) return true;
  }
  if (m_EndAtJunction) {
    CStrJunction* j = JunctionAt(m_EndX, m_EndY);
    return IsDeadEnd(j) && !LeavesAlongDrag(j);
  }
  return false;
}

CStrJunction* CStrPreviewRect::GetDecJunction() {
  // Called for its m_DecLength side effect; the junction returned does not depend on its result.
  DecStreetLength();
  if (!Cell(m_StartX, m_StartY) || m_StartOnEmpty) return nullptr;
  CStrJunction* j = JunctionAt(m_StartX, m_StartY);
  return IsDeadEnd(j) && !LeavesAlongDrag(j) ? j : nullptr;
}

// The end must be a dead end. With a first junction given, both junctions must be left along the
// same axis, in either direction.
bool CStrPreviewRect::GetSecDecOffset(CStrJunction* j, CStrJunction** out) {
  CStrJunction* end = m_EndAtJunction ? JunctionAt(m_EndX, m_EndY) : nullptr;
  if (!IsDeadEnd(end)) return false;
  *out = end;
  if (!j) return true;
  short ax = 0, ay = 0, bx = 0, by = 0;
  if (!LeaveStep(j, &ax, &ay) || !LeaveStep(end, &bx, &by)) return false;
  return std::abs(ax) == std::abs(bx) && std::abs(ay) == std::abs(by);
}

CStrJunction* CStrPreviewRect::GetSecDecOffset() {
  CStrJunction* out = nullptr;
  return GetSecDecOffset(GetDecJunction(), &out) ? out : nullptr;
}

// Gives the network its rectangle: the drawn one for an as-drawn build, otherwise each end moved
// onto its group's anchor.
void CStrPreviewRect::GetStreetBuildRect(short* x1, short* y1, short* x2, short* y2) {
  if (m_AsDrawn) {
    *x1 = m_DrawnStartX;
    *y1 = m_DrawnStartY;
    *x2 = m_DrawnEndX;
    *y2 = m_DrawnEndY;
    return;
  }
  short rx0 = m_StartX, ry0 = m_StartY, rx1 = m_EndX, ry1 = m_EndY;
  bool startMoved = false, endMoved = false;
  CStrJunction* dec = nullptr;
  auto anchor = [this](int x, int y, bool addStrip, short* ax, short* ay) {
    CIsoObjGroup* g = GroupAt(x, y);
    if (!g) return false;
    int gx = g->GetStartPosX(), gy = g->GetStartPosY();
    if (addStrip) {
      gx += m_SecDx;
      gy += m_SecDy;
    }
    // On a straight track the junction is made where the drag meets its
    // line: the group gives the line, the drag the cell along the track.
    if (Ground(x, y) == OBJ_RAIL_PIECE && g->GetResID() != kRailBendGroup) {
      if (m_DirY != 0) gx = x;
      if (m_DirX != 0) gy = y;
    }
    // For a rail bend, the low two bits of the direction move the anchor: a group starting at
    // (20,8) with direction 2 gives (21,9).
    if (g->GetResID() == kRailBendGroup) {
      switch (static_cast<int>(g->GetRichtung()) & 3) {
        case 1: gx += 1; break;
        case 2: gx += 1; gy += 1; break;
        case 3: gy += 1; break;
        default: break;
      }
    }
    *ax = static_cast<short>(gx);
    *ay = static_cast<short>(gy);
    return true;
  };
  short sx = rx0, sy = ry0;
  // The start's anchor gains the strip offset only when a junction is to be moved there.
  if (m_StartAtJunction && DecStreetLength()) dec = GetDecJunction();
  if (anchor(m_StartX, m_StartY, m_StartAtJunction && dec, &sx, &sy)) {
    startMoved = sx != m_StartX || sy != m_StartY;
    rx0 = sx;
    ry0 = sy;
  }
  short ex = rx1, ey = ry1;
  CStrJunction* second = nullptr;
  // The end's anchor gains the offset only when the end is a dead end that matches the moved start
  // junction.
  const bool endDec = m_EndAtJunction && DecStreetLength() && GetSecDecOffset(dec, &second);
  if (anchor(m_EndX, m_EndY, endDec, &ex, &ey)) {
    endMoved = ex != m_EndX || ey != m_EndY;
    rx1 = ex;
    ry1 = ey;
  }
  // Keep the rectangle on one axis.
  if (endMoved && !startMoved) {
    if (m_SecDx != 0) rx0 = rx1;
    if (m_SecDy != 0) ry0 = ry1;
  } else if (startMoved && !endMoved) {
    if (m_SecDx != 0) rx1 = rx0;
    if (m_SecDy != 0) ry1 = static_cast<short>(ry1 + (ry0 - m_StartY));
  } else if (startMoved && endMoved) {
    // A way of two rows lines its end up with its start across the drag;
    // a one-row street's ends moved onto their streets' lines stay apart.
    if (m_EndAtStreet) {
      if (m_SecDx != 0)
        rx1 = rx0;
      else if (m_SecDy != 0)
        ry1 = ry0;
    }
    // Finally the start takes the end's coordinate across the drag, so the rectangle stays on one
    // axis.
    if (m_SecDx != 0) rx0 = rx1;
    if (m_SecDy != 0) ry0 = ry1;
  }
  *x1 = rx0;
  *y1 = ry0;
  *x2 = rx1;
  *y2 = ry1;
}
