/*
 * Runs the active route guidance measure. It keeps a block of values that the base measure reads
 * and writes through the field layout, and a counted list of transmitter masts. Adding or removing
 * a mast recomputes the coverage map. The map is also rebuilt when a quarter year has passed, and
 * it sets the quality. Each turn the base measure drives user movement, booking and the yearly
 * balance through the overrides here. While a game loads, masts are only counted, and the map
 * comes from the save.
 */
#include "measures/active_route_guidance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "framework/zor_seams.h"
#include "framework/zor_spiral.h"
#include "sim/sim_city_model.h"
#include "sim/sim_district.h"
#include "measures/measure_host.h"

// Builds the static layout once: one entry per block member, giving its key (null for members with
// no exchange key), its type and its byte offset.
const SMeasureLayout& CAktiveRoutenPlanung::Layout() {
  using F = SMeasureField;
#define AR_AT(member) offsetof(SBlock, member)
  // Editable entries give min, max and step: price from 0 to 20 in steps of 2, subsidy from 0 to
  // 850 in steps of 100. The map entry holds kGrid*kGrid floats.
  static const F fields[] = {
      {nullptr, F::kInt32, AR_AT(mapHour)},
      {nullptr, F::kInt32, AR_AT(mapDay)},
      {nullptr, F::kInt32, AR_AT(mapYear)},
      {nullptr, F::kFloat, AR_AT(mapFYear)},
      {nullptr, F::kFloat, AR_AT(awareness)},
      {"AR.PRICE.MONTH", F::kFloat, AR_AT(price), true, 0.0f, 20.0f, 2.0f},
      {"AR.USERQUOTE", F::kFloat, AR_AT(quote)},
      {nullptr, F::kFloat, AR_AT(users)},
      {"AR.INCOME", F::kInt32, AR_AT(income)},
      {"AR.COST", F::kInt32, AR_AT(expenses)},
      {"AR.BILANZ", F::kInt32, AR_AT(balance)},
      {"AR.LASTYEAR.BILANZ", F::kInt32, AR_AT(lastBalance)},
      {"AR.QUALITY", F::kFloat, AR_AT(quality)},
      {"AR.NUMBER", F::kInt32, AR_AT(masts)},
      {"AR.ADVERTISMENT.PRINT", F::kInt32, AR_AT(print)},
      {"AR.ADVERTISMENT.TELEVISION", F::kInt32, AR_AT(television)},
      {"AR.ADVERTISMENT.RADIO", F::kInt32, AR_AT(radio)},
      {"AR.SYSTEM.SUB", F::kInt32, AR_AT(subsidy), true, 0.0f, 850.0f, 100.0f},
      {"AR.ADVERTISMENT.PRINT.PERCENTREADY", F::kFloat, AR_AT(printProgress)},
      {"AR.ADVERTISMENT.TELEVISION.PERCENTREADY", F::kFloat, AR_AT(televisionProgress)},
      {"AR.ADVERTISMENT.RADIO.PERCENTREADY", F::kFloat, AR_AT(radioProgress)},
      {nullptr, F::kFloat, AR_AT(map), false, 0.0f, 0.0f, 0.0f, kGrid * kGrid},
      {"AR.TIMELASTCHANGEMESSAGE", F::kInt32, AR_AT(messageTime)},
      {"AR.USERQUOTELASTMESSAGE", F::kFloat, AR_AT(messageQuote)},
  };
  // Each campaign names the offset of its level and of its progress, followed by a cost and two
  // rates that the base measure applies.
  static const SMeasureCampaign campaigns[] = {
      {AR_AT(print), AR_AT(printProgress), 150000.0, 0.06f, 0.1f},
      {AR_AT(radio), AR_AT(radioProgress), 250000.0, 0.8f, 0.2f},
      {AR_AT(television), AR_AT(televisionProgress), 500000.0, 0.14f, 0.3f},
  };
  // The layout tells the base measure where the balance, quote and awareness members lie, so its
  // generic booking and campaign code work on this block.
  static const SMeasureLayout layout{"AktiveRP",
                                     fields,
                                     static_cast<int>(std::size(fields)),
                                     static_cast<int>(AR_AT(income)),
                                     static_cast<int>(AR_AT(expenses)),
                                     static_cast<int>(AR_AT(balance)),
                                     static_cast<int>(AR_AT(lastBalance)),
                                     static_cast<int>(AR_AT(quote)),
                                     static_cast<int>(AR_AT(awareness)),
                                     campaigns,
                                     static_cast<int>(std::size(campaigns)),
                                     150,
                                     AR_AT(messageTime)};
#undef AR_AT
  return layout;
}

// The base measure keeps a pointer to m_Block, so every read or write through the layout lands in
// this object's block.
CAktiveRoutenPlanung::CAktiveRoutenPlanung() : CMeasure(Layout(), &m_Block), m_Masts(0) {
  m_Block.messageTime = static_cast<int32_t>(kfx_GetTicks());
}

// The base measure is created before the mast list, and Destroy tears them down in the reverse
// order.
int CAktiveRoutenPlanung::Create() {
  CMeasure::Create();
  return m_Masts.Create();
}

int CAktiveRoutenPlanung::Destroy() {
  m_Masts.Destroy();
  return CMeasure::Destroy();
}

// Hint 87 shows while there are no masts. Hint 90 shows only when there are also no masts and the
// exchange value MZ.ZENTRALE is zero.
void CAktiveRoutenPlanung::UpdateHints() {
  CMeasureHost* host = CMeasureHost::Get();
  const bool none = m_Block.masts == 0;
  host->SetHinweisWindow(87, none ? 1 : 0);
  host->SetHinweisWindow(90, none && host->GetExchangeValue("MZ.ZENTRALE") == 0.0 ? 1 : 0);
}

int CAktiveRoutenPlanung::AddSendeMast(CBuildingObject* mast) {
  // A null mast fails, and so does one that CheckZorvaInList reports as already listed, so a mast
  // is never counted twice.
  if (!mast || m_Masts.CheckZorvaInList(mast) == 0) return 1;
  m_Masts.AddMadeBuilding(mast);
  ++m_Block.masts;
  UpdateHints();
  // While a savegame is read the map stays as saved: the masts made again
  // only count, so that a loaded game goes on as the saved one.
  if (!CMeasureHost::Get()->IsLoading()) CalculateMap();
  return 0;
}

int CAktiveRoutenPlanung::RemoveSendeMast(CBuildingObject* mast) {
  if (!mast || m_Masts.RemoveBuilding(mast) != 0) return 1;
  // The count is kept from going below zero, even if it was already reset to 0 after a load.
  m_Block.masts = std::max(0, m_Block.masts - 1);
  UpdateHints();
  CalculateMap();
  return 0;
}

CZorvaList* CAktiveRoutenPlanung::GetList(const char* key) {
  return key && std::strcmp(key, "AR.OUTLETLIST") == 0 ? &m_Masts : nullptr;
}

// Short ad keys are forwarded under their full names. The system cost is a fixed 3400. The user
// quote is stored as a fraction but reported in percent, so a stored 0.37 reads as 37.
int CAktiveRoutenPlanung::GetVarData(const char* key, double* value) {
  if (!key) return 1;
  static const struct {
    const char* alias;
    const char* key;
  } kAliases[] = {{"AR.ADPRINT", "AR.ADVERTISMENT.PRINT"},
                  {"AR.ADTELEVISION", "AR.ADVERTISMENT.TELEVISION"},
                  {"AR.ADRADIO", "AR.ADVERTISMENT.RADIO"}};
  for (const auto& a : kAliases)
    if (std::strcmp(key, a.alias) == 0) return CMeasure::GetVarData(a.key, value);
  if (std::strcmp(key, "AR.SYSTEM.COST") == 0) {
    *value = 3400.0;
    return 0;
  }
  if (std::strcmp(key, "AR.USERQUOTE") == 0) {
    *value = static_cast<double>(m_Block.quote) * 100.0;
    return 0;
  }
  return CMeasure::GetVarData(key, value);
}

// Only the keys listed here can be written. Any other key, or a null key, is refused with 1 and
// leaves the block unchanged.
int CAktiveRoutenPlanung::SetVarData(const char* key, double value) {
  static const char* const kWritable[] = {"AR.TIMELASTCHANGEMESSAGE",   "AR.USERQUOTELASTMESSAGE",
                                          "AR.ADVERTISMENT.PRINT",      "AR.ADVERTISMENT.TELEVISION",
                                          "AR.ADVERTISMENT.RADIO",      "AR.PRICE.MONTH",
                                          "AR.SYSTEM.SUB"};
  for (const char* k : kWritable)
    if (key && std::strcmp(key, k) == 0) return CMeasure::SetVarData(key, value);
  return 1;
}

void CAktiveRoutenPlanung::ResetBilanz() {
  // The year's whole balance, with what was booked since the last turn.
  m_Block.lastBalance = m_Block.income - m_Block.expenses;
  m_Block.income = m_Block.expenses = m_Block.balance = 0;
  // Awareness decays by a fifth at every reset, so 0.5 becomes 0.4.
  m_Block.awareness *= 0.8f;
}

const float* CAktiveRoutenPlanung::GetMap(float* scale) const {
  if (scale) *scale = 1.0f;
  return m_Block.map;
}

// The price term runs from its full 0.4 weight at price 0 down to nothing at price 20. Awareness
// counts at most 1 with weight 0.1, and quality (0..100) has weight 0.5. For example, price 10,
// awareness 0.5 and quality 80 give 0.2+0.05+0.4 = 0.65 of the maximum.
double CAktiveRoutenPlanung::CalculateUserQuote() {
  if (m_Block.masts == 0) return 0.0;
  const double most = CMeasureHost::Get()->GetExchangeMax("W.K2.2");
  const double a = std::min(static_cast<double>(m_Block.awareness), 1.0);
  return most * ((1.0 - m_Block.price / 20.0) * 0.4 + a * 0.1 + m_Block.quality * 0.5 / 100.0);
}

// A mast serves a cell's demand from its remaining capacity. When capacity falls short, it is used
// up and the demand shrinks. Otherwise capacity drops by the whole part of the demand only: demand
// 3.7 against capacity 10 leaves capacity 7 and demand 0.
void CAktiveRoutenPlanung::Serve(float& demand, float& capacity) {
  if (demand > capacity) {
    demand -= capacity;
    capacity = 0.0f;
  } else {
    capacity -= static_cast<float>(static_cast<int>(demand));
    demand = 0.0f;
  }
}

void CAktiveRoutenPlanung::CalculateMap() {
  CMeasureHost* host = CMeasureHost::Get();
  CSimCityModell* city = host->GetCityModel();
  if (!city) return;
  // With no masts, the quality and the whole map are cleared, so stale coverage is never shown.
  if (m_Block.masts == 0 || m_Masts.GetCount() == 0) {
    m_Block.quality = 0.0f;
    std::fill(std::begin(m_Block.map), std::end(m_Block.map), 0.0f);
    return;
  }
  const double share = host->GetExchangeMax("W.K2.2") / 100.0;
  float demand[kGrid * kGrid];
  int total = 0;
  // Demand per cell is all the people of its district times the W.K2.2 share. The total is
  // truncated to an integer after each cell is added.
  for (int x = 0; x < kGrid; ++x)
    for (int y = 0; y < kGrid; ++y) {
      const CSimDistrict* d = city->pDistrictAt(x, y);
      const double people = static_cast<double>(d->NrOfResidents()) + d->NrOfWorkers() + d->NrOfScholars() +
                            d->NrOfStudents() + d->NrOfConsumers() + d->NrOfLeisurers();
      demand[x * kGrid + y] = static_cast<float>(people * share);
      total = static_cast<int>(total + static_cast<double>(demand[x * kGrid + y]));
    }
  // The map itself serves as the working buffer of unserved demand, and it is converted into
  // coverage values only after all masts have served.
  float* left = m_Block.map;
  std::copy(std::begin(demand), std::end(demand), left);
  ZorSquareSpiral spiral;
  m_Masts.SetupBuildingCount(0);
  while (CBuildingObject* mast = m_Masts.GetNextBuilding()) {
    // The mast's tile position is divided by 8 to find its grid cell, clamped onto the grid.
    const int mx = std::clamp(mast->GetXPos() / 8, 0, kGrid - 1), my = std::clamp(mast->GetYPos() / 8, 0, kGrid - 1);
    float capacity = kMastCapacity;
    float& own = left[mx * kGrid + my];
    // A mast on a cell with no demand left marks that cell as -1, which shows as full coverage
    // later.
    if (own <= 0.0f)
      own = -1.0f;
    else
      Serve(own, capacity);
    // Cells are served in spiral order around the mast's cell until the capacity runs out or the
    // spiral ends. Cells off the grid are skipped, and so are cells already empty or marked.
    spiral.Init(mx, my, 2);
    int x = 0, y = 0;
    while (capacity > 0.0f && spiral.Next(x, y)) {
      if (x < 0 || x >= kGrid || y < 0 || y >= kGrid) continue;
      float& there = left[x * kGrid + y];
      if (there > 0.0f) Serve(there, capacity);
    }
  }
  // The remaining unserved demand is taken before the map is overwritten with coverage.
  int remaining = 0;
  for (float v : m_Block.map)
    if (v > 0.0f) remaining += static_cast<int>(v);
  // Coverage runs from 0.05 when nothing was served to 0.95 when all was served. For example,
  // demand 100 with 40 left gives 0.6*0.9+0.05 = 0.59.
  for (int i = 0; i < kGrid * kGrid; ++i) {
    const float d = demand[i];
    if (left[i] == -1.0f)
      left[i] = 1.0f;
    else if (static_cast<int>(d) != 0)
      left[i] = (d - left[i]) / d * 0.9f + 0.05f;
    else
      // A district without demand shows nothing.
      left[i] = 0.0f;
  }
  const double people = host->GetPeople();
  const double perMille = host->GetExchangeValue("W.M7") / 1000.0;
  if (people * perMille <= 0.0 || total <= 0) {
    m_Block.quality = 0.0f;
    return;
  }
  // Quality falls with the unserved share weighted by W.M7 per mille. With per mille 0.5,
  // remaining 200 and total 1000 it is 100-10 = 90, clamped to 0..100.
  m_Block.quality = static_cast<float>(std::clamp(100.0 - perMille * remaining / total * 100.0, 0.0, 100.0));
}

int CAktiveRoutenPlanung::OnPlayloopTurn(STime now, STime last) {
  // The map follows the city every quarter of a year.
  if (now.fyear - m_Block.mapFYear > 0.25f) {
    CalculateMap();
    // The time of this rebuild is stored, and the next rebuild is measured from it.
    m_Block.mapHour = now.hour;
    m_Block.mapDay = now.day;
    m_Block.mapYear = now.year;
    m_Block.mapFYear = now.fyear;
  }
  return CMeasure::OnPlayloopTurn(now, last);
}

// The yearly rates passed to BookYearly are twelve monthly prices per user as income, and
// kMastUpkeep per mast as cost.
void CAktiveRoutenPlanung::BookTurn(double elapsed) {
  BookYearly(static_cast<int>(offsetof(SBlock, income)), m_Block.users * m_Block.price * 12.0, elapsed);
  BookYearly(static_cast<int>(offsetof(SBlock, expenses)), m_Block.masts * kMastUpkeep, elapsed);
}

void CAktiveRoutenPlanung::CalculateUser(double elapsed) {
  CMeasureHost* host = CMeasureHost::Get();
  // The base is the people times W.M7 per mille, and the potential is the W.K2.2 percent of that
  // base.
  const double base = host->GetPeople() * host->GetExchangeValue("W.M7") / 1000.0;
  if (base <= 0.0 || m_Block.masts == 0) {
    m_Block.users = 0.0f;
    m_Block.quote = 0.0f;
    return;
  }
  const double potential = base * host->GetExchangeValue("W.K2.2") / 100.0;
  const double a = std::min(static_cast<double>(m_Block.awareness), 1.0);
  const double s = std::clamp(m_Block.subsidy / 850.0, 0.0, 1.0);
  // The pull runs from 0 to 3: subsidy counts twice and awareness, capped at 1, counts once. The
  // rate passed to MoveUsers runs from 3 to 8 when users must fall, and from 5 down to 1 when they
  // must rise.
  const double pull = 2.0 * s + a;
  const double users = m_Block.users;
  if (potential <= users) {
    m_Block.users = static_cast<float>(MoveUsers(users, potential, pull / 3.0 * 5.0 + 3.0, elapsed));
  } else {
    m_Block.users = static_cast<float>(MoveUsers(users, potential, (3.0 - pull) * 4.0 / 3.0 + 1.0, elapsed));
    const double step = m_Block.users - users;
    // Each user gained costs the subsidy once, booked straight into expenses.
    if (step > 0.0) m_Block.expenses += static_cast<int32_t>(step * m_Block.subsidy);
  }
  // The quote is a fraction of the base, not of the potential.
  m_Block.quote = static_cast<float>(m_Block.users / base);
}

void CAktiveRoutenPlanung::AfterLoad() {
  // Restarts the message timer from the current ticks, because a tick count from the saved session
  // would not match this one.
  m_Block.messageTime = static_cast<int32_t>(kfx_GetTicks());
  // The message pair holds the quote in percent, as the messages read it.
  m_Block.messageQuote = m_Block.quote * 100.0f;
  // The masts made again from their records count themselves anew; the map
  // and its time stay as saved.
  m_Block.masts = 0;
}

// Refuses with "user quote" when HasPercent does not accept the quote, and with null otherwise.
const char* CAktiveRoutenPlanung::Refusal() const { return HasPercent(m_Block.quote) ? nullptr : "user quote"; }
