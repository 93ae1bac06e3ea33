// Reads arbitrary bytes as the street network's savegame record into an
// empty network, and what follows it as the rail network's. A refused
// record leaves nothing behind: no junction, no world object and no
// crossing in the demand simulation. A network that loads links every
// street and track into both of its ends, holds every number in its range
// and writes a record that reads back to the same network. The map is made
// once, and every input that laid streets on it must leave it as it was
// made.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "record_fuzz_world.h"

namespace {

using namespace recordfuzz;

void Check(CStrJunctionList* net) {
  for (CZorvaObject* o = net->GetHead(); o; o = o->GetNext()) {
    auto* j = static_cast<CStrJunction*>(o);
    if (j->GetAnzLinkedStreets() > CStrJunction::kMaxStreets) std::abort();
    if (net->GetJunctionByID(j->GetSimID()) != j) std::abort();
    for (int i = 0; i < j->GetAnzLinkedStreets(); ++i) {
      CStrStrasse* s = j->GetStreetByNR(i);
      if (!s->GetStartJunction() || !s->GetEndJunction()) std::abort();
      if (!s->GetStartJunction()->HasStreet(s) || !s->GetEndJunction()->HasStreet(s)) std::abort();
    }
  }
}

// Every number of a loaded network lies in the range the game gives it: a
// street runs at a speed its window offers (a track at none), with counts
// of cars that are never negative and the length its pieces measure, and a
// crossing keeps settings its window offers and arm loads the demand model
// can report.
void CheckRanges(CStrJunctionList* net) {
  for (CStrStrasse* s : StreetsOf(net)) {
    const bool track = s->GetStreetType() == STRASSE_SCHIENE;
    const double lo = track ? 0.0 : CStrStrasse::kSlowestVelocity;
    const double hi = track ? 0.0 : CStrStrasse::kFastestVelocity;
    // A one-way street's backward speed is never used: none, or one it had.
    const double loBack = s->GetStreetType() == STRASSE_EINBAHN ? 0.0 : lo;
    for (double v : {s->GetVelocity(), s->GetStoredVelocity()})
      if (!(v >= lo && v <= hi)) std::abort();
    for (double v : {s->GetVelocitySecond(), s->GetStoredVelocitySecond()})
      if (!(v >= loBack && v <= hi)) std::abort();
    if (s->GetCapacity() < 0 || s->GetCapacitySecond() < 0) std::abort();
    if (s->GetAuslastung() < 0 || s->GetAuslastungSecond() < 0) std::abort();
    for (int h = 0; h < CStrStrasse::kHours; ++h)
      if (s->GetAuslastung24(h) < 0 || s->GetAuslastung24Second(h) < 0) std::abort();
    const int length = s->GetLaenge();
    if (s->CalcLaenge() != length) std::abort();
  }
  for (CZorvaObject* o = net->GetHead(); o; o = o->GetNext()) {
    const CKreuzObj* k = static_cast<CStrJunction*>(o)->GetKreuzObject();
    if (!k) continue;
    if (k->GetCycleTime() < CKreuzObj::kMinCycle || k->GetCycleTime() > CKreuzObj::kMaxCycle) std::abort();
    if (!(k->GetAmpelQuote() >= CKreuzObj::kMinQuote && k->GetAmpelQuote() <= CKreuzObj::kMaxQuote)) std::abort();
    if (k->GetArmCount() < 0 || k->GetArmCount() > CKreuzObj::kArms) std::abort();
    if (k->GetPriorityCode() < 0 || k->GetPriorityCode() > 2) std::abort();
    for (int i = 0; i < CKreuzObj::kArms; ++i) {
      const CKreuzObj::Arm& arm = k->GetArm(i);
      if (arm.marker < 1 || arm.id > INT16_MAX || arm.flow < 0 || arm.capacity < 0) std::abort();
    }
  }
}

void Check(FuzzWorld& w) {
  Check(w.net);
  Check(w.rails);
  CheckRanges(w.net);
  CheckRanges(w.rails);
  for (CStrStrasse* t : StreetsOf(w.rails))
    if (!(t->GetStreetType() == STRASSE_SCHIENE) || t->GetSimID() == 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A refused record leaves the world as it was; one that loads has used
  // its crossing ids, which a game never gives out twice, so the next load
  // gets a new world.
  static FuzzWorld* w = new FuzzWorld;
  FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!in) return 0;
  const int r = Load(*w, in);
  std::fclose(in);
  if (r != 0) {
    // A refused street record leaves nothing; a refused rail record leaves
    // the streets that loaded, which go with the world.
    if (w->net->GetNumber() != 0) {
      Clear(*w);
      delete w;
      w = new FuzzWorld;
      SharedMap().CheckFresh();
    }
    if (!w->host.objects.empty()) std::abort();
    return 0;
  }
  Check(*w);
  const uint32_t junctions = w->net->GetNumber();
  const size_t streets = StreetsOf(w->net).size();
  const uint32_t railJunctions = w->rails->GetNumber();
  const size_t tracks = StreetsOf(w->rails).size();
  FILE* out = std::tmpfile();
  if (!out || w->net->SerializeGameStore(out) != 0 || w->rails->SerializeGameStore(out) != 0) std::abort();
  Clear(*w);
  if (!w->host.objects.empty()) std::abort();
  SharedMap().CheckFresh();
  delete w;
  w = new FuzzWorld;
  std::rewind(out);
  if (Load(*w, out) != 0) std::abort();
  std::fclose(out);
  if (w->net->GetNumber() != junctions || StreetsOf(w->net).size() != streets) std::abort();
  if (w->rails->GetNumber() != railJunctions || StreetsOf(w->rails).size() != tracks) std::abort();
  Check(*w);
  Clear(*w);
  SharedMap().CheckFresh();
  delete w;
  w = new FuzzWorld;
  return 0;
}
