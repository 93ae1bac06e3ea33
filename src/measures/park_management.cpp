/*
 * Manages car parks and parking guidance displays as two building lists and keeps their sums in
 * m_Block. Each hour, OnPlayloopTurn lets every car park update itself, then recomputes the
 * reservation and guidance shares. Through CalculateDataFromParkBuildings it also recomputes
 * places, average prices, income, expenses and usage quotes. Named keys read these sums for the
 * windows and set pending percentage price changes, which the .OK keys apply to every car park.
 * The record stores m_Block in EachField's order with an end mark, while guidance signs are saved
 * separately as 20-byte entries matched back to car parks by position.
 */
#include "measures/park_management.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#include "framework/qno_log.h"
#include "framework/zor_record.h"
#include "iso/iso_geometry.h"

namespace {
// There is no null check here: each caller has already tested its key for null before calling.
bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
// Keys with a step and a range in the windows but no stored value.
const char* const kPriceZoneKeys[] = {"PRM.CENTER.PRICE.SHORTTIME", "PRM.CENTER.PRICE.LONGTIME",
                                      "PRM.OUTSKIRTS.PRICE.SHORTTIME", "PRM.OUTSKIRTS.PRICE.LONGTIME"};
// GetStep gives these four keys a step of 0.1; of them, only the center short-time key also has a
// maximum, in GetVarMax.
bool IsPriceZoneKey(const char* key) {
  for (const char* k : kPriceZoneKeys)
    if (Is(key, k)) return true;
  return false;
}
// The two pending price-change keys, stepped by 10 and held to -100..100.
bool IsChangeKey(const char* key) { return Is(key, "PRM.PRICE.CHANGEPKW") || Is(key, "PRM.PRICE.CHANGEMICROCAR"); }
}  // namespace

CParkManagement::CParkManagement() : CMeasure(kMeasureWithoutBlock, nullptr) {}

// Frees both lists; after an earlier Destroy this call finds nothing left to free.
CParkManagement::~CParkManagement() { Destroy(); }

// Destroy runs after the base Create, so any earlier lists are freed and MakeLists builds two
// empty ones.
int CParkManagement::Create() {
  CWorldObj::Create();
  Destroy();
  MakeLists();
  return 0;
}

void CParkManagement::MakeLists() {
  // Built with 1: the car parks' list numbers count other lists only.
  if (!m_pParkings) m_pParkings = new CBuildingList(1);
  if (!m_pDisplays) m_pDisplays = new CBuildingList(1);
}

// Destroys and deletes each list that exists and nulls its pointer, so a second call does nothing
// and MakeLists can rebuild the lists.
int CParkManagement::Destroy() {
  for (CBuildingList** list : {&m_pParkings, &m_pDisplays}) {
    if (!*list) continue;
    (*list)->Destroy();
    delete *list;
    *list = nullptr;
  }
  return 0;
}

// Without parking data the building gets defaults, sized from the tool when the size is 1..3 and
// from its type otherwise. For 1000 places that gives 999 car places and 1 microcar place (1.5 cut
// to 1). The places join m_Block.places, and the building takes the next number. With data given,
// neither the building nor the block is touched before the list add.
int CParkManagement::AddParking(CBuildingParkingObject* building, ToolBuildingParkingSize size,
                                ParkingDataType* parking) {
  if (!building) return 1;
  if (!m_pParkings) MakeLists();
  if (!parking) {
    // Without a size from the tool the object type tells it (18, 19, 20).
    const int byType = std::clamp(static_cast<int>(building->GetType()) - OBJ_CARPARK_OPEN + 1, 1, 3);
    const int cls = size >= 1 && size <= 3 ? size : byType;
    ParkingDataType d;
    d.sizeClass = cls;
    d.price = 1.0f;
    d.microcarPrice = 0.5f;
    d.microcarReduction = 50.0f;
    d.graphicRow = cls - 1;
    d.places = kPlaces[cls - 1];
    d.carPlaces = static_cast<int32_t>(d.places * 0.999);
    d.microcarPlaces = static_cast<int32_t>(d.places * 0.001 * 1.5);
    d.microcarShare = 0.1f;
    d.districtId = static_cast<int16_t>(building->GetDistrictID());
    d.number = m_Block.nextNumber++;
    building->SetData(&d);
    m_Block.places += d.places;
  }
  return m_pParkings->AddMadeBuilding(building);
}

int CParkManagement::RemoveParking(CBuildingParkingObject* building) {
  // Returns 0 both when the car park is absent and when it has been removed.
  if (!building || !m_pParkings || m_pParkings->CheckZorvaInList(building) != 0) return 0;
  m_pParkings->RemoveBuilding(building);
  // The places that remain counted as the hour counts them: the block's
  // places may already be the hour's sum of car and microcar places, which
  // the removed car park's whole places would take below none.
  CalculateDataFromParkBuildings();
  return 0;
}

// Displays go to the head of their list.
int CParkManagement::AddParkDisplay(CSecondLayerObject* sign) {
  if (!sign) return 1;
  if (!m_pDisplays) MakeLists();
  return m_pDisplays->AddHeadBuilding(sign);
}

int CParkManagement::RemoveParkDisplay(CSecondLayerObject* sign) {
  // For a sign not in the list it returns 0 without change; otherwise it returns RemoveBuilding's
  // result.
  if (!sign || !m_pDisplays || m_pDisplays->CheckZorvaInList(sign) != 0) return 0;
  return m_pDisplays->RemoveBuilding(sign);
}

// Lets each car park check its guidance sign, walking the list with its own cursor.
void CParkManagement::CheckForPLS() {
  if (!m_pParkings) return;
  m_pParkings->SetupBuildingCount(0);
  while (CBuildingObject* b = m_pParkings->GetNextBuilding()) static_cast<CBuildingParkingObject*>(b)->CheckForPLS();
}

namespace {
// Each entry is five 32-bit values: the car park's x and y, the sign's x and y, and the direction.
constexpr uint32_t kSignBytes = 20;

// The car parks in the list's order, walked without its cursor, which the
// demand model's parking walk uses.
template <class F>
void EachParking(CBuildingList* list, F&& f) {
  if (!list) return;
  for (CZorvaPointer* n = list->GetHeadZorvaPointer(); n; n = n->GetNextZorvaPointer())
    f(static_cast<CBuildingParkingObject*>(n->GetZorvaObject()));
}
}  // namespace

// Counts 20 bytes for each car park that has a sign, the same car parks SaveSigns writes, so the
// length and the bytes written agree.
uint32_t CParkManagement::SignsSize() const {
  uint32_t size = 0;
  EachParking(m_pParkings, [&](CBuildingParkingObject* park) {
    if (park->GetPLS()) size += kSignBytes;
  });
  return size;
}

bool CParkManagement::SaveSigns(FILE* file) const {
  ZorRecordWriter out(file);
  EachParking(m_pParkings, [&](CBuildingParkingObject* park) {
    const CSecondLayerObject* sign = park->GetPLS();
    if (!sign) return;
    for (int v : {park->GetXPos(), park->GetYPos(), sign->GetXPos(), sign->GetYPos(), sign->GetRichtung()}) out.I32(v);
  });
  return out.Ok();
}

// The length must be a whole number of entries. Each entry whose sign place lies outside the map,
// or whose direction is outside 0..3, is logged and skipped. The other entries go to every car
// park at the stored position. A short read returns false after the earlier entries have already
// been applied.
bool CParkManagement::TakeSigns(FILE* file, uint32_t length) {
  if (length % kSignBytes != 0) return false;
  ZorRecordReader in(file);
  for (uint32_t i = 0; i < length / kSignBytes; ++i) {
    int32_t v[5];
    for (int32_t& value : v) value = in.I32();
    if (!in.Ok()) return false;
    if (!IsoInMap(v[2], v[3]) || v[4] < 0 || v[4] > 3) {
      QNO_LOG("A guidance sign's place %d/%d, direction %d, is passed over", v[2], v[3], v[4]);
      continue;
    }
    EachParking(m_pParkings, [&](CBuildingParkingObject* park) {
      if (park->GetXPos() == v[0] && park->GetYPos() == v[1]) park->WantPLSAt(v[2], v[3], v[4]);
    });
  }
  return true;
}

// SimSetupParkingDataCount and SimGetNextParkingData share the list cursor with CheckForPLS,
// OnPlayloopTurn, CalculateDataFromParkBuildings, ResetYearData and the .OK keys. Calling any of
// those between the two leaves this walk at the end of the list.
void CParkManagement::SimSetupParkingDataCount() {
  if (m_pParkings) m_pParkings->SetupBuildingCount(0);
}

// Returns null once the list has been walked through, or when there is no list.
ParkingDataType* CParkManagement::SimGetNextParkingData() {
  CBuildingObject* b = m_pParkings ? m_pParkings->GetNextBuilding() : nullptr;
  return b ? static_cast<CBuildingParkingObject*>(b)->GetParkingData() : nullptr;
}

// Any other key, or a null key, gives null.
CZorvaList* CParkManagement::GetList(const char* key) {
  if (!key) return nullptr;
  if (Is(key, "PRM.PLACELIST")) return m_pParkings;
  if (Is(key, "PRM.DISPLAYLIST")) return m_pDisplays;
  return nullptr;
}

int CParkManagement::GetParkingCount() const { return m_pParkings ? m_pParkings->GetCount() : 0; }

// ---- the hour and the year

int CParkManagement::OnPlayloopTurn(STime now, STime last) {
  // Shares are taken over whole places. Example: car parks of 100, 200 and 300 places, with
  // reservation on only at 300, give 300 / 600 = 0.5. With no places at all, the previous shares
  // stay.
  double places = 0, reserved = 0, guided = 0;
  if (m_pParkings) {
    m_pParkings->SetupBuildingCount(0);
    while (CBuildingObject* b = m_pParkings->GetNextBuilding()) {
      auto* park = static_cast<CBuildingParkingObject*>(b);
      park->OnPlayloopTurn(now, last);
      const ParkingDataType* p = park->GetParkingData();
      places += p->places;
      if (p->reservationOff == 0) reserved += p->places;
      if (p->guidanceOff == 0) guided += p->places;
    }
  }
  if (places != 0) {
    m_Block.quoteReservation = static_cast<float>(reserved / places);
    m_Block.quoteGuidance = static_cast<float>(guided / places);
  }
  // Runs after every car park's own hour, so the sums see their new data.
  CalculateDataFromParkBuildings();
  return 0;
}

// Sums over all car parks. Prices are averaged weighted by places, and microcar places count at
// the price reduced by microcarReduction percent, so price 2.0 at 50 gives 1.0. Used places are
// cut to whole numbers for each car park before summing.
void CParkManagement::CalculateDataFromParkBuildings() {
  double car = 0, micro = 0, carPrice = 0, microPrice = 0, carUsed = 0, microUsed = 0;
  double income = 0, expenses = 0;
  if (m_pParkings) {
    m_pParkings->SetupBuildingCount(0);
    while (CBuildingObject* b = m_pParkings->GetNextBuilding()) {
      const ParkingDataType* p = static_cast<CBuildingParkingObject*>(b)->GetParkingData();
      car += p->carPlaces;
      micro += p->microcarPlaces;
      carPrice += p->carPlaces * static_cast<double>(p->price);
      microPrice += p->microcarPlaces * p->price * (1.0 - p->microcarReduction / 100.0);
      income += p->income;
      expenses += p->expenses;
      carUsed += std::trunc(p->carPlaces * static_cast<double>(p->carLoad));
      microUsed += std::trunc(p->microcarPlaces * static_cast<double>(p->microcarLoad));
    }
  }
  m_Block.placesCar = static_cast<int32_t>(car);
  m_Block.placesMicrocar = static_cast<int32_t>(micro);
  m_Block.places = static_cast<int32_t>(car + micro);
  // Without places of a kind its average price is 0, never 0 / 0.
  m_Block.priceCar = car > 0 ? static_cast<float>(carPrice / car) : 0.0f;
  m_Block.priceMicrocar = micro > 0 ? static_cast<float>(microPrice / micro) : 0.0f;
  m_Block.income = static_cast<int32_t>(income);
  m_Block.expenses = static_cast<int32_t>(expenses);
  m_Block.userQuoteCar = car > 0 ? static_cast<float>(carUsed / car) : 0.0f;
  m_Block.userQuoteMicrocar = micro > 0 ? static_cast<float>(microUsed / micro) : 0.0f;
  // With no places at all, the overall quote keeps its earlier value while the per-kind quotes
  // fall to 0.
  if (car + micro > 0) m_Block.userQuote = static_cast<float>((carUsed + microUsed) / (car + micro));
}

// Only a change of year resets anything. The block's balance is kept as last year's, and each car
// park resets its own.
int CParkManagement::ResetYearData(STime now, STime last) {
  if (now.year == last.year) return 0;
  ResetBilanz();
  if (m_pParkings) {
    m_pParkings->SetupBuildingCount(0);
    while (CBuildingObject* b = m_pParkings->GetNextBuilding()) static_cast<CBuildingParkingObject*>(b)->ResetBilanz();
  }
  return 0;
}

void CParkManagement::ResetBilanz() {
  // lastBalance keeps income minus expenses before both are zeroed.
  m_Block.lastBalance = m_Block.income - m_Block.expenses;
  m_Block.income = 0;
  m_Block.expenses = 0;
}

// ---- named values

int CParkManagement::GetVarData(const char* key, double* value) {
  // Quotes are stored as fractions and read as percentages. The balance is subtracted in double,
  // so two large int32 values cannot overflow. PLACESUSED always reads 1, and the list and .OK
  // keys read 0.
  if (!key || !value) return 1;
  const Block& b = m_Block;
  if (Is(key, "PRM.PRICE.PKW")) *value = b.priceCar;
  else if (Is(key, "PRM.PRICE.MICROCAR")) *value = b.priceMicrocar;
  else if (Is(key, "PRM.INCOME")) *value = b.income;
  else if (Is(key, "PRM.EXPENSES")) *value = b.expenses;
  else if (Is(key, "PRM.BILANZ")) *value = static_cast<double>(b.income) - b.expenses;
  else if (Is(key, "PRM.LASTYEAR.BILANZ")) *value = b.lastBalance;
  else if (Is(key, "PRM.QUOTERESERVATION")) *value = b.quoteReservation;
  else if (Is(key, "PRM.QUOTEPLS")) *value = b.quoteGuidance;
  else if (Is(key, "PRM.PLACES")) *value = b.places;
  else if (Is(key, "PRM.PLACES.PR")) *value = b.placesPR;
  else if (Is(key, "PRM.PLACES.MICROCAR")) *value = b.placesMicrocar;
  else if (Is(key, "PRM.RESERVATION.EXPENSES")) *value = b.reservationExpenses;
  else if (Is(key, "PRM.PARKDISPLAY.EXPENSES")) *value = b.displayExpenses;
  else if (Is(key, "PRM.PLACESUSED")) *value = 1;
  else if (Is(key, "PRM.PRICE.CHANGEPKW")) *value = m_Block.changePkw;
  else if (Is(key, "PRM.PRICE.CHANGEMICROCAR")) *value = m_Block.changeMicrocar;
  else if (Is(key, "PRM.USERQUOTE.PKW")) *value = b.userQuoteCar * 100.0;
  else if (Is(key, "PRM.USERQUOTE.MICROCAR")) *value = b.userQuoteMicrocar * 100.0;
  else if (Is(key, "PRM.USERQUOTE")) *value = b.userQuote * 100.0;
  else if (Is(key, "PRM.PLACELIST") || Is(key, "PRM.PRICE.CHANGEPKW.OK") || Is(key, "PRM.PRICE.CHANGEMICROCAR.OK"))
    *value = 0;
  else return 1;
  return 0;
}

int CParkManagement::SetVarData(const char* key, double value) {
  if (!key) return 1;
  // Non-finite values are ignored for the change keys, yet the call still returns 0. Changes are
  // held to -100..100 and cut to whole numbers, so 137.5 becomes 100 and -12.7 becomes -12.
  const bool number = std::isfinite(value);
  if (Is(key, "PRM.PRICE.CHANGEPKW")) {
    if (number) m_Block.changePkw = static_cast<int32_t>(std::fmin(std::fmax(value, -100.0), 100.0));
  } else if (Is(key, "PRM.PRICE.CHANGEMICROCAR")) {
    if (number) m_Block.changeMicrocar = static_cast<int32_t>(std::fmin(std::fmax(value, -100.0), 100.0));
  } else if (Is(key, "PRM.PRICE.CHANGEPKW.OK") || Is(key, "PRM.PRICE.CHANGEMICROCAR.OK")) {
    // Applies the pending change to every car park, then zeroes only that kind's pending change.
    // The sums are recomputed so the averaged prices show the change at once.
    const bool car = Is(key, "PRM.PRICE.CHANGEPKW.OK");
    if (m_pParkings) {
      m_pParkings->SetupBuildingCount(0);
      while (CBuildingObject* b = m_pParkings->GetNextBuilding()) {
        auto* park = static_cast<CBuildingParkingObject*>(b);
        if (car)
          park->PriceChangePkw(static_cast<float>(m_Block.changePkw));
        else
          park->PriceChangeMicrocar(static_cast<float>(m_Block.changeMicrocar));
      }
    }
    (car ? m_Block.changePkw : m_Block.changeMicrocar) = 0;
    CalculateDataFromParkBuildings();
  } else {
    return 1;
  }
  return 0;
}

int CParkManagement::GetStep(const char* key, float* step) {
  if (!key || !step) return 1;
  if (IsPriceZoneKey(key)) *step = 0.1f;
  else if (IsChangeKey(key)) *step = 10.0f;
  else return 1;
  return 0;
}

int CParkManagement::GetVarMin(const char* key, float* min) {
  // Only the two change keys have a minimum.
  if (!key || !min || !IsChangeKey(key)) return 1;
  *min = -100.0f;
  return 0;
}

int CParkManagement::GetVarMax(const char* key, float* max) {
  if (!key || !max) return 1;
  if (IsChangeKey(key) || Is(key, "PRM.QUOTEMICROCAR")) *max = 100.0f;
  else if (Is(key, "PRM.CENTER.PRICE.SHORTTIME")) *max = 7.0f;
  else return 1;
  return 0;
}

// ---- record

template <class F>
void CParkManagement::EachField(Block& b, F&& f) {
  // The order of these calls is the record's field order for both store and load. Adding, removing
  // or moving a field here changes the record layout, and records written before would then be
  // read shifted.
  f(b.income), f(b.expenses), f(b.places), f(b.placesPR), f(b.placesMicrocar), f(b.placesCar), f(b.lastBalance);
  f(b.priceCar), f(b.priceMicrocar), f(b.userQuoteCar), f(b.userQuoteMicrocar), f(b.userQuote);
  f(b.reservationExpenses), f(b.displayExpenses), f(b.nextNumber), f(b.quoteReservation), f(b.quoteGuidance);
  f(b.changePkw), f(b.changeMicrocar);
}

// Writes the record length, the name, each field as F32 or I32 by its type, and then the end mark.
int CParkManagement::SerializeGameStore(FILE* file, char* name) {
  ZorRecordWriter out(file);
  out.U32(kRecordLength);
  out.FixedString(name && *name ? name : "ParkManagement", kRecordNameSize);
  EachField(m_Block, [&](auto& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
      out.F32(v);
    else
      out.I32(v);
  });
  out.FixedString(kEndMark, kRecordNameSize);
  return out.Ok() ? 0 : 1;
}

int CParkManagement::SerializeGameLoad(FILE* file) {
  ZorRecordReader in(file);
  // Fields are read into a local block, so m_Block changes only when every check passes.
  Block b;
  bool numbers = true;
  EachField(b, [&](auto& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
      v = in.F32();
      numbers = numbers && std::isfinite(v);
    } else {
      v = in.I32();
    }
  });
  // One byte longer than the mark and zeroed, so the name read is always terminated for strcmp.
  char mark[kRecordNameSize + 1] = {};
  in.Bytes(mark, kRecordNameSize);
  if (!in.Ok()) {
    QNO_ERROR(QNO_SEV_ERROR, "ParkManagement: the savegame's record is cut short and is refused");
    return 1;
  }
  if (std::strcmp(mark, kEndMark) != 0) {
    QNO_ERROR(QNO_SEV_ERROR, "ParkManagement: the savegame's record lacks its end mark and is refused");
    return 1;
  }
  // Games saved right after a car park was taken away could hold a places
  // total a few below none; every hour counts it anew, so it is taken as none.
  ZorFieldRange range;
  // A negative places total is raised to 0 and logged instead of being refused.
  range.Hold(b.places, 0, std::numeric_limits<int32_t>::max(), "places");
  for (const ZorFieldRange::Change& c : range.Changes())
    QNO_LOG("ParkManagement: its %s %g is out of range and taken as %g", c.field, c.was, c.now);
  // The record is refused for non-finite floats, nextNumber below 1, negative place counts apart
  // from the total, and pending changes beyond 100 either way, which is the bound SetVarData
  // keeps.
  if (!numbers || b.nextNumber < 1 || b.placesCar < 0 || b.placesMicrocar < 0 || b.placesPR < 0 ||
      std::abs(b.changePkw) > 100 || std::abs(b.changeMicrocar) > 100) {
    QNO_ERROR(QNO_SEV_ERROR, "ParkManagement: the savegame's record holds a value out of range and is refused");
    return 1;
  }
  m_Block = b;
  return 0;
}
