/*
 * Keeps the locations standing in one district and sums their capacities both into the district's
 * own counters and into the city model's. Adding and removing a location changes both totals by
 * the same amounts. Create resets every counter and makes the location and agent lists. Destroy,
 * also run by the destructor while the district is valid, detaches the locations and drops both
 * lists. Most methods throw through CheckValid before Create or after Destroy. Each search walks
 * the list from its start, which SetupLocationCount(0) sets, and Offers decides which locations
 * serve a destination kind.
 */
#include "sim/sim_district.h"

#include "sim/sim_city_model.h"
#include "sim/sim_error.h"
#include "sim/sim_location.h"
#include "framework/zor_seams.h"

// Destroy throws on an invalid district, so the destructor calls it only after a successful
// Create.
CSimDistrict::~CSimDistrict() {
  if (m_valid) Destroy();
}

void CSimDistrict::CheckValid(const char* where) const {
  if (!m_valid) throw CSimError::SetError(where, "<IsValid() != true>");
}

// The counters are reset before the model is checked, so even a failed call leaves them at zero
// and both times at kInitialTime.
bool CSimDistrict::Create(short id, CSimCityModell* model) {
  m_ResSpace = m_IndSpace = m_ComSpace = 0;
  m_Homes = m_Residents = m_Parking = m_Jobs = m_Workers = 0;
  m_SchoolSeats = m_Scholars = m_UniversitySeats = m_Students = 0;
  m_Shops = m_Consumers = m_LeisurePoints = m_Leisurers = m_Others = 0;
  m_Parksuchzeit = kInitialTime;
  m_Zugangszeit = kInitialTime;
  m_BusTrips = m_CarTrips = 0;
  m_ID = id;
  if (!model) return SimSetError(2, "Fehler in CSimDistrict::Create()"), false;
  if (m_valid) Destroy();
  // Not owning: the factory deletes locations; a location dropped with the
  // list looks for its next best crossing.
  m_pLocations = new CLocationListT<CSimLocation>(0, 1);
  if (m_pLocations->Create() != 0) return SimSetError(19, "Fehler in CSimDistrict::Create()"), false;
  if (!CreateAgentList()) return SimSetError(17, "Fehler in CSimDistrict::Create()"), false;
  // m_valid is set only after both lists exist, so a failure partway leaves the district invalid
  // and the destructor skips Destroy.
  m_pCityModell = model;
  m_valid = 1;
  return true;
}

bool CSimDistrict::Destroy() {
  CheckValid("CSimDistrict::Destroy()");
  // The locations outlive the district: they forget it.
  m_pLocations->SetupLocationCount(0);
  while (CSimLocation* l = m_pLocations->GetNextLocation()) l->SetDistrict(nullptr);
  // The list is deleted only after every location has been told it has no district. The pointer is
  // cleared so that GetHeadLocation and NrOfLocations see an empty district.
  delete m_pLocations;
  m_pLocations = nullptr;
  DestroyAgentList();
  // m_valid drops to 0 last, so any later call to a checked method throws.
  m_valid = 0;
  return true;
}

// Education is offered by school seats or by university seats. SIM_DEST_OTHER and any unlisted
// kind accept every location, so pFindLocation picks among all of them.
bool CSimDistrict::Offers(const CSimLocation* location, ESimDestination kind) {
  switch (kind) {
    case SIM_DEST_HOME:
      return location->NrOfHomes() > 0;
    case SIM_DEST_WORK:
      return location->NrOfJobs() > 0;
    case SIM_DEST_EDUCATION:
      return location->NrOfEducation() > 0 || location->NrOfUniversity() > 0;
    case SIM_DEST_SHOPPING:
      return location->NrOfShops() > 0;
    case SIM_DEST_LEISURE:
      return location->NrOfLeisurePoints() > 0;
    default:
      return true;
  }
}

// The sign chooses between adding and subtracting for each counter. The same amounts go to the
// city model, where the three spaces are passed as one signed delta. Example: adding and later
// removing a location with 40 homes raises m_Homes and the city's homes by 40, then lowers both by
// 40.
void CSimDistrict::CountLocation(const CSimLocation* l, int sign) {
  // Each capacity is a 16-bit word of the location's record.
  auto word = [](int v) { return static_cast<unsigned>(static_cast<unsigned short>(v)); };
  auto apply = [sign](unsigned& counter, unsigned v) { counter = sign > 0 ? counter + v : counter - v; };
  // Each capacity is read once, so the district and the city get the same truncated amount.
  const unsigned res = word(l->NrOfResSpace()), ind = word(l->NrOfIndSpace()), com = word(l->NrOfComSpace());
  const unsigned homes = word(l->NrOfHomes()), jobs = word(l->NrOfJobs()), school = word(l->NrOfEducation());
  const unsigned uni = word(l->NrOfUniversity()), shops = word(l->NrOfShops());
  const unsigned leisure = word(l->NrOfLeisurePoints()), parking = word(l->NrOfParking());
  apply(m_ResSpace, res);
  apply(m_IndSpace, ind);
  apply(m_ComSpace, com);
  apply(m_Homes, homes);
  apply(m_Jobs, jobs);
  apply(m_SchoolSeats, school);
  apply(m_UniversitySeats, uni);
  apply(m_Shops, shops);
  apply(m_LeisurePoints, leisure);
  apply(m_Parking, parking);
  CSimCityModell* c = m_pCityModell;
  if (sign > 0) {
    c->AddHomes(homes), c->AddJobs(jobs), c->AddSchoolSeats(school), c->AddUniversitySeats(uni);
    c->AddShops(shops), c->AddLeisurePoints(leisure), c->AddParking(parking);
    c->AddSpaces(static_cast<int>(res), static_cast<int>(ind), static_cast<int>(com));
  } else {
    c->RemoveHomes(homes), c->RemoveJobs(jobs), c->RemoveSchoolSeats(school), c->RemoveUniversitySeats(uni);
    c->RemoveShops(shops), c->RemoveLeisurePoints(leisure), c->RemoveParking(parking);
    c->AddSpaces(-static_cast<int>(res), -static_cast<int>(ind), -static_cast<int>(com));
  }
}

bool CSimDistrict::AddLocation(CSimLocation* location) {
  CheckValid("CSimDistrict::AddLocation()");
  if (!location) return SimSetError(2, "Fehler in CSimDistrict::AddLocation()"), false;
  if (!m_pLocations) throw CSimError::SetError("CSimDistrict::AddLocation()", "m_pLocations == NULL");
  // The location is linked to this district and counted only after the list has taken it; when the
  // list refuses it, nothing is counted.
  if (m_pLocations->AddHeadLocation(location) != 0)
    return SimSetError(1, "Fehler in CSimDistrict::AddLocation()"), false;
  location->SetDistrict(this);
  CountLocation(location, 1);
  return true;
}

bool CSimDistrict::RemoveLocation(CSimLocation* location) {
  CheckValid("CSimDistrict::RemoveLocation()");
  // Capacities are subtracted only when the list actually held the location, and the agents are
  // told only after the counters have changed.
  if (!location || m_pLocations->RemoveLocation(location) != 0)
    return SimSetError(1, "Fehler in CSimDistrict::RemoveLocation()"), false;
  CountLocation(location, -1);
  NotifyAgentsOfRemoval(location);
  return true;
}

void CSimDistrict::MoveLocationToHead(CSimLocation* location) {
  // There is no validity check here: a district without a list does nothing. A failed removal
  // skips the re-add.
  if (m_pLocations && m_pLocations->RemoveLocation(location) == 0) m_pLocations->AddHeadLocation(location);
}

// Two passes make every offering location equally likely: the first counts them and the second
// returns the r-th. Example: with 3 offering locations and zor_random() returning 7, r is 7 % 3 =
// 1, so the second offering location in list order is returned.
CSimLocation* CSimDistrict::pFindLocation(ESimDestination kind, int) {
  CheckValid("CSimDistrict::pFindLocation()");
  // Only locations that offer the kind are candidates: a shopping trip
  // must not end in a house.
  int count = 0;
  m_pLocations->SetupLocationCount(0);
  while (const CSimLocation* l = m_pLocations->GetNextLocation())
    if (Offers(l, kind)) ++count;
  if (count == 0) return nullptr;
  int r = zor_random() % count;
  m_pLocations->SetupLocationCount(0);
  while (CSimLocation* l = m_pLocations->GetNextLocation()) {
    if (!Offers(l, kind)) continue;
    if (r-- == 0) return l;
  }
  // Reached when the second pass meets fewer offering locations than the first pass counted.
  return SimSetError(2, "Fehler in CSimDistrict::Create()"), nullptr;
}

CSimLocation* CSimDistrict::pLocationAt(ESimDestination kind, int x, int y) {
  CheckValid("CSimDistrict::pLocationAt()");
  m_pLocations->SetupLocationCount(0);
  // The first location in list order that stands at the cell and offers the kind wins.
  while (CSimLocation* l = m_pLocations->GetNextLocation())
    if (l->Position().PosX() == x && l->Position().PosY() == y && Offers(l, kind)) return l;
  return nullptr;
}

// The difference is taken in long long, so having more persons than capacity gives a negative free
// count rather than an unsigned wrap. Example: 100 homes, 95 residents and 6 persons give 5 >= 6,
// which is false. Only homes, work and education are limited.
bool CSimDistrict::CheckForEmptyDestination(ESimDestination kind, int persons) const {
  const long long n = persons;
  switch (kind) {
    case SIM_DEST_HOME:
      return static_cast<long long>(m_Homes) - m_Residents >= n;
    case SIM_DEST_WORK:
      return static_cast<long long>(m_Jobs) - m_Workers >= n;
    case SIM_DEST_EDUCATION:
      return static_cast<long long>(m_SchoolSeats) - m_Scholars >= n;
    default:
      return true;
  }
}

CSimLocation* CSimDistrict::GetHeadLocation() const {
  if (!m_pLocations) return nullptr;
  // Resets the list's cursor, as every walk in this class does before it starts.
  m_pLocations->SetupLocationCount(0);
  return m_pLocations->GetNextLocation();
}

void CSimDistrict::pCopyOfLocationList(CLocationListT<CSimLocation>* target) const {
  CheckValid("CSimDistrict::pCopyOfLocationList()");
  if (target) m_pLocations->Copy(target);
}

// Unlike most readers this one has no validity check and returns 0 when there is no list.
int CSimDistrict::NrOfLocations() const { return m_pLocations ? m_pLocations->GetCount() : 0; }

short CSimDistrict::ID() const {
  CheckValid("CSimDistrict::ID()");
  return m_ID;
}

// Each generated reader checks validity, then returns its unsigned counter as an int.
#define ZOR_DISTRICT_READER(name, field)                \
  int CSimDistrict::name() const {                      \
    CheckValid("CSimDistrict::" #name "()");            \
    return static_cast<int>(field);                     \
  }
ZOR_DISTRICT_READER(NrOfHomes, m_Homes)
ZOR_DISTRICT_READER(NrOfResidents, m_Residents)
ZOR_DISTRICT_READER(NrOfJobs, m_Jobs)
ZOR_DISTRICT_READER(NrOfWorkers, m_Workers)
ZOR_DISTRICT_READER(NrOfShops, m_Shops)
ZOR_DISTRICT_READER(NrOfConsumers, m_Consumers)
ZOR_DISTRICT_READER(NrOfLeisurePoints, m_LeisurePoints)
ZOR_DISTRICT_READER(NrOfLeisurers, m_Leisurers)
ZOR_DISTRICT_READER(NrOfSchoolSeats, m_SchoolSeats)
ZOR_DISTRICT_READER(NrOfScholars, m_Scholars)
ZOR_DISTRICT_READER(NrOfParking, m_Parking)
ZOR_DISTRICT_READER(NrOfStudents, m_Students)
ZOR_DISTRICT_READER(NrOfUniversitySeats, m_UniversitySeats)
ZOR_DISTRICT_READER(NrOfOthers, m_Others)
ZOR_DISTRICT_READER(NrOfResSpace, m_ResSpace)
ZOR_DISTRICT_READER(NrOfIndSpace, m_IndSpace)
ZOR_DISTRICT_READER(NrOfComSpace, m_ComSpace)

long CSimDistrict::NrOfPersons() const {
  // The sum is taken in long after each reader has converted its counter to int; m_Others is not
  // part of it.
  return static_cast<long>(NrOfResidents()) + NrOfWorkers() + NrOfScholars() + NrOfStudents() + NrOfConsumers() +
         NrOfLeisurers();
}
#undef ZOR_DISTRICT_READER

// Students have no destination kind here, so m_Students is never returned.
unsigned* CSimDistrict::PersonCounter(ESimDestination kind) {
  switch (kind) {
    case SIM_DEST_HOME:
      return &m_Residents;
    case SIM_DEST_WORK:
      return &m_Workers;
    case SIM_DEST_EDUCATION:
      return &m_Scholars;
    case SIM_DEST_SHOPPING:
      return &m_Consumers;
    case SIM_DEST_LEISURE:
      return &m_Leisurers;
    case SIM_DEST_OTHER:
      return &m_Others;
    default:
      return nullptr;
  }
}
