#pragma once
// The savegame storms' town: streets of three types and a four-lane one, a
// track across a street at a level crossing with a tram line and a train
// stop, bus lines with their buses, every building kind of the palette, the
// service measures' buildings, park-and-ride, lights and signs at two
// crossings, the streets' own measures and the measures' campaigns running.
#include <gtest/gtest.h>

#include <tuple>

#include "framework/zor_seams.h"
#include "iso/iso_welt.h"
#include "measures/building_object.h"
#include "measures/advice_centre.h"
#include "measures/carsharing.h"
#include "measures/opnv.h"
#include "measures/opnv_line.h"
#include "measures/park_ride.h"
#include "measures/pta.h"
#include "network/crossing_objects.h"
#include "network/rail_junction_list.h"
#include "network/str_junction.h"
#include "network/str_junction_list.h"
#include "sim/sim_city_model.h"
#include "sim/sim_welt.h"
#include "support/scenario.h"
#include "support/test_support.h"
#include "scenario_opnv_steps.h"
#include "world/zor_world.h"
#include "worldbase/building_catalogue.h"

namespace zortest {

// The stop tool's subtool used at the cell, with the view centred on it.
inline CSecondLayerObject* PlaceStopInView(Scenario& game, int subtool, Cell c) {
  const int cx = game.Map().GetCenterX(), cy = game.Map().GetCenterY();
  game.Map().SetIsoCenter(c.x, c.y);
  game.Do(Wait(40));
  CSecondLayerObject* stop = PlaceStop(game, subtool, c);
  game.Map().SetIsoCenter(cx, cy);
  game.Do(Wait(40));
  return stop;
}

// Sets a variable of the street at the cell, as its window does.
inline void StreetVar(CZorvaWorld& world, int x, int y, const char* name, double value) {
  CWorldObj* street = world.GetIsoWelt()->GetIsoTileObject(x, y, ISO_LAYER_GROUND);
  ASSERT_NE(street, nullptr) << x << "/" << y;
  ASSERT_EQ(street->SetVarData(name, value), 0) << name << " at " << x << "/" << y;
}

inline CWorldObj* Put(CZorvaWorld& world, TObjectType kind, int resId, int x, int y) {
  return world.CreateObject(kind, resId, CIsoRichtung(0), x, y, SIM_HEIGHT_ANY, nullptr, 0, nullptr, 0, -1);
}

// The town: streets of three types, a track with a tram line, bus lines with their buses, every building kind of the
// palette, and the measures' campaigns running.
struct StormTown {
  // Hand-driven time per turn and the game's time per simulated hour (ms).
  static constexpr int kTurnMs = 50;
  static constexpr int kHourMs = 400;
  Scenario& game;
  CZorvaWorld& world;
  int ox = 0, oy = 0;
  CBuildingParkRideObject* station = nullptr;
  int firstLine = -1;
  explicit StormTown(Scenario& g) : game(g), world(g.World()) {}

  void Build() {
    Cell c;
    ASSERT_EQ(game.Map().MouseKoorToIsoKoor(250, 220, &c.x, &c.y), 0);
    ox = c.x - 12;
    oy = c.y - 4;
    auto street = [&](int x1, int y1, int x2, int y2, TStrassenType type) {
      EXPECT_EQ(BuildStreet(world, ox + x1, oy + y1, ox + x2, oy + y2, type), STR_BUILD_OK)
          << x1 << "/" << y1 << " - " << x2 << "/" << y2;
    };
    street(0, 0, 24, 0, STRASSE_2);
    street(0, 0, 0, 10, STRASSE_1);
    street(16, 0, 16, 10, STRASSE_1);
    street(24, 0, 24, 10, STRASSE_1);
    street(0, 10, 16, 10, STRASSE_1);
    street(16, 10, 24, 10, STRASSE_1);
    // A one-way street off the south row.
    street(0, 10, 0, 18, STRASSE_EINBAHN);
    // A four-lane street leaving the east street.
    street(24, 6, 38, 6, STRASSE_VIERSPURIG);
    // The tram's track, across the west street at a level crossing.
    CStrBuildLine track(static_cast<short>(ox - 8), static_cast<short>(oy + 3), static_cast<short>(ox + 14),
                        static_cast<short>(oy + 3));
    ASSERT_EQ(world.GetStreetNet()->GetRailNet()->CreateStreet(&track, STRASSE_SCHIENE), STR_BUILD_OK);
    ASSERT_TRUE(world.GetStreetNet()->GetRailNet()->HasGrdCrossingAt(static_cast<short>(ox), static_cast<short>(oy + 3)));
    const std::tuple<TObjectType, int, int> buildings[] = {
        {OBJ_RESIDENTIAL, 1, -2}, {OBJ_RESIDENTIAL, 4, -2}, {OBJ_RESIDENTIAL, 7, -2}, {OBJ_RESIDENTIAL, 2, -5},
        {OBJ_RESIDENTIAL, 5, -5}, {OBJ_RESIDENTIAL, 16, -2}, {OBJ_RESIDENTIAL, 22, -5}, {OBJ_OFFICE, 10, 12},
        {OBJ_OFFICE, 18, 7},      {OBJ_OFFICE, 22, 8},      {OBJ_INDUSTRY, 7, 12},     {OBJ_SHOPPING, 16, 12},
        {OBJ_SCHOOL, 21, 4},      {OBJ_PARK, 20, 12},       {OBJ_SPORTS, 3, 5},        {OBJ_RESIDENTIAL, 6, 5},
        {OBJ_OFFICE, 11, 5}, {OBJ_ENTERTAINMENT, 13, -6}};
    for (const auto& [kind, x, y] : buildings) {
      const int resId = CBuildingDataList::GetBuildingResIDByType(kind, 1, nullptr);
      ASSERT_GT(resId, 0) << kind;
      ASSERT_NE(Put(world, kind, resId, ox + x, oy + y), nullptr) << kind << " at " << x << "/" << y;
    }
    // Bus and tram stops; the park-and-ride station beside the east stop.
    CSecondLayerObject* west = PlaceStop(game, 1, {ox + 4, oy});
    CSecondLayerObject* east = PlaceStop(game, 1, {ox + 18, oy});
    CSecondLayerObject* middle = PlaceStop(game, 1, {ox + 16, oy + 6});
    CSecondLayerObject* south = PlaceStop(game, 1, {ox + 10, oy + 10});
    CSecondLayerObject* tramWest = PlaceStopInView(game, 4, {ox - 4, oy + 3});
    CSecondLayerObject* tramEast = PlaceStop(game, 4, {ox + 10, oy + 3});
    ASSERT_TRUE(west && east && middle && south && tramWest && tramEast) << ox << "/" << oy;
    // A stop with shelters on the west street, and both forms of stop on the four-lane street.
    CSecondLayerObject* shelter = PlaceStopInView(game, 2, {ox, oy + 7});
    CSecondLayerObject* sign4 = PlaceStopInView(game, 1, {ox + 29, oy + 6});
    CSecondLayerObject* shelter4 = PlaceStopInView(game, 2, {ox + 33, oy + 6});
    ASSERT_TRUE(shelter && sign4 && shelter4);
    EXPECT_EQ(shelter->GetType(), OBJ_BUSSTOP_SHELTER);
    EXPECT_EQ(sign4->GetType(), OBJ_BUSSTOP_SIGN4);
    EXPECT_EQ(shelter4->GetType(), OBJ_BUSSTOP_SHELTER4);
    // The streets' own measures: traffic guidance with its signs on the middle and the four-lane street, a bus
    // lane on the four-lane street, a lower speed on the one-way street.
    ASSERT_NO_FATAL_FAILURE(StreetVar(world, ox + 16, oy + 3, "ST.VLS", 1));
    ASSERT_NO_FATAL_FAILURE(StreetVar(world, ox + 31, oy + 6, "ST.VLS", 1));
    ASSERT_NO_FATAL_FAILURE(StreetVar(world, ox + 31, oy + 6, "ST.BUSSPUR", 1));
    ASSERT_NO_FATAL_FAILURE(StreetVar(world, ox, oy + 14, "ST.SPEED", 1));
    // A speed control on the south row and a train stop on the track, made by the world's factory and the rail
    // network as a savegame's records make them.
    ASSERT_NE(Put(world, OBJ_SPEED_CONTROL, 21018, ox + 20, oy + 10), nullptr);
    ASSERT_EQ(world.GetStreetNet()->GetRailNet()->SetTrainStopAt(static_cast<short>(ox + 6), static_cast<short>(oy + 3)), 0);
    const std::tuple<TObjectType, int, int, int> services[] = {
        {OBJ_CARPARK_OPEN, 39431, 2, 12},        {OBJ_CARPARK_GARAGE, 27552, 26, -2},
        {OBJ_CARPARK_GARAGE2, 28031, 30, -4},     {OBJ_CARSHARING_CENTRE, 28686, 10, -2},
        {OBJ_CARSHARING_STATION, 29793, 13, -2}, {OBJ_CARSHARING_STATION, 29793, 22, 12},
        {OBJ_ADVICE_CENTRE, 32456, 20, -2},      {OBJ_ZONE_RESIDENTIAL, 17021, 2, 14},
        {OBJ_TRANSMITTER, CBuildingDataList::GetBuildingResIDByType(OBJ_TRANSMITTER, 0, nullptr), 14, 16}};
    for (const auto& [kind, resId, x, y] : services)
      ASSERT_NE(Put(world, kind, resId, ox + x, oy + y), nullptr) << kind << " at " << x << "/" << y;
    // The open car park's guidance sign.
    CWorldObj* park = world.GetIsoWelt()->GetIsoTileObject(ox + 2, oy + 12, ISO_LAYER_GROUND);
    ASSERT_NE(park, nullptr);
    ASSERT_EQ(park->SetVarData("PH.PLS", 1), 0);
    station = dynamic_cast<CBuildingParkRideObject*>(Put(world, OBJ_PARKRIDE, 33149, ox + 20, oy + 2));
    ASSERT_NE(station, nullptr);
    COpnv& opnv = *world.GetOpnv();
    COpnvLine* one = MakeLine(opnv, NET_BUS, {west, east});
    COpnvLine* two = MakeLine(opnv, NET_BUS, {south, middle, east});
    COpnvLine* tram = MakeLine(opnv, NET_TRAM, {tramWest, tramEast});
    COpnvLine* three = MakeLine(opnv, NET_BUS, {shelter, sign4, shelter4});
    ASSERT_TRUE(one && two && three && tram);
    firstLine = one->GetID();
    opnv.CheckMakeVirtuellNet();
    ASSERT_EQ(opnv.SetVarData("OPNV.FP.BUS.NORMAL.BUYSELL", 12), 0);
    ASSERT_EQ(opnv.SetVarData("OPNV.FP.BUS.BUYSELL.OK", 1), 0);
    ASSERT_EQ(opnv.SetVarData("OPNV.FP.TRAM.BUYSELL", 4), 0);
    ASSERT_EQ(opnv.SetVarData("OPNV.FP.TRAM.BUYSELL.OK", 1), 0);
    for (COpnvLine* line : {one, two, three, tram}) {
      opnv.SetActiveLine(line->GetID());
      for (int i = 0; i < line->GetData()->vehiclesNeeded; ++i) ASSERT_EQ(opnv.SetVarData("OPNV.MOVEFP.PLUS", 1), 0);
    }
    // Lights at one crossing, signs at another.
    int controlled = 0;
    for (CZorvaObject* o = world.GetStreetNet()->GetHead(); o && controlled < 2; o = o->GetNext()) {
      auto* junction = static_cast<CStrJunction*>(o);
      CKreuzObj* crossing = junction->GetAnzLinkedStreets() >= 3 ? junction->GetKreuzObject() : nullptr;
      if (crossing && crossing->SetVarData("KR.AMPEL", controlled == 0 ? Ampel_Ampel : Ampel_Vorfahrt) == 0)
        ++controlled;
    }
    ASSERT_EQ(controlled, 2);
    // The campaigns of the measures.
    ASSERT_EQ(world.GetParkRide()->SetVarData("PR.ADRADIO", 1), 0);
    ASSERT_EQ(world.GetCarsharing()->SetVarData("CS.ADVERTISMENT.RADIO", 1), 0);
    ASSERT_EQ(world.GetZorviZentrale()->SetVarData("MZ.ADRADIO", 1), 0);
    ASSERT_EQ(world.GetPta()->SetVarData("PTA.ADVERTISMENT.PRINT", 1), 0);
    world.GetSimWelt()->pCityModell()->AddResidents(600);
    world.SetGameSpeed(CZorvaWorld::kGameSpeedSum - kHourMs);
  }

  // Runs the game's turns for `hours` simulated hours and `turns` more.
  void Play(int hours, int turns) {
    CSimWelt* sim = world.GetSimWelt();
    const int until = sim->Date().TicksFromStart() + hours;
    for (int i = 0; i < 100000 && sim->Date().TicksFromStart() < until; ++i) Turn();
    for (int i = 0; i < turns; ++i) Turn();
  }
  void Turn() {
    Clock().Advance(kTurnMs);
    world.OnPlayloopTurn();
    // The message that the town passed its growth target holds the game.
    if (world.IsPause() && game.IsOpen(236)) {
      world.DeActivateWindow(236);
      world.SetPause(false);
    }
  }
};

}  // namespace zortest
