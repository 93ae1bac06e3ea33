/*
 * Records how the network an hour was routed on differs from the network being edited, stores that
 * record, and replays it onto a copy of the editing network. Between matches nodes by key. It
 * keeps the hour's entries that are missing or different in the editing network, plus the ids of
 * nodes only the editing network has. Save writes the four lists as count-then-entries in a fixed
 * order, and Load reads them back in that order. Load checks every count against the bytes left
 * and every value against its range before replacing the object. ApplyTo rebuilds the hour's
 * network as crossings, gone streets, streets, then gone crossings.
 */
#include "sim/sim_hour_network.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/zor_record.h"
#include "sim/sim_network.h"
#include "sim/sim_traffic_slot.h"

namespace {

// The largest positive int16_t; Load accepts ids 1 up to this value.
constexpr int kHighestId = 0x7FFF;

// The ends are compared by crossing key rather than by pointer, since each network holds its own
// nodes. Velocity and free-flow time count only when withTimes is set.
bool SameStreet(const CSimStreet& a, const CSimStreet& b, bool withTimes) {
  return a.pStartCrossing()->Key() == b.pStartCrossing()->Key() && a.pEndCrossing()->Key() == b.pEndCrossing()->Key() &&
         a.StartSide() == b.StartSide() && a.EndSide() == b.EndSide() && a.StreetLength() == b.StreetLength() &&
         a.Capacity() == b.Capacity() && a.Vls() == b.Vls() &&
         (!withTimes || (a.Velocity() == b.Velocity() && a.FreeFlowTime() == b.FreeFlowTime()));
}

bool SameCrossing(const CSimCrossing& a, const CSimCrossing& b) {
  return a.CrossingType() == b.CrossingType() && a.NW_GoTime() == b.NW_GoTime() && a.NE_GoTime() == b.NE_GoTime();
}

// Null nodes, nodes not yet created and nodes with a key of 0 or less are left out on both sides
// of the comparison.
bool Standing(const CSimObjectBT* node) { return node && node->IsCreated() && node->Key() > 0; }

}  // namespace

CSimHourNetwork CSimHourNetwork::Between(const CSimTrafficSlot& hour, const CSimTrafficSlot& editing, bool withTimes) {
  CSimHourNetwork changes;
  // A crossing the editing network lacks, or has in another form, is recorded whole as the hour
  // had it.
  for (const CSimCrossing* c : hour.Crossings()) {
    if (!Standing(c)) continue;
    const CSimCrossing* now = editing.GetCrossing(static_cast<short>(c->Key()));
    if (now && SameCrossing(*c, *now)) continue;
    changes.crossings.push_back({static_cast<int16_t>(c->Key()), static_cast<uint8_t>(c->CrossingType()),
                                 c->NW_GoTime(), c->NE_GoTime()});
  }
  // The reverse pass keeps only ids, since ApplyTo needs nothing else to remove these crossings.
  for (const CSimCrossing* c : editing.Crossings())
    if (Standing(c) && !hour.GetCrossing(static_cast<short>(c->Key())))
      changes.crossingsGone.push_back(static_cast<int16_t>(c->Key()));
  for (const CSimStreet* s : hour.Streets()) {
    if (!Standing(s)) continue;
    const CSimStreet* now = editing.GetStreet(static_cast<short>(s->Key()));
    if (now && SameStreet(*s, *now, withTimes)) continue;
    changes.streets.push_back({static_cast<int16_t>(s->Key()), static_cast<int16_t>(s->pStartCrossing()->Key()),
                               static_cast<int16_t>(s->pEndCrossing()->Key()), static_cast<uint8_t>(s->StartSide()),
                               static_cast<uint8_t>(s->EndSide()), s->StreetLength(), s->Velocity(), s->Capacity(),
                               static_cast<uint8_t>(s->Vls() ? 1 : 0), s->FreeFlowTime()});
  }
  // The same reverse pass for streets that only the editing network has.
  for (const CSimStreet* s : editing.Streets())
    if (Standing(s) && !hour.GetStreet(static_cast<short>(s->Key())))
      changes.streetsGone.push_back(static_cast<int16_t>(s->Key()));
  return changes;
}

// 16 is the four 4-byte counts, and each gone id takes 2 bytes. Example: 2 crossings, 1 street and
// 3 gone ids give 16 + 22 + 31 + 6 = 75.
uint32_t CSimHourNetwork::Size() const {
  return static_cast<uint32_t>(16 + crossings.size() * kCrossingBytes + streets.size() * kStreetBytes +
                               2 * (crossingsGone.size() + streetsGone.size()));
}

// The field order and widths must match Load and the kCrossingBytes and kStreetBytes sums: 2+1+4+4
// = 11 and 2+2+1+2+1+4+8+2+1+8 = 31.
bool CSimHourNetwork::Save(FILE* file) const {
  ZorRecordWriter out(file);
  out.U32(static_cast<uint32_t>(crossings.size()));
  for (const Crossing& c : crossings) {
    out.I16(c.id);
    out.U8(c.type);
    out.I32(c.nwGo);
    out.I32(c.neGo);
  }
  out.U32(static_cast<uint32_t>(crossingsGone.size()));
  for (int16_t id : crossingsGone) out.I16(id);
  out.U32(static_cast<uint32_t>(streets.size()));
  for (const Street& s : streets) {
    out.I16(s.id);
    out.I16(s.start);
    out.U8(s.startSide);
    out.I16(s.end);
    out.U8(s.endSide);
    out.I32(s.length);
    out.F64(s.velocity);
    out.I16(s.capacity);
    out.U8(s.vls);
    out.F64(s.freeFlow);
  }
  out.U32(static_cast<uint32_t>(streetsGone.size()));
  for (int16_t id : streetsGone) out.I16(id);
  return out.Ok();
}

bool CSimHourNetwork::Load(FILE* file, uint32_t length) {
  ZorRecordReader in(file);
  // Everything goes into a local object that is moved in only at the end, so a failure at any step
  // leaves this object unchanged.
  uint64_t left = length;
  // A count whose entries do not fit in what is left of the record is no
  // count of this record.
  auto count = [&](uint32_t each) -> uint32_t {
    // Fewer than 4 bytes left cannot hold a count. UINT32_MAX tells every caller to fail.
    if (left < 4) return left = 0, UINT32_MAX;
    left -= 4;
    const uint32_t n = in.U32();
    // The product is taken in 64 bits, so a huge count cannot wrap and pass. Example: with length
    // 20, 16 bytes are left after the first count, so a crossing count of 2 needs 22 bytes and is
    // refused.
    if (!in.Ok() || static_cast<uint64_t>(n) * each > left) return UINT32_MAX;
    left -= static_cast<uint64_t>(n) * each;
    return n;
  };
  auto id = [](int v) { return v > 0 && v <= kHighestId; };
  auto side = [](int v) { return v >= 0 && v < 4; };
  auto go = [](int32_t v) { return v >= 0 && v <= kMostGoTime; };
  auto time = [](double t) { return std::isfinite(t) && t >= 0.0 && t <= CSimStreet::kMaxTravelTime; };
  CSimHourNetwork read;
  uint32_t n = count(kCrossingBytes);
  if (n == UINT32_MAX) return false;
  read.crossings.resize(n);
  for (Crossing& c : read.crossings) {
    c.id = in.I16();
    c.type = in.U8();
    c.nwGo = in.I32();
    c.neGo = in.I32();
    // A crossing type passes when it is at most SIM_CROSSING_OTHER, and both go times must lie
    // within 0..kMostGoTime.
    if (!in.Ok() || !id(c.id) || c.type > SIM_CROSSING_OTHER || !go(c.nwGo) || !go(c.neGo)) return false;
  }
  if ((n = count(2)) == UINT32_MAX) return false;
  read.crossingsGone.resize(n);
  for (int16_t& gone : read.crossingsGone)
    if (gone = in.I16(); !in.Ok() || !id(gone)) return false;
  if ((n = count(kStreetBytes)) == UINT32_MAX) return false;
  read.streets.resize(n);
  for (Street& s : read.streets) {
    s.id = in.I16();
    s.start = in.I16();
    s.startSide = in.U8();
    s.end = in.I16();
    s.endSide = in.U8();
    s.length = in.I32();
    s.velocity = in.F64();
    s.capacity = in.I16();
    s.vls = in.U8();
    s.freeFlow = in.F64();
    // A street needs positive velocity and capacity and a vls of 0 or 1. Its ends only need valid
    // ids here, and whether those crossings exist is left to ApplyTo.
    if (!in.Ok() || !id(s.id) || !id(s.start) || !id(s.end) || !side(s.startSide) || !side(s.endSide) ||
        s.length < 0 || !std::isfinite(s.velocity) || s.velocity <= 0.0 || s.capacity <= 0 || s.vls > 1 ||
        !time(s.freeFlow))
      return false;
  }
  if ((n = count(2)) == UINT32_MAX) return false;
  read.streetsGone.resize(n);
  for (int16_t& gone : read.streetsGone)
    if (gone = in.I16(); !in.Ok() || !id(gone)) return false;
  *this = std::move(read);
  return true;
}

bool CSimHourNetwork::ApplyTo(CSimTrafficSlot& slot) const {
  for (const Crossing& c : crossings) {
    CSimCrossing* at = slot.GetCrossing(c.id);
    if (!at) {
      // A crossing the hour had and the editing network does not.
      if (slot.HoldsId(c.id, false) || !slot.AddCrossing(c.id, SIM_CROSSING_NONE, c.nwGo, c.neGo)) return false;
      at = slot.GetCrossing(c.id);
    }
    // The type is set both on a crossing that was found and on one just added as
    // SIM_CROSSING_NONE.
    if (!at->SetCrossingType(static_cast<ESimCrossingType>(c.type))) return false;
    at->SetNW_GoTime(c.nwGo);
    at->SetNE_GoTime(c.neGo);
  }
  // Gone streets are removed first, so no street still uses a crossing when crossingsGone removes
  // it at the end.
  for (int16_t id : streetsGone)
    if (!slot.RemoveStreet(id)) return false;
  // The streets given that the slot has are taken out before any is made
  // again: a side of a crossing may pass from one to another.
  std::vector<CSimStreet*> remade(streets.size(), nullptr);
  for (size_t i = 0; i < streets.size(); ++i)
    if ((remade[i] = slot.GetStreet(streets[i].id))) remade[i]->Destroy();
  // Both ends must exist, which is why crossings are applied first. A street the slot had is
  // rebuilt in its old object, and one it lacked is added only when its id is not yet taken.
  for (size_t i = 0; i < streets.size(); ++i) {
    const Street& s = streets[i];
    CSimCrossing* start = slot.GetCrossing(s.start);
    CSimCrossing* end = slot.GetCrossing(s.end);
    if (!start || !end) return false;
    if (remade[i]) {
      if (!remade[i]->Create(s.id, start, s.startSide, end, s.endSide, s.length, s.velocity, s.capacity)) return false;
    } else if (slot.HoldsId(s.id, true) ||
               !slot.AddStreet(s.id, s.start, s.startSide, s.end, s.endSide, s.length, s.velocity, s.capacity)) {
      return false;
    }
    // The vls flag and free-flow time are set after either path has made the street.
    CSimStreet* made = slot.GetStreet(s.id);
    made->SetVls(s.vls != 0);
    made->SetFreeFlowTime(s.freeFlow);
  }
  // Crossings go last, after every street that could end at them has been removed or remade.
  for (int16_t id : crossingsGone)
    if (!slot.RemoveCrossing(id)) return false;
  return true;
}

// Returns 0 when no crossings are listed; gone ids are not considered.
int CSimHourNetwork::HighestCrossing() const {
  int highest = 0;
  for (const Crossing& c : crossings) highest = std::max<int>(highest, c.id);
  return highest;
}

int CSimHourNetwork::HighestStreet() const {
  int highest = 0;
  for (const Street& s : streets) highest = std::max<int>(highest, s.id);
  return highest;
}
