// Car parks: their record, prices and places, the hour's money, the
// display of their load and the guidance sign by the nearest crossing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "framework/qno_log.h"
#include "framework/zor_record.h"
#include "framework/zor_stand_in.h"
#include "measures/building_object.h"
#include "measures/park_management.h"
#include "network/str_junction.h"
#include "network/str_strasse.h"
#include "sim/sim_location.h"

// Rows are picked by the record's graphicRow (clamped to 0..2) and columns by the load state, so a
// car park moves only along its own row as its load changes.
const int CBuildingParkingObject::kDisplay[3][3] = {
    {39431, 39432, 39433}, {27552, 27563, 27574}, {28031, 28042, 27993}};

namespace {
// True only when both names match exactly; the callers check for null before calling.
bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
// The low bound is applied first, then the high one: Clamp(2.5, 0, 2) gives 2 and Clamp(-1, 0, 2)
// gives 0.
double Clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }
// The sign's graphics: one for the street type 4, one for the others.
constexpr int kSignTypeWide = 30, kSignGraphicWide = 21996;
constexpr int kSignType = 29, kSignGraphic = 24501;
}  // namespace

// The object type comes from the factory, and Create keeps it; graphic row 1 is the default until
// a record given to Create replaces it.
CBuildingParkingObject::CBuildingParkingObject(CParkManagement* manager, TObjectType kind) : m_pManager(manager) {
  m_Type = kind;
  m_Parking.graphicRow = 1;
}

// A sign that outlives its car park is told to forget it, so it holds no pointer to the freed
// object.
CBuildingParkingObject::~CBuildingParkingObject() {
  if (m_pSign) m_pSign->SetParking(nullptr);
}

int CBuildingParkingObject::Create(int resId, int x, int y, CIsoRichtung* direction, ESimLocationHeight height,
                                   ParkingDataType* parking) {
  // The base Create sets the object type to 17, so the factory's type is saved here and written
  // back afterwards.
  const TObjectType kind = m_Type;
  CBuildingObject::Create(resId, x, y, direction, height);
  m_Type = kind;
  // With no record, the parking record stays as the constructor left it.
  if (parking) SetData(parking);
  return 0;
}

// The sign goes first, while the street and the sign can still drop their links to this car park.
int CBuildingParkingObject::Destroy() {
  DestroyPLSObject(false);
  return CWorldObj::Destroy();
}

void CBuildingParkingObject::SetData(const ParkingDataType* parking) {
  if (parking) m_Parking = *parking;
}

// The microcar split is reset, but microcarShare is left as it was.
void CBuildingParkingObject::SetParkingPlaces(int n) {
  m_Parking.places = n;
  m_Parking.carPlaces = n;
  m_Parking.microcarPlaces = 0;
}

void CBuildingParkingObject::ResetBilanz() {
  m_Parking.income = 0;
  m_Parking.expenses = 0;
}

void CBuildingParkingObject::PriceChangePkw(float percent) {
  const double price = m_Parking.price;
  // For example, a price of 1.5 raised by 50 percent gives 2.25, which is clamped to 2.0; a price
  // of 0 stays 0 whatever the percent.
  m_Parking.price = static_cast<float>(Clamp(price + price * percent / 100.0, 0.0, 2.0));
}

void CBuildingParkingObject::PriceChangeMicrocar(float points) {
  m_Parking.microcarReduction = static_cast<float>(Clamp(m_Parking.microcarReduction + points, 0.0, 100.0));
}

double CBuildingParkingObject::Load() const {
  const double car = m_Parking.carPlaces, micro = m_Parking.microcarPlaces;
  if (car + micro <= 0.0) return 0.0;
  // The load is an average weighted by places: 100 car places at 0.8 and 50 microcar places at 0.2
  // give (80 + 10) / 150 = 0.6.
  return (car * m_Parking.carLoad + micro * m_Parking.microcarLoad) / (car + micro);
}

// ---- the hour

int CBuildingParkingObject::OnPlayloopTurn(STime now, STime last) {
  // With guidance on but no sign, for example after a load or a failed placement, every turn tries
  // to place the sign again.
  if (m_Parking.guidanceOff == 0 && !m_pSign) SetPLS();
  // The share of a year since the last turn; every amount below is scaled by it.
  const double elapsed = static_cast<double>(now.fyear) - static_cast<double>(last.fyear);
  const ParkingDataType& p = m_Parking;
  // A microcar place costs the car price less the reduction in percent.
  const double microcarPrice = p.price * (1.0 - p.microcarReduction / 100.0);
  const double paid =
      p.price * p.carPlaces * p.carLoad + microcarPrice * p.microcarLoad * p.microcarPlaces;
  // The hourly takings are scaled by elapsed and truncated, then multiplied by the paid hours:
  // price 1.0 with 100 car places at load 0.5 gives 50, and with elapsed 0.1 that is 5, so the
  // income is 5 x 1460 = 7300.
  m_Parking.income += static_cast<int32_t>(std::trunc(paid * elapsed)) * kPaidHoursPerYear;
  double cost = std::trunc(p.carPlaces * static_cast<double>(kCarPlaceUpkeep) * elapsed) +
                std::trunc(elapsed * p.microcarPlaces * static_cast<double>(kMicrocarPlaceUpkeep));
  // 100 car places with elapsed 0.1 cost 7500; with guidance on that becomes 8625, and with
  // reservation also on floor(9918.75) = 9918.
  if (p.guidanceOff == 0) cost = std::floor(cost * 1.15);
  if (p.reservationOff == 0) cost = std::floor(cost * 1.15);
  m_Parking.expenses += static_cast<int32_t>(cost);
  // The display is refreshed after each turn's money is booked.
  CalculateDarstellungFromUserQuote();
  return 0;
}

void CBuildingParkingObject::CalculateDarstellungFromUserQuote() {
  const double load = Load();
  // A load of exactly 0.3 gives state 1, and a load of exactly 0.6 gives state 2.
  const int state = load < 0.3 ? 0 : load < 0.6 ? 1 : 2;
  // The clamp keeps a loaded graphicRow that is out of range from indexing past the table.
  const int row = std::clamp(m_Parking.graphicRow, 0, 2);
  const int resId = kDisplay[row][state];
  // If the graphic is unchanged, the host is not called.
  if (resId == m_Data.resId) return;
  m_Data.resId = resId;
  // With no manager or host, the new graphic is only stored in m_Data.
  CParkingHost* host = m_pManager ? m_pManager->GetHost() : nullptr;
  if (host)
    host->ChangeGraphic(this, resId);
  else
    ZOR_STAND_IN("CParkingHost");
}

// ---- guidance sign

int CBuildingParkingObject::SetPLS() {
  // A car park that already holds a sign or a street link, or that has no location, is left alone.
  if (m_pSign || m_pSignStreet || !m_pSimLocation) return 1;
  CParkingHost* host = m_pManager ? m_pManager->GetHost() : nullptr;
  if (!host) {
    ZOR_STAND_IN("CParkingHost");
    return 1;
  }
  CStrJunction* junction = host->JunctionByID(static_cast<unsigned short>(m_pSimLocation->NearestCrossing()));
  // The wanted cell is used up on every try, even a failed one, so it only ever applies to the
  // next SetPLS.
  const WantedSign wanted = std::exchange(m_WantedSign, WantedSign{});
  // A crossing with no linked streets, or with more than four, gets no sign.
  if (!junction || junction->GetAnzLinkedStreets() < 1 || junction->GetAnzLinkedStreets() > 4) return 1;
  // The saved position is tried first, on any linked street that has no sign yet and covers that
  // cell.
  if (wanted.set)
    for (int i = 0; i < junction->GetAnzLinkedStreets(); ++i) {
      CStrStrasse* street = junction->GetStreetByNR(i);
      const auto x = static_cast<short>(wanted.x), y = static_cast<short>(wanted.y);
      if (street && !street->HasPls() && street->PointHit(x, y) && PlacePLS(street, x, y, wanted.direction) == 0)
        return 0;
    }
  for (int i = 0; i < junction->GetAnzLinkedStreets(); ++i) {
    CStrStrasse* street = junction->GetStreetByNR(i);
    short x = 0, y = 0;
    int dir = 0;
    // A non-zero answer from FindVLSLocation means the street offers no cell, so the next street
    // is tried.
    if (!street || street->FindVLSLocation(x, y, dir, true) != 0) continue;
    // The sign faces against the direction the street reports: a direction of 1 gives 3, and 3
    // gives 1.
    if (PlacePLS(street, x, y, (dir + 2) % 4) == 0) return 0;
  }
  return 1;
}

int CBuildingParkingObject::PlacePLS(CStrStrasse* street, short x, short y, int direction) {
  CParkingHost* host = m_pManager ? m_pManager->GetHost() : nullptr;
  if (!host) return 1;
  // A street of type 4 gets sign type 30 with its own graphic; every other street gets type 29.
  const bool wide = street->GetStreetType() == 4;
  CSecondLayerObject* sign =
      host->CreateSign(wide ? kSignTypeWide : kSignType, wide ? kSignGraphicWide : kSignGraphic, x, y, direction);
  if (!sign) return 1;
  // The links go both ways, sign to car park and street to car park, so that DestroyPLSObject can
  // undo each of them.
  sign->SetParking(this);
  street->SetParking(this);
  m_pSign = sign;
  m_pSignStreet = street;
  return 0;
}

int CBuildingParkingObject::CheckForPLS() {
  if (m_Parking.guidanceOff != 0 || m_pSign) return 1;
  return SetPLS();
}

int CBuildingParkingObject::RemovePLS() {
  m_Parking.guidanceOff = 1;
  DestroyPLSObject(false);
  return 0;
}

void CBuildingParkingObject::DestroyPLSObject(bool keepSign) {
  // Without a host the world is clearing its objects and streets: the
  // street is left alone.
  CParkingHost* host = m_pManager ? m_pManager->GetHost() : nullptr;
  // The street is only told to drop the car park while the host still lists it.
  if (m_pSignStreet && host && host->HasStreet(m_pSignStreet)) m_pSignStreet->SetParking(nullptr);
  m_pSignStreet = nullptr;
  CSecondLayerObject* sign = m_pSign;
  // m_pSign is cleared before the sign is removed, so a ForgetPLS that reaches back during the
  // removal finds no match and does nothing.
  m_pSign = nullptr;
  // keepSign is used when the sign is already being removed by someone else; only the links are
  // dropped then.
  if (!sign || keepSign) return;
  sign->SetParking(nullptr);
  // Without a host the world is clearing its objects, the sign among them.
  if (host) host->RemoveSign(sign);
}

void CBuildingParkingObject::ForgetPLS(CSecondLayerObject* sign) {
  // Any sign other than the current one is ignored.
  if (sign == m_pSign) DestroyPLSObject(true);
}

// ---- named values

int CBuildingParkingObject::GetVarData(const char* name, double* value) {
  if (!name || !value) return 1;
  // PH.PLACESPKW is worked out from the share, not from carPlaces: 100 places at a share of 30
  // give 70.
  const ParkingDataType& p = m_Parking;
  if (Is(name, "PH.EXPENSES")) *value = p.expenses;
  else if (Is(name, "PH.INCOME")) *value = p.income;
  else if (Is(name, "PH.BILANZ")) *value = static_cast<double>(p.income) - p.expenses;
  else if (Is(name, "PH.PLACES")) *value = p.places;
  else if (Is(name, "PH.PLACESMICROCAR")) *value = p.microcarPlaces;
  else if (Is(name, "PH.PLACESQUOTEMICROCAR")) *value = p.microcarShare;
  else if (Is(name, "PH.PLACESPKW")) *value = p.places * (1.0 - p.microcarShare / 100.0);
  else if (Is(name, "PH.PRICE")) *value = p.price;
  else if (Is(name, "PH.PRICE.REDUCTIONMICROCAR")) *value = p.microcarReduction;
  else if (Is(name, "PH.PLS")) *value = p.guidanceOff == 0 ? 1 : 0;
  else if (Is(name, "PH.PRS")) *value = p.reservationOff == 0 ? 1 : 0;
  else if (Is(name, "PH.PLS.COST") || Is(name, "PH.PRS.COST")) *value = kSystemCost;
  else if (Is(name, "PH.AUSLASTUNG")) *value = Clamp(Load() * 100.0, 0.0, 100.0);
  else if (Is(name, "PH.AUSLASTUNG0_1")) *value = Clamp(Load(), 0.0, 1.0);
  else if (Is(name, "PH.AUSLASTUNG.PKW")) *value = Clamp(p.carLoad * 100.0, 0.0, 100.0);
  else if (Is(name, "PH.AUSLASTUNG.MICROCAR")) *value = Clamp(p.microcarLoad * 100.0, 0.0, 100.0);
  else if (Is(name, "PH.AUSLASTUNG.PKW.MAX") || Is(name, "PH.AUSLASTUNG.MICROCAR.MAX")) *value = 100.0;
  else if (Is(name, "BUILDING.TYPE")) *value = static_cast<int>(m_Type);
  else if (Is(name, "PH.NR")) *value = p.number;
  else return CBuildingObject::GetVarData(name, value);
  return 0;
}

int CBuildingParkingObject::SetVarData(const char* name, double value) {
  if (!name) return 1;
  // A value that is no number changes nothing of a known key.
  const bool number = std::isfinite(value);
  ParkingDataType& p = m_Parking;
  if (Is(name, "PH.PLACESQUOTEMICROCAR")) {
    if (!number) return 0;
    const double q = Clamp(value, 0.0, 100.0);
    p.microcarShare = static_cast<float>(q);
    // 100 places at a share of 30 give 70 car places and 30 / 100 x 100 x 1.5 = 45 microcar
    // places, since each car place given up yields 1.5 microcar places.
    p.carPlaces = static_cast<int32_t>(p.places * (100.0 - q) / 100.0);
    p.microcarPlaces = static_cast<int32_t>(q / 100.0 * p.places * 1.5);
  } else if (Is(name, "PH.PRICE.REDUCTIONMICROCAR")) {
    if (number) p.microcarReduction = static_cast<float>(Clamp(value, 0.0, 100.0));
  } else if (Is(name, "PH.PRICE")) {
    if (number) p.price = static_cast<float>(Clamp(value, 0.0, 2.0));
  } else if (Is(name, "PH.PARKINGSIZE")) {
    // The value is clamped, then truncated: 2.7 gives size class 2.
    if (number) p.sizeClass = static_cast<int32_t>(Clamp(value, 1.0, 3.0));
  } else if (Is(name, "PH.INCOME")) {
    // The value is clamped to the int32 range before the cast, so a large value cannot overflow
    // it.
    if (number) p.income = static_cast<int32_t>(Clamp(value, -2147483648.0, 2147483647.0));
  } else if (Is(name, "PH.PLS")) {
    if (!number) return 0;
    if (value == 0.0) {
      if (p.guidanceOff == 0) RemovePLS();
    } else {
      // Switching guidance on books kSystemCost every time, even if it was on already or no sign
      // could be placed.
      p.guidanceOff = 0;
      if (!m_pSign) SetPLS();
      p.expenses += kSystemCost;
    }
  } else if (Is(name, "PH.PRS")) {
    if (!number) return 0;
    if (value == 0.0) {
      // Reservation has no object on the map; only the flag changes, and turning it on books the
      // cost.
      p.reservationOff = 1;
    } else {
      p.reservationOff = 0;
      p.expenses += kSystemCost;
    }
  } else {
    return 1;
  }
  return 0;
}

int CBuildingParkingObject::GetStep(const char* name, float* step) {
  if (!name || !step) return 1;
  if (Is(name, "PH.PLACESQUOTEMICROCAR") || Is(name, "PH.PRICE.REDUCTIONMICROCAR")) *step = 5.0f;
  else if (Is(name, "PH.PRICE")) *step = 0.1f;
  else return 1;
  return 0;
}

int CBuildingParkingObject::GetVarMin(const char* name, float* min) {
  if (!name || !min) return 1;
  if (Is(name, "PH.PLACESQUOTEMICROCAR") || Is(name, "PH.PRICE.REDUCTIONMICROCAR") || Is(name, "PH.PRICE") ||
      Is(name, "PH.AUSLASTUNG.PKW") || Is(name, "PH.AUSLASTUNG.MICROCAR")) {
    *min = 0.0f;
    return 0;
  }
  return 1;
}

int CBuildingParkingObject::GetVarMax(const char* name, float* max) {
  if (!name || !max) return 1;
  if (Is(name, "PH.PLACESQUOTEMICROCAR") || Is(name, "PH.PRICE.REDUCTIONMICROCAR") ||
      Is(name, "PH.AUSLASTUNG.PKW") || Is(name, "PH.AUSLASTUNG.MICROCAR")) {
    *max = 100.0f;
    return 0;
  }
  if (Is(name, "PH.PRICE")) {
    CParkingHost* host = m_pManager ? m_pManager->GetHost() : nullptr;
    *max = host ? host->PriceMax() : 2.0f;
    return 0;
  }
  return 1;
}

// ---- record

int CBuildingParkingObject::SerializeGameStore(FILE* file, char* name) {
  ZorRecordWriter out(file);
  // The length field is the one for the building's record only; the parking record is written
  // after it.
  if (!WriteRecord(out, name && *name ? name : "BuildingParkingObject", kRecordLength)) return 1;
  m_Parking.Write(out);
  // Ok covers every write, the parking record's included.
  return out.Ok() ? 0 : 1;
}

int CBuildingParkingObject::SerializeGameLoad(FILE* file, BuildingDataType* data, PotentialType* potential,
                                              short* district, ParkingDataType* parking) {
  // The building's payload is read first, in the same order as SerializeGameStore writes it.
  if (CBuildingObject::SerializeGameLoad(file, data, potential, district) != 0) return 1;
  ZorRecordReader in(file);
  ParkingDataType p;
  // The record is read into a local copy, so *parking stays untouched when the record is cut
  // short; a null parking only skips the copy.
  if (!p.Read(in)) return 1;
  if (parking) *parking = p;
  return 0;
}
