/*
 * Models one straight street piece (CStrStrassenTeil) and the extra parts it carries: a bridge
 * (CStrBride) over the first run of river cells and a level crossing (CGrdCrossing) over the first
 * run of rail cells, held in a CStrExtTlList. When a piece is created it scans the ground layer of
 * the shared static CIsoWelt for river and rail cells and adds the matching parts. Each part draws
 * itself into the ground layer, removes itself again (a bridge puts back the river it recorded),
 * follows its piece when the piece is reversed, and saves and loads as a fixed-order record whose
 * out-of-range fields are held and logged. Most list calls act on one current part: StartAtKoor
 * picks it, and inserting or removing it clears it again, so StartAtKoor must come before each
 * such call.
 */
#include "network/str_strassen_teil.h"

#include <cstdlib>

#include "framework/qno_log.h"
#include "framework/zor_record.h"
#include "iso/iso_geometry.h"
#include "iso/iso_river.h"
#include "iso/iso_welt.h"
#include "network/str_junction.h"
#include "network/str_junction_list.h"
#include "network/rail_junction_list.h"
#include "network/str_strasse.h"

ZOR_IMPLEMENT_TYPE(CStrStrassenTeil, QnoObject)
ZOR_IMPLEMENT_TYPE(CStrExtTeil, QnoObject)
ZOR_IMPLEMENT_TYPE(CStrBride, CStrExtTeil)
ZOR_IMPLEMENT_TYPE(CGrdCrossing, CStrExtTeil)

CIsoWelt* CStrStrassenTeil::m_pIsoWelt = nullptr;
CIsoWelt* CStrExtTeil::m_pIsoWelt = nullptr;

namespace {

// Gives -1, 0 or +1; used to turn a cell difference into a one-cell step, e.g. end 3 and start 7
// give -1.
int Sign(int v) { return (v > 0) - (v < 0); }

// The direction in which street graphics of a run with step (mx, my) are
// drawn: 0 +x, 2 -x, 1 +y, 3 -y.
int GraphicRichtung(int mx, int my) {
  // x decides first, so a zero step (a one-cell run) falls through to 0.
  if (mx > 0) return 0;
  if (mx < 0) return 2;
  if (my > 0) return 1;
  if (my < 0) return 3;
  return 0;
}

// Whether t = num / den lies in [lo, hi] (den != 0), computed in floating point.
bool FractionIn(int num, int den, bool open) {
  // The sign of den makes this work for runs either way, e.g. num -2 over den -4 gives 0.5. With
  // open set the ends are excluded: num 0 or num equal to den gives false, but true when closed.
  const double f = static_cast<double>(num) / static_cast<double>(den);
  return open ? (f > 0.0 && f < 1.0) : (f >= 0.0 && f <= 1.0);
}

TObjectType GroundTypeAt(CIsoWelt* iso, int x, int y) {
  // Off the map, or with no world, the answer is OBJ_NONE, so the scans below never see river or
  // rail there and the isolation test never finds plain ground there.
  if (!iso || !IsoInMap(x, y)) return OBJ_NONE;
  return iso->GetTypeAt(static_cast<unsigned short>(x), static_cast<unsigned short>(y), ISO_LAYER_GROUND);
}

}  // namespace

// ---------------------------------------------------------------- CStrExtTeil

int CStrExtTeil::Create(short x, short y, CStrassenType type) {
  // A new part covers a single cell; its deltas and extent are set later by SetEndPoint or, for a
  // crossing, by Lay.
  m_StartX = m_EndX = x;
  m_StartY = m_EndY = y;
  m_Type = type;
  return 0;
}

// Copies every base field from another part, so Clone and AddExtraTeilList can make a part of the
// right type by name and then fill it. Returns 1 and copies nothing when the source is not a
// CStrExtTeil.
int CStrExtTeil::Create(CZorvaObject& other) {
  auto* o = dynamic_cast<CStrExtTeil*>(&other);
  if (!o) return 1;
  m_StartX = o->m_StartX;
  m_StartY = o->m_StartY;
  m_EndX = o->m_EndX;
  m_EndY = o->m_EndY;
  m_DeltaX = o->m_DeltaX;
  m_DeltaY = o->m_DeltaY;
  m_ResID = o->m_ResID;
  m_Richtung = o->m_Richtung;
  m_MicroX = o->m_MicroX;
  m_MicroY = o->m_MicroY;
  m_Type = o->m_Type;
  return 0;
}

void CStrExtTeil::SetEndPoint(short x, short y) {
  m_EndX = x;
  m_EndY = y;
  // Deltas are signed end minus start, e.g. start 5 and end 2 give -3; the bridge uses their sign
  // to choose its end pictures.
  m_DeltaX = static_cast<int16_t>(m_EndX - m_StartX);
  m_DeltaY = static_cast<int16_t>(m_EndY - m_StartY);
}

// LoadBase reads the fields in this same order, six 16-bit values and then three 32-bit ones; the
// two must change together.
void CStrExtTeil::StoreBase(ZorRecordWriter& out) const {
  out.I16(m_StartX);
  out.I16(m_StartY);
  out.I16(m_EndX);
  out.I16(m_EndY);
  out.I16(m_DeltaX);
  out.I16(m_DeltaY);
  out.I32(m_ResID);
  out.I32(m_Richtung.GetValue());
  out.I32(m_Type.GetValue());
}

// Does not check the reader; callers test in.Ok() only after reading their own fields as well.
void CStrExtTeil::LoadBase(ZorRecordReader& in, ZorFieldRange& range) {
  m_StartX = in.I16();
  m_StartY = in.I16();
  m_EndX = in.I16();
  m_EndY = in.I16();
  m_DeltaX = in.I16();
  m_DeltaY = in.I16();
  m_ResID = in.I32();
  // The direction is read as a raw number and turned into m_Richtung only after being held to
  // 0..3. m_Type is taken as read, without a range.
  int32_t direction = in.I32();
  m_Type = static_cast<TStrassenType>(in.I32());
  // A picture is a resource of the game data, turned one of the four ways.
  range.Hold(m_ResID, 0, kMaxResID, "picture");
  range.Hold(direction, 0, 3, "direction");
  m_Richtung = CIsoRichtung(direction);
}

// Prints one line for each field that a Hold call changed, giving the part's ends, the old value
// and the value taken.
void CStrExtTeil::LogHeld(const ZorFieldRange& range, const char* kind) const {
  for (const ZorFieldRange::Change& c : range.Changes())
    QNO_LOG("The %s from %d/%d to %d/%d: its %s %g is out of range and taken as %g", kind, m_StartX, m_StartY, m_EndX,
            m_EndY, c.field, c.was, c.now);
}

int CStrExtTeil::SerializeGameStore(FILE* file) {
  ZorRecordWriter out(file);
  StoreBase(out);
  return out.Ok() ? 0 : 1;
}

// A failed read returns 1 before anything is logged; fields held in range still return 0.
int CStrExtTeil::SerializeGameLoad(FILE* file) {
  ZorRecordReader in(file);
  ZorFieldRange range;
  LoadBase(in, range);
  if (!in.Ok()) return 1;
  LogHeld(range, "street part");
  return 0;
}

// The base part shows a single picture group at x/y, turned by its direction. It reports its end
// cell back through x/y so the caller can go on from there. The last flag is not used.
int CStrExtTeil::InsertIntoIsoWelt(CIsoWelt* iso, short& x, short& y, CWorldObj* obj, bool) {
  if (iso && IsoInMap(x, y))
    iso->SetIsoGroupTurnedAt(static_cast<unsigned short>(x), static_cast<unsigned short>(y), ISO_LAYER_GROUND,
                             m_ResID, obj, m_Richtung);
  return GetEndKoor(x, y);
}

// Uses the shared world, not one passed in, and deletes the group at the start cell only.
int CStrExtTeil::RemoveFromIsoWelt(short& x, short& y) {
  if (m_pIsoWelt && IsoInMap(m_StartX, m_StartY))
    m_pIsoWelt->DeleteIsoGroupAt(m_StartX, m_StartY, ISO_LAYER_GROUND, false);
  return GetEndKoor(x, y);
}

int CStrExtTeil::SetRichtung(CIsoRichtung& direction, CStrassenType) {
  m_Richtung = direction;
  return 0;
}

int CStrExtTeil::GetEndKoor(short& x, short& y) {
  x = m_EndX;
  y = m_EndY;
  return 0;
}

// Reversing swaps the ends and adds half a turn, e.g. 1 becomes 3 and 3 becomes (3+2)&3 = 1. The
// deltas are left as they were.
int CStrExtTeil::Turn() {
  std::swap(m_StartX, m_EndX);
  std::swap(m_StartY, m_EndY);
  m_Richtung = CIsoRichtung((m_Richtung.GetValue() + 2) & 3);
  return 0;
}

bool CStrExtTeil::PointHitExtraTeil(short x, short y) {
  // For a part running along y from (4,7) to (4,10), the point (4,9) gives (9-7)/(10-7) = 0.67,
  // inside the closed range, so it is a hit. A zero-length part hits nothing.
  if (x == m_StartX) {
    if (m_EndY == m_StartY) return false;
    return FractionIn(y - m_StartY, m_EndY - m_StartY, false);
  }
  if (y == m_StartY) {
    if (m_EndX == m_StartX) return false;
    return FractionIn(x - m_StartX, m_EndX - m_StartX, false);
  }
  return false;
}

// The axis is chosen by whether x1 lies on the part's start column. Bounds are inclusive, so any
// shared cell counts: a part at x=5 over y 3..6 and a range (5,8)-(5,4) give lo 4 and hi 8, and
// they overlap.
bool CStrExtTeil::IsInRange(short x1, short y1, short x2, short y2) const {
  // Both the range and the part may run either way along their axis.
  const short lo = std::min(x1 == m_StartX ? y1 : x1, x1 == m_StartX ? y2 : x2);
  const short hi = std::max(x1 == m_StartX ? y1 : x1, x1 == m_StartX ? y2 : x2);
  if (x1 == m_StartX) return std::max(m_StartY, m_EndY) >= lo && std::min(m_StartY, m_EndY) <= hi;
  if (y1 != m_StartY) return false;
  return std::max(m_StartX, m_EndX) >= lo && std::min(m_StartX, m_EndX) <= hi;
}

// Puts the walk cursor on the virtual micro start cell, which a crossing overrides.
// GetMicroZellenPos then steps it one cell at a time towards the end.
int CStrExtTeil::StartMicroZellenCount(short& x, short& y) {
  m_MicroX = GetMicroStartX();
  m_MicroY = GetMicroStartY();
  x = m_MicroX;
  y = m_MicroY;
  return 0;
}

// The base part has no micro end points: both calls leave x/y untouched and return 0.
int CStrExtTeil::GetMicroStartKoor(short&, short&) { return 0; }
int CStrExtTeil::GetMicroEndKoor(short&, short&) { return 0; }

// Moves first and then tests, so the cursor may sit one cell past the part once this returns
// false.
bool CStrExtTeil::GetMicroZellenPos(short& x, short& y) {
  m_MicroX = static_cast<int16_t>(m_MicroX + Sign(m_EndX - m_StartX));
  m_MicroY = static_cast<int16_t>(m_MicroY + Sign(m_EndY - m_StartY));
  x = m_MicroX;
  y = m_MicroY;
  return PointHitExtraTeil(x, y);
}

// ------------------------------------------------------------------ CStrBride

int CStrBride::Create(CZorvaObject& other) {
  // The base fields are always copied. The river fields are copied only from another bridge; a
  // plain part as source leaves this bridge's recorded river as it was.
  if (CStrExtTeil::Create(other) != 0) return 1;
  if (auto* o = dynamic_cast<CStrBride*>(&other)) {
    m_GroundRichtungEnd = o->m_GroundRichtungEnd;
    m_GroundRichtungStart = o->m_GroundRichtungStart;
    m_GroundRichtungMitte = o->m_GroundRichtungMitte;
    m_GroundResStart = o->m_GroundResStart;
    m_GroundResEnd = o->m_GroundResEnd;
    m_GroundResMitte = o->m_GroundResMitte;
  }
  return 0;
}

// Writes the base record, then three river pictures and three river directions; SerializeGameLoad
// reads them back in the same order.
int CStrBride::SerializeGameStore(FILE* file) {
  ZorRecordWriter out(file);
  StoreBase(out);
  out.I32(m_GroundResStart);
  out.I32(m_GroundResEnd);
  out.I32(m_GroundResMitte);
  out.I32(m_GroundRichtungStart);
  out.I32(m_GroundRichtungEnd);
  out.I32(m_GroundRichtungMitte);
  return out.Ok() ? 0 : 1;
}

int CStrBride::SerializeGameLoad(FILE* file) {
  ZorRecordReader in(file);
  ZorFieldRange range;
  LoadBase(in, range);
  m_GroundResStart = in.I32();
  m_GroundResEnd = in.I32();
  m_GroundResMitte = in.I32();
  m_GroundRichtungStart = in.I32();
  m_GroundRichtungEnd = in.I32();
  m_GroundRichtungMitte = in.I32();
  // All six river fields are read before the check, so a short record fails as a whole and nothing
  // is logged.
  if (!in.Ok()) return 1;
  // The river the bridge covers, as the map showed it (-1 before the
  // bridge was drawn over it).
  range.Hold(m_GroundResStart, -1, kMaxResID, "river picture at the start");
  range.Hold(m_GroundResEnd, -1, kMaxResID, "river picture at the end");
  range.Hold(m_GroundResMitte, -1, kMaxResID, "river picture under the deck");
  range.Hold(m_GroundRichtungStart, 0, 3, "river direction at the start");
  range.Hold(m_GroundRichtungEnd, 0, 3, "river direction at the end");
  range.Hold(m_GroundRichtungMitte, 0, 3, "river direction under the deck");
  LogHeld(range, "bridge");
  return 0;
}

// Samples the ground layer at three cells: the start, the first cell after the start (whose
// picture then stands for the whole deck) and the end. For a bridge from (10,4) to (13,4) the deck
// sample is (11,4). A cell off the map or without info keeps its old value.
void CStrBride::GetResCopy(CIsoWelt* iso) {
  auto record = [iso](int x, int y, int32_t& res, int32_t& dir) {
    CIsoInfo* info = iso && IsoInMap(x, y) ? iso->GetIsoInfo(x, y) : nullptr;
    if (!info) return;
    res = info->GetResID(ISO_LAYER_GROUND);
    dir = info->GetRichtung(ISO_LAYER_GROUND);
  };
  record(m_StartX, m_StartY, m_GroundResStart, m_GroundRichtungStart);
  record(m_StartX + Sign(m_DeltaX), m_StartY + Sign(m_DeltaY), m_GroundResMitte, m_GroundRichtungMitte);
  record(m_EndX, m_EndY, m_GroundResEnd, m_GroundRichtungEnd);
}

int CStrBride::InsertIntoIsoWelt(CIsoWelt* iso, short& x, short& y, CWorldObj* obj, bool loading) {
  // A bridge records the river under it once, when first laid: drawn
  // again (after a split, a join, loading) the cells show the bridge.
  (void)loading;
  if (m_GroundResStart == -1) GetResCopy(iso);
  // For example, a bridge from (3,5) to (6,5) has DeltaX 3, so it is "up": its start gets the
  // rising picture and its end the falling one.
  const bool up = m_DeltaX > 0 || m_DeltaY >= 1;
  const bool four = m_Type == STRASSE_VIERSPURIG;
  const int startRes = four ? (up ? kStartUp4 : kStartDown4) : (up ? kStartUp : kStartDown);
  const int endRes = four ? (up ? kStartDown4 : kStartUp4) : (up ? kStartDown : kStartUp);
  const int deckRes = four ? kDeck4 : kDeck;
  // n counts the steps, not the cells: a run over 4 cells has n = 3, and the loop draws n+1 cells.
  const int mx = Sign(m_EndX - m_StartX), my = Sign(m_EndY - m_StartY);
  const int n = std::abs(m_EndX - m_StartX) + std::abs(m_EndY - m_StartY);
  // A four-lane group reaches the next cell towards larger x or y: the
  // cells are laid from the lower end up, so that each shows its own group.
  // Its groups are turned only to the street's axis, as the street's own
  // straight groups are: a group turned round shows its other column on its
  // cell, whose cell layout lies a cell off the street's. The ends keep
  // their pictures by side (rising from the lower end, falling at the upper).
  const bool downwards = mx < 0 || my < 0;
  const CIsoRichtung groupDir(m_Richtung.GetValue() & 1);
  for (int k = 0; k <= n && iso; ++k) {
    // A four-lane bridge running down is walked from its far end: from x=8 to x=5 (n = 3), k = 0
    // gives i = 3, so the cell at x=5 is laid first.
    const int i = four && downwards ? n - k : k;
    const int tx = m_StartX + i * mx, ty = m_StartY + i * my;
    if (!IsoInMap(tx, ty)) continue;
    // With n = 0 the single cell has i = 0 and gets the start picture.
    const int res = i == 0 ? startRes : (i == n ? endRes : deckRes);
    if (four)
      iso->SetIsoGroupTurnedAt(static_cast<unsigned short>(tx), static_cast<unsigned short>(ty), ISO_LAYER_GROUND, res,
                               obj, groupDir);
    else
      iso->SetIsoTileAt(tx, ty, ISO_LAYER_GROUND, m_Richtung, res, obj);
  }
  return GetEndKoor(x, y);
}

// Puts back the river recorded by GetResCopy, cell by cell: the start, the deck and the end each
// get their own picture and direction.
int CStrBride::RemoveFromIsoWelt(short& x, short& y) {
  CIsoWelt* iso = m_pIsoWelt;
  const int mx = Sign(m_EndX - m_StartX), my = Sign(m_EndY - m_StartY);
  const int n = std::abs(m_EndX - m_StartX) + std::abs(m_EndY - m_StartY);
  for (int i = 0; i <= n && iso; ++i) {
    const int tx = m_StartX + i * mx, ty = m_StartY + i * my;
    const bool deck = i != 0 && i != n;
    const int res = i == 0 ? m_GroundResStart : (deck ? m_GroundResMitte : m_GroundResEnd);
    const int dir = i == 0 ? m_GroundRichtungStart : (deck ? m_GroundRichtungMitte : m_GroundRichtungEnd);
    // A four-lane bridge also covers the cell beside each of its cells (at
    // larger y along x, larger x along y), its first and last included: the
    // river goes back there too where the bridge showed over it.
    const bool alongY = (m_Richtung.GetValue() & 1) != 0;
    const int bx = tx + (alongY ? 1 : 0), by = ty + (alongY ? 0 : 1);
    // The object shown is read before this cell is replaced, so the comparison with the cell
    // beside it still sees the bridge there.
    CWorldObj* shown = IsoInMap(tx, ty) ? iso->GetIsoTileObject(tx, ty, ISO_LAYER_GROUND) : nullptr;
    const bool besideToo = m_Type == STRASSE_VIERSPURIG && IsoInMap(bx, by) && shown &&
                           iso->GetIsoTileObject(bx, by, ISO_LAYER_GROUND) == shown;
    // When no river object can be made, the cell falls back to its standard base and the cell
    // beside it is left alone.
    auto* river = dynamic_cast<CRiverObject*>(iso->GetHost()->CreateObject(OBJ_RIVER));
    if (!river) {
      if (IsoInMap(tx, ty)) iso->SetStdBase(tx, ty, ISO_LAYER_GROUND, false);
      continue;
    }
    river->Place(static_cast<uint16_t>(tx), static_cast<uint16_t>(ty), CIsoRichtung(dir), res);
    if (IsoInMap(tx, ty)) iso->SetIsoTileAt(tx, ty, ISO_LAYER_GROUND, CIsoRichtung(dir), res, river);
    if (besideToo) {
      auto* beside = dynamic_cast<CRiverObject*>(iso->GetHost()->CreateObject(OBJ_RIVER));
      if (beside) {
        beside->Place(static_cast<uint16_t>(bx), static_cast<uint16_t>(by), CIsoRichtung(dir), res);
        iso->SetIsoTileAt(bx, by, ISO_LAYER_GROUND, CIsoRichtung(dir), res, beside);
      }
    }
  }
  return GetEndKoor(x, y);
}

// Unlike RemoveFromIsoWelt this fills only cells whose ground is plain OBJ_GROUND, so cells that
// show anything else are left as they are.
void CStrBride::RestoreRiver() {
  CIsoWelt* iso = m_pIsoWelt;
  if (!iso) return;
  const int mx = Sign(m_EndX - m_StartX), my = Sign(m_EndY - m_StartY);
  const int n = std::abs(m_EndX - m_StartX) + std::abs(m_EndY - m_StartY);
  const bool alongY = (m_Richtung.GetValue() & 1) != 0;
  for (int i = 0; i <= n; ++i) {
    const bool deck = i != 0 && i != n;
    const int res = i == 0 ? m_GroundResStart : (deck ? m_GroundResMitte : m_GroundResEnd);
    const int dir = i == 0 ? m_GroundRichtungStart : (deck ? m_GroundRichtungMitte : m_GroundRichtungEnd);
    const int tx = m_StartX + i * mx, ty = m_StartY + i * my;
    // Side 0 is the bridge's own cell. A four-lane bridge adds side 1: the cell at larger x along
    // y, or at larger y along x.
    for (int side = 0; side <= (m_Type == STRASSE_VIERSPURIG ? 1 : 0); ++side) {
      const int cx = tx + (alongY ? side : 0), cy = ty + (alongY ? 0 : side);
      if (!IsoInMap(cx, cy) || iso->GetTypeAt(static_cast<unsigned short>(cx), static_cast<unsigned short>(cy),
                                              ISO_LAYER_GROUND) != OBJ_GROUND)
        continue;
      auto* river = dynamic_cast<CRiverObject*>(iso->GetHost()->CreateObject(OBJ_RIVER));
      if (!river) continue;
      river->Place(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy), CIsoRichtung(dir), res);
      iso->SetIsoTileAt(cx, cy, ISO_LAYER_GROUND, CIsoRichtung(dir), res, river);
    }
  }
}

// The start and end river pictures change places with the ends; the recorded river directions stay
// as they are.
int CStrBride::Turn() {
  CStrExtTeil::Turn();
  std::swap(m_GroundResStart, m_GroundResEnd);
  return 0;
}

// A bridge's walk starts on its own start cell and not on the virtual micro start.
int CStrBride::StartMicroZellenCount(short& x, short& y) {
  m_MicroX = m_StartX;
  m_MicroY = m_StartY;
  x = m_MicroX;
  y = m_MicroY;
  return 0;
}

bool CStrBride::GetMicroZellenPos(short& x, short& y) {
  const auto nx = static_cast<short>(m_MicroX + Sign(m_EndX - m_StartX));
  const auto ny = static_cast<short>(m_MicroY + Sign(m_EndY - m_StartY));
  // The cursor moves only while the next cell is still on the bridge: from (2,2) to (2,4) it
  // visits (2,3) and (2,4), then (2,5) misses, false is returned and the cursor stays at (2,4).
  if (!PointHitExtraTeil(nx, ny)) return false;
  m_MicroX = nx;
  m_MicroY = ny;
  x = nx;
  y = ny;
  return true;
}

// --------------------------------------------------------------- CGrdCrossing

CGrdCrossing::~CGrdCrossing() { delete m_pIsoGroup; }

// Nulling the pointer after deleting keeps the destructor and RebuildGroup from deleting the group
// a second time.
int CGrdCrossing::Destroy() {
  delete m_pIsoGroup;
  m_pIsoGroup = nullptr;
  return 0;
}

int CGrdCrossing::Create(short x, short y, CStrassenType type) {
  CStrExtTeil::Create(x, y, type);
  // The picture is chosen by the street type; SetRichtung must follow to build the group and lay
  // the cells.
  m_ResID = type == STRASSE_VIERSPURIG ? kResID4 : kResID;
  return 0;
}

// The group is deep-copied, so the copy and the source each own and delete their own group.
int CGrdCrossing::Create(CZorvaObject& other) {
  if (CStrExtTeil::Create(other) != 0) return 1;
  if (auto* o = dynamic_cast<CGrdCrossing*>(&other)) {
    m_MX = o->m_MX;
    m_MY = o->m_MY;
    m_OnRail = o->m_OnRail;
    delete m_pIsoGroup;
    m_pIsoGroup = o->m_pIsoGroup ? new CIsoObjGroup(*o->m_pIsoGroup) : nullptr;
  }
  return 0;
}

// Without a group these fall back to the deltas, which Lay last set to the group's extent.
int CGrdCrossing::Width() const { return m_pIsoGroup ? m_pIsoGroup->GetTurnedSizeX() : m_DeltaX; }
int CGrdCrossing::Depth() const { return m_pIsoGroup ? m_pIsoGroup->GetTurnedSizeY() : m_DeltaY; }

// The old group is always dropped. If Create fails, the crossing is left with no group rather than
// a half-built one.
void CGrdCrossing::RebuildGroup(short anchorX, short anchorY) {
  delete m_pIsoGroup;
  m_pIsoGroup = new CIsoObjGroup;
  if (m_pIsoGroup->Create(m_ResID, static_cast<TIsoRichtung>(m_Richtung.GetValue()), anchorX, anchorY) != 0) {
    delete m_pIsoGroup;
    m_pIsoGroup = nullptr;
  }
}

int CGrdCrossing::SetRichtung(CIsoRichtung& direction, CStrassenType type) {
  // The crossing's direction is a quarter turn on from the street's, e.g. a street running +x (0)
  // gives a crossing at 1. Without a group it is laid with extent 0 by 0.
  m_Richtung = CIsoRichtung((direction.GetValue() + 1) & 3);
  RebuildGroup(m_StartX, m_StartY);
  const int w = m_pIsoGroup ? m_pIsoGroup->GetTurnedSizeX() : 0;
  const int h = m_pIsoGroup ? m_pIsoGroup->GetTurnedSizeY() : 0;
  Lay(w, h, type == STRASSE_VIERSPURIG);
  return 0;
}

// Places the run so that the cell passed in as start becomes the street cell that GetStreetCell
// gives back.
void CGrdCrossing::Lay(int w, int h, bool four) {
  m_DeltaX = static_cast<int16_t>(w);
  m_DeltaY = static_cast<int16_t>(h);
  const short oldX = m_StartX, oldY = m_StartY;
  switch (m_Richtung.GetValue()) {
    case 0:
      m_StartX = static_cast<int16_t>(oldX - 1);
      // Direction 0 with start x 10 and w 3 gives cells 9..11, with the street cell second.
      m_EndX = static_cast<int16_t>(oldX - 2 + w);
      m_EndY = m_StartY;
      break;
    case 2:
      // Direction 2 runs to smaller x: narrow with start 10 and w 3 gives start 11 and end 9.
      // Four-lane shifts by one more, giving start 12 and end 10.
      m_StartX = static_cast<int16_t>(oldX + (four ? 2 : 1));
      m_EndX = static_cast<int16_t>(m_StartX + 1 - w);
      m_EndY = m_StartY;
      break;
    case 1:
      m_StartY = static_cast<int16_t>(oldY - 1);
      m_EndX = m_StartX;
      m_EndY = static_cast<int16_t>(oldY - 2 + h);
      break;
    default:
      m_StartY = static_cast<int16_t>(oldY + (four ? 2 : 1));
      m_EndX = m_StartX;
      m_EndY = static_cast<int16_t>(m_StartY + 1 - h);
      break;
  }
  // The signed run lengths, e.g. -2 for start 11 and end 9. Rect uses their sign to decide which
  // way to open the rectangle.
  m_MX = static_cast<int8_t>(m_EndX - m_StartX);
  m_MY = static_cast<int8_t>(m_EndY - m_StartY);
}

// This is the inverse of Lay: for direction 2 Lay moved the start back by 1 (narrow) or 2
// (four-lane), and here it moves forward again by the same amount.
void CGrdCrossing::GetStreetCell(short& x, short& y) const {
  const int back = m_Type == STRASSE_VIERSPURIG ? 2 : 1;
  x = m_StartX;
  y = m_StartY;
  switch (m_Richtung.GetValue()) {
    case 0:
      x = static_cast<short>(m_StartX + 1);
      break;
    case 2:
      x = static_cast<short>(m_StartX - back);
      break;
    case 1:
      y = static_cast<short>(m_StartY + 1);
      break;
    default:
      y = static_cast<short>(m_StartY - back);
      break;
  }
}

// Returns false when there is no positive extent. Otherwise the rectangle is width by depth cells
// from the start: start (11,5), w 3, h 2 with m_MX -2 gives x 9..11 and y 5..6.
bool CGrdCrossing::Rect(int& x0, int& y0, int& x1, int& y1) const {
  const int w = Width(), h = Depth();
  if (w <= 0 || h <= 0) return false;
  x0 = m_StartX, x1 = m_StartX + w - 1, y0 = m_StartY, y1 = m_StartY + h - 1;
  if (m_MX < 0) {
    x0 = m_StartX - (w - 1);
    x1 = m_StartX;
  } else if (m_MX == 0 && m_MY < 0) {
    y0 = m_StartY - (h - 1);
    y1 = m_StartY;
  }
  return true;
}

// A point counts when it lies inside the inclusive rectangle.
bool CGrdCrossing::PointHitExtraTeil(short x, short y) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  return Rect(x0, y0, x1, y1) && x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// The anchor is the run's cell with the smallest coordinate along it: the end for directions 2 and
// 3, the start for directions 0 and 1.
void CGrdCrossing::GetInsertPoint(short& x, short& y) const {
  switch (m_Richtung.GetValue()) {
    case 2:
      x = m_EndX;
      y = m_StartY;
      break;
    case 3:
      x = m_StartX;
      y = m_EndY;
      break;
    default:
      x = m_StartX;
      y = m_StartY;
      break;
  }
}

// Reports only the anchor cell and always returns true.
bool CGrdCrossing::GetMicroZellenPos(short& x, short& y) {
  GetInsertPoint(x, y);
  return true;
}

int CGrdCrossing::InsertIntoIsoWelt(CIsoWelt* iso, short& x, short& y, CWorldObj* obj, bool) {
  // The flag is set from the object passed in and is saved with the crossing.
  m_OnRail = obj && obj->GetType() == OBJ_RAIL_PIECE ? 1 : 0;
  // The micro-sim under the whole rectangle is cleared before the picture is drawn over it.
  DeleteUnderneathMicroSim();
  short ax = 0, ay = 0;
  GetInsertPoint(ax, ay);
  if (iso && IsoInMap(ax, ay))
    iso->SetIsoGroupTurnedAt(static_cast<unsigned short>(ax), static_cast<unsigned short>(ay), ISO_LAYER_GROUND,
                             m_ResID, obj, m_Richtung);
  return GetEndKoor(x, y);
}

// Clears the micro-sim under the crossing, then deletes the group at the start cell as the base
// part does.
int CGrdCrossing::RemoveFromIsoWelt(short& x, short& y) {
  DeleteUnderneathMicroSim();
  return CStrExtTeil::RemoveFromIsoWelt(x, y);
}

int CGrdCrossing::Turn() {
  // The crossing's picture is not symmetric along the track: the street
  // runs through its second column. Turned round, it is laid again from
  // the street cell, so the street keeps its place and its cells on either
  // side of the track stay the crossing's.
  short x = 0, y = 0;
  GetStreetCell(x, y);
  // The extent is read before the group is rebuilt, so it is still at hand if the rebuild fails.
  const int w = Width(), h = Depth();
  m_StartX = x;
  m_StartY = y;
  m_Richtung = CIsoRichtung((m_Richtung.GetValue() + 2) & 3);
  RebuildGroup(x, y);
  // Half a turn keeps the group's extent; without a group the old one holds.
  Lay(m_pIsoGroup ? m_pIsoGroup->GetTurnedSizeX() : w, m_pIsoGroup ? m_pIsoGroup->GetTurnedSizeY() : h,
      m_Type == STRASSE_VIERSPURIG);
  return 0;
}

// The cell one before the crossing on the street's line. For directions 0 and 2 it lies at y-1 on
// the street cell's column; for 1 and 3 at x-1 on its row.
void CGrdCrossing::GetUpperStreetPos(short& x, short& y) const {
  const bool four = m_Type == STRASSE_VIERSPURIG;
  const short sx = m_StartX, sy = m_StartY;
  switch (m_Richtung.GetValue()) {
    case 0:
      x = static_cast<short>(sx + 1), y = static_cast<short>(sy - 1);
      break;
    case 2:
      x = static_cast<short>(sx - (four ? 2 : 1)), y = static_cast<short>(sy - 1);
      break;
    case 1:
      x = static_cast<short>(sx - 1), y = static_cast<short>(sy + 1);
      break;
    default:
      x = static_cast<short>(sx - 1), y = static_cast<short>(sy - (four ? 2 : 1));
      break;
  }
}

// The cell on the other side: y+2 on the street cell's column for directions 0 and 2, and x+2 on
// its row for 1 and 3.
void CGrdCrossing::GetLowerStreetPos(short& x, short& y) const {
  const bool four = m_Type == STRASSE_VIERSPURIG;
  const short sx = m_StartX, sy = m_StartY;
  switch (m_Richtung.GetValue()) {
    case 0:
      x = static_cast<short>(sx + 1), y = static_cast<short>(sy + 2);
      break;
    case 2:
      x = static_cast<short>(sx - (four ? 2 : 1)), y = static_cast<short>(sy + 2);
      break;
    case 1:
      x = static_cast<short>(sx + 2), y = static_cast<short>(sy + 1);
      break;
    default:
      x = static_cast<short>(sx + 2), y = static_cast<short>(sy - (four ? 2 : 1));
      break;
  }
}

// One cell before the run's start along its axis. The pair from these two calls brackets the
// crossing's cells.
int CGrdCrossing::GetMicroStartKoor(short& x, short& y) {
  switch (m_Richtung.GetValue()) {
    case 0:
      x = static_cast<short>(m_StartX - 1), y = m_EndY;
      break;
    case 2:
      x = static_cast<short>(m_StartX + 1), y = m_StartY;
      break;
    case 1:
      x = m_StartX, y = static_cast<short>(m_StartY - 1);
      break;
    default:
      x = m_StartX, y = static_cast<short>(m_StartY + 1);
      break;
  }
  return 0;
}

// One cell past the run's end along its axis, e.g. direction 0 with end x 11 gives x 12.
int CGrdCrossing::GetMicroEndKoor(short& x, short& y) {
  switch (m_Richtung.GetValue()) {
    case 0:
      x = static_cast<short>(m_EndX + 1), y = m_EndY;
      break;
    case 2:
      x = static_cast<short>(m_EndX - 1), y = m_StartY;
      break;
    case 1:
      x = m_StartX, y = static_cast<short>(m_EndY + 1);
      break;
    default:
      x = m_StartX, y = static_cast<short>(m_EndY - 1);
      break;
  }
  return 0;
}

// Feeds the base StartMicroZellenCount. Direction 1 keeps the start column; the others go one cell
// to smaller x.
short CGrdCrossing::GetMicroStartX() {
  return m_Richtung.GetValue() == 1 ? m_StartX : static_cast<short>(m_StartX - 1);
}

short CGrdCrossing::GetMicroStartY() {
  switch (m_Richtung.GetValue()) {
    case 2:
      return m_StartY;
    case 0:
      // For example, direction 0 with end y 5 and depth 2 gives y 3.
      return static_cast<short>(m_EndY - Depth());
    default:
      return static_cast<short>(m_StartY - 1);
  }
}

// Each cell under the crossing is cleared in both the street net and the rail net. A missing net
// is skipped, and a crossing with no extent clears nothing.
int CGrdCrossing::DeleteUnderneathMicroSim() {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  CStrJunctionList* streets = CStrJunction::m_pStreetNet;
  CStrJunctionList* rails = streets ? streets->GetRailNet() : nullptr;
  if (!Rect(x0, y0, x1, y1)) return 0;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      for (CStrJunctionList* net : {streets, rails})
        if (net) net->DestroyMicorSimAt(static_cast<short>(x), static_cast<short>(y));
  return 0;
}

// Scans the crossing's rectangle in one net, the street net or its rail net, and stops at the
// first cell that hits a street.
int CGrdCrossing::RepairOldStreet(bool street) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  CStrJunctionList* streets = CStrJunction::m_pStreetNet;
  // With street false the rail net is reached through the street net, so when there is no street
  // net there is nothing to repair.
  CStrJunctionList* net = street ? streets : streets ? streets->GetRailNet() : nullptr;
  if (!net || !Rect(x0, y0, x1, y1)) return 0;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      CStrStrasse* found = nullptr;
      CStrStrassenTeil* piece = nullptr;
      // Only a hit that also names a street counts; a bare hit moves on to the next cell.
      if (!net->PointHitStreet(static_cast<short>(x), static_cast<short>(y), &found, &piece) || !found) continue;
      // The street (or track) draws itself again, with its cells; a
      // junction's lights are drawn again over its new cells.
      found->RemoveFromIsoWelt(false);
      found->InsertIntoIsoWelt();
      if (street)
        for (CStrJunction* j : {found->GetStartJunction(), found->GetEndJunction()})
          if (j && j->HasAmpel()) {
            j->RemoveAmpelLayer();
            j->AddAmpelLayer();
            j->UpdateAmpeln();
          }
      // Only the first street found is drawn again, even when others also pass under the crossing.
      return 0;
    }
  return 0;
}

// A crossing is isolated when the cells on both sides of it along the street are plain ground. An
// off-map cell gives OBJ_NONE, so such a crossing is never isolated.
bool CGrdCrossing::IsolatedGrdCrossings() {
  short ux = 0, uy = 0, lx = 0, ly = 0;
  GetUpperStreetPos(ux, uy);
  GetLowerStreetPos(lx, ly);
  return GroundTypeAt(m_pIsoWelt, ux, uy) == OBJ_GROUND && GroundTypeAt(m_pIsoWelt, lx, ly) == OBJ_GROUND;
}

// The anchor is saved from the group when there is one, otherwise it is worked out from the ends,
// so a crossing without a group still saves a usable anchor.
int CGrdCrossing::SerializeGameStore(FILE* file) {
  ZorRecordWriter out(file);
  StoreBase(out);
  short ax = 0, ay = 0;
  if (m_pIsoGroup) {
    ax = m_pIsoGroup->GetStartPosX();
    ay = m_pIsoGroup->GetStartPosY();
  } else {
    GetInsertPoint(ax, ay);
  }
  out.U8(m_OnRail);
  out.I8(m_MX);
  out.I8(m_MY);
  out.I16(ax);
  out.I16(ay);
  return out.Ok() ? 0 : 1;
}

// Reads the base record, then the rail flag, the two signed run lengths and the anchor, in the
// order SerializeGameStore wrote them.
int CGrdCrossing::SerializeGameLoad(FILE* file) {
  ZorRecordReader in(file);
  ZorFieldRange range;
  LoadBase(in, range);
  m_OnRail = in.U8();
  m_MX = in.I8();
  m_MY = in.I8();
  const short ax = in.I16();
  const short ay = in.I16();
  if (!in.Ok()) return 1;
  range.Hold(m_OnRail, uint8_t{0}, uint8_t{1}, "rail flag");
  LogHeld(range, "level crossing");
  const int want = Sign(m_EndX - m_StartX);
  // The saved run length is made to agree with the run's actual direction: start 11 and end 9 want
  // -1, so a saved 2 becomes -2. A run with no x extent is left as read.
  if (want != 0 && Sign(m_MX) != want) m_MX = static_cast<int8_t>(-m_MX);
  RebuildGroup(ax, ay);
  // A narrow street's crossing saved when its picture took a cell more
  // along the track (two cells after the street) is laid again from its
  // street cell, as its picture lies now: its cells, its anchor and its
  // extent all follow the picture.
  const bool alongX = (m_Richtung.GetValue() & 1) == 0;
  // Cells along the track plus one. For example, a run along x from 9 to 12 gives 5; a narrow
  // group 4 wide gives 4+1 = 5, so the crossing is laid again.
  const int saved = (alongX ? std::abs(m_EndX - m_StartX) : std::abs(m_EndY - m_StartY)) + 1;
  if (m_pIsoGroup && m_ResID == kResID &&
      saved == (alongX ? m_pIsoGroup->GetTurnedSizeX() : m_pIsoGroup->GetTurnedSizeY()) + 1) {
    short x = 0, y = 0;
    GetStreetCell(x, y);
    m_StartX = x;
    m_StartY = y;
    RebuildGroup(x, y);
    if (m_pIsoGroup) Lay(m_pIsoGroup->GetTurnedSizeX(), m_pIsoGroup->GetTurnedSizeY(), m_Type == STRASSE_VIERSPURIG);
  }
  return 0;
}

// -------------------------------------------------------------- CStrExtTlList

int CStrExtTlList::Destroy() {
  // The current part is cleared first so it never points at a destroyed element.
  m_pAktTeil = nullptr;
  return CList::Destroy();
}

// Picks the first part whose start cell is exactly x/y. Any earlier choice is cleared even when
// nothing matches or the cell is off the map.
bool CStrExtTlList::StartAtKoor(short x, short y) {
  m_pAktTeil = nullptr;
  if (!IsoInMap(x, y)) return false;
  for (CZorvaObject* o = GetHead(); o; o = o->GetNext()) {
    auto* p = static_cast<CStrExtTeil*>(o);
    if (p->GetStartX() == x && p->GetStartY() == y) {
      m_pAktTeil = p;
      return true;
    }
  }
  return false;
}

// Returns 1 when no part is current. Otherwise the part's own result is ignored, and the current
// part is cleared, so StartAtKoor must run again before the next call.
int CStrExtTlList::InsertIntoIsoWelt(CIsoWelt* iso, short& x, short& y, CWorldObj* obj, bool loading) {
  if (!m_pAktTeil) return 1;
  m_pAktTeil->InsertIntoIsoWelt(iso, x, y, obj, loading);
  m_pAktTeil = nullptr;
  return 0;
}

int CStrExtTlList::RemoveFromIsoWelt(short& x, short& y) {
  if (!m_pAktTeil) return 1;
  m_pAktTeil->RemoveFromIsoWelt(x, y);
  m_pAktTeil = nullptr;
  return 0;
}

// These forward to the current part and give 1 (or false) when none is chosen.
int CStrExtTlList::GetEndKoor(short& x, short& y) { return m_pAktTeil ? m_pAktTeil->GetEndKoor(x, y) : 1; }
int CStrExtTlList::StartMicroZellenCount(short& x, short& y) {
  return m_pAktTeil ? m_pAktTeil->StartMicroZellenCount(x, y) : 1;
}
int CStrExtTlList::GetMicroStartKoor(short& x, short& y) {
  return m_pAktTeil ? m_pAktTeil->GetMicroStartKoor(x, y) : 1;
}
int CStrExtTlList::GetMicroEndKoor(short& x, short& y) { return m_pAktTeil ? m_pAktTeil->GetMicroEndKoor(x, y) : 1; }
bool CStrExtTlList::GetMicroZellenPos(short& x, short& y) {
  return m_pAktTeil ? m_pAktTeil->GetMicroZellenPos(x, y) : false;
}
bool CStrExtTlList::IsGradeCrossing() { return m_pAktTeil ? m_pAktTeil->IsGradeCrossing() : false; }
int CStrExtTlList::DeleteUnderneathMicroSim() { return m_pAktTeil ? m_pAktTeil->DeleteUnderneathMicroSim() : 1; }
int CStrExtTlList::GetType() { return m_pAktTeil ? m_pAktTeil->GetType().GetValue() : 1; }

// Gives 0/0 when the current part is missing or is not a crossing.
void CStrExtTlList::GetUpperStreetPos(short& x, short& y) {
  x = y = 0;
  if (auto* c = dynamic_cast<CGrdCrossing*>(m_pAktTeil)) c->GetUpperStreetPos(x, y);
}

void CStrExtTlList::GetlowerStreetPos(short& x, short& y) {
  x = y = 0;
  if (auto* c = dynamic_cast<CGrdCrossing*>(m_pAktTeil)) c->GetLowerStreetPos(x, y);
}

// Unlike the forwarders above, this and the calls below look at every part, not just the current
// one.
bool CStrExtTlList::PointHitExtraTeil(short x, short y) {
  for (CZorvaObject* o = GetHead(); o; o = o->GetNext())
    if (static_cast<CStrExtTeil*>(o)->PointHitExtraTeil(x, y)) return true;
  return false;
}

bool CStrExtTlList::IsInRange(short x1, short y1, short x2, short y2) {
  for (CZorvaObject* o = GetHead(); o; o = o->GetNext())
    if (static_cast<CStrExtTeil*>(o)->IsInRange(x1, y1, x2, y2)) return true;
  return false;
}

// Membership uses the parts' == operator, not pointer identity, so an equal copy counts as a
// member.
bool CStrExtTlList::IsMember(const CStrExtTeil* part) {
  if (!part) return false;
  for (CZorvaObject* o = GetHead(); o; o = o->GetNext())
    if (*static_cast<CStrExtTeil*>(o) == *part) return true;
  return false;
}

// Every part is reversed, keeping them in step with a piece whose ends were swapped.
int CStrExtTlList::Turn() {
  for (CZorvaObject* o = GetHead(); o; o = o->GetNext()) static_cast<CStrExtTeil*>(o)->Turn();
  return 0;
}

int CStrExtTlList::RepairOdlStreet(bool street) {
  for (CZorvaObject* o = GetHead(); o; o = o->GetNext()) static_cast<CStrExtTeil*>(o)->RepairOldStreet(street);
  return 0;
}

// Destroys every crossing whose street ends in plain ground on both sides, and returns whether any
// was destroyed.
bool CStrExtTlList::RemoveIsolatedGrdCrossings() {
  bool removed = false;
  CZorvaObject* o = GetHead();
  while (o) {
    // The next element is read before the current one may be destroyed, so the walk does not go on
    // from a destroyed element.
    CZorvaObject* next = o->GetNext();
    auto* c = dynamic_cast<CGrdCrossing*>(o);
    if (c && c->IsolatedGrdCrossings()) {
      // A destroyed crossing must not stay the current part.
      if (m_pAktTeil == c) m_pAktTeil = nullptr;
      DestroyObject(c, 0);
      removed = true;
    }
    o = next;
  }
  return removed;
}

// A new list the caller owns. Each part is made anew by its type name and filled by Create, and
// any that cannot be made as a CStrExtTeil is dropped.
CStrExtTlList* CStrExtTlList::Clone() {
  auto* copy = new CStrExtTlList;
  copy->Create();
  for (CZorvaObject* o = GetHead(); o; o = o->GetNext()) {
    auto* part = dynamic_cast<CStrExtTeil*>(QnoCreateObject(o->GetTypeName()));
    if (!part) continue;
    part->Create(*o);
    copy->AddTail(part, 0);
  }
  return copy;
}

// ----------------------------------------------------------- CStrStrassenTeil

CStrStrassenTeil::CStrStrassenTeil(const CStrStrassenTeil* other) {
  // A null source is logged and leaves the new piece with its default fields.
  if (!other) {
    QNO_ERROR(QNO_SEV_ERROR, "Parameter pOldTeil == NULL");
    return;
  }
  m_HitRiver = other->m_HitRiver;
  m_HitTrain = other->m_HitTrain;
  m_StartX = other->m_StartX;
  m_StartY = other->m_StartY;
  m_EndX = other->m_EndX;
  m_EndY = other->m_EndY;
  m_Reserved1 = other->m_Reserved1;
  m_Reserved2 = other->m_Reserved2;
  // The extra parts are cloned, not shared, so each piece can destroy its own list.
  if (other->m_pExtraTeilList) m_pExtraTeilList = other->m_pExtraTeilList->Clone();
}

CStrStrassenTeil::~CStrStrassenTeil() { DropExtraTeilList(); }

// The elements are destroyed before the list object is deleted, and the pointer is nulled so
// repeated calls do nothing.
void CStrStrassenTeil::DropExtraTeilList() {
  if (!m_pExtraTeilList) return;
  m_pExtraTeilList->Destroy();
  delete m_pExtraTeilList;
  m_pExtraTeilList = nullptr;
}

int CStrStrassenTeil::Destroy() {
  DropExtraTeilList();
  return 0;
}

int CStrStrassenTeil::Create(short sx, short sy, short ex, short ey, CStrExtTlList* parts, bool testRail,
                             CStrassenType type) {
  // Any list from an earlier Create is dropped so the checks below start from no parts.
  DropExtraTeilList();
  m_StartX = sx;
  m_StartY = sy;
  m_EndX = ex;
  m_EndY = ey;
  m_Reserved1 = m_Reserved2 = -1;
  // Each check scans the shared world and may add its part at the head of a new list. The rail
  // check runs only when testRail is set.
  m_HitRiver = Check_HitRiver(type) ? 1 : 0;
  m_HitTrain = testRail && Check_HitTrain(type) ? 1 : 0;
  // When parts given by the caller reach into this piece, they replace the list as a whole,
  // including any bridge or crossing the checks just added. The flags from the checks remain.
  if (parts && parts->IsInRange(sx, sy, ex, ey)) {
    DropExtraTeilList();
    m_pExtraTeilList = parts->Clone();
    // The map shows the old piece's bridge, not the river under it: a
    // piece that takes the bridge over is a piece over the river, and the
    // bridge keeps the river it recorded.
    for (CZorvaObject* o = m_pExtraTeilList ? m_pExtraTeilList->GetHead() : nullptr; o; o = o->GetNext())
      if (dynamic_cast<CStrBride*>(o)) m_HitRiver = 1;
  }
  return 0;
}

// A unit step from start to end, e.g. (2,3) to (2,0) gives 0/-1.
void CStrStrassenTeil::CalcM(signed char& dx, signed char& dy) const {
  dx = static_cast<signed char>(Sign(m_EndX - m_StartX));
  dy = static_cast<signed char>(Sign(m_EndY - m_StartY));
}

void CStrStrassenTeil::CalcM(short& dx, short& dy) const {
  dx = static_cast<short>(Sign(m_EndX - m_StartX));
  dy = static_cast<short>(Sign(m_EndY - m_StartY));
}

int CStrStrassenTeil::CalcLaenge() const {
  // Steps between the ends, less one, times 100: (2,3) to (6,3) gives (4-1)*100 = 300.
  return (std::abs(m_StartX - m_EndX) + std::abs(m_StartY - m_EndY) - 1) * 100;
}

void CStrStrassenTeil::CalcRichtung(CIsoRichtung& direction) const {
  // For example, a piece whose end lies left of its start gets 2.
  direction = CIsoRichtung(GraphicRichtung(Sign(m_EndX - m_StartX), Sign(m_EndY - m_StartY)));
}

void CStrStrassenTeil::CalcStartAndEndPos(short& sx, short& sy, short& ex, short& ey, signed char& mx,
                                          signed char& my, CIsoRichtung& direction) const {
  GetXY(sx, sy, ex, ey);
  CalcM(mx, my);
  CalcRichtung(direction);
}

// Moves only the start. The river and rail flags and the extra parts are not checked again.
void CStrStrassenTeil::MoveStartPoint(short dx, short dy) {
  m_StartX = static_cast<int16_t>(m_StartX + dx);
  m_StartY = static_cast<int16_t>(m_StartY + dy);
}

void CStrStrassenTeil::MoveEndPoint(short dx, short dy) {
  m_EndX = static_cast<int16_t>(m_EndX + dx);
  m_EndY = static_cast<int16_t>(m_EndY + dy);
}

int CStrStrassenTeil::Turn() {
  std::swap(m_StartX, m_EndX);
  std::swap(m_StartY, m_EndY);
  // The extra parts are turned with the piece, so their start/end order matches the reversed run.
  if (m_pExtraTeilList) m_pExtraTeilList->Turn();
  return 0;
}

// Closed bounds: both end cells count. A zero-length piece hits nothing.
bool CStrStrassenTeil::PointHitStreet(short x, short y) const {
  if (m_StartX != m_EndX) return y == m_StartY && FractionIn(x - m_StartX, m_EndX - m_StartX, false);
  if (m_StartY != m_EndY) return x == m_StartX && FractionIn(y - m_StartY, m_EndY - m_StartY, false);
  return false;
}

// Finds where a piece along y meets a piece along x. Parallel or zero-length pairs give false and
// leave x/y untouched.
bool CStrStrassenTeil::Hit(CStrStrassenTeil* other, short& x, short& y) const {
  if (!other) {
    QNO_ERROR(QNO_SEV_ERROR, "Parameter pSec == NULL");
    return false;
  }
  const bool thisAlongY = m_StartX == m_EndX && m_StartY != m_EndY;
  const bool thisAlongX = m_StartY == m_EndY && m_StartX != m_EndX;
  const bool otherAlongY = other->m_StartX == other->m_EndX && other->m_StartY != other->m_EndY;
  const bool otherAlongX = other->m_StartY == other->m_EndY && other->m_StartX != other->m_EndX;
  const CStrStrassenTeil* a = nullptr;  // along y
  const CStrStrassenTeil* b = nullptr;  // along x
  if (thisAlongY && otherAlongX) {
    a = this;
    b = other;
  } else if (thisAlongX && otherAlongY) {
    a = other;
    b = this;
  } else {
    return false;
  }
  // Open bounds mean meeting at an end does not count. Pieces a (5,2)-(5,8) and b (1,4)-(9,4) give
  // 2/6 and 4/8, both inside, so the answer is (5,4).
  if (!FractionIn(b->m_StartY - a->m_StartY, a->m_EndY - a->m_StartY, true)) return false;
  if (!FractionIn(a->m_StartX - b->m_StartX, b->m_EndX - b->m_StartX, true)) return false;
  x = a->m_StartX;
  y = b->m_StartY;
  return true;
}

bool CStrStrassenTeil::JunctionHitStreet(CStrJunction* junction, short& x, short& y) const {
  if (!junction) {
    QNO_ERROR(QNO_SEV_ERROR, "Parameter pSearchJunc == NULL");
    return false;
  }
  const int jx = junction->GetXPos(), jy = junction->GetYPos();
  bool inside = false;
  // Open bounds here too: on a piece (0,3)-(6,3), a junction at (6,3) gives 6/6 = 1.0 and is not
  // inside.
  if (m_StartX != m_EndX)
    inside = jy == m_StartY && FractionIn(jx - m_StartX, m_EndX - m_StartX, true);
  else if (m_StartY != m_EndY)
    inside = jx == m_StartX && FractionIn(jy - m_StartY, m_EndY - m_StartY, true);
  if (!inside) return false;
  x = static_cast<short>(jx);
  y = static_cast<short>(jy);
  return true;
}

// False when the piece has no extra parts.
bool CStrStrassenTeil::HasExtraTeilAt(short x, short y) const {
  return m_pExtraTeilList && m_pExtraTeilList->PointHitExtraTeil(x, y);
}

// The step is taken as seen from the start or, reversed, from the end. Only a positive step gives
// an offset: a piece running -x with atStart false gives dx 1, one running +x gives 0/0.
int CStrStrassenTeil::FixeKurvenOff(signed char& dx, signed char& dy, bool atStart) {
  signed char mx = 0, my = 0;
  CalcM(mx, my);
  if (!atStart) {
    mx = static_cast<signed char>(-mx);
    my = static_cast<signed char>(-my);
  }
  dx = dy = 0;
  if (mx > 0)
    dx = 1;
  else if (my > 0)
    dy = 1;
  return 0;
}

// Creates the list when needed and appends copies of the other list's parts; the other list is
// left as it was.
int CStrStrassenTeil::AddExtraTeilList(CStrExtTlList* other) {
  if (!other) return 0;
  if (!m_pExtraTeilList) {
    m_pExtraTeilList = new CStrExtTlList;
    m_pExtraTeilList->Create();
  }
  for (CZorvaObject* o = other->GetHead(); o; o = o->GetNext()) {
    auto* part = dynamic_cast<CStrExtTeil*>(QnoCreateObject(o->GetTypeName()));
    if (!part) continue;
    part->Create(*o);
    // A copy equal to a part already held is destroyed, so merging the same list twice adds
    // nothing.
    if (m_pExtraTeilList->IsMember(part)) {
      part->Destroy();
      delete part;
      continue;
    }
    m_pExtraTeilList->AddTail(part, 0);
    // A piece that takes a bridge over runs over the river it recorded.
    if (dynamic_cast<CStrBride*>(part)) m_HitRiver = 1;
  }
  return 0;
}

// Only the first run of river cells gets a bridge, and the bridge's own ends are river cells. From
// (0,0) to (5,0) with river at x 2 and 3, first is 2 and last is 3, giving a bridge (2,0)-(3,0) in
// direction 0.
bool CStrStrassenTeil::Check_HitRiver(CStrassenType type) {
  const int mx = Sign(m_EndX - m_StartX), my = Sign(m_EndY - m_StartY);
  const int n = std::abs(m_EndX - m_StartX) + std::abs(m_EndY - m_StartY);
  int first = -1, last = -1;
  // The end cell is scanned too; if the water is still there, last stays -1.
  for (int i = 0; i <= n; ++i) {
    const bool water = GroundTypeAt(m_pIsoWelt, m_StartX + i * mx, m_StartY + i * my) == OBJ_RIVER;
    if (first < 0) {
      if (water) first = i;
    } else if (!water) {
      last = i - 1;
      break;
    }
  }
  // No water, or water up to the end tile: no bridge.
  if (first < 0 || last < 0) return false;
  if (!m_pExtraTeilList) {
    m_pExtraTeilList = new CStrExtTlList;
    m_pExtraTeilList->Create();
  }
  // The bridge is added at the head of the list, ahead of parts added later by the rail check.
  auto* bridge = new CStrBride;
  bridge->Create(static_cast<short>(m_StartX + first * mx), static_cast<short>(m_StartY + first * my), type);
  bridge->SetEndPoint(static_cast<short>(m_StartX + last * mx), static_cast<short>(m_StartY + last * my));
  CIsoRichtung direction(GraphicRichtung(mx, my));
  bridge->SetRichtung(direction, type);
  m_pExtraTeilList->AddHead(bridge, 0);
  return true;
}

// Scans up to but not including the end cell, and needs a non-rail cell after the first rail cell.
// From (0,0) to (6,0) with rail at x 3, cell 4 closes the run and a crossing starts at (3,0).
bool CStrStrassenTeil::Check_HitTrain(CStrassenType type) {
  const int mx = Sign(m_EndX - m_StartX), my = Sign(m_EndY - m_StartY);
  const int n = std::abs(m_EndX - m_StartX) + std::abs(m_EndY - m_StartY);
  int first = -1;
  bool closed = false;
  for (int i = 0; i < n; ++i) {
    const bool rail = GroundTypeAt(m_pIsoWelt, m_StartX + i * mx, m_StartY + i * my) == OBJ_RAIL_PIECE;
    if (first < 0) {
      if (rail) first = i;
    } else if (!rail) {
      closed = true;
      break;
    }
  }
  if (first < 0 || !closed) return false;
  if (!m_pExtraTeilList) {
    m_pExtraTeilList = new CStrExtTlList;
    m_pExtraTeilList->Create();
  }
  auto* crossing = new CGrdCrossing;
  crossing->Create(static_cast<short>(m_StartX + first * mx), static_cast<short>(m_StartY + first * my), type);
  CIsoRichtung direction(GraphicRichtung(mx, my));
  // SetRichtung turns the street direction into the crossing's and lays its cells, so the crossing
  // gets its extent only here.
  crossing->SetRichtung(direction, type);
  m_pExtraTeilList->AddHead(crossing, 0);
  return true;
}

// The end is written before the start. The last byte tells whether the extra-part list's own
// record follows in the same file.
int CStrStrassenTeil::SerializeGameStore(FILE* file) {
  ZorRecordWriter out(file);
  out.I16(m_EndX);
  out.I16(m_EndY);
  out.I16(m_StartX);
  out.I16(m_StartY);
  out.I16(m_Reserved1);
  out.I16(m_Reserved2);
  out.U8(m_HitRiver);
  out.U8(m_HitTrain);
  out.U8(m_pExtraTeilList ? 1 : 0);
  if (!out.Ok()) return 1;
  if (m_pExtraTeilList) return m_pExtraTeilList->SerializeGameStore(file);
  return 0;
}

// Reads in SerializeGameStore's order. A presence byte other than 0 or 1 is treated as a failed
// read.
int CStrStrassenTeil::SerializeGameLoad(FILE* file) {
  ZorRecordReader in(file);
  m_EndX = in.I16();
  m_EndY = in.I16();
  m_StartX = in.I16();
  m_StartY = in.I16();
  m_Reserved1 = in.I16();
  m_Reserved2 = in.I16();
  m_HitRiver = in.U8();
  m_HitTrain = in.U8();
  const uint8_t withParts = in.U8();
  if (!in.Ok() || withParts > 1) return 1;
  ZorFieldRange range;
  range.Hold(m_HitRiver, uint8_t{0}, uint8_t{1}, "river flag");
  range.Hold(m_HitTrain, uint8_t{0}, uint8_t{1}, "rail flag");
  for (const ZorFieldRange::Change& c : range.Changes())
    QNO_LOG("The street piece from %d/%d to %d/%d: its %s %g is out of range and taken as %g", m_StartX, m_StartY,
            m_EndX, m_EndY, c.field, c.was, c.now);
  // The old list is dropped only after the fixed fields have read well, and a piece saved without
  // parts ends with no list.
  DropExtraTeilList();
  if (!withParts) return 0;
  m_pExtraTeilList = new CStrExtTlList;
  m_pExtraTeilList->Create();
  // The new list is given CStrExtTeil's class type before its records are read from the same file.
  m_pExtraTeilList->SetElementType(CStrExtTeil::m_pClassType);
  return m_pExtraTeilList->SerializeGameLoad(file);
}
