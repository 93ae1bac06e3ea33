// What a load lays again after the records are read: the car parks'
// guidance signs, which the savegame does not hold, and the population
// the adviser last announced and the shortage the growth adviser names,
// which belong to the loaded town, and the buildings of an agent whose
// record cannot name them all.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "measures/park_management.h"
#include "model/data_exchange.h"
#include "model/indikatoren.h"
#include "model/message.h"
#include "sim/sim_agent.h"
#include "sim/sim_city_model.h"
#include "sim/sim_welt.h"
#include "support/test_support.h"
#include "world/town_fixture.h"

namespace {

using towntest::Town;
using zortest::ReadFile;
using zortest::WriteFile;

struct LoadSteps : Town {
  CBuildingParkingObject* ParkAt(int x, int y) { return dynamic_cast<CBuildingParkingObject*>(BuildingAt(x, y)); }
};

TEST_F(LoadSteps, ACarParkWithGuidanceHasItsSignAgainRightAfterTheLoad) {
  ASSERT_NE(Place(OBJ_CARPARK_OPEN, 39431, 62, 64), nullptr);
  ASSERT_NE(Place(OBJ_CARPARK_GARAGE, 27552, 57, 61), nullptr);
  CBuildingParkingObject* guided = ParkAt(62, 64);
  ASSERT_NE(guided, nullptr);
  ASSERT_EQ(guided->SetVarData("PH.PLS", 1.0), 0);
  ASSERT_NE(guided->GetPLS(), nullptr);
  const int x = guided->GetPLS()->GetXPos(), y = guided->GetPLS()->GetYPos();

  ASSERT_EQ(world.SerializeGameStore("SaveGame/SIGN.GMD"), 0);
  ASSERT_EQ(world.SerializeGameLoad("SaveGame/SIGN.GMD"), 0);
  // No turn has run: the sign comes from the load itself.
  CBuildingParkingObject* back = ParkAt(62, 64);
  ASSERT_NE(back, nullptr);
  CSecondLayerObject* sign = back->GetPLS();
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->GetXPos(), x);
  EXPECT_EQ(sign->GetYPos(), y);
  EXPECT_EQ(sign->GetParking(), back);
  EXPECT_EQ(world.GetIsoWelt()->GetIsoTileObject(x, y, ISO_LAYER_UPPER), sign);
  EXPECT_EQ(world.GetParkManagement()->GetList("PRM.DISPLAYLIST")->GetCount(), 1);
  // The car park without guidance gets none.
  ASSERT_NE(ParkAt(57, 61), nullptr);
  EXPECT_EQ(ParkAt(57, 61)->GetPLS(), nullptr);

  // A second load lays the sign once, not beside the old one.
  ASSERT_EQ(world.SerializeGameLoad("SaveGame/SIGN.GMD"), 0);
  ASSERT_NE(ParkAt(62, 64), nullptr);
  EXPECT_NE(ParkAt(62, 64)->GetPLS(), nullptr);
  EXPECT_EQ(world.GetParkManagement()->GetList("PRM.DISPLAYLIST")->GetCount(), 1);
}

TEST_F(LoadSteps, TheLastAnnouncedPopulationIsTheLoadedTownsWhicheverGameRanBefore) {
  ASSERT_EQ(world.SerializeGameStore("SaveGame/TOWN.GMD"), 0);
  CMessage* message = world.GetMessage();
  ASSERT_NE(message, nullptr);
  const int people = world.GetDataExchange()->GetPeople();
  // A larger town ran before (the loaded one would announce nothing until it
  // passed that size), and a smaller one (it would announce a size it has
  // already had).
  for (const int before : {people + 200000, -1}) {
    message->SetLastPeopleSizeMessage(before);
    ASSERT_EQ(world.SerializeGameLoad("SaveGame/TOWN.GMD"), 0) << before;
    EXPECT_EQ(message->GetLastPeopleSizeMessage(), world.GetDataExchange()->GetPeople()) << before;
    EXPECT_EQ(message->GetLastPeopleSizeMessage(), people) << before;
  }
}

// The growth adviser names the shortage the loaded town's next hour finds,
// not one of the game that ran before; a refused load keeps the running
// game's.
TEST_F(LoadSteps, TheGrowthAdviserNamesNoShortageOfTheGameThatRanBefore) {
  CDataExchange* exchange = world.GetDataExchange();
  CMessage* message = world.GetMessage();
  ASSERT_NE(message, nullptr);
  ASSERT_EQ(world.SerializeGameStore("SaveGame/TOWN.GMD"), 0);
  ASSERT_EQ(world.SerializeGameLoad("SaveGame/TOWN.GMD"), 0);
  message->SetBerater(4);
  const std::string advice = message->GetBeraterMessage();
  // A town below its target without homes: homes are short.
  exchange->SetTargetPeople(15000);
  exchange->CreateGlobalEvents(STime{7, 1, 0, 0.0f}, STime{6, 1, 0, 0.0f});
  const int named = exchange->GetGrowthShortage();
  ASSERT_EQ(named, 0);
  WriteFile("SaveGame/CUT.GMD", ReadFile("SaveGame/TOWN.GMD").substr(0, 400));
  WriteFile("SaveGame/CUT.GMM", ReadFile("SaveGame/TOWN.GMM"));
  ASSERT_EQ(world.SerializeGameLoad("SaveGame/CUT.GMD"), 1);
  EXPECT_EQ(exchange->GetGrowthShortage(), named);
  // The load's standing messages, as the game menu's load sets them.
  ASSERT_EQ(world.SerializeGameLoad("SaveGame/TOWN.GMD"), 0);
  EXPECT_EQ(exchange->GetGrowthShortage(), -1);
  world.GetIndikatoren()->SetStandardMessage();
  EXPECT_EQ(message->GetBeraterMessage(), advice);
}

// An agent whose day leads to more places than its record names gets each
// of them back: two shops and two places of leisure stand in its district,
// where a pick could choose the other.
TEST_F(LoadSteps, AnAgentWithManyDestinationsComesBackToItsBuildings) {
  for (const auto& [kind, x, y] : {std::tuple{OBJ_RESIDENTIAL, 61, 61}, {OBJ_SHOPPING, 58, 57}, {OBJ_SHOPPING, 58, 61},
                                   {OBJ_ENTERTAINMENT, 62, 57}, {OBJ_ENTERTAINMENT, 62, 60}, {OBJ_OFFICE, 56, 60}})
    ASSERT_NE(Place(kind, CBuildingDataList::GetBuildingResIDByType(kind, 1, nullptr), x, y), nullptr) << kind;
  CSimCityModell* city = world.GetSimWelt()->pCityModell();
  ASSERT_TRUE(city->CreateNewAgent(city->pDistrict(CSimCityModell::DistrictID(7, 7))));
  auto places = [&] {
    std::vector<std::vector<int>> all;
    city->pAgentList()->ResetIterator();
    while (CSimAgent* a = city->pAgentList()->pNextAgent()) {
      all.emplace_back();
      for (CSimDestination* d = a->pDestinationList()->pFirst(); d; d = d->pNext())
        all.back().push_back(d->pLocation()->Position().PosX() * 1000 + d->pLocation()->Position().PosY());
    }
    return all;
  };
  city->pAgentList()->ResetIterator();
  CSimAgent* busy = city->pAgentList()->pNextAgent();
  busy->ClearTrips();
  const std::pair<ESimDestination, unsigned> day[] = {{SIM_DEST_HOME, 1},    {SIM_DEST_SHOPPING, 1}, {SIM_DEST_SHOPPING, 2},
                                                      {SIM_DEST_LEISURE, 1}, {SIM_DEST_LEISURE, 2},  {SIM_DEST_WORK, 1},
                                                      {SIM_DEST_SHOPPING, 3}, {SIM_DEST_HOME, 1}};
  for (int i = 0; i + 1 < static_cast<int>(std::size(day)); ++i)
    busy->AddTrip(8 + i, day[i].first, day[i].second, day[i + 1].first, day[i + 1].second);
  busy->UpdateDestinationList();
  const auto before = places();
  ASSERT_EQ(before[0].size(), 7u);
  for (int load = 1; load <= 4; ++load) {
    ASSERT_EQ(world.SerializeGameStore("SaveGame/MANY.GMD"), 0);
    ASSERT_EQ(world.SerializeGameLoad("SaveGame/MANY.GMD"), 0);
    city = world.GetSimWelt()->pCityModell();
    EXPECT_EQ(places(), before) << "load " << load;
  }
}

}  // namespace
