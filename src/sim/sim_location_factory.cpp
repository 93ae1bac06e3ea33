/*
 * Keeps the list of demand-model locations, one per placed building, and links each one to its
 * building, the city model, its nearest crossing and nearby stops through the installed host.
 * Create must run before CreateNewLocation or Destroy do anything. Destroy removes every location
 * through RemoveLocation, which undoes the links CreateNewLocation made. The list holds the newest
 * first, and OrderLocations can put it and each crossing's lists into a given order. The space
 * methods scan a district's 8 by 8 cells through the host and put up buildings with CreateBuilding
 * or take them down with RemoveObjectAt.
 */
#include "sim/sim_location_factory.h"

#include <algorithm>
#include <unordered_set>

#include "framework/qno_log.h"
#include "framework/zor_seams.h"
#include "sim/sim_error.h"
#include "sim/sim_model_iface.h"
#include "sim/sim_welt.h"
#include "worldbase/building_catalogue.h"
#include "worldbase/zor_world_obj.h"

// Destroy reports error 8 when the factory is not created, so the destructor calls it only on a
// live factory.
CSimLocationFactory::~CSimLocationFactory() {
  if (m_valid) Destroy();
}

// A second Create without Destroy is refused and keeps the first world and model. The list is
// cleared so that a factory reused after Destroy starts empty.
bool CSimLocationFactory::Create(CZorvaWorld* world, CSimWelt* simulation) {
  if (m_valid) return false;
  m_pWorld = world;
  m_pSimWelt = simulation;
  m_locations.clear();
  m_valid = 1;
  return true;
}

// RemoveLocation always finds the front entry and erases it, so the loop shrinks the list by one
// each turn and ends when it is empty.
bool CSimLocationFactory::Destroy() {
  if (!m_valid) {
    SimSetError(8, "Fehler in CSimLocationFactory::Destroy()");
    return false;
  }
  while (!m_locations.empty()) RemoveLocation(m_locations.front());
  m_valid = 0;
  m_pWorld = nullptr;
  m_pSimWelt = nullptr;
  return true;
}

// The direction and the trailing short are not read. The capacities are copied into a local
// record, so neither the caller's record nor the catalogue entry is changed by the height
// override.
CSimLocation* CSimLocationFactory::CreateNewLocation(const int& resId, const int& catalogueNr,
                                                     const TObjectType& kind, const CIsoRichtung&, const int& x,
                                                     const int& y, const SimLocationSizeType& size,
                                                     const ESimLocationHeight& height, CWorldObj* building,
                                                     const short&, PotentialType* potential) {
  if (!m_valid) {
    SimSetError(8, "Fehler in CSimLocationFactory::CreateNewLocation()");
    return nullptr;
  }
  if (!building) return nullptr;
  // The capacities are found before anything is made: a building whose kind
  // the catalogue does not know gets no location, and no crossing or list
  // hears of one.
  PotentialType record;
  if (potential) {
    record = *potential;
  } else {
    // A negative catalogueNr looks the building up by resId. For example, resId 42 with
    // catalogueNr -1 reads entry 42's potential by resource id. Any catalogueNr of 0 or more is
    // used as the entry number, and resId is then only logged.
    const PotentialType* entry = catalogueNr < 0 ? CBuildingDataList::GetPotential(resId)
                                                 : CBuildingDataList::GetPotentialByNr(catalogueNr);
    if (!entry) {
      QNO_LOG("No catalogue entry for the building %d (entry %d)", resId, catalogueNr);
      return nullptr;
    }
    record = *entry;
  }
  // A nonzero height overrides the record's height, and 0 keeps the one from the record.
  if (height != 0) record.height = static_cast<uint16_t>(height);

  auto* location = new CSimLocation(this);
  const CSimRasterPos position(x, y);
  location->Create(&position, size, static_cast<ESimLocationType>(kind), height);
  location->SetPotential(&record);
  location->SetBuilding(building);
  // Links both ways: RemoveLocation and CheckLocationForError rely on the building naming this
  // location back.
  building->SetSimLocation(location);
  if (m_pHost) {
    const short crossing = m_pHost->GetNearestCrossing(x, y, 0);
    // The crossing is stored only when registration returns 0, so the location never names a
    // crossing that refused it.
    if (crossing != 0 && m_pHost->RegisterLocationAtCrossing(location, crossing) == 0)
      location->SetNearestCrossing(crossing);
  }
  // For example, x 20 and y 9 give 20/8 + 16*(9/8) + 1 = 2 + 16 + 1 = district 19.
  const short district = DistrictOf(x, y);
  if (m_pSimWelt && m_pSimWelt->IsValid()) {
    m_pSimWelt->RegisterLocation(location, district);
    // A city model that keeps no districts leaves the location without one.
  }
  // Inserted at the front to keep the list newest first.
  m_locations.insert(m_locations.begin(), location);
  // Stops are searched last, once the location has its position and size.
  FindNearestHst(location);
  return location;
}

// Builds the new list in two passes. The first takes each entry of order that the factory holds,
// each once at its first place, and drops pointers the factory does not hold. The second appends
// the held locations that order skipped, in their old order.
void CSimLocationFactory::OrderLocations(const std::vector<CSimLocation*>& order) {
  const std::unordered_set<const CSimLocation*> held(m_locations.begin(), m_locations.end());
  std::unordered_set<const CSimLocation*> ordered;
  std::vector<CSimLocation*> listed;
  listed.reserve(m_locations.size());
  for (CSimLocation* location : order)
    if (held.count(location) && ordered.insert(location).second) listed.push_back(location);
  for (CSimLocation* location : m_locations)
    if (!ordered.count(location)) listed.push_back(location);
  m_locations = std::move(listed);
  if (!m_pHost) return;
  // Walks order from its last entry to its first, removing each location from its crossing and
  // registering it there again. A location is re-registered only when its crossing gave it up with
  // 0.
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (const short crossing = (*it)->NearestCrossing();
        crossing != 0 && m_pHost->RemoveLocationFromCrossing(crossing, *it) == 0)
      m_pHost->RegisterLocationAtCrossing(*it, crossing);
}

// Unlinks in the reverse of CreateNewLocation: crossing, city model, list, then building. A
// location not in the list is left untouched.
void CSimLocationFactory::RemoveLocation(CSimLocation* location) {
  auto it = std::find(m_locations.begin(), m_locations.end(), location);
  if (it == m_locations.end()) return;
  if (m_pHost && location->NearestCrossing() != 0)
    m_pHost->RemoveLocationFromCrossing(location->NearestCrossing(), location);
  if (m_pSimWelt && m_pSimWelt->IsValid()) m_pSimWelt->RemoveLocation(location);
  m_locations.erase(it);
  // The building is unlinked only while it still names this location, so a building already given
  // another location keeps it.
  if (CWorldObj* building = location->GetBuilding())
    if (building->GetSimLocation() == location) building->SetSimLocation(nullptr);
  // The factory owns its locations, which CreateNewLocation made with new.
  delete location;
}

short CSimLocationFactory::ChangeNearestCrossing(CSimLocation* location, bool best) {
  if (!location || !m_pHost) return 0;
  const short current = location->NearestCrossing();
  const int x = location->Position().PosX(), y = location->Position().PosY();
  // With best false, the overall nearest crossing is handed to MoveToCrossing, which tells the old
  // crossing only when the crossing changes.
  if (!best) return MoveToCrossing(location, m_pHost->GetNearestCrossing(x, y, 0));
  // The current crossing is being removed and forgets its locations itself.
  short next = m_pHost->GetNearestCrossing(x, y, current);
  // A refusal leaves the location with crossing 0 rather than the one being removed.
  if (next != 0 && m_pHost->RegisterLocationAtCrossing(location, next) != 0) next = 0;
  location->SetNearestCrossing(next);
  return next;
}

// For example, with current 5 and crossing 9, crossing 5 is told to drop the location and 9
// registers it. If 9 answers nonzero, the location ends at 0 and 0 is returned. The same crossing
// returns at once without calling the host.
short CSimLocationFactory::MoveToCrossing(CSimLocation* location, short crossing) {
  if (!location || !m_pHost) return 0;
  const short current = location->NearestCrossing();
  if (crossing == current) return current;
  if (current != 0) m_pHost->RemoveLocationFromCrossing(current, location);
  if (crossing != 0 && m_pHost->RegisterLocationAtCrossing(location, crossing) != 0) crossing = 0;
  location->SetNearestCrossing(crossing);
  return crossing;
}

void CSimLocationFactory::FindNearestHst(CSimLocation* location) {
  if (!location) return;
  // The arrays start zeroed, so slots past the found count hold 0, and without a host the location
  // gets zero stops.
  short ids[CSimLocation::kMaxStops] = {};
  int distances[CSimLocation::kMaxStops] = {};
  int found = 0;
  if (m_pHost) {
    found = m_pHost->FindNearestHst(location->Position().PosX(), location->Position().PosY(),
                                    location->GetXSizeRichtung(), location->GetYSizeRichtung(), kHstRadius,
                                    CSimLocation::kMaxStops, ids, distances);
    // The clamp keeps the count handed on between 0 and the arrays' size, whatever the host
    // returns.
    found = std::clamp(found, 0, static_cast<int>(CSimLocation::kMaxStops));
  }
  location->SetNearestHst(ids, distances, static_cast<unsigned char>(found));
}

void CSimLocationFactory::CheckAllLocationsForNearestHst() {
  // Runs the stop search again for every location, in list order.
  for (CSimLocation* location : m_locations) FindNearestHst(location);
}

// Only logs. The result is 0 whatever is found, so problems show only in the log.
int CSimLocationFactory::CheckLocationForError() const {
  for (const CSimLocation* location : m_locations) {
    const int x = location->Position().PosX(), y = location->Position().PosY();
    if (!location->IsValid()) QNO_ERROR(QNO_SEV_ERROR, "Location at %i/%i is not valid", x, y);
    const CWorldObj* building = location->GetBuilding();
    if (!building)
      QNO_ERROR(QNO_SEV_ERROR, "Location at %i/%i has no building", x, y);
    else if (building->GetSimLocation() != location)
      QNO_ERROR(QNO_SEV_ERROR, "Location at %i/%i is not its building's location", x, y);
  }
  return 0;
}

int CSimLocationFactory::CheckLocationInFactoryList(const CSimLocation* location) const {
  // 0 when the pointer is held and 1 when it is not, compared by address.
  return std::find(m_locations.begin(), m_locations.end(), location) != m_locations.end() ? 0 : 1;
}

int CSimLocationFactory::MoreSpaceNeeded2(const int& districtId, const ESimSpaceNeeded& kind, int& amount) {
  if (!m_valid || !m_pHost || !m_pHost->HasMap()) return 1;
  TObjectType lot = OBJ_ZONE_RESIDENTIAL, type = OBJ_RESIDENTIAL;
  // With kind 1, offices are chosen when zor_random() % 3 is not 0, that is 2 draws in 3, and
  // industry otherwise. Any other kind builds homes on residential lots.
  if (kind == 1) {
    const bool office = zor_random() % 3 != 0;
    lot = office ? OBJ_ZONE_COMMERCIAL : OBJ_ZONE_INDUSTRIAL;
    type = office ? OBJ_OFFICE : OBJ_INDUSTRY;
  }
  // For example, district 19 gives x0 = 8*(18%16) = 16 and y0 = 8*(18/16) = 8, so cells 16..23 by
  // 8..15 are scanned.
  const int x0 = DistrictX0(districtId), y0 = DistrictY0(districtId);
  for (int x = x0; x < x0 + 8; ++x)
    for (int y = y0; y < y0 + 8; ++y) {
      if (m_pHost->GetTypeAt(x, y) != lot) continue;
      CSimLocation* location = m_pHost->GetLocationAt(x, y);
      // The location's own position must fall in this district, so a cell covered by a location
      // placed in another district is skipped.
      if (!location || DistrictOf(location->Position().PosX(), location->Position().PosY()) != districtId) continue;
      // Any building of the type will do: one draw from the catalogue.
      int number = -1;
      // amount is passed to the catalogue search, and number receives the chosen entry's number,
      // which is read again after building.
      const int resId = CBuildingDataList::GetRESidByData(amount, type, location->GetHeight(), 0, &number);
      if (resId <= 0) continue;
      CLocationListT<CSimLocation> replaced(0, 0);
      TIsoRichtung direction = ISO_RICHTUNG_0;
      int bx = 0, by = 0;
      // A nonzero answer means nothing fits around this lot, and the scan moves on.
      if (m_pHost->SearchEmptySpaceFor(lot, location, resId, static_cast<ESimLocationHeight>(location->GetHeight()),
                                       &replaced, &direction, &bx, &by) != 0)
        continue;
      SetBuilding(type, resId, location, bx, by, direction, &replaced);
      const PotentialType* entry = CBuildingDataList::GetPotentialByNr(number);
      // amount drops by word 36 of the entry for kind 1 and by word 24 otherwise. The loops do not
      // test amount, so every matching cell is tried and amount can end below 0.
      if (entry) amount -= kind == 1 ? entry->Word(36) : entry->Word(24);
    }
  return 0;
}

int CSimLocationFactory::SetBuilding(TObjectType type, int resId, CSimLocation* lot, int x, int y,
                                     TIsoRichtung direction, CLocationListT<CSimLocation>* replaced) {
  // The footprint comes from the catalogue for the given direction, at least 1 by 1. An unknown
  // resId gives 1 by 1.
  const int n = CBuildingDataList::GetNrByResID(resId);
  int w = 1, d = 1;
  if (n >= 0) {
    w = std::max(1, CBuildingDataList::GetXSizeByNr(n, direction));
    d = std::max(1, CBuildingDataList::GetYSizeByNr(n, direction));
  }
  if (lot) {
    const int lx = lot->Position().PosX(), ly = lot->Position().PosY();
    // The lot's cell is cleared only when it lies under the footprint. For example, a lot at
    // (10,4) and a building at (9,4) of size 2 by 1 covering x 9..10 clears (10,4).
    if (lx >= x && lx < x + w && ly >= y && ly < y + d) m_pHost->RemoveObjectAt(lx, ly);
  }
  if (replaced) {
    // The positions are copied out before the list is destroyed, so the removals below work from
    // coordinates rather than from the list's locations.
    replaced->SetupLocationCount(0);
    std::vector<std::pair<int, int>> cells;
    while (CSimLocation* l = replaced->GetNextLocation()) cells.emplace_back(l->Position().PosX(), l->Position().PosY());
    replaced->Destroy();
    // The lot itself may be in the list and already gone.
    for (const auto& [cx, cy] : cells)
      if (m_pHost->GetLocationAt(cx, cy)) m_pHost->RemoveObjectAt(cx, cy);
  }
  // The result of CreateBuilding is not checked, and 0 is returned either way.
  m_pHost->CreateBuilding(type, resId, direction, x, y);
  return 0;
}

int CSimLocationFactory::LessSpaceNeeded2(const int& districtId, const ESimSpaceNeeded& kind, int& amount) {
  if (!m_valid || !m_pHost || !m_pHost->HasMap()) return 1;
  TObjectType type = OBJ_RESIDENTIAL;
  // Unlike MoreSpaceNeeded2, this matches the cell's building type rather than its zone. With kind
  // 1, industry is chosen with chance 1 in 3 and offices otherwise.
  if (kind == 1) type = zor_random() % 3 == 0 ? OBJ_INDUSTRY : OBJ_OFFICE;
  const int x0 = DistrictX0(districtId), y0 = DistrictY0(districtId);
  // Both loops stop as soon as amount reaches 0 or less. For example, amount 10 and two houses of
  // 6 homes each leave 4 and then -2, and the scan ends.
  for (int x = x0; x < x0 + 8 && amount > 0; ++x)
    for (int y = y0; y < y0 + 8 && amount > 0; ++y) {
      if (m_pHost->GetTypeAt(x, y) != type) continue;
      CSimLocation* location = m_pHost->GetLocationAt(x, y);
      // Locations of height 3 or more are never taken down.
      if (!location || location->GetHeight() >= 3) continue;
      // Homes for residential and jobs otherwise, read while the building still stands on the
      // cell.
      const int freed = type == OBJ_RESIDENTIAL ? location->NrOfHomes() : location->NrOfJobs();
      m_pHost->RemoveObjectAt(x, y);
      amount -= freed;
    }
  return 0;
}

int CSimLocationFactory::CheckResIndComOnlyOneTile() {
  if (!m_valid || !m_pHost || !m_pHost->HasMap()) return 1;
  TIsoRichtung dir = ISO_RICHTUNG_0;
  int office1 = 0, office2 = 0, home1 = 0, home2 = 0, industry1 = 0;
  // Five catalogue numbers are fetched up front. Each starts at 0, and a case whose number stays 0
  // or below is skipped further down.
  CBuildingDataList::GetNrByData(OBJ_OFFICE, 1, 1, 1, dir, office1);
  CBuildingDataList::GetNrByData(OBJ_OFFICE, 1, 1, 2, dir, office2);
  CBuildingDataList::GetNrByData(OBJ_RESIDENTIAL, 1, 1, 1, dir, home1);
  CBuildingDataList::GetNrByData(OBJ_RESIDENTIAL, 1, 1, 2, dir, home2);
  CBuildingDataList::GetNrByData(OBJ_INDUSTRY, 1, 1, 1, dir, industry1);
  // A fixed 128 by 128 cell range: 16 districts of 8 cells in each direction, matching DistrictOf.
  for (int x = 0; x < 128; ++x)
    for (int y = 0; y < 128; ++y) {
      const TObjectType lot = m_pHost->GetTypeAt(x, y);
      if (lot != OBJ_ZONE_RESIDENTIAL && lot != OBJ_ZONE_COMMERCIAL && lot != OBJ_ZONE_INDUSTRIAL) continue;
      CSimLocation* location = m_pHost->GetLocationAt(x, y);
      if (!location) continue;
      SimLocationSizeType one;
      one.width = one.depth = 1;
      // A 0 answer means a street lies within 3 cells of the lot taken as 1 by 1, and such lots
      // are skipped. Only lots far from streets go on.
      if (m_pHost->CheckLocationForStreetDistance(location, 3, &one) == 0) continue;
      const auto height = static_cast<ESimLocationHeight>(location->GetHeight());
      if (!m_pHost->CheckResComIndForOnlyOne(lot, location, height)) continue;
      // Height 1 picks the first office or home number and any other height the second. Industry
      // always takes its one number.
      const bool low = location->GetHeight() == 1;
      TObjectType type = OBJ_RESIDENTIAL;
      int resId = low ? home1 : home2;
      if (lot == OBJ_ZONE_COMMERCIAL) {
        type = OBJ_OFFICE;
        resId = low ? office1 : office2;
      } else if (lot == OBJ_ZONE_INDUSTRIAL) {
        type = OBJ_INDUSTRY;
        resId = industry1;
      }
      if (resId <= 0) continue;
      // Built on the lot's own cell facing ISO_RICHTUNG_0. The result is not checked.
      m_pHost->CreateBuilding(type, resId, ISO_RICHTUNG_0, x, y);
    }
  return 0;
}
