// The object factory: every placed world object comes into being here.
#include <cstdlib>

#include "framework/qno_log.h"
#include "framework/zor_list.h"
#include "iso/iso_river.h"
#include "iso/iso_welt.h"
#include "measures/active_route_guidance.h"
#include "measures/advice_centre.h"
#include "measures/building_object.h"
#include "measures/carsharing.h"
#include "measures/opnv.h"
#include "measures/park_management.h"
#include "measures/park_ride.h"
#include "measures/traffic_display.h"
#include "model/stadt_verwaltung.h"
#include "network/str_strasse.h"
#include "network/crossing_objects.h"
#include "network/street_objects.h"
#include "sim/sim_location_factory.h"
#include "sim/sim_model_iface.h"
#include "ui/user_int.h"
#include "world/zor_world.h"

// While this flag is set, placing a bus or tram stop skips the scan in which every served location
// looks for its nearest stop again, so a load that places many stops does not walk the whole
// object list once per stop.
bool CZorvaWorld::g_isLoad = false;

namespace {

// Relies on the car park kinds lying next to each other from OBJ_CARPARK_OPEN to
// OBJ_CARPARK_GARAGE2; UnregisterObject lists the same three kinds one by one, so both must be
// kept in step.
bool IsCarParkKind(int kind) { return kind >= OBJ_CARPARK_OPEN && kind <= OBJ_CARPARK_GARAGE2; }

// The kinds whose locations look for their nearest crossing and stops.
bool HasServedLocation(int kind) {
  // Both CheckAllLocations functions filter by this test, so a kind missing here never has its
  // nearest crossing or stop searched again after the network changes.
  return (kind >= OBJ_BUILDING && kind <= OBJ_SCHOOL) || kind == OBJ_SPORTS || kind == OBJ_ENTERTAINMENT ||
         IsCarParkKind(kind) || kind == OBJ_CARSHARING_CENTRE || kind == OBJ_CARSHARING_STATION ||
         kind == OBJ_PARKRIDE || kind == OBJ_ADVICE_CENTRE;
}

// The refusals that name what is wrong with a stop's street cell (a bend,
// a junction or crossing, an end piece).
bool IsStreetCellWarning(int warning) {
  // Any other classification's warning gives false, so the caller creates nothing and shows no
  // warning window for it.
  for (int classification : {1, 3, 7})
    if (warning == CUserInt::StopClassificationWarning(classification)) return true;
  return false;
}

}  // namespace

// Places nothing on the map: position -1,-1, direction 0, any height, no potential, parking or
// stop id, location id -1. It suits the network pieces and groups, whose branch uses only the
// kind.
CWorldObj* CZorvaWorld::CreateObject(TObjectType kind) {
  return CreateObject(kind, -1, CIsoRichtung(0), -1, -1, SIM_HEIGHT_ANY, nullptr, 0, nullptr, 0, -1);
}

// Dispatches by kind and returns nullptr for a refused or unknown kind. What it returns has been
// put at the head of m_pObjectList. The unnamed short is never read.
CWorldObj* CZorvaWorld::CreateObject(TObjectType kind, int resId, CIsoRichtung direction, int x, int y,
                                     ESimLocationHeight height, PotentialType* potential, short,
                                     ParkingDataType* parking,
                                     unsigned int stopId, int locationId) {
  // Without the object list nothing is made, not even ground.
  if (!m_pObjectList) return nullptr;
  if (kind == OBJ_GROUND) {
    CWorldObj* ground = nullptr;
    // With a shared ground object, every ground tile points at that one object, which is created
    // again on each call; without one, each call makes and lists a new object.
    if (m_pGroundObject) {
      m_pGroundObject->Create();
      ground = m_pGroundObject;
    } else {
      ground = new CBaseObject;
      ground->Create();
      m_pObjectList->AddHead(ground, 0);
    }
    if (m_pIsoWelt) m_pIsoWelt->SetIsoTileAt(x, y, ISO_LAYER_GROUND, direction, resId, ground);
    return ground;
  }
  if (kind == OBJ_RIVER) {
    auto* river = new CRiverObject;
    // The coordinates are cast to uint16_t, so a river made at x = -1 gets 65535. The tile is set
    // only when both coordinates are non-negative.
    river->Create(static_cast<uint16_t>(x), static_cast<uint16_t>(y), direction, resId);
    m_pObjectList->AddHead(river, 0);
    if (x >= 0 && y >= 0 && m_pIsoWelt)
      m_pIsoWelt->SetIsoTileAt(x, y, ISO_LAYER_GROUND, direction, resId, river);
    return river;
  }
  if (kind >= OBJ_ZONE_RESIDENTIAL && kind <= OBJ_ZONE_INDUSTRIAL)
    return CreateZone(kind, resId, direction, x, y, height, potential, locationId);
  if (IsBuildingKind(kind))
    return CreateBuilding(kind, resId, direction, x, y, height, potential, parking, locationId);
  // Only these kinds are handed the stop id; they go through the interface's placing rule.
  if ((kind >= OBJ_BUSSTOP_SIGN && kind <= OBJ_BUSSTOP_SHELTER4) || kind == OBJ_TRAMSTOP ||
      (kind >= OBJ_PARKING_SIGN1 && kind <= OBJ_TRAFFIC_SIGN4) || kind == OBJ_SPEED_CONTROL)
    return CreateStreetSide(kind, resId, direction, x, y, height, stopId);
  // A plain street-side object is only created and listed: no placing rule is applied and no map
  // tile is set.
  if (kind == OBJ_STREETSIDE) {
    auto* object = new CSecondLayerObject;
    object->Create(resId, x, y, &direction, height);
    object->SetType(kind);
    m_pObjectList->AddHead(object, 0);
    return object;
  }
  // Network pieces and groups are created without a place. Any kind not matched by a branch above
  // ends in the default case and makes nothing.
  CWorldObj* net = nullptr;
  switch (kind) {
    case OBJ_STREET_GROUP:
      net = new CStreetObjGroup;
      break;
    case OBJ_CROSSING_GROUP:
      net = new CKreuzObjGroup;
      break;
    case OBJ_RAIL_PIECE:
      net = new CRailObj;
      break;
    case OBJ_RAIL_JUNCTION:
      net = new CRailKreuz;
      break;
    case OBJ_STREET_PIECE:
      net = new CStreetObj;
      break;
    case OBJ_CROSSING:
      net = new CKreuzObj;
      break;
    default:
      return nullptr;
  }
  net->Create();
  m_pObjectList->AddHead(net, 0);
  // A new crossing group makes every served location search its nearest crossing again; that
  // scan's result, always 0, is ignored.
  if (kind == OBJ_CROSSING_GROUP) CheckAllLocationsForNearestCrossing();
  return net;
}

CWorldObj* CZorvaWorld::CreateZone(TObjectType kind, int resId, CIsoRichtung direction, int x, int y,
                                   ESimLocationHeight height, PotentialType* potential, int locationId) {
  if (!m_pIsoWelt) return nullptr;
  // A refused place returns before anything is created, so nothing needs to be undone.
  if (!m_pIsoWelt->CanPlaceZone(x, y)) return nullptr;
  auto* zone = new CBuildingSpace;
  zone->Create(resId, x, y, &direction, height);
  zone->SetType(kind);
  m_pObjectList->AddHead(zone, 0);
  CSimLocation* location = nullptr;
  if (m_pLocationFactory) {
    // Each zone's location covers exactly one cell.
    SimLocationSizeType one;
    one.width = 1;
    one.depth = 1;
    location = m_pLocationFactory->CreateNewLocation(resId, locationId, kind, direction, x, y, one, height, zone, 0,
                                                     potential);
  }
  // A zone without a location could never be removed cleanly.
  if (!location ||
      m_pIsoWelt->SetAusgewieseneFlaecheAt(x, y, ISO_LAYER_GROUND, direction, resId, zone) == 1) {
    // The zone is already listed but belongs to no measure, hence listed true and registered
    // false.
    DiscardObject(zone, true, false);
    return nullptr;
  }
  return zone;
}

// The steps run in this order: height, place check, clearing the cells, creating by kind,
// registering with a measure, listing, location, map group, filter. Each failure discards with
// flags matching how far the building got.
CWorldObj* CZorvaWorld::CreateBuilding(TObjectType kind, int resId, CIsoRichtung direction, int x, int y,
                                       ESimLocationHeight height, PotentialType* potential,
                                       ParkingDataType* parking, int locationId) {
  if (!m_pIsoWelt) return nullptr;
  // A new building placed without a height class (the city's growth, the
  // exhibition) takes the one of its kind from the catalogue; one from a
  // savegame keeps the height it was saved with.
  if (height == SIM_HEIGHT_ANY && !potential)
    if (const PotentialType* row = CBuildingDataList::GetPotential(resId))
      height = static_cast<ESimLocationHeight>(row->height);
  const auto dir = static_cast<TIsoRichtung>(direction.GetValue());
  if (!m_pIsoWelt->CanPlaceBuilding(x, y, dir, resId)) return nullptr;
  // Runs only once the map has accepted the place for this resource and direction.
  m_pIsoWelt->RemoveResComInd(x, y, dir, resId);

  CBuildingObject* building = nullptr;
  // A non-zero value from a Create or a measure's Add means refusal. The car park's own Create
  // result is not read; only AddParking can refuse it.
  int refused = 0;
  if (IsCarParkKind(kind)) {
    auto* park = new CBuildingParkingObject(m_pParkManagement, kind);
    park->Create(resId, x, y, &direction, height, parking);
    building = park;
    if (m_pParkManagement) refused = m_pParkManagement->AddParking(park, height, parking);
  } else if (kind == OBJ_PARKRIDE) {
    auto* site = new CBuildingParkRideObject(m_pParkRide);
    building = site;
    refused = site->Create(kind, resId, x, y, &direction, height);
    // AddParkRide is tried only when Create succeeded, so a refused site never joins the
    // park-and-ride measure.
    if (!refused && m_pParkRide) refused = m_pParkRide->AddParkRide(site);
  } else if (kind == OBJ_TRANSMITTER || kind == OBJ_CARSHARING_CENTRE || kind == OBJ_CARSHARING_STATION ||
             kind == OBJ_ADVICE_CENTRE) {
    auto* traffic = new CBuildingTrafficObject;
    building = traffic;
    refused = traffic->Create(kind, resId, x, y, &direction, height);
    if (!refused) {
      // When the matching measure is absent, refused stays 0 and the building is kept without any
      // registration.
      if (kind == OBJ_TRANSMITTER && m_pAktiveRP) refused = m_pAktiveRP->AddSendeMast(traffic);
      if ((kind == OBJ_CARSHARING_CENTRE || kind == OBJ_CARSHARING_STATION) && m_pCarsharing)
        refused = m_pCarsharing->AddOutlet(traffic);
      if (kind == OBJ_ADVICE_CENTRE && m_pZorviZentrale) refused = m_pZorviZentrale->AddZorviZentrale(traffic);
    }
  } else {
    building = new CBuildingRCIObject;
    building->Create(resId, x, y, &direction, height);
    building->SetType(kind);
    if (kind == OBJ_INDUSTRY) building->SetSoundName("IND", 10);
    if (kind == OBJ_SHOPPING) building->SetSoundName("EINKAUF", 14);
    // The sound depends on the height class: a school of height 2 gets one, a school of height 3
    // none; sports buildings get theirs only above 2.
    if (kind == OBJ_SCHOOL && height <= 2) building->SetSoundName("KINDER", 9);
    if (kind == OBJ_SPORTS && height > 2) building->SetSoundName("Schwimm", 5);
  }
  if (refused) {
    // Not yet listed, and any Add that ran refused it, so neither list nor measure holds it.
    DiscardObject(building, false, false);
    return nullptr;
  }

  m_pObjectList->AddHead(building, 0);
  SimLocationSizeType size;
  m_pIsoWelt->GetGroupSize(size, resId);
  CSimLocation* location = nullptr;
  if (m_pLocationFactory)
    location = m_pLocationFactory->CreateNewLocation(resId, locationId, kind, direction, x, y, size, SIM_HEIGHT_ANY,
                                                     building, 0, potential);
  if (!location) {
    // From here on the building is listed and may be registered, so both flags are set.
    DiscardObject(building, true, true);
    return nullptr;
  }
  // The district ID comes from the location, so it can only be set after the location exists.
  if (IsCarParkKind(kind)) static_cast<CBuildingParkingObject*>(building)->SetDistrictID(location->GetDistrictID());
  // A result of 1 from placing the map group counts as failure.
  if (m_pIsoWelt->SetIsoGroupTurnedAt(static_cast<unsigned short>(x), static_cast<unsigned short>(y),
                                      ISO_LAYER_GROUND, resId, building, direction) == 1) {
    DiscardObject(building, true, true);
    return nullptr;
  }
  // The building asked for its icon when it was made, before it knew its
  // kind: with the buildings hidden it takes its icon now, as the others.
  SetWorldObjectListFilter(building);
  m_pIsoWelt->SetFilterGroup(x, y, ISO_LAYER_GROUND);
  return building;
}

CWorldObj* CZorvaWorld::CreateStreetSide(TObjectType kind, int resId, CIsoRichtung direction, int x, int y,
                                         ESimLocationHeight height, unsigned int stopId) {
  if (!m_pIsoWelt) return nullptr;
  const bool busStop = kind >= OBJ_BUSSTOP_SIGN && kind <= OBJ_BUSSTOP_SHELTER4;
  const bool stop = busStop || kind == OBJ_TRAMSTOP;
  // The interface's placing rule decides, the one its tools preview and
  // click by; a bus stop refused by its street cell says why.
  if (!m_pUserInt) return nullptr;
  // direction is rebuilt from dir after the rule has seen it, and that rebuilt value is the one
  // placed.
  int dir = direction.GetValue();
  if (const int refusal = m_pUserInt->PlaceRefusal(kind, resId, x, y, dir)) {
    // Only bus stops show a warning window; a refused tram stop or sign fails silently.
    if (busStop && IsStreetCellWarning(refusal)) m_pUserInt->SetAchtungWindow(refusal);
    return nullptr;
  }
  direction = CIsoRichtung(dir);
  m_pIsoWelt->RemoveResComInd(x, y, static_cast<TIsoRichtung>(direction.GetValue()), resId);
  auto* object = new CSecondLayerObject;
  object->Create(resId, x, y, &direction, height);
  object->SetType(kind);
  // A non-zero stopId keeps a given ID, and AddHst is told whether one was given.
  if (stopId) object->SetID(stopId);
  m_pObjectList->AddHead(object, 0);
  if (m_pIsoWelt->SetIsoGroupTurnedAt(static_cast<unsigned short>(x), static_cast<unsigned short>(y),
                                      ISO_LAYER_UPPER, resId, object, direction) == 1) {
    // Still in no measure at this point, so only the list entry is undone.
    DiscardObject(object, true, false);
    return nullptr;
  }
  if (kind == OBJ_SPEED_CONTROL && m_pStadtVerwaltung) m_pStadtVerwaltung->AddSpeedControl(object);
  if ((kind == OBJ_TRAFFIC_SIGN || kind == OBJ_TRAFFIC_SIGN4) && m_pTrafficDisplay)
    m_pTrafficDisplay->AddDisplay(object);
  if (busStop && m_pOpnv) m_pOpnv->AddHst(object, NET_BUS, stopId != 0);
  if (kind == OBJ_TRAMSTOP && m_pOpnv) m_pOpnv->AddHst(object, NET_TRAM, stopId != 0);
  // Scans every location for its nearest stop once per stop placed outside a load.
  if (stop && !g_isLoad) CheckAllLocationsForNearestHst();
  m_pIsoWelt->SetFilterGroup(x, y, ISO_LAYER_GROUND);
  return object;
}

// Undoes the measure registration that CreateBuilding makes; kinds without a measure fall through
// and nothing happens.
void CZorvaWorld::UnregisterObject(CWorldObj* object) {
  switch (object->GetType()) {
    case OBJ_CARPARK_OPEN:
    case OBJ_CARPARK_GARAGE:
    case OBJ_CARPARK_GARAGE2:
      if (m_pParkManagement) m_pParkManagement->RemoveParking(static_cast<CBuildingParkingObject*>(object));
      break;
    case OBJ_CARSHARING_CENTRE:
    case OBJ_CARSHARING_STATION:
      if (m_pCarsharing) m_pCarsharing->RemoveOutlet(static_cast<CBuildingTrafficObject*>(object), false);
      break;
    case OBJ_ADVICE_CENTRE:
      if (m_pZorviZentrale) m_pZorviZentrale->RemoveZorviZentrale(static_cast<CBuildingTrafficObject*>(object));
      break;
    case OBJ_PARKRIDE:
      if (m_pParkRide) m_pParkRide->RemoveParkRide(static_cast<CBuildingTrafficObject*>(object));
      break;
    case OBJ_TRANSMITTER:
      if (m_pAktiveRP) m_pAktiveRP->RemoveSendeMast(static_cast<CBuildingObject*>(object));
      break;
    default:
      break;
  }
}

// The flags say how far creation got. The list entry goes before the delete, so the list never
// keeps a pointer to freed memory. A building's location is removed whatever the flags say.
void CZorvaWorld::DiscardObject(CWorldObj* object, bool listed, bool registered) {
  if (!object) return;
  if (listed && m_pObjectList) m_pObjectList->Remove(object, 0);
  if (registered) UnregisterObject(object);
  if (auto* building = dynamic_cast<CBuildingObject*>(object)) {
    if (CSimLocation* location = building->GetSimLocation()) {
      if (m_pLocationFactory) m_pLocationFactory->RemoveLocation(location);
      building->SetSimLocation(nullptr);
    }
  }
  object->Destroy();
  delete object;
}

int CZorvaWorld::CheckAllLocationsForNearestCrossing() {
  if (!m_pObjectList) return 0;
  for (CZorvaObject* o = m_pObjectList->GetHead(); o; o = o->GetNext()) {
    auto* building = dynamic_cast<CBuildingObject*>(o);
    if (building && HasServedLocation(building->GetType()) && building->GetSimLocation())
      building->GetSimLocation()->SearchNextCrossing();
  }
  return 0;
}

// Always returns 0. The cheap kind test runs before the dynamic_cast, so the cast is only paid for
// the kinds that can have a served location.
int CZorvaWorld::CheckAllLocationsForNearestHst() {
  if (!m_pObjectList) return 0;
  // The list holds world objects only; their kind is asked first, as most
  // (rivers, street pieces) are no building.
  for (CZorvaObject* o = m_pObjectList->GetHead(); o; o = o->GetNext()) {
    if (!HasServedLocation(static_cast<CWorldObj*>(o)->GetType())) continue;
    auto* building = dynamic_cast<CBuildingObject*>(o);
    if (building && building->GetSimLocation()) building->GetSimLocation()->FindNearestHst();
  }
  return 0;
}
