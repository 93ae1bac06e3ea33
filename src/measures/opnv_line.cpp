/*
 * Keeps one public transport line in m_Data: its ordered stops, the street route built from them,
 * its vehicle counts per kind and its headway, and derives service figures from these. The tool
 * methods insert or remove stops by shifting the parallel stop arrays and rebuilding the street
 * list, and they restore the previous data when the new route does not fit. Vehicles move between
 * caller-held pools and the line through AddFp and SubFp. CalculateFuhrPark turns headway and
 * length into the number of vehicles needed, and CheckForKfz compares the two to set the service
 * state and the active flag. m_ChangeTime gates that check, and Changed marks the line after
 * edits.
 */
#include "measures/opnv_line.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/qno_log.h"
#include "framework/zor_pointer_list.h"
#include "framework/zor_seams.h"
#include "measures/building_object.h"
#include "measures/opnv.h"
#include "measures/opnv_host.h"
#include "microsim/micro_car.h"
#include "network/str_junction_list.h"
#include "network/str_strasse.h"
#include "worldbase/zor_world_host.h"

namespace {

// Unlike a plain strcmp, a null name gives false, so the named-value methods treat a null key as
// unknown.
bool Is(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

}  // namespace

// Both build time and change time take the current ticks, so a CheckForKfz within kCheckDelay
// ticks of construction returns without checking.
COpnvLine::COpnvLine(NetActiveType type) {
  m_Data.Reset(type);
  m_ChangeTime = kfx_GetTicks();
  m_BuildTime = m_ChangeTime;
}

// Frees the stop list only if Destroy has not already done so; Destroy nulls the pointer after
// deleting it.
COpnvLine::~COpnvLine() {
  if (m_pHstList) {
    m_pHstList->Destroy();
    delete m_pHstList;
  }
}

// Virtual lines get no stop list. The other kinds get an empty one, and a second Create keeps the
// list that already exists.
int COpnvLine::Create(int number, CStrJunctionList* network, NetActiveType type) {
  m_Data.lineNumber = static_cast<int16_t>(number);
  m_pNetwork = network;
  m_Data.netType = type;
  m_Data.length = 0;
  if (type != NET_VIRTUELL && !m_pHstList) m_pHstList = new CZorvaList(0);
  return 0;
}

// Detaches the line from each stop in its list before freeing the list, then from every stop in
// general. For non-virtual lines it takes the vehicles off the road before the base object is
// destroyed.
int COpnvLine::Destroy() {
  if (m_pHstList) {
    m_pHstList->SetupZorvaCount();
    while (auto* stop = static_cast<CSecondLayerObject*>(m_pHstList->GetNextZorva())) DetachFromHst(stop);
    m_pHstList->Destroy();
    delete m_pHstList;
    m_pHstList = nullptr;
  }
  DetachFromEveryHst();
  if (GetNetType() != NET_VIRTUELL) RemoveVehicles();
  return CWorldObj::Destroy();
}

// ---------------------------------------------------------------- accessors

void COpnvLine::GetHstList(const short** ids, int* count) const {
  // Either pointer may be null to ask for only the other value; the count covers one direction
  // only, not stopEntries.
  if (ids) *ids = m_Data.stopIds;
  if (count) *count = m_Data.stopsOneWay;
}

void COpnvLine::GetHstStreetList(const short** ids, int* count) const {
  if (ids) *ids = m_Data.stopStreetIds;
  if (count) *count = m_Data.stopsOneWay;
}

void COpnvLine::GetStreetList(const short** ids, int* count) const {
  if (ids) *ids = m_Data.streetIds;
  if (count) *count = m_Data.streetsOneWay;
}

// The key is ignored: any key yields the stop list, which is null for a virtual line.
CZorvaList* COpnvLine::GetList(const char*) { return m_pHstList; }

CSecondLayerObject* COpnvLine::GetFirstHst() const {
  return m_Data.stopsOneWay > 0 ? Hst(0) : nullptr;
}

CSecondLayerObject* COpnvLine::GetLastHst() const {
  return m_Data.stopsOneWay > 0 ? Hst(m_Data.stopsOneWay - 1) : nullptr;
}

void COpnvLine::GetXYPos(int& x, int& y, int& xs, int& ys) const {
  // With no stop, all four values stay -1, and CheckForKfz passes them on to its messages as they
  // are.
  x = y = xs = ys = -1;
  const CSecondLayerObject* stop = GetFirstHst();
  if (!stop) return;
  x = stop->GetXPos();
  y = stop->GetYPos();
  xs = stop->GetXSizeRichtung();
  ys = stop->GetYSizeRichtung();
}

// Returns 1 and leaves a and b untouched unless the line has exactly two stops one way, as
// CreateVirtuell sets.
int COpnvLine::GetVirtuellHstID(short& a, short& b) const {
  if (m_Data.stopsOneWay != 2) return 1;
  a = m_Data.stopIds[0];
  b = m_Data.stopIds[1];
  return 0;
}

void COpnvLine::SetupStreetCount() { m_StreetCursor = 0; }

// Walks streetIds with m_StreetCursor, which SetupStreetCount must reset first; it returns 0 once
// past streetsOneWay. The street pointer stays null without a network.
short COpnvLine::GetNextStreet(CStrStrasse** street) {
  if (street) *street = nullptr;
  if (m_StreetCursor >= m_Data.streetsOneWay) return 0;
  const short id = m_Data.streetIds[m_StreetCursor++];
  if (street && m_pNetwork) *street = m_pNetwork->GetStreetByID(id);
  return id;
}

// Indexes outside 0..kMaxHst-1 are ignored, and the getter below reports them as active (1).
void COpnvLine::SetHstActiveByNr(int i, bool on) {
  if (i >= 0 && i < kMaxHst) m_Data.stopActive[i] = on ? 1 : 0;
}

int COpnvLine::GetHstActiveByNr(int i) const { return i >= 0 && i < kMaxHst ? m_Data.stopActive[i] : 1; }

// Searches all stopEntries, not only the one-way stops, so each entry with that ID changes,
// including a stop listed again for the return direction.
void COpnvLine::SetHstActiveByID(int id, bool on) {
  for (int i = 0; i < m_Data.stopEntries && i < kMaxHst; ++i)
    if (m_Data.stopIds[i] == id) m_Data.stopActive[i] = on ? 1 : 0;
}

// Only the first matching entry is reported; an unknown ID reads as active.
int COpnvLine::GetHstActiveByID(int id) const {
  for (int i = 0; i < m_Data.stopEntries && i < kMaxHst; ++i)
    if (m_Data.stopIds[i] == id) return m_Data.stopActive[i];
  return 1;
}

// -------------------------------------------------------------------- fleet

void COpnvLine::GetFp(int& normal, int& electric, int& hydrogen, int& lowfloor, int& tram) const {
  normal = m_Data.normalBuses;
  electric = m_Data.electricBuses;
  hydrogen = m_Data.hydrogenBuses;
  lowfloor = m_Data.lowFloorBuses;
  tram = m_Data.trams;
}

// Adds the given counts directly. Setting m_ChangeTime to kChangeNow makes the next CheckForKfz
// run at once.
void COpnvLine::AddFp(int normal, int electric, int hydrogen, int lowfloor, int tram) {
  m_Data.normalBuses += normal;
  m_Data.electricBuses += electric;
  m_Data.hydrogenBuses += hydrogen;
  m_Data.lowFloorBuses += lowfloor;
  m_Data.trams += tram;
  m_ChangeTime = kChangeNow;
}

// Moves up to count vehicles from the caller's pools onto the line, lowering the pools and count
// by reference; whatever remains in count could not be placed. Trams come only from the tram pool.
// Buses take a random kind each round and skip empty pools. Example: count 3 with normal 1 and
// electric 5 moves either one normal and two electric, or three electric.
void COpnvLine::AddFp(int& count, int& normal, int& electric, int& hydrogen, int& lowfloor, int& tram) {
  m_ChangeTime = kChangeNow;
  if (GetNetType() == NET_TRAM) {
    while (count > 0 && tram > 0) {
      --tram;
      ++m_Data.trams;
      --count;
    }
    return;
  }
  int* pool[4] = {&normal, &electric, &hydrogen, &lowfloor};
  int32_t* line[4] = {&m_Data.normalBuses, &m_Data.electricBuses, &m_Data.hydrogenBuses, &m_Data.lowFloorBuses};
  const auto empty = [&] { return normal < 1 && electric < 1 && hydrogen < 1 && lowfloor < 1; };
  // Ends when count is used up or every bus pool is below 1, so while it runs at least one kind
  // can still be drawn.
  while (count >= 1 && !empty()) {
    const int k = zor_random() % 4;
    if (*pool[k] < 1) continue;
    --*pool[k];
    ++*line[k];
    --count;
  }
}

// The reverse of AddFp: moves up to count vehicles from the line back into the pools. It returns 1
// if the line ran out before count reached 0. Tram lines give back only trams; bus lines pick a
// random kind each round and skip kinds the line lacks.
int COpnvLine::SubFp(int& count, int& normal, int& electric, int& hydrogen, int& lowfloor, int& tram) {
  if (GetNetType() == NET_TRAM) {
    while (count > 0 && m_Data.trams > 0) {
      --m_Data.trams;
      ++tram;
      --count;
    }
    return count > 0 ? 1 : 0;
  }
  int* pool[4] = {&normal, &electric, &hydrogen, &lowfloor};
  int32_t* line[4] = {&m_Data.normalBuses, &m_Data.electricBuses, &m_Data.hydrogenBuses, &m_Data.lowFloorBuses};
  const auto none = [&] {
    return m_Data.normalBuses < 1 && m_Data.electricBuses < 1 && m_Data.hydrogenBuses < 1 && m_Data.lowFloorBuses < 1;
  };
  while (count > 0 && !none()) {
    const int k = zor_random() % 4;
    if (*line[k] < 1) continue;
    --*line[k];
    ++*pool[k];
    --count;
  }
  return count > 0 ? 1 : 0;
}

// Lowers each kind by its deficit without going below 0, and leaves in each argument what could
// not be taken. Example: 3 normal buses with deficit 5 leave 0 buses and normal at 2. A negative
// deficit takes nothing.
void COpnvLine::SubFp(int& normal, int& electric, int& hydrogen, int& lowfloor, int& tram) {
  const auto take = [](int32_t& have, int& deficit) {
    const int n = std::max(0, std::min<int>(have, deficit));
    have -= n;
    deficit -= n;
  };
  take(m_Data.normalBuses, normal);
  take(m_Data.electricBuses, electric);
  take(m_Data.hydrogenBuses, hydrogen);
  take(m_Data.lowFloorBuses, lowfloor);
  take(m_Data.trams, tram);
}

// Bus lines count the four bus kinds; every other kind, virtual included, counts trams only.
int COpnvLine::GetFpAssigned() const {
  if (GetNetType() == NET_BUS) return m_Data.normalBuses + m_Data.electricBuses + m_Data.hydrogenBuses + m_Data.lowFloorBuses;
  return m_Data.trams;
}

// ---------------------------------------------------------------- variables

float COpnvLine::GetTaktKilometer() const {
  // Example: length 10 with headway 10 gives 10 * 18 / (10 / 60) = 1080. A headway of 0 or less
  // gives 0 instead of a division by zero.
  if (m_Data.headway <= 0) return 0.0f;
  return static_cast<float>(m_Data.length * 18.0 / (m_Data.headway / 60.0));
}

int COpnvLine::GetPassengers() const {
  int sum = 0;
  for (const int32_t p : m_Data.passengers) sum += p;
  return sum;
}

// q is the Takt kilometres scaled by 20 / 18, and c caps half the length at 5. Example: length 10,
// headway 10 and 120 passengers give q 1200, c 5 and 2 * 5 * 120 * 100 / 1200 = 100. That is
// divided by 60 on a bus line to about 1.67, or by 200 on a tram line to 0.5.
float COpnvLine::GetUserQuote() const {
  if (m_Data.headway <= 0) return 0.0f;
  const float q = static_cast<float>(20.0 * m_Data.length / (m_Data.headway / 60.0));
  const float c = std::min(0.5f * m_Data.length, 5.0f);
  float quote = q != 0 ? 2.0f * c * static_cast<float>(GetPassengers()) * 100.0f / q : 0.0f;
  quote /= GetNetType() == NET_TRAM ? 200.0f : 60.0f;
  return quote;
}

// Returns 1 for a null value or an unknown name; otherwise it fills value and returns 0.
// Passengers and user quote are multiplied by 4 while the host's ExpoLineGood holds.
int COpnvLine::GetVarData(const char* name, double* value) {
  if (!value) return 1;
  if (Is(name, "OPNV.LINE.NR")) {
    *value = GetID();
  } else if (Is(name, "OPNV.LINE.LENGTH")) {
    *value = m_Data.length;
  } else if (Is(name, "OPNV.LINE.EXCLUSIVELENGTH")) {
    *value = m_Data.exclusiveLength;
  } else if (Is(name, "OPNV.LINE.TAKTKILOMETER")) {
    *value = GetTaktKilometer();
  } else if (Is(name, "OPNV.LINE.COST")) {
    *value = m_Data.yearlyCost;
  } else if (Is(name, "OPNV.LINE.TAKT")) {
    *value = m_Data.headway;
  } else if (Is(name, "OPNV.LINE.PASSENGER")) {
    *value = GetPassengers() * (COpnvHost::Get()->ExpoLineGood() ? 4 : 1);
  } else if (Is(name, "OPNV.LINE.USERQUOTE")) {
    *value = GetUserQuote() * (COpnvHost::Get()->ExpoLineGood() ? 4 : 1);
  } else if (Is(name, "OPNV.LINE.FP")) {
    *value = GetFpAssigned();
  } else if (Is(name, "OPNV.LINE.FPNEEDED")) {
    *value = m_Data.vehiclesNeeded;
  } else {
    return 1;
  }
  return 0;
}

// Only the headway can be set. A non-finite value becomes kNewHeadway. Other values are cut to a
// whole number and held to 2..60, so 75.9 becomes 60 and 7.8 becomes 7. The vehicles needed are
// then recomputed from the new headway.
int COpnvLine::SetVarData(const char* name, double value) {
  if (!Is(name, "OPNV.LINE.TAKT")) return 1;
  Changed();
  m_ChangeTime = kfx_GetTicks();
  // The headway divides the line's length; it stays within its bounds.
  const double v = std::isfinite(value) ? std::trunc(value) : kNewHeadway;
  m_Data.headway = static_cast<int32_t>(std::clamp(v, 2.0, 60.0));
  CalculateFuhrPark();
  return 0;
}

// Steps by 1 below 15 and by 5 from there. When the caller passes -1, headway 15 also counts as
// below, so stepping down from 15 gives 14, not 10.
int COpnvLine::GetStep(const char* name, float* step) {
  if (!Is(name, "OPNV.LINE.TAKT") || !step) return 1;
  const bool small = m_Data.headway < 15 || (*step == -1.0f && m_Data.headway < 16);
  *step = small ? 1.0f : 5.0f;
  return 0;
}

// This bound and the one in GetVarMax match the clamp in SetVarData.
int COpnvLine::GetVarMin(const char* name, float* min) {
  if (!Is(name, "OPNV.LINE.TAKT") || !min) return 1;
  *min = 2;
  return 0;
}

int COpnvLine::GetVarMax(const char* name, float* max) {
  if (!Is(name, "OPNV.LINE.TAKT") || !max) return 1;
  *max = 60;
  return 0;
}

// Example on a bus line: 1080 Takt kilometres give ceil(1080 / 15 / 12 * 1.15) = ceil(6.9) = 7
// vehicles; on a tram line they give ceil(4.14) = 5. A line of a kind that is neither bus, tram
// nor virtual still needs 1 when its figure is non-zero. A virtual line needs 0.
int COpnvLine::CalculateFuhrPark() {
  const double t = GetTaktKilometer();
  int n = 0;
  if (GetNetType() == NET_BUS)
    n = static_cast<int>(std::ceil(t / 15.0 / 12.0 * 1.15));
  else if (GetNetType() == NET_TRAM)
    n = static_cast<int>(std::ceil(t / 25.0 / 12.0 * 1.15));
  if (n == 0 && t != 0 && GetNetType() != NET_VIRTUELL) n = 1;
  m_Data.vehiclesNeeded = n;
  // The operator's fleet and staff needs sum the lines' needs: a line's
  // need reaches its pages at once, as it reaches the line's row, not an
  // hour later.
  if (COpnv* opnv = COpnv::Get()) opnv->CalculateBussePersonal();
  return 0;
}

// -------------------------------------------------------------------- tools

int COpnvLine::ToolAddHstTail(CSecondLayerObject* stop, short streetId) { return AddHst(stop, streetId, false); }

int COpnvLine::ToolAddHstHead(CSecondLayerObject* stop, short streetId) { return AddHst(stop, streetId, true); }

// Inserts stop at the front or the end of the one-way stop arrays and rebuilds the route. It
// returns 1 with warning 53 for a stop already on the line, by pointer or by ID. It returns 1 with
// warning 60 when no room is left or the new route does not fit. The line is attached to the stop
// only on success.
int COpnvLine::AddHst(CSecondLayerObject* stop, short streetId, bool head) {
  if (!stop) return 1;
  const int m = m_Data.stopsOneWay;
  for (int i = 0; i < m; ++i)
    if (Hst(i) == stop || m_Data.stopIds[i] == static_cast<short>(stop->GetID())) {
      CWorldHost::Get()->SetAchtungWindow(53);
      return 1;
    }
  // Refuses once 2 * m + 1 reaches kMaxHst, so after adding, twice the new stop count still fits
  // in kMaxHst entries.
  if (2 * m + 1 >= kMaxHst) {
    CWorldHost::Get()->SetAchtungWindow(60);
    return 1;
  }
  // The line as it was, to go back to when the route would not fit.
  const LineDataType before = m_Data;
  // At the head every entry moves up one place. At the tail the loop does nothing and the stop
  // goes into slot m.
  const int at = head ? 0 : m;
  for (int i = m; i > at; --i) {
    m_Data.stopStreetIds[i] = m_Data.stopStreetIds[i - 1];
    m_Data.stopIds[i] = m_Data.stopIds[i - 1];
    m_Data.stopActive[i] = m_Data.stopActive[i - 1];
    m_Data.stopObjects[i] = Hst(i - 1);
  }
  m_Data.stopStreetIds[at] = streetId;
  m_Data.stopIds[at] = static_cast<short>(stop->GetID());
  m_Data.stopActive[at] = 1;
  m_Data.stopObjects[at] = stop;
  m_Data.stopsOneWay = static_cast<uint16_t>(m + 1);
  // Cleared before the rebuild, so only MakeStreetListFromHst can set it for this insertion.
  m_RouteFull = false;
  MakeStreetListFromHst();
  if (m_RouteFull) {
    m_Data = before;
    m_RouteFull = false;
    CWorldHost::Get()->SetAchtungWindow(60);
    return 1;
  }
  AttachToHst(stop);
  // CheckZorvaInList returns non-zero when the stop is absent, so the list holds each stop once.
  if (m_pHstList && m_pHstList->CheckZorvaInList(stop) != 0) m_pHstList->AddTailZorva(stop);
  Changed();
  return 0;
}

// Removes one one-way stop by shifting the later entries down and zeroing the freed last slot; the
// caller has to rebuild the street list.
void COpnvLine::RemoveHstEntry(int index) {
  const int m = m_Data.stopsOneWay;
  if (index < 0 || index >= m) return;
  for (int i = index; i + 1 < m; ++i) {
    m_Data.stopStreetIds[i] = m_Data.stopStreetIds[i + 1];
    m_Data.stopIds[i] = m_Data.stopIds[i + 1];
    m_Data.stopActive[i] = m_Data.stopActive[i + 1];
    m_Data.stopObjects[i] = Hst(i + 1);
  }
  m_Data.stopStreetIds[m - 1] = 0;
  m_Data.stopIds[m - 1] = 0;
  m_Data.stopActive[m - 1] = 0;
  m_Data.stopObjects[m - 1] = nullptr;
  m_Data.stopsOneWay = static_cast<uint16_t>(m - 1);
}

// Finds the stop by pointer only, not by ID, and ignores the street ID argument. A line left with
// one stop or none loses its vehicles.
int COpnvLine::ToolRemoveHst(CSecondLayerObject* stop, short) {
  if (!stop) return 1;
  int index = -1;
  for (int i = 0; i < m_Data.stopsOneWay && index < 0; ++i)
    if (Hst(i) == stop) index = i;
  if (index < 0) return 1;
  RemoveHstEntry(index);
  if (m_pHstList) m_pHstList->RemoveZorva(stop);
  DetachFromHst(stop);
  MakeStreetListFromHst();
  if (m_Data.stopsOneWay <= 1) RemoveVehicles();
  Changed();
  return 0;
}

// ------------------------------------------------------------ service check

int COpnvLine::CheckForKfz(uint32_t now) {
  // Within kCheckDelay ticks of a recorded change nothing is checked. kChangeNow skips the wait,
  // and the unsigned difference stays correct when the tick count wraps around.
  if (m_ChangeTime != kChangeNow && now - m_ChangeTime < kCheckDelay) return 0;
  m_ChangeTime = kChangeNow;
  const uint8_t wasActive = m_Data.active;
  m_Data.active = 1;
  if (GetNetType() == NET_VIRTUELL) {
    if (!wasActive) Changed();
    return 0;
  }
  m_Data.serviceState = 0.6f;
  const int f = GetFpAssigned(), n = m_Data.vehiclesNeeded;
  int x, y, xs, ys;
  GetXYPos(x, y, xs, ys);
  // Virtual lines are always active and skip this fleet check. Enough vehicles give state 1. Fewer
  // than 80% of the need, such as 7 of 10, send message 3, deactivate the line, remove its
  // vehicles, clear passengers on a bus line and give state 0. A count of 8 or 9 of 10 sends
  // message 2 and gives state 0.5.
  if (f >= n) {
    m_Data.serviceState = 1.0f;
    m_ShortageTime = kChangeNow;
  } else if (f < 0.8 * n) {
    m_ShortageTime = now;
    // m_MessageTime moves only when the message call returns 0.
    if (MessageLineService(3, GetID(), x, y, xs, ys) == 0) m_MessageTime = now;
    m_Data.active = 0;
    RemoveVehicles();
    if (GetNetType() == NET_BUS) std::fill(std::begin(m_Data.passengers), std::end(m_Data.passengers), 0);
    m_Data.serviceState = 0.0f;
  } else {
    m_ShortageTime = now;
    if (MessageLineService(2, GetID(), x, y, xs, ys) == 0) m_MessageTime = now;
    m_Data.serviceState = 0.5f;
  }
  // Changed is called only when the active flag has flipped.
  if (m_Data.active != wasActive) Changed();
  return 0;
}

// ------------------------------------------------------------- virtual line

int COpnvLine::CreateVirtuell(CSecondLayerObject* a, CSecondLayerObject* b) {
  // Turns the line into a virtual line between a and b, stored as four entries a, b, b, a. Entries
  // 0 and 2 start each direction at distance and time 0. Entries 1 and 3 hold 1000 and 120 for the
  // leg to the other stop.
  if (!a || !b) return 1;
  m_Data.netType = NET_VIRTUELL;
  m_Data.active = 1;
  m_Data.streetsOneWay = m_Data.streetEntries = 0;
  m_Data.headway = kNewHeadway;
  m_Data.yearlyCost = 0;
  m_Data.vehiclesNeeded = 0;
  CSecondLayerObject* stops[4] = {a, b, b, a};
  const int32_t distance[4] = {0, 1000, 0, 1000};
  const int32_t time[4] = {0, 120, 0, 120};
  for (int i = 0; i < 4; ++i) {
    m_Data.stopObjects[i] = stops[i];
    m_Data.stopIds[i] = static_cast<short>(stops[i]->GetID());
    m_Data.stopActive[i] = 1;
    m_Data.distances[i] = distance[i];
    m_Data.times[i] = time[i];
  }
  m_Data.stopsOneWay = 2;
  m_Data.stopEntries = 4;
  return 0;
}
