/*
 * Runs the car-sharing measure on top of CMeasure: a field table, three campaigns and a layout
 * describe the saved block, and the class adds the fleet's bookings, member growth and a coverage
 * map. Buildings enter through AddOutlet and leave through RemoveOutlet, which keep the cars, the
 * outlet count and the numbering in the block and the buildings in m_pList. Each turn the base
 * steps call BookTurn and CalculateUser, then CalculateMap spreads outlet capacity over the
 * districts. A load runs AfterLoad, which zeroes the counts so the re-created buildings count them
 * again, and TakeNumbers then restores the saved numbers and list order.
 */
#include "measures/carsharing.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "framework/zor_record.h"
#include "framework/zor_seams.h"
#include "framework/zor_spiral.h"
#include "measures/measure_host.h"
#include "worldbase/zor_world_host.h"

namespace {

using B = SCarsharingBlock;

// The record holds these fields in this order, so reordering or inserting entries changes the
// savegame layout. Entries with a null key are saved but answer no name. The bounded prices give
// the interface its range and step, e.g. CS.PRICE.KM runs from 0.2 to 0.5 in steps of 0.1. The map
// entry saves all 256 floats.
const SMeasureField kFields[] = {
    {"CS.PRICE.KM", SMeasureField::kFloat, offsetof(B, priceKm), true, 0.2f, 0.5f, 0.1f},
    {"CS.PRICE.MONTH", SMeasureField::kFloat, offsetof(B, priceMonth), true, 3.0f, 7.0f, 1.0f},
    {nullptr, SMeasureField::kInt32, offsetof(B, reserved)},
    {nullptr, SMeasureField::kInt32, offsetof(B, users)},
    {nullptr, SMeasureField::kFloat, offsetof(B, storedQuote)},
    {"CS.BILANZ", SMeasureField::kInt32, offsetof(B, balance)},
    {"CS.LASTYEAR.BILANZ", SMeasureField::kInt32, offsetof(B, lastBalance)},
    {"CS.QUALITY", SMeasureField::kFloat, offsetof(B, quality)},
    {"CS.PKW", SMeasureField::kInt32, offsetof(B, cars)},
    {"CS.INCOME", SMeasureField::kInt32, offsetof(B, income)},
    {"CS.EXPENSES", SMeasureField::kInt32, offsetof(B, expenses)},
    {"CS.NUMBER", SMeasureField::kInt32, offsetof(B, outlets)},
    {nullptr, SMeasureField::kInt32, offsetof(B, nextNumber)},
    {nullptr, SMeasureField::kFloat, offsetof(B, awareness)},
    {"CS.ADVERTISMENT.RADIO", SMeasureField::kInt32, offsetof(B, radio)},
    {"CS.ADVERTISMENT.RADIO.PERCENTREADY", SMeasureField::kFloat, offsetof(B, radioProgress)},
    {"CS.ADVERTISMENT.TELEVISION", SMeasureField::kInt32, offsetof(B, television)},
    {"CS.ADVERTISMENT.TELEVISION.PERCENTREADY", SMeasureField::kFloat, offsetof(B, televisionProgress)},
    {"CS.ADVERTISMENT.PRINT", SMeasureField::kInt32, offsetof(B, print)},
    {"CS.ADVERTISMENT.PRINT.PERCENTREADY", SMeasureField::kFloat, offsetof(B, printProgress)},
    {nullptr, SMeasureField::kFloat, offsetof(B, map), false, 0.0f, 0.0f, 0.0f, 16 * 16},
    {"CS.TIMELASTCHANGEMESSAGE", SMeasureField::kInt32, offsetof(B, messageTime)},
    {"CS.USERQUOTELASTMESSAGE", SMeasureField::kFloat, offsetof(B, messageQuote)},
};

// Each entry gives the running flag, the progress, the start price, the factor applied to the
// stored quote when the campaign's year ends, and the awareness it adds; radio costs 250000 and
// adds 0.2.
const SMeasureCampaign kCampaigns[] = {
    {offsetof(B, radio), offsetof(B, radioProgress), 250000, 0.8f, 0.2f},
    {offsetof(B, television), offsetof(B, televisionProgress), 500000, 0.14f, 0.2f},
    {offsetof(B, print), offsetof(B, printProgress), 150000, 0.06f, 0.1f},
};

// Only these keys take values; every other named field, the balance and quality among them, is
// read only.
const char* const kSettable[] = {"CS.TIMELASTCHANGEMESSAGE", "CS.USERQUOTELASTMESSAGE", "CS.ADVERTISMENT.RADIO",
                                 "CS.ADVERTISMENT.TELEVISION", "CS.ADVERTISMENT.PRINT", "CS.PRICE.MONTH",
                                 "CS.PRICE.KM"};

// Savegames before version 150 end before the message time.
const SMeasureLayout kLayout{"Carsharing",       kFields,          static_cast<int>(std::size(kFields)),
                             offsetof(B, income), offsetof(B, expenses), offsetof(B, balance),
                             offsetof(B, lastBalance), offsetof(B, storedQuote), offsetof(B, awareness),
                             kCampaigns,         3,                150,
                             offsetof(B, messageTime), kSettable, static_cast<int>(std::size(kSettable))};

// The window whose companion page shows while car sharing has no cars.
constexpr int kCarsharingWindow = 84;

}  // namespace

// Stamps the message time with the current ticks, as AfterLoad does after a load.
CCarsharing::CCarsharing() : CMeasure(kLayout, &m_Block) {
  m_Block.messageTime = static_cast<int32_t>(kfx_GetTicks());
}

// Deletes only the list object; Destroy nulls the pointer, so a destroyed measure deletes nothing
// here.
CCarsharing::~CCarsharing() { delete m_pList; }

// Any earlier list is deleted before a fresh empty one replaces it, so calling Create twice leaves
// one list.
int CCarsharing::Create() {
  CMeasure::Create();
  delete m_pList;
  m_pList = new CBuildingList;
  return 0;
}

// Nulling the pointer keeps the destructor, GetList, NumbersSize and TakeNumbers from using the
// freed list.
int CCarsharing::Destroy() {
  delete m_pList;
  m_pList = nullptr;
  return 0;
}

// The office always gets number 0. Any other outlet takes the current next number, 1 when none was
// set, and the next number then rises, so a first outlet gets 1 and leaves nextNumber at 2. The
// office books 1500000 and adds 15 cars; an outlet books 50000 and adds 10; both raise the outlet
// count.
int CCarsharing::AddOutlet(CBuildingTrafficObject* outlet) {
  const bool office = outlet->GetType() == OBJ_CARSHARING_CENTRE;
  int number = 0;
  if (!office) {
    if (m_Block.nextNumber == 0) m_Block.nextNumber = 1;
    number = m_Block.nextNumber;
  }
  // While a savegame is read the outlets come back with their costs
  // already in the loaded expenses: they are not booked again.
  const bool booked = !CMeasureHost::Get()->IsLoading();
  if (office || m_Block.nextNumber == 0) {
    if (booked) m_Block.expenses += kOfficePrice;
    m_Block.cars += kOfficeCars;
    if (m_Block.nextNumber == 0) m_Block.nextNumber = 1;
  } else {
    if (booked) m_Block.expenses += kOutletPrice;
    m_Block.cars += kOutletCars;
    ++m_Block.nextNumber;
  }
  ++m_Block.outlets;
  outlet->SetID(number);
  // The list keys the building by the same number it was given as its ID.
  if (m_pList) m_pList->AddTailBuilding(outlet, number);
  CMeasureHost::Get()->SetHinweisWindow(kCarsharingWindow, m_Block.outlets == 0 ? 1 : 0);
  return 0;
}

// Removing the office (ID 0) clears the whole fleet and resets the numbering to 0; a warning comes
// first when the list holds two or more entries and force is false. Removing an outlet takes its
// 10 cars off, never below 0. Either way the building leaves the list and the count drops by one.
int CCarsharing::RemoveOutlet(CBuildingTrafficObject* outlet, bool force) {
  if (!m_pList || m_pList->CheckZorvaInList(outlet) != 0) return 0;
  if (outlet->GetID() == 0) {
    // The office goes even while outlets stand: the player is warned that
    // they serve nobody, and the whole fleet goes with it.
    if (m_pList->GetCount() >= 2 && !force) CWorldHost::Get()->SetAchtungWindow(kWarningOfficeWithOutlets);
    m_Block.cars = 0;
    m_Block.nextNumber = 0;
  } else {
    m_Block.cars = std::max(0, m_Block.cars - kOutletCars);
  }
  // With no cars left, the hint window's flag turns to 1.
  CMeasureHost::Get()->SetHinweisWindow(kCarsharingWindow, m_Block.cars == 0 ? 1 : 0);
  --m_Block.outlets;
  m_pList->RemoveBuilding(outlet);
  return 0;
}

// The scale is always 1. The returned pointer walks the map row by row, so district (x, y) sits at
// index x * 16 + y.
const float* CCarsharing::GetMap(float* scale) const {
  if (scale) *scale = 1.0f;
  return &m_Block.map[0][0];
}

// Only "CS.PLACELIST" names the outlet list; a null or other key gives null.
CZorvaList* CCarsharing::GetList(const char* key) {
  return key && !std::strcmp(key, "CS.PLACELIST") ? m_pList : nullptr;
}

// Both quotes are computed in percent rather than stored. With 300 users among 10000 people,
// CS.USERQUOTEPEOPLE is 3. With 750 users over 25 cars of 60 each, CS.USERQUOTE is 50. A zero
// divisor gives 0, and a null key returns 1 without writing.
int CCarsharing::GetVarData(const char* key, double* value) {
  if (!key) return 1;
  if (!std::strcmp(key, "CS.USERQUOTEPEOPLE")) {
    const int people = CMeasureHost::Get()->GetPeople();
    *value = people == 0 ? 0.0 : m_Block.users * 100.0 / people;
    return 0;
  }
  if (!std::strcmp(key, "CS.USERQUOTE")) {
    *value = m_Block.cars == 0 ? 0.0 : m_Block.users * 100.0 / (m_Block.cars * static_cast<double>(kUsersPerCar));
    return 0;
  }
  return CMeasure::GetVarData(key, value);
}

// elapsed is the share of a year booked this turn. Yearly costs are 80000 fixed plus 2100 per car
// (132500 for 25 cars), plus 2400 per member scaled by W.S7 plus 0.05. Yearly income per member is
// twelve monthly fees plus 2400 times the kilometre price. Each term is truncated on its own, and
// no cars books nothing.
void CCarsharing::BookTurn(double elapsed) {
  if (m_Block.cars == 0) return;
  const double cars = m_Block.cars, users = m_Block.users;
  m_Block.expenses += static_cast<int32_t>(elapsed * 80000) + static_cast<int32_t>(elapsed * cars * 300) +
                      static_cast<int32_t>(elapsed * cars * 1800);
  const double s7 = CMeasureHost::Get()->GetExchangeValue("W.S7");
  m_Block.expenses += static_cast<int32_t>(users * 2400 * (s7 + 0.05) * elapsed);
  m_Block.income += static_cast<int32_t>(users * m_Block.priceMonth * 12 * elapsed) +
                    static_cast<int32_t>(elapsed * users * m_Block.priceKm * 2400);
}

// Without people or cars, the users, reserved and stored quote drop to 0. The potential is people
// times W.K8.2 per thousand, capped at 60 members per car. Awareness, capped at 1, speeds growth
// and slows decline: at awareness 0.4 a rising count uses damping 4 and a falling one uses 3, and
// MoveUsers divides the gap by it.
void CCarsharing::CalculateUser(double elapsed) {
  CMeasureHost* host = CMeasureHost::Get();
  const int people = host->GetPeople();
  if (people == 0 || m_Block.cars == 0) {
    m_Block.reserved = 0;
    m_Block.users = 0;
    m_Block.storedQuote = 0.0f;
    return;
  }
  const double potential =
      std::min(people * host->GetExchangeValue("W.K8.2") / 1000.0, static_cast<double>(m_Block.cars) * kUsersPerCar);
  const double a = std::min(static_cast<double>(m_Block.awareness), 1.0);
  const double damping = m_Block.users < potential ? (1.0 - a) * 5.0 + 1.0 : a * 5.0 + 1.0;
  m_Block.users = static_cast<int32_t>(MoveUsers(m_Block.users, potential, damping, elapsed));
}

// The map is recomputed on every call, after the base turn.
int CCarsharing::OnPlayloopTurn(STime now, STime last) {
  CMeasure::OnPlayloopTurn(now, last);
  CalculateMap();
  return 0;
}

// Each district's demand is 15 percent of its residents, and the total is truncated after each
// addition. Nothing changes when the host gives no resident grid.
void CCarsharing::CalculateMap() {
  constexpr int kGrid = 16;
  int residents[kGrid][kGrid];
  if (!CMeasureHost::Get()->GetDistrictResidents(residents)) return;
  float demand[kGrid][kGrid];
  bool marked[kGrid][kGrid] = {};
  int total = 0;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      demand[i][j] = static_cast<float>(residents[i][j]) * 0.15f;
      total = static_cast<int>(static_cast<float>(total) + demand[i][j]);
    }
  // One district takes from the capacity what it still needs.
  auto take = [&](int i, int j, int& capacity) {
    // With capacity 600 and demand 250, the district is cleared and 350 capacity remains; with
    // demand 700 and capacity 350, demand falls to 350 and capacity to 0.
    if (demand[i][j] > static_cast<float>(capacity)) {
      demand[i][j] -= static_cast<float>(capacity);
      capacity = 0;
    } else {
      capacity -= static_cast<int>(demand[i][j]);
      demand[i][j] = 0.0f;
    }
  };
  // Every building in the list, the office included, brings 600 capacity, and its district is x /
  // 8 and y / 8 clamped into the grid. Its own district is served first unless it is already
  // marked or has no demand. Then come the spiral's districts that lie inside the grid, are
  // unmarked and still have demand, until the capacity runs out.
  if (m_pList)
    for (CZorvaPointer* p = m_pList->GetHeadZorvaPointer(); p; p = p->GetNextZorvaPointer()) {
      auto* outlet = dynamic_cast<CBuildingObject*>(p->GetZorvaObject());
      if (!outlet) continue;
      int capacity = kOutletCapacity;
      const int ox = std::clamp(outlet->GetXPos() / 8, 0, kGrid - 1), oy = std::clamp(outlet->GetYPos() / 8, 0, kGrid - 1);
      if (marked[ox][oy] || demand[ox][oy] <= 0.0f)
        marked[ox][oy] = true;
      else
        take(ox, oy, capacity);
      ZorSquareSpiral spiral;
      spiral.Init(ox, oy, 2);
      int x = 0, y = 0;
      while (capacity > 0 && spiral.Next(x, y))
        if (x >= 0 && x < kGrid && y >= 0 && y < kGrid && !marked[x][y] && demand[x][y] > 0.0f) take(x, y, capacity);
      // Capacity left over means every district the spiral reached was served, so the outlet's own
      // district is marked fully covered and later outlets skip it. More than 180 left raises
      // message 15 at the outlet.
      if (capacity > 0) {
        marked[ox][oy] = true;
        if (capacity > 180)
          CMeasureHost::Get()->ActivateMessage(15, 4, outlet->GetXPos(), outlet->GetYPos(), outlet->GetXSizeRichtung(),
                                               outlet->GetYSizeRichtung());
      }
    }
  // Only unmarked districts count as unmet demand, each truncated.
  int remaining = 0;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j)
      if (!marked[i][j]) remaining += static_cast<int>(demand[i][j]);
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      // need is recomputed from residents because demand now holds only what remains. An unmarked
      // district maps its served share into 0.05 to 0.95, so need 300 with 150 left gives 0.5.
      const int need = static_cast<int>(static_cast<float>(residents[i][j]) * 0.15f);
      // A district without demand and without an outlet shows nothing,
      // also when it was covered before its residents left.
      if (marked[i][j])
        m_Block.map[i][j] = 1.0f;
      else if (need != 0)
        m_Block.map[i][j] = (static_cast<float>(need) - demand[i][j]) / static_cast<float>(need) * 0.9f + 0.05f;
      else
        m_Block.map[i][j] = 0.0f;
    }
  // With total 1000 and remaining 250, quality is 0.75; no demand gives 0.
  m_Block.quality = total <= 0 ? 0.0f : 1.0f - static_cast<float>(remaining) / static_cast<float>(total);
}

void CCarsharing::ResetBilanz() {
  CMeasure::ResetBilanz();
  m_Block.balance = 0;
  m_Block.awareness *= 0.8f;
}

// The message quote restarts from the loaded stored quote. The saved next number is kept for
// TakeNumbers, because AddOutlet numbers the re-created buildings afresh from 0.
void CCarsharing::AfterLoad() {
  m_Block.messageTime = static_cast<int32_t>(kfx_GetTicks());
  m_Block.messageQuote = m_Block.storedQuote;
  // The outlets' buildings count the fleet and the outlets again as they
  // are placed; the expenses stay as saved, whatever mix of office and
  // outlets stands (an office may be gone while its outlets stay).
  m_LoadedNextNumber = m_Block.nextNumber;
  m_Block.cars = 0;
  m_Block.outlets = 0;
  m_Block.nextNumber = 0;
}

namespace {
constexpr uint32_t kNumberBytes = 12;
}  // namespace

// Three int32 values per list entry: x, y and number.
uint32_t CCarsharing::NumbersSize() const {
  return m_pList ? static_cast<uint32_t>(m_pList->GetCount()) * kNumberBytes : 0;
}

// Entries are written in list order, which TakeNumbers restores; without a list the record is
// empty.
bool CCarsharing::SaveNumbers(FILE* file) const {
  ZorRecordWriter out(file);
  if (!m_pList) return out.Ok();
  for (CZorvaPointer* n = m_pList->GetHeadZorvaPointer(); n; n = n->GetNextZorvaPointer()) {
    const auto* outlet = static_cast<const CBuildingTrafficObject*>(n->GetZorvaObject());
    out.I32(outlet->GetXPos());
    out.I32(outlet->GetYPos());
    out.I32(outlet->GetID());
  }
  return out.Ok();
}

// The length must hold exactly one record per list entry, and the saved next number must lie
// between 1 and 128 * 128 + 1.
bool CCarsharing::TakeNumbers(FILE* file, uint32_t length) {
  if (!m_pList || length % kNumberBytes != 0 || static_cast<int>(length / kNumberBytes) != m_pList->GetCount())
    return false;
  // The next number lies above every outlet's; 0 only while no office or
  // outlet stands.
  const int32_t next = m_LoadedNextNumber;
  if (next < 1 || next > 128 * 128 + 1) return false;
  std::vector<CBuildingTrafficObject*> outlets;
  for (CZorvaPointer* n = m_pList->GetHeadZorvaPointer(); n; n = n->GetNextZorvaPointer())
    outlets.push_back(static_cast<CBuildingTrafficObject*>(n->GetZorvaObject()));
  std::vector<std::pair<CBuildingTrafficObject*, int32_t>> numbered;
  ZorRecordReader in(file);
  for (size_t i = 0; i < outlets.size(); ++i) {
    const int32_t x = in.I32(), y = in.I32(), number = in.I32();
    if (!in.Ok()) return false;
    // Each record claims the first unclaimed building at its x and y; the claimed slot is nulled
    // so two records never take the same building.
    auto at = std::find_if(outlets.begin(), outlets.end(), [&](const CBuildingTrafficObject* o) {
      return o && o->GetXPos() == x && o->GetYPos() == y;
    });
    if (at == outlets.end()) return false;
    // The office is number 0, every outlet beside it one below the next.
    const bool office = (*at)->GetType() == OBJ_CARSHARING_CENTRE;
    // The office must carry 0, and an outlet a number from 1 to next - 1, e.g. 1 to 3 when next is
    // 4.
    if (office ? number != 0 : (number < 1 || number >= next)) return false;
    numbered.emplace_back(*at, number);
    *at = nullptr;
  }
  // The list changes only after every record has passed, so a failed record leaves it as the load
  // built it. All claimed buildings are then removed and re-added in record order with their saved
  // numbers.
  for (const auto& entry : numbered) m_pList->RemoveBuilding(entry.first);
  for (const auto& [outlet, number] : numbered) {
    outlet->SetID(number);
    m_pList->AddTailBuilding(outlet, number);
  }
  m_Block.nextNumber = next;
  return true;
}

// Names the first value the measure cannot run with: a negative member count, or an outlet count
// outside 0 to 128 * 128.
const char* CCarsharing::Refusal() const {
  if (m_Block.users < 0) return "member count";
  if (m_Block.outlets < 0 || m_Block.outlets > 128 * 128) return "outlet count";
  return nullptr;
}
