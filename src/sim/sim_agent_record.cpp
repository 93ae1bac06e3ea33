// The savegame records of agents and their destinations.
#include <cstdint>

#include "framework/zor_record.h"
#include "sim/sim_agent.h"
#include "sim/sim_city_model.h"
#include "sim/sim_district.h"
#include "sim/sim_error.h"
#include "sim/sim_location.h"

namespace {
// A district is 8 x 8 cells of the map.
constexpr int kDistrictCells = 8;
// Trips carry their statistics from this savegame version on, and their
// mode from the second.
constexpr int kTripStatisticsFrom = 120;
constexpr int kTripModeFrom = 130;
constexpr int kTripFirstPart = 20;
constexpr int kTripStatisticsPart = 20;
constexpr int kTripModePart = 4;

// A trip's record is 20 bytes, with 20 more for statistics and 4 more for the mode: version 100
// gives 20, 125 gives 40, and 130 or later gives 44. SkipAgentBody steps over each trip by this
// size.
int TripRecordSize(int version) {
  return kTripFirstPart + (version >= kTripStatisticsFrom ? kTripStatisticsPart : 0) +
         (version >= kTripModeFrom ? kTripModePart : 0);
}

// The location's cell within its district, x mod 8 in the upper three bits
// and y mod 8 in the lower three; -1 when it lies outside its district.
int CellInDistrict(const CSimLocation* l) {
  // Example: a location at x 19, y 5 in district column 2, row 0 passes both checks and gives 3 <<
  // 3 | 5 = 29. The id range is checked first, so District is only asked about valid ids and logs
  // no error.
  const short id = l->GetDistrictID();
  int dx = 0, dy = 0;
  if (id < 1 || id > CSimCityModell::kDistricts || !CSimCityModell::District(id, dx, dy)) return -1;
  const int x = l->Position().PosX(), y = l->Position().PosY();
  if (x / kDistrictCells != dx || y / kDistrictCells != dy) return -1;
  return (x % kDistrictCells) << 3 | (y % kDistrictCells);
}

// A cell that names no building.
constexpr uint8_t kNoCell = 0xFF;

bool KnownMode(int32_t mode) {
  return mode == SIM_MODE_WALK || mode == SIM_MODE_BUS || mode == SIM_MODE_CAR || mode == SIM_MODE_NONE;
}
}  // namespace

void CSimDestination::Load(FILE* file, CSimCityModell* model, CSimAgent* agent) {
  ZorRecordReader in(file);
  const int32_t kind = in.I32();
  const uint32_t count = in.U32();
  const int16_t district = in.I16();
  if (!in.Ok()) throw CSimError::SetError("CSimDestination::Load()", "Record too short");
  if (!model || !agent) throw CSimErrorNullPtr::SetError("CSimDestination::Load()");
  if (m_valid) Destroy();
  m_pLocation = nullptr;
  m_pNext = nullptr;
  m_kind = kind >= SIM_DEST_HOME && kind <= SIM_DEST_NONE ? static_cast<ESimDestination>(kind) : SIM_DEST_NONE;
  m_count = count;
  m_valid = 1;
  // All three fields are already read, so a refusal from here on leaves the file at the next
  // record.
  if (kind < SIM_DEST_HOME || kind > SIM_DEST_LEISURE) throw CSimError::SetError("CSimDestination::Load()", "Invalid Destination");
  // With a saved district, the agent is linked there first and a location is then sought with the
  // agent's size; with district 0, the model picks the location and that location's district gets
  // the link.
  if (district != 0) {
    if (district < 1 || district > CSimCityModell::kDistricts)
      throw CSimError::SetError("CSimDestination::Load()", "district-ID invalid");
    CSimDistrict* home = model->pDistrict(district);
    if (!home->LinkAgent(m_kind, agent)) throw CSimError::SetError("CSimDestination::Load()", "No Space for Agent");
    m_pLocation = home->pFindLocation(m_kind, agent->Size());
    if (!m_pLocation) {
      // The link above must not outlive the refused destination.
      home->UnlinkAgent(m_kind, agent);
      throw CSimError::SetError("CSimDestination::Load()", "No Location for Agent");
    }
    return;
  }
  m_pLocation = model->FindLocation(m_kind, agent);
  if (!m_pLocation) throw CSimError::SetError("CSimDestination::Load()", "No Location!");
  if (!m_pLocation->pDistrict()->LinkAgent(m_kind, agent)) {
    m_pLocation = nullptr;
    throw CSimError::SetError("CSimDestination::Load()", "No Space for Agent");
  }
}

void CSimDestinationList::Append(CSimDestination* destination) {
  CheckValid("CSimDestinationList::Insert()");
  if (!destination) throw CSimErrorNullPtr::SetError("CSimDestinationList::Insert()");
  // A destination of the same kind and count already in the list is refused.
  if (FindDestination(destination->Destination(), destination->Count()))
    throw CSimError::SetError("CSimDestinationList::Insert()", "<No destination found>");
  // Appending at the end keeps the saved order, which BuildingsWord and CellsBeyondWord count by.
  CSimDestination** end = &m_pFirst;
  while (*end) end = &(*end)->m_pNext;
  destination->SetNextPtr(nullptr);
  *end = destination;
}

void CSimDestinationList::Load(FILE* file, CSimCityModell* model, CSimAgent* agent) {
  if (m_valid) Destroy();
  Create();
  ZorRecordReader in(file);
  const int32_t n = in.I32();
  if (!in.Ok() || n < 0 || n > kMaxRecordEntries)
    throw CSimError::SetError("CSimDestionationList::Load()", "Nr Of Destinations <0 or > 100");
  // Fits checks that n destination records remain before any destination is allocated.
  if (!in.Fits(static_cast<uint64_t>(n), CSimDestination::kRecordSize))
    throw CSimError::SetError("CSimDestionationList::Load()", "Record too short");
  for (int i = 0; i < n; ++i) {
    auto* d = new CSimDestination;
    try {
      d->Load(file, model, agent);
      try {
        Append(d);
      } catch (const char*) {
        // Linked by its load, so unlinked again before it goes.
        d->pLocation()->pDistrict()->UnlinkAgent(d->Destination(), agent);
        throw;
      }
    } catch (const char* text) {
      // A refused destination is logged and dropped, and the list goes on with the next record.
      CSimError::PrintError(text);
      delete d;
    }
  }
}

bool CSimAgent::Save(FILE* file) const {
  ZorRecordWriter out(file);
  out.I32(m_size);
  out.I32(m_group);
  if (!out.Ok()) return false;
  if (m_pDestinations) {
    if (!m_pDestinations->Save(file)) return false;
  } else {
    // An agent without a list saves a count of zero, which Load reads back as an empty list.
    out.I32(0);
  }
  for (int h = 0; h < kHours && out.Ok(); ++h) {
    if (!m_trips[h]) continue;
    out.I32(h);
    if (!out.Ok() || !m_trips[h]->Save(file)) return false;
  }
  // The word ends the trips: it is either 25 or, with the mark's top bit set, a negative i32, so a
  // loader's hour check stops on both.
  out.I32(BuildingsWord());
  return out.Ok();
}

// Example: two destinations at cells 29 and 7 give 0xC0000000 | 29 | 7 << 6 = 0xC00001DD. Five
// cells fill bits 0 to 29, below the mark. A sixth destination, an unlocated one or one outside
// its district yields 25.
int32_t CSimAgent::BuildingsWord() const {
  uint32_t word = kBuildingsMark;
  int i = 0;
  for (CSimDestination* d = m_pDestinations ? m_pDestinations->pFirst() : nullptr; d; d = d->pNext(), ++i) {
    const int cell = i < kBuildingsInWord && d->HasLocation() ? CellInDistrict(d->pLocation()) : -1;
    if (cell < 0) return kTripsEnd;
    word |= static_cast<uint32_t>(cell) << (6 * i);
  }
  return static_cast<int32_t>(word);
}

std::vector<uint8_t> CSimAgent::CellsBeyondWord() const {
  std::vector<uint8_t> cells;
  // Only agents with more than five destinations get a list; an unlocated destination, or one
  // outside its district, gets kNoCell.
  if (!m_pDestinations || m_pDestinations->NrOfDestinations() <= kBuildingsInWord) return cells;
  for (CSimDestination* d = m_pDestinations->pFirst(); d; d = d->pNext()) {
    const int cell = d->HasLocation() ? CellInDistrict(d->pLocation()) : -1;
    cells.push_back(cell < 0 ? kNoCell : static_cast<uint8_t>(cell));
  }
  return cells;
}

void CSimAgent::RestoreBuilding(CSimDestination* d, uint32_t cell) {
  // kNoCell, or a destination without a location, leaves the destination where the load put it.
  if (!d->HasLocation() || cell >= kNoCell) return;
  CSimDistrict* district = d->pLocation()->pDistrict();
  const short id = district->ID();
  int dx = 0, dy = 0;
  if (id < 1 || id > CSimCityModell::kDistricts || !CSimCityModell::District(id, dx, dy)) return;
  // Example: cell 29 in district column 2, row 0 gives x = 16 + 3 = 19 and y = 0 + 5 = 5. The
  // building is sought in the same district, so the district's link to the agent stays right.
  const int x = dx * kDistrictCells + static_cast<int>(cell >> 3);
  const int y = dy * kDistrictCells + static_cast<int>(cell & 7);
  if (CSimLocation* l = district->pLocationAt(d->Destination(), x, y)) d->SetLocation(l);
}

void CSimAgent::RestoreBuildings(const std::vector<uint8_t>& cells) {
  size_t i = 0;
  // Cells and destinations are paired in list order, and whichever runs out first ends the walk.
  for (CSimDestination* d = m_pDestinations ? m_pDestinations->pFirst() : nullptr; d && i < cells.size();
       d = d->pNext(), ++i)
    RestoreBuilding(d, cells[i]);
}

void CSimAgent::RestoreBuildings(int32_t word) {
  const uint32_t bits = static_cast<uint32_t>(word);
  // A word without both mark bits, such as 25, moves nothing.
  if ((bits & kBuildingsMark) != kBuildingsMark || !m_pDestinations) return;
  int i = 0;
  for (CSimDestination* d = m_pDestinations->pFirst(); d && i < kBuildingsInWord; d = d->pNext(), ++i)
    RestoreBuilding(d, bits >> (6 * i) & 0x3F);
}

namespace {
// Reads over an agent's destinations and trips without placing them; false
// when the body is not framed as an agent's.
bool SkipAgentBody(FILE* file, int version) {
  ZorRecordReader in(file);
  const int32_t n = in.I32();
  // Destinations are skipped as fixed-size records. Trips are hour words, each followed by a trip
  // of the version's size, up to a word outside 0..23, which is consumed with them.
  if (!in.Ok() || n < 0 || n > CSimDestinationList::kMaxRecordEntries) return false;
  if (!in.Skip(static_cast<uint64_t>(n) * CSimDestination::kRecordSize)) return false;
  for (;;) {
    const int32_t h = in.I32();
    if (!in.Ok()) return false;
    if (h < 0 || h >= CSimAgent::kHours) return true;
    if (!in.Skip(static_cast<uint64_t>(TripRecordSize(version)))) return false;
  }
}
}  // namespace

void CSimAgent::Load(FILE* file, CSimCityModell* model, int index) {
  if (m_valid) Destroy();
  ZorRecordReader in(file);
  const int32_t size = in.I32();
  const int32_t group = in.I32();
  if (!in.Ok()) throw CSimError::SetError("CSimAgent::Load()", "Load broken");
  // An agent of no persons, of more than any city holds, or of a group
  // that no table knows cannot take part; its record is read over.
  if (size < 1 || size > kMaxPersons || group < 0 || group >= kSimStatusGroups) {
    // The body is read over so that, when it is framed as an agent's, the next tag follows.
    SkipAgentBody(file, s_loadVersion);
    throw CSimError::SetError("CSimAgent::Load()", "<Size or status group out of range>");
  }
  // Without a home district, Create gives no destination; the destinations come from the saved
  // list below.
  Create(static_cast<ESimStatusGroup>(group), size, model, nullptr);
  // The list reads its destinations; a list that cannot be read leaves the
  // file out of step, and the section ends there.
  m_pDestinations->Load(file, model, this);
  bool broken = false;
  for (;;) {
    const int32_t h = in.I32();
    if (!in.Ok()) throw CSimError::SetError("CSimAgent::Load()", "Load broken");
    if (h < 0 || h >= kHours) {
      // Cells the model holds for this index take precedence over the word, which names at most
      // five destinations.
      if (const std::vector<uint8_t>* cells = model ? model->LoadedCells(index) : nullptr)
        RestoreBuildings(*cells);
      else
        RestoreBuildings(h);
      break;
    }
    auto* trip = new CSimTrip;
    bool placed = false;
    try {
      placed = trip->Load(file, m_pDestinations);
    } catch (const char* text) {
      CSimError::PrintError(text);
    }
    if (placed && !m_trips[h]) {
      m_trips[h] = trip;
      // The trip gets its route data from traffic slot 0, or from no slot when there is no model.
      UpdateTripInfo(h, model ? model->pTrafficSlot(0) : nullptr);
    } else {
      // Its destinations are gone or the hour is taken twice: the rest of
      // the record is read into a trip that is dropped.
      broken = true;
    }
    // Statistics and mode are read whether or not the trip was placed, so the file stays at the
    // next hour word.
    bool ok = true;
    if (s_loadVersion >= kTripStatisticsFrom) ok = trip->LoadStatistikData(file);
    if (ok && s_loadVersion >= kTripModeFrom) {
      ok = trip->LoadTransportationMode(file) && KnownMode(trip->TransportationMode());
      // A trip is marked valid only from version 130 on, and only when its mode is known.
      if (ok) trip->SetTripValid(true);
    }
    if (!ok) broken = true;
    if (m_trips[h] != trip) delete trip;
    if (!in.Ok()) throw CSimError::SetError("CSimAgent::Load()", "Load broken");
  }
  // The throw comes only after the whole record is read, so the list can drop this agent and read
  // the next one.
  if (broken) throw CSimError::SetError("CSimAgent::Load()", "Load broken");
}
