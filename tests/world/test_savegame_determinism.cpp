// The game is deterministic through its savegames: with the fixed seed and
// the hand-driven clock, thirty and thirty-one simulated days played
// straight through end in the same savegames as the same days with a save
// and a load at every midnight (an even and an odd number of loads); so do
// ninety days of a town with bus and tram lines, the service measures'
// buildings, fares, prices, taxes and lights, whose savegame at each
// midnight is also that of the same days saved at every midnight without a
// load; and so do ninety days of the savegame storms' town, and days of the
// supplied scenarios and of the free game's growing town. The towns'
// view is moved off the town before the first day: a load puts the view
// back on the town, so the reloaded game shows its cars and vehicles while
// the straight one shows none, and after each load the view moves on to
// another place, zoom level and turn: what the player looks at must not
// change the city, nor the ground that each load lays on the bare land. A save and a load in the middle of a day keep the hour's
// traffic on the streets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/zor_seams.h"
#include "iso/iso_geometry.h"
#include "iso/iso_welt.h"
#include "model/gott_modus.h"
#include "measures/building_object.h"
#include "measures/carsharing.h"
#include "model/data_exchange.h"
#include "network/crossing_objects.h"
#include "network/rail_junction.h"
#include "network/rail_track.h"
#include "network/str_junction.h"
#include "network/str_junction_list.h"
#include "sim/sim_city_model.h"
#include "sim/sim_location.h"
#include "sim/sim_welt.h"
#include "support/scenario.h"
#include "support/test_support.h"
#include "game_menu_steps.h"
#include "growing_town.h"
#include "object_storm.h"
#include "scenario_opnv_steps.h"
#include "storm_town.h"
#include "world/zor_world.h"
#include "worldbase/zor_world_obj.h"

namespace {

using namespace zortest;

constexpr int kDays = 31;
// The line town's days; the sanitizer build, where a day takes ten times
// as long, plays a third of them.
#ifdef __SANITIZE_ADDRESS__
constexpr int kLineTownDays = 30;
#else
constexpr int kLineTownDays = 90;
#endif
// Hand-driven time per turn and the game's time per simulated hour (ms).
constexpr int kTurnMs = 50;
constexpr int kHourMs = 400;
// The window of a street.
constexpr int kStreetWindow = 190;

// Lights at up to `most` junctions of three streets or more, right of way at
// the second of them; the count of crossings set.
int SetLights(CZorvaWorld& world, int most) {
  int controlled = 0;
  for (CZorvaObject* o = world.GetStreetNet()->GetHead(); o && controlled < most; o = o->GetNext()) {
    auto* junction = static_cast<CStrJunction*>(o);
    if (junction->GetAnzLinkedStreets() < 3) continue;
    // As the player sets it, through the crossing's window variable.
    CKreuzObj* crossing = junction->GetKreuzObject();
    const double kind = controlled == 1 ? Ampel_Vorfahrt : Ampel_Ampel;
    if (crossing && crossing->SetVarData("KR.AMPEL", kind) == 0) ++controlled;
  }
  return controlled;
}

// A town of 4 x 4 street nodes, 6 tiles apart, with lights at two junctions
// and right of way at one, and a river beside it.
void BuildTown(CZorvaWorld& world) {
  CStrJunctionList* net = world.GetStreetNet();
  auto build = [&](int x1, int y1, int x2, int y2, TStrassenType type) {
    CStrBuildLine line(static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2), static_cast<short>(y2));
    ASSERT_EQ(net->CreateStreet(&line, type), STR_BUILD_OK) << x1 << "/" << y1 << " - " << x2 << "/" << y2;
  };
  const int o = 50, d = 6;
  // A first row, columns down from it, then the rows between them.
  build(o, o, o + 3 * d, o, STRASSE_1);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) build(o + i * d, o + j * d, o + i * d, o + (j + 1) * d, i == 1 ? STRASSE_2 : STRASSE_1);
  for (int j = 1; j < 4; ++j)
    for (int i = 0; i < 3; ++i) build(o + i * d, o + j * d, o + (i + 1) * d, o + j * d, j == 2 ? STRASSE_2 : STRASSE_1);
  // A river beside the town.
  for (int y = o; y < o + 3 * d; ++y)
    ASSERT_NE(world.CreateObject(OBJ_RIVER, 38398, CIsoRichtung(0), o + 3 * d + 3, y,
                                 static_cast<ESimLocationHeight>(0), nullptr, 0, nullptr, 0, -1),
              nullptr);
  // Buildings inside the blocks: their records go through every save and
  // load, and the houses and offices are locations of the demand model.
  for (const auto& [kind, x, y] :
       {std::tuple{OBJ_RESIDENTIAL, o + 1, o + 1}, std::tuple{OBJ_OFFICE, o + 7, o + 1},
        std::tuple{OBJ_RESIDENTIAL, o + 1, o + 7}, std::tuple{OBJ_SHOPPING, o + 13, o + 1},
        std::tuple{OBJ_SCHOOL, o + 13, o + 7}, std::tuple{OBJ_PARK, o + 7, o + 13}, std::tuple{OBJ_INDUSTRY, o + 13, o + 13}}) {
    TIsoRichtung dir = ISO_RICHTUNG_0;
    int resId = 0;
    CBuildingDataList::GetNrByData(kind, 1, 1, 1, dir, resId);
    // The kinds without a one-cell building take their smallest.
    if (resId == 0) resId = CBuildingDataList::GetBuildingResIDByType(kind, 1, nullptr);
    ASSERT_GT(resId, 0) << kind;
    ASSERT_NE(world.CreateObject(kind, resId, CIsoRichtung(0), x, y, static_cast<ESimLocationHeight>(0), nullptr, 0,
                                 nullptr, 0, -1),
              nullptr)
        << kind;
  }
  ASSERT_NE(world.CreateObject(OBJ_CARPARK_OPEN, 39431, CIsoRichtung(0), o + 8, o + 8,
                               static_cast<ESimLocationHeight>(0), nullptr, 0, nullptr, 0, -1),
            nullptr);
  ASSERT_EQ(SetLights(world, 3), 3);
}

// The town of 2,000 people, an hour to a frame, with a folder for its saves.
CZorvaWorld& StartTown(Scenario& game) {
  CZorvaWorld& world = game.World();
  BuildTown(world);
  world.GetDataExchange()->SetTargetPeople(2000);
  world.SetGameSpeed(CZorvaWorld::kGameSpeedSum - kHourMs);
  std::filesystem::create_directory("SaveGame");
  return world;
}

// One simulated day is one game year.
int Day(CZorvaWorld& world) { return world.GetSimWelt()->Date().Year(); }

struct Ending {
  // The game at each midnight, as it was saved there (or would have been).
  std::vector<std::string> nights;
  // The game at the start of the last day, and at the end of the days.
  std::string eve;
  std::string game;
  // The same after one more save and load at a fixed time.
  std::string settled;
};

// The town of the public-transport scenarios with two bus lines and a tram
// line, their fares and vehicles; beside it the advice centre, a guidance
// mast, a car-sharing office with an outlet; parking prices, the advice's
// price, a raised tax and lights at the junctions.
void BuildLineTown(Scenario& game) {
  CZorvaWorld& world = game.World();
  LineTown town;
  ASSERT_NO_FATAL_FAILURE(zortest::BuildLineTown(game, town));
  const struct {
    TObjectType kind;
    int resId, x, y;
  } services[] = {{OBJ_ADVICE_CENTRE, 32456, 13, 7},
                  {OBJ_TRANSMITTER, CBuildingDataList::GetBuildingResIDByType(OBJ_TRANSMITTER, 0, nullptr), 2, 8},
                  {OBJ_CARSHARING_CENTRE, 28686, 20, -2},
                  {OBJ_CARSHARING_STATION, 29793, 9, 8}};
  for (const auto& b : services)
    ASSERT_NE(world.CreateObject(b.kind, b.resId, CIsoRichtung(0), town.ox + b.x, town.oy + b.y, SIM_HEIGHT_ANY,
                                 nullptr, 0, nullptr, 0, -1),
              nullptr)
        << b.kind;
  CDataExchange& dx = *world.GetDataExchange();
  for (const auto& [name, value] : {std::pair<const char*, double>{"OPNV.PRICE.BASE", 2.5},
                                    {"OPNV.PRICE.KM", 0.3},
                                    {"SV.TAX.KFZ.PKW", 120},
                                    {"MZ.PRICE.BERATUNG", 2},
                                    {"SV.TAX.GENERAL", 28}}) {
    dx.SetVarValue(name, value);
    EXPECT_NEAR(dx.GetVarValue(name), value, 1e-6) << name;
  }
  ASSERT_GE(SetLights(world, 2), 1);
  // The view goes off the town, to a corner of empty land; a load puts it
  // back in the middle of the map, where the town stands.
  game.Map().SetIsoCenter(12, 12);
}

// What a player does with the view after the load of each day: looks at
// another part of the map, at another zoom level, turned on by a quarter,
// as the buttons do it, and opens a window.
void LookElsewhere(Scenario& game, int day, bool street) {
  CIsoWelt& map = game.Map();
  const struct {
    int x, y;
    TIsoZoomStufe zoom;
  } looks[] = {{64, 64, ISO_ZOOM_2}, {50, 58, ISO_ZOOM_4}, {78, 70, ISO_ZOOM_1}, {110, 100, ISO_ZOOM_4}};
  const auto& look = looks[day % 4];
  map.SetIsoCenter(look.x, look.y);
  while (g_ZoomStufe < look.zoom) map.UserIntZoomIn();
  while (g_ZoomStufe > look.zoom) map.UserIntZoomOut();
  ASSERT_EQ(g_ZoomStufe, look.zoom);
  map.UserIntTurnRight();
  // A click on the middle of the view opens the window of what stands
  // there: a street's in the second look, which stays open into the day.
  game.Click(400, 300);
  if (street && day % 4 == 1) {
    EXPECT_TRUE(game.IsOpen(kStreetWindow)) << day;
  }
}

void LookAsAtTheStart(Scenario& game) {
  while (g_ZoomStufe > ISO_ZOOM_1) game.Map().UserIntZoomOut();
  while (g_IsoRichtung != 0) game.Map().UserIntTurnRight();
}

// Whether the view moves after each load, and whether the second look
// falls on a street of the town.
enum class Look { kNever, kElsewhere, kElsewhereOnAStreet };

// What a game does at each change of day: plays on, or keeps the savegame
// it would write there and plays on, or saves and loads again.
enum class Midnight { kPlayOn, kSave, kSaveAndLoad };

// What the player changes in the frame of each change of day, after the
// save or the load there: the day's number is given.
using Edit = std::function<void(Scenario&, int)>;

// Plays the days in the town `build` makes, doing `midnight` at every
// change of day, then `edit`, moving the view after each load as `look`
// says; `people` move into the town's homes, none where the town comes with
// its own.
Ending Play(Midnight midnight, const std::function<void(Scenario&)>& build = nullptr, int days = kDays,
            Look look = Look::kNever, int people = 2000, const Edit& edit = nullptr) {
  const bool reload = midnight == Midnight::kSaveAndLoad;
  Clock().Set(0);
  // The rail networks number their junctions and tracks on from the last
  // game of the process: each run starts from the numbers a fresh process
  // has, so that both towns get the same ones.
  CStrSchJunction::m_SchJuncID = 1;
  CStrSchienen::m_SchienenID = 0;
  Scenario game;
  CZorvaWorld& world = game.World();
  if (build) {
    build(game);
  } else {
    BuildTown(world);
  }
  // People move into the town's homes: the agents and their trips go
  // through every save and load.
  if (people) world.GetDataExchange()->SetTargetPeople(people);
  // The slider value whose hour lasts kHourMs.
  world.SetGameSpeed(CZorvaWorld::kGameSpeedSum - kHourMs);
  std::filesystem::create_directory("SaveGame");
  const int first = Day(world);
  int day = first;
  int loads = 0;
  std::vector<int> firstGround;
  Ending end;
  // The games are compared after the turn that follows a change of day:
  // the hour's work left for that turn is done then in every game, whether
  // or not frames (those of a look around after a load) came before it.
  bool eveDue = false;
  auto turn = [&] {
    Clock().Advance(kTurnMs);
    world.OnPlayloopTurn();
    // The adviser's window on a growing town's first target holds the game.
    if (world.IsPause()) world.SetPause(false);
    if (!std::exchange(eveDue, false)) return;
    std::string binary, companion;
    EXPECT_TRUE(world.SerializeToMemory(binary, companion));
    end.eve = binary + companion;
  };
  for (int turns = 0; turns < 100000 && day - first < days; ++turns) {
    turn();
    if (Day(world) == day) continue;
    day = Day(world);
    if (midnight == Midnight::kSave) {
      std::string binary, companion;
      EXPECT_TRUE(world.SerializeToMemory(binary, companion));
      end.nights.push_back(binary + companion);
    }
    if (reload) {
      EXPECT_EQ(world.SerializeGameStore("SaveGame/NIGHT.GMD"), 0);
      end.nights.push_back(ReadFile("SaveGame/NIGHT.GMD") + ReadFile("SaveGame/NIGHT.GMM"));
      EXPECT_EQ(world.SerializeGameLoad("SaveGame/NIGHT.GMD"), 0);
      ++loads;
      std::vector<int> ground;
      for (int c = 0; c < 128 * 128; ++c)
        if (CIsoInfo* cell = game.Map().GetIsoInfo(c / 128, c % 128); cell->GetType(ISO_LAYER_GROUND) == OBJ_GROUND)
          ground.push_back(cell->GetResID(ISO_LAYER_GROUND));
      if (firstGround.empty()) firstGround = ground;
      EXPECT_TRUE(ground == firstGround && ground.size() > 8000u) << day;
    }
    // In the frame of the change of day, before the frames of the look
    // around, which do the hour's work left for the next turn.
    if (edit) edit(game, day - first);
    if (reload && look != Look::kNever) LookElsewhere(game, day, look == Look::kElsewhereOnAStreet);
    eveDue = day - first == days - 1;
  }
  EXPECT_EQ(day - first, days);
  turn();
  EXPECT_GT(world.GetSimWelt()->pCityModell()->NrOfAgents(), 0);
  if (reload) {
    EXPECT_EQ(loads, days);
  }
  std::string binary, companion;
  EXPECT_TRUE(world.SerializeToMemory(binary, companion));
  end.game = binary + companion;
  Clock().Set(100000000);
  EXPECT_EQ(world.SerializeGameStore("SaveGame/END.GMD"), 0);
  EXPECT_EQ(world.SerializeGameLoad("SaveGame/END.GMD"), 0);
  EXPECT_TRUE(world.SerializeToMemory(binary, companion));
  end.settled = binary + companion;
  LookAsAtTheStart(game);
  return end;
}

// Where a record lies in a savegame: its length field stands before its
// name; the length is given where the name alone could be part of another.
std::pair<size_t, size_t> RecordOf(const std::string& game, const std::string& name, uint32_t length = 0) {
  std::string key = name + std::string(1, '\0');
  if (length)
    for (int i = 3; i >= 0; --i) key.insert(key.begin(), static_cast<char>(length >> (8 * i) & 0xFF));
  const size_t at = game.find(key);
  if (at == std::string::npos) return {0, 0};
  const size_t start = length ? at : at - 4;
  uint32_t stored = 0;
  for (int i = 3; i >= 0; --i) stored = stored << 8 | static_cast<uint8_t>(game[start + static_cast<size_t>(i)]);
  return {start, start + 4 + stored};
}

// A load stamps the messages of the data exchange, of park-and-ride, of car
// sharing, of route guidance and of the travel assistant with the time of
// the load and the quotes of the moment: the last four fields of the data
// exchange's record and the last two of each measure's. Nothing else of the
// game may differ.
void ExpectSameGame(const std::string& straight, const std::string& reloaded, const char* when) {
  ASSERT_FALSE(straight.empty()) << when;
  ASSERT_EQ(straight.size(), reloaded.size()) << when;
  const auto [from, to] = RecordOf(straight, "DATAEXCHANGE");
  ASSERT_LT(from + 16, to) << when;
  std::vector<std::pair<size_t, size_t>> stamps = {{to - 16, to}};
  for (const auto& [name, length] : {std::pair<const char*, uint32_t>{"ParkRide", 74},
                                     {"Carsharing", 1142},
                                     {"AktiveRP", 1146},
                                     {"Pta", 98}}) {
    const auto [start, end] = RecordOf(straight, name, length);
    ASSERT_LT(start + 8, end) << name;
    stamps.push_back({end - 8, end});
  }
  size_t differing = 0;
  std::string first;
  for (size_t i = 0; i < straight.size(); ++i) {
    if (straight[i] == reloaded[i]) continue;
    bool stamp = false;
    for (const auto& [a, b] : stamps) stamp = stamp || (i >= a && i < b);
    if (stamp) continue;
    if (++differing > 20) continue;
    first += ' ';
    first += std::to_string(i);
  }
  EXPECT_EQ(differing, 0u) << when << ": the games differ outside the message stamps, first at" << first;
}

TEST(SavegameDeterminism, DaysStraightAndWithALoadEveryMidnightEndInTheSameSavegame) {
  const Ending straight = Play(Midnight::kPlayOn);
  const Ending reloaded = Play(Midnight::kSaveAndLoad);
  if (const char* dir = std::getenv("ZOR_DETERMINISM_DUMP")) {
    WriteFile(std::string(dir) + "/straight.bin", straight.game);
    WriteFile(std::string(dir) + "/reloaded.bin", reloaded.game);
  }
  ExpectSameGame(straight.eve, reloaded.eve, "after 30 days");
  ExpectSameGame(straight.game, reloaded.game, "after 31 days");
  // Loaded once more at the same time, the two are the same to the byte.
  EXPECT_TRUE(straight.settled == reloaded.settled);
}

// The town's days played straight, saved at every midnight, and saved and
// loaded at every midnight (with the view moved after each load) end alike.
// Without `straightToo` the days saved at every midnight stand for the days
// played straight, which the towns above show to be the same.
void ExpectSameDays(const std::function<void(Scenario&)>& build, int days, const char* dump,
                    Look look = Look::kElsewhereOnAStreet, int people = 2000, bool straightToo = true,
                    const Edit& edit = nullptr) {
  const Ending saving = Play(Midnight::kSave, build, days, Look::kNever, people, edit);
  const Ending reloaded = Play(Midnight::kSaveAndLoad, build, days, look, people, edit);
  const Ending straight = straightToo ? Play(Midnight::kPlayOn, build, days, Look::kNever, people, edit) : saving;
  if (const char* dir = std::getenv("ZOR_DETERMINISM_DUMP")) {
    WriteFile(std::string(dir) + "/" + dump + "_straight.bin", straight.game);
    WriteFile(std::string(dir) + "/" + dump + "_reloaded.bin", reloaded.game);
    for (size_t day = 0; day < saving.nights.size() && day < reloaded.nights.size(); ++day) {
      WriteFile(std::string(dir) + "/" + dump + "_saving_" + std::to_string(day + 1) + ".bin", saving.nights[day]);
      WriteFile(std::string(dir) + "/" + dump + "_reloaded_" + std::to_string(day + 1) + ".bin", reloaded.nights[day]);
    }
  }
  // At each midnight the game that loads again saves what the game that
  // only saves does: a difference that one day brings and the next takes
  // away shows here, not in the end. The first midnight that differs ends
  // the comparison.
  ASSERT_EQ(saving.nights.size(), reloaded.nights.size());
  for (size_t day = 0; day < saving.nights.size(); ++day) {
    ExpectSameGame(saving.nights[day], reloaded.nights[day], ("at midnight " + std::to_string(day + 1)).c_str());
    if (testing::Test::HasFailure()) return;
  }
  ExpectSameGame(straight.game, saving.game, "after the days, saved at each midnight");
  ExpectSameGame(straight.game, reloaded.game, "after the days");
  EXPECT_TRUE(straight.settled == reloaded.settled);
}

TEST(SavegameDeterminism, ALineTownsDaysStraightAndWithALoadEveryMidnightEndInTheSameSavegame) {
  ExpectSameDays(BuildLineTown, kLineTownDays, "line");
}

// The player's street tool dragged over the cells (a street of the first
// type), and its removal tool at a cell of a street; each done.
void DragStreet(CZorvaWorld& world, int x1, int y1, int x2, int y2) {
  objstorm::Tools::DragStreet(*world.GetUserInt(), STRASSE_1, x1, y1, x2, y2);
  for (int x = std::min(x1, x2), y = std::min(y1, y2); x <= std::max(x1, x2) && y <= std::max(y1, y2);
       x += x1 != x2, y += y1 != y2) {
    const CWorldObj* piece = world.GetIsoWelt()->GetIsoTileObject(x, y, ISO_LAYER_GROUND);
    ASSERT_TRUE(piece && (piece->GetType() == OBJ_STREET_PIECE || piece->GetType() == OBJ_CROSSING)) << x << "/" << y;
  }
}

void RemoveStreet(CZorvaWorld& world, int x, int y) {
  objstorm::Tools::DeleteStreetAt(*world.GetUserInt(), x, y);
  const CWorldObj* left = world.GetIsoWelt()->GetIsoTileObject(x, y, ISO_LAYER_GROUND);
  ASSERT_TRUE(!left || left->GetType() != OBJ_STREET_PIECE) << x << "/" << y;
}

// The savegame storms' town adds a level crossing, every building kind,
// the streets' own measures, park-and-ride and more people to the line
// town's features; its bus passengers' waiting times are drawn from the
// city's sequence when an hour is routed, which a load routes once more.
// The builder counts residents beyond its people's agents, which no game
// does and a load counts again from the agents: the town is saved and
// loaded once before its days, as in the storm. In the frame of each change
// of day, which is also the frame of a change of year, the player starts
// car sharing's print campaign afresh: its price belongs to the year that
// closes in the next turn, whether or not the game was saved in that frame.
// On the first day the player builds a dead end off the east street and
// takes it away again: each sends every location of the town to the
// crossing nearest to its building's middle.
TEST(SavegameDeterminism, TheStormTownsDaysStraightAndWithALoadEveryMidnightEndInTheSameSavegame) {
  ExpectSameDays(
      [](Scenario& game) {
        StormTown town(game);
        ASSERT_NO_FATAL_FAILURE(town.Build());
        std::filesystem::create_directory("SaveGame");
        ASSERT_EQ(game.World().SerializeGameStore("SaveGame/FIRST.GMD"), 0);
        ASSERT_EQ(game.World().SerializeGameLoad("SaveGame/FIRST.GMD"), 0);
        game.Map().SetIsoCenter(12, 12);
      },
      kLineTownDays, "storm", Look::kElsewhereOnAStreet, 2000, true, [](Scenario& game, int day) {
        // Started while the account allows it.
        CCarsharing& sharing = *game.World().GetCarsharing();
        ASSERT_EQ(sharing.SetVarData("CS.ADVERTISMENT.PRINT", 0.0), 0);
        ASSERT_EQ(sharing.SetVarData("CS.ADVERTISMENT.PRINT", 1.0), 0);
        if (day != 1) return;
        // The town's corner, from the park-and-ride station 20 cells east
        // and 2 south of it.
        const auto objects = objstorm::Objects(game.World());
        const auto station = std::find_if(objects.begin(), objects.end(),
                                          [](const CWorldObj* o) { return o->GetType() == OBJ_PARKRIDE; });
        ASSERT_NE(station, objects.end());
        const auto* building = static_cast<const CBuildingObject*>(*station);
        const int ox = building->GetXPos() - 20, oy = building->GetYPos() - 2;
        ASSERT_NO_FATAL_FAILURE(DragStreet(game.World(), ox + 24, oy + 10, ox + 24, oy + 16));
        ASSERT_NO_FATAL_FAILURE(RemoveStreet(game.World(), ox + 24, oy + 13));
      });
}

// The supplied towns, the three scenarios and the free game's town, as the
// player's game begins them: a scenario loaded with its people as saved,
// its days running past its deadline, which would end it and hold the game
// in its end window; the free game's town with blocks zoned and built
// beside it, which the city grows into, new buildings and people coming
// every day. Each plays the days given here (ZOR_SUPPLIED_DAYS plays
// another number of days, 90 to play them as long as the towns above).
struct SuppliedDays {
  const char* town;
  int days;
};
#ifdef __SANITIZE_ADDRESS__
constexpr SuppliedDays kSupplied[] = {{"Flussau", 10}, {"Lindenberg", 10}, {"Ringstadt", 3}, {"Free", 5}};
#else
constexpr SuppliedDays kSupplied[] = {{"Flussau", 30}, {"Lindenberg", 50}, {"Ringstadt", 10}, {"Free", 20}};
#endif
void PrintTo(const SuppliedDays& supplied, std::ostream* out) { *out << supplied.town << ", " << supplied.days << " days"; }
struct SuppliedTown : testing::TestWithParam<SuppliedDays> {};

TEST_P(SuppliedTown, DaysStraightAndWithALoadEveryMidnightEndInTheSameSavegame) {
  if (!menusteps::LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  const std::string town = GetParam().town;
  const char* days = std::getenv("ZOR_SUPPLIED_DAYS");
  ExpectSameDays(
      [&town](Scenario& game) {
        ASSERT_TRUE(menusteps::LayOutSuppliedGames());
        CZorvaWorld& world = game.World();
        if (town == "Free") {
          ASSERT_EQ(world.ResetGame(), 0);
          ASSERT_NO_FATAL_FAILURE(growtest::BuildTown(game, true));
        } else {
          ASSERT_EQ(world.SerializeGameLoad(("SaveGame/" + town + ".SZD").c_str()), 0);
          world.GetGottModus()->SetEndeYear(-1);
        }
        game.Map().SetIsoCenter(12, 12);
      },
      days ? std::atoi(days) : GetParam().days, town.c_str(), Look::kElsewhere, 0, false);
}

INSTANTIATE_TEST_SUITE_P(SavegameDeterminism, SuppliedTown, testing::ValuesIn(kSupplied),
                         [](const testing::TestParamInfo<SuppliedDays>& info) { return std::string(info.param.town); });

// The cars of the active hour on the town's streets, by the crossings each
// direction runs from and to (a load may number and turn the streets anew).
std::map<std::tuple<int, int, int, int>, int> HourTraffic(CZorvaWorld& world) {
  std::map<std::tuple<int, int, int, int>, int> cars;
  for (CZorvaObject* o = world.GetStreetNet()->GetHead(); o; o = o->GetNext()) {
    auto* junction = static_cast<CStrJunction*>(o);
    for (int i = 0; i < junction->GetAnzLinkedStreets(); ++i)
      if (CStrStrasse* s = junction->GetStreetByNR(i); s && s->GetStartJunction() == junction) {
        const CStrJunction *a = s->GetStartJunction(), *b = s->GetEndJunction();
        if (s->GetSimID() > 0)
          cars[{a->GetXPos(), a->GetYPos(), b->GetXPos(), b->GetYPos()}] += world.GetSimWelt()->CarFlow(s->GetSimID());
        if (s->GetSimIDSecond() > 0)
          cars[{b->GetXPos(), b->GetYPos(), a->GetXPos(), a->GetYPos()}] +=
              world.GetSimWelt()->CarFlow(s->GetSimIDSecond());
      }
  }
  return cars;
}

// Each building's location, by its cell, with the crossing it goes to.
std::vector<std::tuple<int, int, int>> LocationCrossings(CZorvaWorld& world) {
  std::vector<std::tuple<int, int, int>> crossings;
  for (CZorvaObject* o = world.GetObjectList()->GetHead(); o; o = o->GetNext())
    if (const CSimLocation* location = static_cast<CWorldObj*>(o)->GetSimLocation())
      crossings.emplace_back(location->Position().PosX(), location->Position().PosY(), location->NearestCrossing());
  return crossings;
}

// Turns of the hand-driven clock until the given hour of the given day is
// the active one.
void PlayTo(CZorvaWorld& world, int day, int hour) {
  for (int turn = 0; turn < 100000 && !(Day(world) == day && world.GetSimWelt()->Date().Hour() == hour); ++turn) {
    Clock().Advance(kTurnMs);
    world.OnPlayloopTurn();
  }
  ASSERT_EQ(world.GetSimWelt()->Date().Hour(), hour);
}

// Saved in the morning of the second day, in the hour the town's people go
// to work, and loaded after the game ran on: the hour keeps their traffic on
// its streets (the loaded hour is not computed again after the load, so a
// load that left it empty would show bare streets for an hour and feed them
// to every reader of the hour), and the hours after the load are those the
// saved game played, to the byte, although the random sequence had moved on.
// The player slows a street in that hour before the save, builds one and
// takes others away: the edits reach the routing of the hours to come as in
// the game played on, and the loaded hour keeps the routes it was computed
// with on the network of its start.
TEST(SavegameDeterminism, AGameLoadedInTheMorningKeepsTheHoursTrafficAndPlaysOnAsSaved) {
  // The hour in which the town's people drive to work.
  constexpr int kWorkHour = 9;
  Clock().Set(0);
  Scenario game;
  CZorvaWorld& world = StartTown(game);
  CSimWelt* sim = world.GetSimWelt();
  auto playTo = [&](int day, int hour) { PlayTo(world, day, hour); };
  const int first = Day(world);
  ASSERT_NO_FATAL_FAILURE(playTo(first + 1, kWorkHour));
  const auto before = HourTraffic(world);
  ASSERT_GT(std::count_if(before.begin(), before.end(), [](const auto& street) { return street.second > 0; }), 0);
  // The street from the west column's crossing round the town's corner,
  // which the hour's cars take to work.
  ASSERT_GT(before.at({50, 56, 56, 50}), 0);
  ASSERT_NO_FATAL_FAILURE(StreetVar(world, 50, 53, "ST.SPEED", 4));
  // An office block of several cells in the south-east block: placed in that hour, its
  // location goes to the crossing nearest to its corner cell; after a street
  // edit, to the one nearest to its middle.
  int officeId = 0;
  TIsoRichtung dir = ISO_RICHTUNG_0;
  for (int size = 4; size > 1 && officeId == 0; --size) CBuildingDataList::GetNrByData(OBJ_OFFICE, size, size, 1, dir, officeId);
  ASSERT_GT(officeId, 0);
  ASSERT_NE(world.CreateObject(OBJ_OFFICE, officeId, CIsoRichtung(0), 65, 65, static_cast<ESimLocationHeight>(0), nullptr,
                               0, nullptr, 0, -1),
            nullptr);
  // In the same hour a street goes across the west block, splitting the
  // streets of two rows at new crossings, and the east column's first street
  // goes, which leaves a crossing of the north row with two streets. The
  // hour keeps the routes of the network as it stood at its start. A dead
  // end off the south row, the newest streets and crossings, comes and goes
  // again before the save: the next street, built after it, takes new ids.
  ASSERT_NO_FATAL_FAILURE(DragStreet(world, 53, 56, 53, 62));
  ASSERT_NO_FATAL_FAILURE(RemoveStreet(world, 62, 53));
  ASSERT_NO_FATAL_FAILURE(DragStreet(world, 59, 68, 59, 74));
  ASSERT_NO_FATAL_FAILURE(RemoveStreet(world, 59, 71));
  const auto edited = HourTraffic(world);
  const auto crossings = LocationCrossings(world);
  ASSERT_EQ(world.SerializeGameStore("SaveGame/MORNING.GMD"), 0);
  const uint32_t saved = Clock().Now();
  ASSERT_NO_FATAL_FAILURE(DragStreet(world, 65, 68, 65, 74));
  ASSERT_NO_FATAL_FAILURE(playTo(first + 2, kWorkHour));
  const auto slowed = HourTraffic(world);
  EXPECT_EQ(slowed.at({50, 56, 56, 50}), 0) << "a day later the cars go round the slowed street";
  ASSERT_NO_FATAL_FAILURE(playTo(first + 2, 12));
  std::string binary, companion;
  ASSERT_TRUE(world.SerializeToMemory(binary, companion));
  const std::string straight = binary + companion;

  Clock().Set(saved);
  ASSERT_EQ(world.SerializeGameLoad("SaveGame/MORNING.GMD"), 0);
  ASSERT_EQ(sim->Date().Hour(), kWorkHour);
  EXPECT_EQ(HourTraffic(world), edited);
  EXPECT_EQ(LocationCrossings(world), crossings);
  ASSERT_NO_FATAL_FAILURE(DragStreet(world, 65, 68, 65, 74));
  ASSERT_NO_FATAL_FAILURE(playTo(first + 2, kWorkHour));
  EXPECT_EQ(HourTraffic(world), slowed);
  ASSERT_NO_FATAL_FAILURE(playTo(first + 2, 12));
  ASSERT_TRUE(world.SerializeToMemory(binary, companion));
  ExpectSameGame(straight, binary + companion, "a day after the morning's load");
}

// The town played from the second day's hour before `hour` on, straight and
// with a save made while `hour` is being computed, a slice a turn, after
// the player's `edits` in those turns: the hour is routed on the network as
// it stood when its computation began, from the trips it took then, in the
// game played on and in the loaded one, and the edits reach the hours after
// it; the hour's traffic goes to `straightHour`. A day later both games are
// the same.
using Traffic = std::map<std::tuple<int, int, int, int>, int>;
void ExpectSameAfterASaveWhileComputing(CZorvaWorld& world, int hour, const std::function<void()>& edits,
                                        const std::function<void(const Traffic&)>& straightHour) {
  CSimWelt* sim = world.GetSimWelt();
  const int first = Day(world);
  ASSERT_NO_FATAL_FAILURE(PlayTo(world, first + 1, hour - 1));
  // Each look at the clock costs a millisecond: the turn's share of the
  // computation ends after a few slices, and the hour takes many turns.
  Clock().SetReadCost(1);
  for (int turn = 0; turn < 1000 && sim->ComputateState() != 4; ++turn) {
    Clock().Advance(kTurnMs);
    world.OnPlayloopTurn();
  }
  ASSERT_EQ(sim->ComputateState(), 4) << "the hour's routing has not begun";
  ASSERT_EQ(sim->Date().Hour(), hour - 1);
  ASSERT_NO_FATAL_FAILURE(edits());
  ASSERT_NE(sim->ComputateState(), 0) << "the hour was computed before the save";
  ASSERT_EQ(world.SerializeGameStore("SaveGame/COMPUTING.GMD"), 0);
  const uint32_t saved = Clock().Now();
  // The hour comes as the turns finish it; then the clock is free again.
  auto finishHour = [&] {
    ASSERT_NO_FATAL_FAILURE(PlayTo(world, first + 1, hour));
    Clock().SetReadCost(0);
  };
  ASSERT_NO_FATAL_FAILURE(finishHour());
  const Traffic computed = HourTraffic(world);
  straightHour(computed);
  ASSERT_NO_FATAL_FAILURE(PlayTo(world, first + 2, hour));
  const Traffic nextDay = HourTraffic(world);
  ASSERT_NO_FATAL_FAILURE(PlayTo(world, first + 2, hour + 3));
  std::string binary, companion;
  ASSERT_TRUE(world.SerializeToMemory(binary, companion));
  const std::string straight = binary + companion;

  Clock().Set(saved);
  Clock().SetReadCost(1);
  ASSERT_EQ(world.SerializeGameLoad("SaveGame/COMPUTING.GMD"), 0);
  ASSERT_EQ(sim->Date().Hour(), hour - 1);
  ASSERT_NO_FATAL_FAILURE(finishHour());
  EXPECT_EQ(HourTraffic(world), computed);
  ASSERT_NO_FATAL_FAILURE(PlayTo(world, first + 2, hour));
  EXPECT_EQ(HourTraffic(world), nextDay);
  ASSERT_NO_FATAL_FAILURE(PlayTo(world, first + 2, hour + 3));
  ASSERT_TRUE(world.SerializeToMemory(binary, companion));
  ExpectSameGame(straight, binary + companion, "a day after the load made while an hour was computed");
}

// The town's way to work: the player builds a street across the west
// block, takes one of the east column away, slows the street round the
// town's corner and places an office block while the hour is computed.
TEST(SavegameDeterminism, AGameSavedWhileTheNextHourIsComputedRoutesItAsThePlayedGameDoes) {
  Clock().Set(0);
  Scenario game;
  CZorvaWorld& world = StartTown(game);
  ExpectSameAfterASaveWhileComputing(
      world, 9,
      [&world] {
        ASSERT_NO_FATAL_FAILURE(DragStreet(world, 53, 56, 53, 62));
        ASSERT_NO_FATAL_FAILURE(RemoveStreet(world, 62, 53));
        ASSERT_NO_FATAL_FAILURE(StreetVar(world, 50, 53, "ST.SPEED", 4));
        int officeId = 0;
        TIsoRichtung dir = ISO_RICHTUNG_0;
        for (int size = 4; size > 1 && officeId == 0; --size)
          CBuildingDataList::GetNrByData(OBJ_OFFICE, size, size, 1, dir, officeId);
        ASSERT_NE(world.CreateObject(OBJ_OFFICE, officeId, CIsoRichtung(0), 65, 65, static_cast<ESimLocationHeight>(0),
                                     nullptr, 0, nullptr, 0, -1),
                  nullptr);
      },
      [](const Traffic& hour) {
        EXPECT_GT(hour.at({50, 56, 56, 50}), 0) << "the slowing reached the hour computed before it";
      });
}

// The storm's town, whose bus passengers' waits are drawn from the city's
// sequence as the hour is routed: a dead end built off the south row while
// the hour is computed.
TEST(SavegameDeterminism, TheStormTownSavedWhileTheNextHourIsComputedPlaysOnAsTheGameWithoutTheSave) {
  Clock().Set(0);
  Scenario game;
  StormTown town(game);
  ASSERT_NO_FATAL_FAILURE(town.Build());
  CZorvaWorld& world = game.World();
  std::filesystem::create_directory("SaveGame");
  ASSERT_EQ(world.SerializeGameStore("SaveGame/FIRST.GMD"), 0);
  ASSERT_EQ(world.SerializeGameLoad("SaveGame/FIRST.GMD"), 0);
  world.GetDataExchange()->SetTargetPeople(2000);
  world.SetGameSpeed(CZorvaWorld::kGameSpeedSum - kHourMs);
  ExpectSameAfterASaveWhileComputing(
      world, 7,
      [&] { ASSERT_NO_FATAL_FAILURE(DragStreet(world, town.ox + 24, town.oy + 10, town.ox + 24, town.oy + 16)); },
      [](const Traffic&) {});
}

}  // namespace
