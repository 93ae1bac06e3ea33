/*
 * Keeps the park-and-ride stations and their measure. Each station writes and reads its 32-byte
 * record, rates the lines at its nearest stop, swaps its ground graphic by that use and answers
 * its "PRPLACE." keys. The measure holds the station list and counts stations and places as they
 * are added and removed. It maps the window's "PRPLACE." keys onto its own "PR." fields through
 * the field table. In CalculateUser it first updates every station and then takes its user quote
 * from the network's "W.M2" node. After a load the counts start at 0 so the re-created stations
 * can add themselves again.
 */
#include "measures/park_ride.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>

#include "framework/zor_record.h"
#include "framework/zor_seams.h"
#include "iso/iso_object.h"
#include "iso/iso_welt.h"
#include "measures/measure_host.h"
#include "measures/opnv.h"
#include "measures/opnv_line.h"
#include "sim/sim_location.h"

// ---- the station

void ParkRideDataType::Write(ZorRecordWriter& out) const {
  // Field order and widths are the record: 4+4+4+4+2+2+4+8 = 32 bytes. The 2-byte zero after the
  // district fills the slot before the line count.
  out.F32(userQuote);
  out.I32(income);
  out.I32(expenses);
  out.I32(balance);
  out.I16(district);
  out.U16(0);
  out.I32(lines);
  out.F64(lineQuote);
}

bool ParkRideDataType::Read(ZorRecordReader& in) {
  // Reads into a copy, so a record cut short leaves the station unchanged.
  ParkRideDataType d;
  d.userQuote = in.F32();
  d.income = in.I32();
  d.expenses = in.I32();
  d.balance = in.I32();
  d.district = in.I16();
  // The two bytes after the district are skipped, not kept.
  in.U16();
  d.lines = in.I32();
  d.lineQuote = in.F64();
  if (!in.Ok()) return false;
  *this = d;
  return true;
}

void ParkRideDataType::HoldToRange(ZorFieldRange& range) {
  // The quotes are bounded only by the largest finite values of their types, the line count by 0
  // and the int32 maximum.
  constexpr float kFloatMost = std::numeric_limits<float>::max();
  constexpr double kDoubleMost = std::numeric_limits<double>::max();
  range.Hold(userQuote, -kFloatMost, kFloatMost, "user quote");
  range.Hold(district, int16_t{0}, int16_t{256}, "district");
  range.Hold(lines, 0, std::numeric_limits<int32_t>::max(), "line count");
  range.Hold(lineQuote, -kDoubleMost, kDoubleMost, "line quote");
}

void CBuildingParkRideObject::CalculateDarstellungFromUserQuote() {
  int lines = 0;
  double average = 0.0;
  // Without a place in the simulation the quote is 0, and so are the line count and average below.
  if (!m_pSimLocation) {
    m_Station.userQuote = 0.0f;
  } else {
    short stop = 0;
    int distance = 0;
    COpnv* opnv = COpnv::Get();
    // With no transport measure, no nearest stop or no stop by that number, hst stays null and the
    // block below is skipped.
    CBuildingObject* hst = opnv && m_pSimLocation->GetNearestHst(stop, distance) ? opnv->GetHstByID(stop) : nullptr;
    auto* second = dynamic_cast<CSecondLayerObject*>(hst);
    // A stop without a line list leaves the quote as it was.
    if (CZorvaList* list = second ? second->GetLineList() : nullptr) {
      double passengers = 0.0;
      for (CZorvaPointer* p = list->GetHeadZorvaPointer(); p; p = p->GetNextZorvaPointer()) {
        auto* line = dynamic_cast<CWorldObj*>(p->GetZorvaObject());
        if (!line) continue;
        double v = 0.0;
        if (line->GetVarData("OPNV.LINE.PASSENGER", &v) == 0) passengers += v;
        v = 0.0;
        if (line->GetVarData("OPNV.LINE.USERQUOTE", &v) == 0) average += v;
        // A line counts even when it does not answer its keys, so it enters the average as 0.
        ++lines;
      }
      // Example: three lines with 2000, 1500 and 500 passengers give 4000 / 10000 = 0.4.
      m_Station.userQuote = static_cast<float>(passengers / 10000.0);
    }
  }
  // The line count and average are written even when the stop had no list, which sets both to 0
  // while the quote keeps its value.
  if (lines != 0) average /= lines;
  m_Station.lines = lines;
  m_Station.lineQuote = average;

  // Example: 0.4 is not below 0.3 but is below 0.6, so state 1 and the second graphic.
  const int state = m_Station.userQuote < 0.3f ? 0 : m_Station.userQuote < 0.6f ? 1 : 2;
  const int graphic = kResIDZ[state];
  // An unchanged graphic leaves the map alone.
  if (graphic == m_Data.resId) return;
  CIsoWelt* map = CIsoObjGroup::m_pIsoWelt;
  if (map) {
    const int old = m_Data.resId;
    CIsoRichtung direction(m_Data.richtung);
    const auto x = static_cast<unsigned short>(m_Data.x), y = static_cast<unsigned short>(m_Data.y);
    // The old ground group goes first so the new one can take its cell.
    map->DeleteIsoGroupAt(m_Data.x, m_Data.y, ISO_LAYER_GROUND, true);
    // A graphic the map cannot place leaves the station with the old one.
    if (map->SetIsoGroupTurnedAt(x, y, ISO_LAYER_GROUND, graphic, this, direction) != 0) {
      map->SetIsoGroupTurnedAt(x, y, ISO_LAYER_GROUND, old, this, direction);
      return;
    }
  }
  // Without a map only the stored graphic changes.
  m_Data.resId = graphic;
}

int CBuildingParkRideObject::GetVarData(const char* key, double* value) {
  // A null key gives 1 and leaves *value untouched.
  if (!key) return 1;
  // PLACESUSERQUOTE gives the quote as a percent, so 0.4 reads as 40. Keys not listed here go to
  // the building's own.
  if (!std::strcmp(key, "PRPLACE.PLACES"))
    *value = kPlaces;
  else if (!std::strcmp(key, "PRPLACE.PLACESUSERQUOTE"))
    *value = m_Station.userQuote * 100.0;
  else if (!std::strcmp(key, "PRPLACE.USERQUOTE"))
    *value = m_Station.userQuote;
  else if (!std::strcmp(key, "PRPLACE.INCOME"))
    *value = m_Station.income;
  else if (!std::strcmp(key, "PRPLACE.EXPENSES"))
    *value = m_Station.expenses;
  else if (!std::strcmp(key, "PRPLACE.BILANZ"))
    *value = m_Station.balance;
  else if (!std::strcmp(key, "PRPLACE.LINIEN"))
    *value = m_Station.lines;
  else if (!std::strcmp(key, "PRPLACE.LINIENUSED"))
    *value = m_Station.lineQuote;
  else
    return CBuildingTrafficObject::GetVarData(key, value);
  return 0;
}

int CBuildingParkRideObject::SerializeGameStore(FILE* file, char* name) {
  ZorRecordWriter out(file);
  // A null or empty name falls back to "BuildingParkRide". The building record comes first, then
  // the 32-byte station record, and any failed write gives 1.
  if (!WriteRecord(out, name && *name ? name : "BuildingParkRide", kRecordLength)) return 1;
  m_Station.Write(out);
  return out.Ok() ? 0 : 1;
}

int CBuildingParkRideObject::SerializeGameLoad(FILE* file, BuildingDataType* data, PotentialType* potential,
                                               short* district, ParkRideDataType* station, int version) {
  if (CBuildingObject::SerializeGameLoad(file, data, potential, district) != 0) return 1;
  // Older savegames end at the building record, so the station buffer is left as it was.
  if (version < kStationVersion) return 0;
  ZorRecordReader in(file);
  ParkRideDataType s;
  // The record is read even without a buffer, so the file moves past it.
  if (!s.Read(in)) return 1;
  if (station) *station = s;
  return 0;
}

// ---- the measure

namespace {

const SMeasureField kFields[] = {
    {"PR.PRICE.HOUR", SMeasureField::kFloat, offsetof(SParkRideBlock, priceHour), true, 0.0f, 2.0f, 0.1f},
    {"PR.USER", SMeasureField::kInt32, offsetof(SParkRideBlock, users)},
    {"PR.USERQUOTE", SMeasureField::kInt32, offsetof(SParkRideBlock, userQuote)},
    {"PR.PLACES", SMeasureField::kInt32, offsetof(SParkRideBlock, places)},
    {"PR.INCOME", SMeasureField::kInt32, offsetof(SParkRideBlock, income)},
    {"PR.EXPENSES", SMeasureField::kInt32, offsetof(SParkRideBlock, expenses)},
    {"PR.QUOTE", SMeasureField::kInt32, offsetof(SParkRideBlock, quote)},
    {"PR.NUMBER", SMeasureField::kInt32, offsetof(SParkRideBlock, stations)},
    {"PR.ADRADIO", SMeasureField::kUInt8, offsetof(SParkRideBlock, adRadio)},
    {"PR.ADMAGAZIN", SMeasureField::kUInt8, offsetof(SParkRideBlock, adMagazin)},
    {"PR.ADTELEVISION", SMeasureField::kUInt8, offsetof(SParkRideBlock, adTelevision)},
    {nullptr, SMeasureField::kUInt8, offsetof(SParkRideBlock, padding)},
    {"PR.TIMELASTCHANGEMESSAGE", SMeasureField::kInt32, offsetof(SParkRideBlock, messageTime)},
    {"PR.USERQUOTELASTMESSAGE", SMeasureField::kFloat, offsetof(SParkRideBlock, messageQuote)},
};

// The keys listed as settable: the message pacing, the three advertising switches and the hourly
// price.
const char* const kSettable[] = {"PR.TIMELASTCHANGEMESSAGE", "PR.USERQUOTELASTMESSAGE", "PR.ADMAGAZIN", "PR.ADRADIO",
                                 "PR.ADTELEVISION", "PR.PRICE.HOUR"};

// No money of the year and no campaigns; savegames before version 150 end
// before the message time.
const SMeasureLayout kLayout{"ParkRide", kFields,   static_cast<int>(std::size(kFields)),
                             kNoField,   kNoField,  kNoField,
                             kNoField,   kNoField,  kNoField,
                             nullptr,    0,         150,
                             offsetof(SParkRideBlock, messageTime), kSettable, static_cast<int>(std::size(kSettable))};

}  // namespace

// The message pacing starts from construction time.
CParkRide::CParkRide() : CMeasure(kLayout, &m_Block) { m_Block.messageTime = static_cast<int32_t>(kfx_GetTicks()); }

// Only the list is deleted; its stations are not owned here.
CParkRide::~CParkRide() { delete m_pList; }

int CParkRide::Create() {
  CMeasure::Create();
  // A second Create drops the old list for a new, empty one.
  delete m_pList;
  m_pList = new CBuildingList;
  return 0;
}

int CParkRide::Destroy() {
  delete m_pList;
  // Nulled so the destructor's delete does nothing.
  m_pList = nullptr;
  return 0;
}

int CParkRide::AddParkRide(CBuildingTrafficObject* site) {
  // The counts rise even without a list, each station adding 40 places: three stations give 120.
  if (m_pList) m_pList->AddMadeBuilding(site);
  m_Block.places += kPlacesPerStation;
  ++m_Block.stations;
  return 0;
}

int CParkRide::RemoveParkRide(CBuildingTrafficObject* site) {
  // A station the list does not hold changes no count.
  if (!m_pList || m_pList->RemoveBuilding(site) != 0) return 1;
  m_Block.places -= kPlacesPerStation;
  --m_Block.stations;
  return 0;
}

int CParkRide::Stations() const { return m_pList ? m_pList->GetCount() : 0; }

CZorvaList* CParkRide::GetList(const char* key) {
  const std::string name = MeasureKey(key);
  // Goes through MeasureKey, so "PRPLACE.PLACELIST" finds the list too; any other key gives null.
  return name == "PR.PLACELIST" ? m_pList : nullptr;
}

std::string CParkRide::MeasureKey(const char* key) {
  // sizeof counts the terminator, hence the -1: the prefix is 8 characters.
  static constexpr char kWindowPrefix[] = "PRPLACE.";
  if (!key) return {};
  // The window's cars are the stations' car places.
  if (std::strcmp(key, "PRPLACE.PKW") == 0) return "PR.PLACES";
  // "PRPLACE.PKW" is caught before this rewrite, which would make it "PR.PKW", a key the table
  // lacks. Example: "PRPLACE.INCOME" becomes "PR.INCOME".
  if (std::strncmp(key, kWindowPrefix, sizeof kWindowPrefix - 1) == 0)
    return std::string("PR.") + (key + sizeof kWindowPrefix - 1);
  return key;
}

// A null key reaches the measure as an empty name.
int CParkRide::GetVarData(const char* key, double* value) { return CMeasure::GetVarData(MeasureKey(key).c_str(), value); }

int CParkRide::SetVarData(const char* key, double value) { return CMeasure::SetVarData(MeasureKey(key).c_str(), value); }

int CParkRide::GetStep(const char* key, float* step) { return CMeasure::GetStep(MeasureKey(key).c_str(), step); }

int CParkRide::GetVarMin(const char* key, float* min) { return CMeasure::GetVarMin(MeasureKey(key).c_str(), min); }

int CParkRide::GetVarMax(const char* key, float* max) { return CMeasure::GetVarMax(MeasureKey(key).c_str(), max); }

// The elapsed time is not used.
void CParkRide::CalculateUser(double) {
  if (m_pList)
    for (CZorvaPointer* p = m_pList->GetHeadZorvaPointer(); p; p = p->GetNextZorvaPointer())
      if (auto* station = dynamic_cast<CBuildingParkRideObject*>(p->GetZorvaObject()))
        station->CalculateDarstellungFromUserQuote();
  // The stations are updated before the quote. The quote is the "W.M2" value cut to an integer,
  // and 0 while the list is empty.
  m_Block.userQuote =
      Stations() == 0 ? 0 : static_cast<int32_t>(CMeasureHost::Get()->GetExchangeValue("W.M2"));
}

void CParkRide::AfterLoad() {
  // Zeroed because the re-created stations count their places and themselves again through
  // AddParkRide.
  m_Block.places = 0;
  m_Block.stations = 0;
  m_Block.messageTime = static_cast<int32_t>(kfx_GetTicks());
  // The loaded quote becomes the baseline of the message pacing.
  m_Block.messageQuote = static_cast<float>(m_Block.userQuote);
}
