// The scenarios supplied with the game, played as a player plays them: the
// game menu's load page lists them in the scenario mode, a chosen one loads
// its own town and shows its task, which holds the game until the player
// starts; the goal reached shows the win window, the years run out the
// lose window; a fast save and load at the end play on as the game that
// did not save; and neither a save nor a delete touches a supplied
// scenario. Played through the frame loop on the game data of the build.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/zor_pointer_list.h"
#include "gen/building_info_rows.h"
#include "gui/item_text.h"
#include "measures/building_object.h"
#include "gui/screen_window.h"
#include "gui/text_markup.h"
#include "iso/iso_info.h"
#include "iso/iso_object.h"
#include "iso/iso_welt.h"
#include "model/data_exchange.h"
#include "model/gott_modus.h"
#include "model/indikatoren.h"
#include "model/message.h"
#include "network/crossing_objects.h"
#include "network/str_junction.h"
#include "network/str_junction_list.h"
#include "network/str_strasse.h"
#include "network/street_objects.h"
#include "sim/sim_city_model.h"
#include "sim/sim_location.h"
#include "sim/sim_location_factory.h"
#include "sim/sim_trip.h"
#include "sim/sim_welt.h"
#include "support/scenario.h"
#include "support/test_support.h"
#include "ui/str_preview.h"
#include "ui/user_int.h"
#include "world/game_menu_steps.h"
#include "world/growing_town.h"
#include "world/opnv_window_steps.h"
#include "world/ringstadt_plan.h"
#include "world/scenario_opnv_steps.h"
#include "world/street_drag_steps.h"
#include "world/zor_world.h"
#include "worldbase/building_catalogue.h"

namespace {

namespace fs = std::filesystem;
using namespace zortest;
using namespace menusteps;

constexpr int kTask = 232, kGoal = 233, kTimeOut = 234, kGrowth = 236, kFinance = 110, kBuildingWindow = 221;
constexpr int kTurnBuilding = 228;
// The pointer of the select tool, the standard one.
constexpr int kSelectPointer = 1409;
// The close box of the lose window.
constexpr int kTimeOutClose[2] = {386, 9};
// The buttons of the task and end windows, relative to each window.
constexpr int kPlay[2] = {251, 327};    // 232
constexpr int kPlayOn[2] = {76, 204};   // 233
constexpr int kNewGame[2] = {333, 148};  // 234
// The window of a street with three speeds: the first of its speed
// buttons (10 km/h; then 30 and 50 km/h, a step apart), and its close box.
constexpr int kStreetWindow = 190;
constexpr int kSpeedButton[2] = {98 + 12, 26 + 7}, kSpeedButtonStep = 27;
constexpr int kStreetClose[2] = {190, 10};
// Where the mouse rests on the map, clear of the windows.
constexpr Point kAside = {40, 430};

// The supplied scenarios in the order the page lists them, each with the
// partial indicator its task names and the years its task gives.
struct Supplied {
  const char* name;
  int indicator, years;
};
constexpr Supplied kScenarios[] = {{"Flussau", 12, 4}, {"Lindenberg", 10, 2}, {"Ringstadt", 6, 5}};
constexpr int kCount = 3;

// Chooses the scenario in `row` of the scenario page and loads it.
void LoadScenario(Scenario& game, int row) {
  ASSERT_NO_FATAL_FAILURE(menusteps::LoadScenario(game, kCount, row, kScenarios[row].name));
}

// The task window's play button.
// The figure window 221 shows in the text item at (x, y), as it is drawn,
// and the name of the variable it shows; "" for no such item.
std::pair<std::string, std::string> ShownFigure(int x, int y) {
  std::pair<std::string, std::string> shown;
  CUserInt::topWindow->GetWindowByID(kBuildingWindow)->GetItems()->ForEach([&](CItem* i) {
    auto* t = dynamic_cast<CItemText*>(i);
    if (!t || t->GetXPos() != x || t->GetYPos() != y || !t->GetVar()) return;
    char text[64] = {};
    t->VarUpdate(t->GetVar(), text, sizeof text);
    shown = {text, t->GetVar()->GetName()};
  });
  return shown;
}

// A building of the loaded town one of whose kinds of places its district
// loads above the building's own count of them, as a district short of
// leisure does; null when there is none.
CBuildingObject* BuildingLoadedAboveItsPlaces(Scenario& game) {
  static const char* const kinds[] = {"RES", "WORK", "SHOPPING", "LEISURE", "EDUCATION"};
  for (int x = 4; x < 124; ++x)
    for (int y = 4; y < 124; ++y) {
      auto* b = dynamic_cast<CBuildingObject*>(game.Map().GetIsoTileObject(x, y, ISO_LAYER_GROUND));
      if (!b || !b->GetSimLocation() || b->GetXPos() != x || b->GetYPos() != y) continue;
      for (const char* kind : kinds) {
        double places = 0, load = 0;
        const std::string key = std::string("BUILDING.") + kind;
        if (b->GetVarData(key.c_str(), &places) == 0 && b->GetVarData((key + ".USED").c_str(), &load) == 0 &&
            places > 0 && load > places)
          return b;
      }
    }
  return nullptr;
}

// The player clicks a building of the town: its window shows, row by row,
// the building's own places of each kind and beside them its district's
// load of that kind (users over places, 140 for full), which may stand
// above the building's count; the columns' titles, drawn into the window's
// picture, stand over the figures they name.
// The player clicks the building: its window opens and shows it.
void OpenBuildingWindow(Scenario& game, CBuildingObject* building) {
  game.Map().SetIsoCenter(building->GetXPos(), building->GetYPos());
  game.Do(Wait(40));
  int sx = 0, sy = 0;
  ASSERT_TRUE(game.ScreenOfCell(building->GetXPos(), building->GetYPos(), &sx, &sy));
  game.Click(sx, sy).Do(Wait(40));
  ASSERT_TRUE(game.IsOpen(kBuildingWindow));
  ASSERT_EQ(CUserInt::selObj.selectedObject, building);
  ASSERT_EQ(CUserInt::topWindow->GetVarWorldObject(kBuildingWindow), building);
}

void BuildingWindowShowsPlacesAndLoad(Scenario& game) {
  CBuildingObject* building = BuildingLoadedAboveItsPlaces(game);
  ASSERT_NE(building, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenBuildingWindow(game, building));
  const CSimLocation* l = building->GetSimLocation();
  const int places[] = {l->NrOfHomes(), l->NrOfJobs(), l->NrOfShops(), l->NrOfLeisurePoints(), l->NrOfEducation()};
  const double quotes[] = {l->QuoteHomesUsed(), l->QuoteWorkUsed(), l->NrOfShoppingUsed(), l->QuoteLeisureUsed(),
                           l->QuoteSchoolsUsed()};
  bool above = false;
  for (int row = 0; row < zorgen::kBuildingInfoRowCount; ++row) {
    const int y = zorgen::kBuildingInfoFirstRow + row * zorgen::kBuildingInfoRowStep;
    auto count = ShownFigure(zorgen::kBuildingInfoPlaces.x, y);
    auto load = ShownFigure(zorgen::kBuildingInfoLoad.x, y);
    SCOPED_TRACE(zorgen::kBuildingInfoRows[row].en);
    // Figures of four digits and more are shown grouped ("3.750").
    for (std::string* figure : {&count.first, &load.first}) std::erase_if(*figure, [](char c) { return c == '.' || c == ','; });
    EXPECT_EQ(count.first, std::to_string(places[row]));
    EXPECT_EQ(load.first, std::to_string(std::lround(quotes[row] * 100.0 * static_cast<double>(1.4f))));
    EXPECT_EQ(load.second, count.second + ".USED") << "the load stands beside the count of its kind";
    above = above || std::stoi(load.first) > std::stoi(count.first);
  }
  EXPECT_TRUE(above);
  // Figures above the building's places are no count of them: the column
  // is titled as the district's load, and the window says what 140 is.
  for (const bool english : {false, true}) {
    const std::string title = zorgen::kBuildingInfoLoad.title.In(english);
    const std::string scale = zorgen::kBuildingInfoLoadScale.In(english);
    EXPECT_EQ(scale.rfind(title, 0), 0u) << scale;
    EXPECT_NE(scale.find("140"), std::string::npos) << scale;
  }
  game.Shot("building-window-places-load");
  game.ClickIn(kBuildingWindow, 215, 9);
  game.Do(Wait(40));
}

void Play(Scenario& game) {
  ASSERT_TRUE(game.IsOpen(kTask));
  game.ClickIn(kTask, kPlay[0], kPlay[1]);
  game.Do(Wait(100));
  ASSERT_FALSE(game.IsOpen(kTask));
}

std::string EventText(Scenario& game) {
  const char* text = game.World().GetMessage()->GetEventLongText();
  return text ? text : "";
}

int Zones(Scenario& game) {
  int zones = 0;
  for (int x = 0; x < 128; ++x)
    for (int y = 0; y < 128; ++y) {
      const int type = game.Map().GetTypeAt(x, y, ISO_LAYER_GROUND);
      zones += type >= OBJ_ZONE_RESIDENTIAL && type <= OBJ_ZONE_INDUSTRIAL;
    }
  return zones;
}

// The bar's buttons that hide the buildings (view filter 3) and show only
// the transport buildings (filter 4), and the cells of the map's homes,
// offices, industry, shops, schools, parks and places to go out: how many
// there are and how many show the filter's icon in place of the building.
constexpr Point kFilterButton[5] = {{}, {}, {}, {242 + 8, 542 + 5}, {262 + 8, 552 + 5}};
struct Buildings {
  int cells = 0, hidden = 0;
};
Buildings BuildingCells(Scenario& game) {
  Buildings b;
  for (int x = 0; x < 128; ++x)
    for (int y = 0; y < 128; ++y) {
      const int type = game.Map().GetTypeAt(x, y, ISO_LAYER_GROUND);
      if (type < OBJ_RESIDENTIAL || type > OBJ_ENTERTAINMENT || type == OBJ_FIXED_BUILDING) continue;
      ++b.cells;
      const CIsoObjLst* objects = game.Map().GetIsoInfo(x, y)->GetIsoObjects(ISO_LAYER_GROUND);
      b.hidden += objects && objects->GetFilterTile();
    }
  return b;
}
// The bar shows itself while the mouse is at the screen's bottom.
void PressFilterButton(Scenario& game, int filter) {
  game.Run({Move(600, 590), Wait(40)});
  game.Click(kFilterButton[filter].x, kFilterButton[filter].y).Do(Wait(40));
}
// The button's look and the map agree: with the button pressed every
// building shows its icon, with it up none does.
void ButtonAndMapAgree(Scenario& game, int filter, bool hidden) {
  EXPECT_EQ(game.Ui().GetFilter(filter), hidden ? 1 : 0);
  const Buildings b = BuildingCells(game);
  ASSERT_GT(b.cells, 0);
  EXPECT_EQ(b.hidden, hidden ? b.cells : 0) << "of " << b.cells << " building cells";
}

// The cells under the buildings grown on the town's zones, by kind: homes,
// offices, industry; in the columns `x0` to `x1`.
std::array<int, 3> GrownBuildings(Scenario& game, int x0 = 0, int x1 = 127) {
  std::array<int, 3> count{};
  for (int x = x0; x <= x1; ++x)
    for (int y = 0; y < 128; ++y) {
      const int type = game.Map().GetTypeAt(x, y, ISO_LAYER_GROUND);
      if (type >= OBJ_RESIDENTIAL && type <= OBJ_INDUSTRY) ++count[type - OBJ_RESIDENTIAL];
    }
  return count;
}

// Plays `ticks` ticks of the game's clock (24 a year, of which the hours 5
// to 20 are simulated) at the fastest pace through the game's turns,
// putting away the message that the town passed its growth target, which
// holds the game, as a player would. Stops early when `stop` says so.
template <class Stop>
void PlayTicks(Scenario& game, int ticks, Stop stop) {
  CZorvaWorld& world = game.World();
  CSimWelt* sim = world.GetSimWelt();
  world.SetGameSpeed(CZorvaWorld::kGameSpeedSum - 400);
  const int start = sim->Date().TicksFromStart();
  for (int turn = 0; turn < ticks * 10000 && sim->Date().TicksFromStart() < start + ticks && !stop(); ++turn) {
    Clock().Advance(Scenario::kFrameMs);
    world.OnPlayloopTurn();
    if (world.IsPause() && game.IsOpen(kGrowth)) {
      world.DeActivateWindow(kGrowth);
      world.SetPause(false);
    }
  }
}

void PlayTicks(Scenario& game, int ticks) {
  PlayTicks(game, ticks, [] { return false; });
}

// A figure as the seed tables of scenario-seeds.py show it.
std::string Figure(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// The task's indicator and goal of the scenario loaded.
struct Task {
  int indicator = -1;
  float target = 0;
};

Task TaskOf(Scenario& game) {
  Task task;
  int kind = -1;
  game.World().GetGottModus()->GetSzenario(&kind, &task.indicator, &task.target);
  return task;
}

// The load of the street over the cell, as the jam rating counts it: the
// day's mean flow in its first direction over its capacity.
double LoadAt(Scenario& game, int x, int y) {
  auto* piece = dynamic_cast<CStreetObj*>(game.Map().GetIsoTileObject(x, y, ISO_LAYER_GROUND));
  CStrStrasse* street = piece ? piece->GetStreetList() : nullptr;
  if (!street || street->GetCapacity() == 0) return -1.0;
  return static_cast<double>(street->GetAuslastung24()) / street->GetCapacity();
}

// The busiest hour of the day of the street over the cell in its first
// direction, as the street's 24-hour view holds it, and the load of that
// hour over the street's capacity.
std::pair<int, double> BusiestHour(Scenario& game, int x, int y) {
  auto* piece = dynamic_cast<CStreetObj*>(game.Map().GetIsoTileObject(x, y, ISO_LAYER_GROUND));
  CStrStrasse* street = piece ? piece->GetStreetList() : nullptr;
  if (!street || street->GetCapacity() == 0) return {-1, -1.0};
  int hour = 0;
  for (int h = 1; h < 24; ++h)
    if (street->GetAuslastung24(h) > street->GetAuslastung24(hour)) hour = h;
  return {hour, static_cast<double>(street->GetAuslastung24(hour)) / street->GetCapacity()};
}

// The task's gauge of the town as loaded: well below the goal, and off the
// one half at which a small town's ratings rest. Its value.
double GaugeBelowItsGoal(Scenario& game) {
  const Task task = TaskOf(game);
  const double gauge = game.World().GetIndikatoren()->GetIndikatorWert(task.indicator);
  EXPECT_GT(task.target - gauge, 0.1) << gauge;
  EXPECT_GT(std::abs(gauge - 0.5), 0.05) << gauge;
  return gauge;
}

// The task says its goal in figures as the gauge's help shows the gauge's
// figure, and where the player reads it, for the bar shows only twelfths;
// the whole of it fits the task window.
void GoalInFigures(Scenario& game, float target, bool english) {
  const std::string said = EventText(game);
  ASSERT_NO_FATAL_FAILURE(TaskFitsItsWindow(game, said));
  char goal[32] = "";
  CTextMarkup::FormatValue(VAR_FLOAT, target, english ? 1 : 0, 0, goal, sizeof goal);
  const std::string figure = std::string(goal).substr(0, std::string(goal).find(' '));
  EXPECT_NE(said.find((english ? " above " : " den Wert ") + figure + "."), std::string::npos) << said;
  EXPECT_NE(said.find(english ? "The ? beside its bar shows its figure." : "Ihren Wert nennt das ? neben ihrem Balken."),
            std::string::npos)
      << said;
}

struct SuppliedScenario : testing::Test {
  void TearDown() override { CUserInt::m_ActivateDebugInfo = 0; }
};

// Each scenario is a town of its own, with a task to reach an indicator
// above a goal it does not reach yet, in years still to come; its task
// window names the town, says the goal in figures and where they are read,
// in either language, and holds the game until the player plays. The load
// puts down the tool the player held: over the map the pointer is the
// select tool's.
TEST_F(SuppliedScenario, EachOneLoadsItsOwnTownAndShowsItsTaskUntilThePlayerPlays) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  std::set<std::pair<int, int>> towns;
  for (int row = 0; row < kCount; ++row) {
    SCOPED_TRACE(kScenarios[row].name);
    Scenario game;
    // The player hides the buildings before the load (in Lindenberg by the
    // button that shows only the transport buildings); the loaded town is
    // shown as the button says.
    const int filter = row == 1 ? 4 : 3;
    // With a street tool in hand, or a building with the window that turns
    // it open: the load puts the tool down.
    game.Ui().SetToolNr(row == 1 ? 6 : 2, row == 1 ? 2 : 1, row == 1 ? 1 : -1);
    ASSERT_EQ(game.IsOpen(kTurnBuilding), row == 1);
    ASSERT_NO_FATAL_FAILURE(PressFilterButton(game, filter));
    ASSERT_EQ(game.Ui().GetFilter(filter), 1);
    ASSERT_NO_FATAL_FAILURE(LoadScenario(game, row));
    ASSERT_NO_FATAL_FAILURE(ButtonAndMapAgree(game, filter, true));
    CZorvaWorld& world = game.World();
    EXPECT_FALSE(game.IsOpen(kGameMenu)) << "the load closes the menu";
    CGottModus* god = world.GetGottModus();
    ASSERT_EQ(god->GetGameModus(), GAME_SCENARIO);
    int kind = -1, indicator = -1;
    float target = 0;
    god->GetSzenario(&kind, &indicator, &target);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(indicator, kScenarios[row].indicator);
    EXPECT_GT(target, world.GetIndikatoren()->GetIndikatorWert(indicator)) << "the goal is still to reach";
    EXPECT_LT(target, 1.0f) << "and can be reached";
    CSimWelt* sim = world.GetSimWelt();
    // The task's years start with this one, in its first month, and end
    // with the end year.
    EXPECT_EQ(sim->Date().Month(), 0);
    EXPECT_EQ(god->GetEndYear(), sim->Date().Year() + kScenarios[row].years - 1) << "the years the task gives";
    // The town as supplied: its zones, built on by its growth or still
    // empty.
    const std::array<int, 3> built = GrownBuildings(game);
    const int junctions = static_cast<int>(world.GetStreetNet()->GetNumber());
    const int zones = Zones(game) + built[0] + built[1] + built[2];
    EXPECT_GE(junctions, 4);
    EXPECT_GE(zones, 20);
    towns.insert({junctions, zones});

    ASSERT_TRUE(game.IsOpen(kTask));
    EXPECT_EQ(world.GetBlocked(), 2);
    const std::string task = EventText(game);
    EXPECT_EQ(task.rfind(kScenarios[row].name, 0), 0u) << "the task tells of its town: " << task;
    EXPECT_NE(task.find("Der Stadtrat gibt Ihnen"), std::string::npos) << task;
    ASSERT_NO_FATAL_FAILURE(TaskFitsItsWindow(game, task));
    game.Shot(std::string("scenario-task-") + kScenarios[row].name);
    ASSERT_NO_FATAL_FAILURE(GoalInFigures(game, target, false));
    // The language changed while the task is shown: the task is told again
    // in the other language, and back.
    for (const bool english : {true, false}) {
      game.Key(SDLK_l).Do(Wait(40));
      ASSERT_TRUE(game.IsOpen(kTask));
      ASSERT_NO_FATAL_FAILURE(GoalInFigures(game, target, english));
      CMessage* events = world.GetMessage();
      EXPECT_TRUE(events->GetEvent(0) && !events->GetEvent(1)) << "the event list holds the task alone";
      EXPECT_STREQ(events->GetSelectedEventLongText(), events->GetEventLongText());
    }
    // The task holds the game: at the fastest speed no hour passes.
    world.SetGameSpeed(CZorvaWorld::kGameSpeedSum - 400);
    const int hour = sim->Date().Hour(), year = sim->Date().Year();
    game.Do(Wait(3000));
    EXPECT_EQ(sim->Date().Hour(), hour);
    EXPECT_EQ(sim->Date().Year(), year);
    ASSERT_NO_FATAL_FAILURE(Play(game));
    EXPECT_EQ(world.GetBlocked(), 0);
    EXPECT_EQ(god->GetGameModus(), GAME_SCENARIO) << "the scenario runs";
    // Over the map the pointer is the select tool's, as it is after a press
    // of the standard tool; no building waits to be turned.
    game.Run({Move(kAside.x, kAside.y), Wait(40), Move(kAside.x + 30, kAside.y - 20), Wait(40)});
    EXPECT_EQ(game.Ui().selObj.tool, 1);
    EXPECT_EQ(game.Ui().GetCursorID(), kSelectPointer);
    EXPECT_FALSE(game.IsOpen(kTurnBuilding));
    game.Do(Wait(3000));
    EXPECT_TRUE(sim->Date().Hour() != hour || sim->Date().Year() != year) << "time passes once the player plays";
    // The button's first press shows the buildings again, the second hides
    // them.
    ASSERT_NO_FATAL_FAILURE(PressFilterButton(game, filter));
    ASSERT_NO_FATAL_FAILURE(ButtonAndMapAgree(game, filter, false));
    ASSERT_NO_FATAL_FAILURE(PressFilterButton(game, filter));
    ASSERT_NO_FATAL_FAILURE(ButtonAndMapAgree(game, filter, true));
    // Once the task is closed, a change of language empties the event list,
    // whose texts were those of the other language.
    ASSERT_NE(world.GetMessage()->GetEvent(0), nullptr);
    game.Key(SDLK_l).Do(Wait(40));
    EXPECT_EQ(world.GetMessage()->GetEvent(0), nullptr);
    game.Key(SDLK_l).Do(Wait(40));
  }
  EXPECT_EQ(towns.size(), 3u) << "three different towns";
  for (int row = 0; row < kCount; ++row) {
    SCOPED_TRACE(kScenarios[row].name);
    Scenario game("LANGUAGE=1\n");
    ASSERT_NO_FATAL_FAILURE(LoadScenario(game, row));
    int kind = -1, indicator = -1;
    float target = 0;
    game.World().GetGottModus()->GetSzenario(&kind, &indicator, &target);
    ASSERT_NO_FATAL_FAILURE(GoalInFigures(game, target, true));
  }
}

// Every savegame supplied with the game holds only numbers in their ranges:
// it loads without a single value held, each of its streets at a speed the
// street's window offers.
TEST_F(SuppliedScenario, EverySuppliedSavegameLoadsWithNoNumberHeldToItsRange) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  std::vector<std::string> supplied;
  for (const auto& entry : std::filesystem::directory_iterator("SaveGame")) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".00D" || ext == ".AUD" || ext == ".EXD" || ext == ".SZD") supplied.push_back(entry.path().string());
  }
  std::sort(supplied.begin(), supplied.end());
  EXPECT_EQ(supplied.size(), 7u) << "the new game, the start-up, automatic and exhibition games and three scenarios";
  Scenario game;
  for (const std::string& path : supplied) {
    SCOPED_TRACE(path);
    const size_t logged = zortest::ReadFile("errors.log").size();
    ASSERT_EQ(game.World().SerializeGameLoad(path.c_str()), 0);
    const std::string log = zortest::ReadFile("errors.log").substr(logged);
    EXPECT_EQ(log.find("out of range"), std::string::npos) << log;
    int streets = 0;
    for (CZorvaObject* o = game.World().GetStreetNet()->GetHead(); o; o = o->GetNext()) {
      auto* j = static_cast<CStrJunction*>(o);
      for (int i = 0; i < j->GetAnzLinkedStreets(); ++i) {
        CStrStrasse* s = j->GetStreetByNR(i);
        if (s->GetStartJunction() != j) continue;
        ++streets;
        // A one-way street has no backward direction to run at a speed.
        for (int back = 0; back <= (s->GetStreetType() == STRASSE_EINBAHN ? 0 : 1); ++back) {
          const double v = back ? s->GetVelocitySecond() : s->GetVelocity();
          EXPECT_GE(v, CStrStrasse::kSlowestVelocity);
          EXPECT_LE(v, CStrStrasse::kFastestVelocity);
        }
      }
    }
    EXPECT_GT(streets, 0);
  }
}

// Ringstadt is supplied grown, with homes and offices standing on its zones
// and more people than the ratings need to judge a town. Played at the
// fastest pace, its ratings are worked out afresh from the loaded town
// within the first hours, and its city rating stays off the one half at
// which a small town's ratings rest.
TEST_F(SuppliedScenario, RingstadtIsSuppliedGrownAndItsRatingMovesOnceItIsPlayed) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  Scenario game;
  ASSERT_NO_FATAL_FAILURE(LoadScenario(game, 2));
  CZorvaWorld& world = game.World();
  CSimWelt* sim = world.GetSimWelt();
  EXPECT_GT(sim->pCityModell()->NrOfResidents(), 5000u);
  const std::array<int, 3> buildings = GrownBuildings(game);
  EXPECT_GE(buildings[0], 20) << "homes";
  EXPECT_GE(buildings[1], 5) << "offices";
  // The task's noise goal lies well above the grown town's noise.
  CIndikatoren* ratings = world.GetIndikatoren();
  EXPECT_GT(TaskOf(game).target - ratings->GetIndikatorWert(TaskOf(game).indicator), 0.2);
  ASSERT_NO_FATAL_FAILURE(Play(game));
  ASSERT_NO_FATAL_FAILURE(BuildingWindowShowsPlacesAndLoad(game));

  // Twelve hours: the indicators are worked out at least once in eleven.
  const int start = sim->Date().TicksFromStart();
  PlayTicks(game, 12);
  ASSERT_GE(sim->Date().TicksFromStart(), start + 12) << "the hours pass";
  EXPECT_GT(sim->pCityModell()->NrOfResidents(), 5000u) << "the town stays large";
  const double rating = ratings->GetVarValue("I.EQM");
  EXPECT_GT(std::abs(rating - 0.5), 0.01) << rating;
  int resting = 0;
  for (int i = 0; i < CIndikatoren::kPartials; ++i) resting += ratings->GetIndikatorWert(i) == 0.5;
  EXPECT_LE(resting, 2) << "of the partial ratings rest at one half";

  // The building's window, closed, showed a house of Ringstadt: the next
  // scenario's load frees that house, and the window shows nothing of it;
  // the load after that keeps the windows as it finds them and finds no
  // freed house there.
  ASSERT_NE(CUserInt::topWindow->GetVarWorldObject(kBuildingWindow), nullptr);
  ASSERT_NO_FATAL_FAILURE(LoadScenario(game, 1));
  EXPECT_EQ(CUserInt::topWindow->GetVarWorldObject(kBuildingWindow), nullptr);
  ASSERT_NO_FATAL_FAILURE(Play(game));
  ASSERT_NO_FATAL_FAILURE(LoadScenario(game, 0));
  EXPECT_EQ(TaskOf(game).indicator, kScenarios[0].indicator);

  // A building the town takes down while its window shows it: the window
  // closes and lets it go, and the frames after draw no freed building.
  ASSERT_NO_FATAL_FAILURE(Play(game));
  CBuildingObject* gone = BuildingLoadedAboveItsPlaces(game);
  ASSERT_NE(gone, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenBuildingWindow(game, gone));
  const int gx = gone->GetXPos(), gy = gone->GetYPos();
  ASSERT_EQ(world.RemoveObject(gx, gy, ISO_LAYER_GROUND, false), 0);
  ASSERT_NE(game.Map().GetIsoTileObject(gx, gy, ISO_LAYER_GROUND), gone);
  EXPECT_FALSE(game.IsOpen(kBuildingWindow));
  EXPECT_EQ(CUserInt::topWindow->GetVarWorldObject(kBuildingWindow), nullptr);
  game.Do(Wait(200));
}

// Flussau is supplied grown: its people live west of the river and work,
// shop and learn east of it, so that the cars crowd the one-way bridges,
// the northern one eastwards in the morning, the southern one westwards in
// the afternoon, each with more than a quarter of the cars it can carry in
// its busiest hour. No crossing has lights, and the town's safety lies well
// below its goal; the other ratings judge a town of this size, off the one
// half of a small town.
TEST_F(SuppliedScenario, FlussauIsSuppliedGrownWithItsPeopleCrossingTheBridges) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  Scenario game;
  ASSERT_NO_FATAL_FAILURE(LoadScenario(game, 0));
  CZorvaWorld& world = game.World();
  EXPECT_GT(world.GetSimWelt()->pCityModell()->NrOfResidents(), 5000u);
  // The river runs through the columns 64 and 65.
  const std::array<int, 3> west = GrownBuildings(game, 0, 63), east = GrownBuildings(game, 66, 127);
  EXPECT_GE(west[0], 50) << "homes in the west";
  EXPECT_EQ(east[0], 0) << "no homes in the east";
  EXPECT_EQ(west[1] + west[2], 0) << "no jobs in the west";
  EXPECT_GE(east[1] + east[2], 20) << "offices and industry in the east";
  testing::Test::RecordProperty("people", static_cast<int>(world.GetSimWelt()->pCityModell()->NrOfResidents()));
  // Its streets are those its script lays: one way on the bridges, between
  // the bridgeheads 58 and 72, and both ways everywhere else; the four-lane
  // avenues at 70 km/h, the speed their windows offer them, every other
  // street at a lane's speed.
  int pieces = 0, avenues = 0;
  for (int x = 0; x < 128; ++x)
    for (int y = 0; y < 128; ++y) {
      auto* piece = dynamic_cast<CStreetObj*>(game.Map().GetIsoTileObject(x, y, ISO_LAYER_GROUND));
      CStrStrasse* street = piece ? piece->GetStreetList() : nullptr;
      if (!street) continue;
      ++pieces;
      const bool bridge = (y == 56 || y == 74) && x > 58 && x < 72;
      EXPECT_EQ(street->GetStreetType() == STRASSE_EINBAHN, bridge) << "the street over " << x << "/" << y;
      double speed = 0;
      ASSERT_EQ(piece->GetVarData("ST.SPEED", &speed), 0);
      const bool avenue = street->GetStreetType() == STRASSE_VIERSPURIG;
      avenues += avenue;
      EXPECT_EQ(speed, avenue ? 3 : 2) << "the street over " << x << "/" << y;
    }
  EXPECT_GT(pieces, 200);
  EXPECT_GT(avenues, 50);
  for (const auto& [y, name] : {std::pair{56, "north"}, std::pair{74, "south"}}) {
    SCOPED_TRACE(name);
    const auto [hour, load] = BusiestHour(game, 64, y);
    EXPECT_GT(load, 0.25);
    if (y == 56)
      EXPECT_LE(hour, 9) << "in the morning";
    else
      EXPECT_GE(hour, 12) << "in the afternoon";
    testing::Test::RecordProperty(name, Figure(LoadAt(game, 64, y)) + " " + Figure(load) + " at " + std::to_string(hour));
  }

  testing::Test::RecordProperty("gauge", Figure(GaugeBelowItsGoal(game)));
  const double jams = world.GetIndikatoren()->GetIndikatorWert(2);
  EXPECT_GT(std::abs(jams - 0.5), 0.05) << jams;
}

// The player lays tracks across Flussau's northern bridge street, four
// cells and more from its junctions at the bridgeheads (58/56 and 72/56).
// A track whose end comes too close to the level crossing is refused for
// that end, in the track's own words, not for a junction that is not
// there; laid three cells on each side of the street it is built with its
// crossing.
TEST_F(SuppliedScenario, FlussauTakesATrackAcrossItsBridgeStreetAwayFromTheJunctions) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  Scenario game;
  ASSERT_NO_FATAL_FAILURE(LoadScenario(game, 0));
  ASSERT_NO_FATAL_FAILURE(Play(game));
  ASSERT_NO_FATAL_FAILURE(dragsteps::ChooseFromBar(game, STRASSE_SCHIENE));
  const dragsteps::ScreenCells screen = dragsteps::MapScreen(game);
  CStrSchJuncList* rails = game.Ui().GetRailNet();
  ASSERT_NE(rails, nullptr);
  // Each refused with the side that lacks cells, counted the way the drag
  // runs, and how many.
  const struct {
    int x, y1, y2;
    const char* text;
  } refused[] = {{61, 53, 60, "Vor der Stra\xDF" "e, wo Sie zu ziehen begannen, fehlt den Schienen ein Feld: sie brauchen dort vier!"},
                 {61, 52, 58, "Hinter der Stra\xDF" "e, wo Sie zu ziehen aufh\xF6rten, fehlt den Schienen ein Feld: sie brauchen dort drei!"},
                 {68, 62, 55, "Hinter der Stra\xDF" "e, wo Sie zu ziehen aufh\xF6rten, fehlen den Schienen zwei Felder: sie brauchen dort drei!"}};
  for (const auto& t : refused) {
    SCOPED_TRACE(std::to_string(t.x) + ": " + std::to_string(t.y1) + " -> " + std::to_string(t.y2));
    dragsteps::Drag(game, screen, t.x, t.y1, t.x, t.y2);
    EXPECT_EQ(rails->GetNumber(), 0) << "nothing is built";
    EXPECT_EQ(dragsteps::Warning(game), t.text);
    if (t.y2 == 58) game.Shot("flussau-track-a-cell-short-refused");
    dragsteps::CloseWarning(game);
    game.Do(Wait(40));
  }
  // The shortest track the street lets across: four cells before it, three after.
  dragsteps::Drag(game, screen, 61, 52, 61, 59, "flussau-track-across-bridge-street");
  EXPECT_EQ(dragsteps::Warning(game), "");
  EXPECT_GT(rails->GetNumber(), 0);
  EXPECT_TRUE(rails->HasGrdCrossingAt(61, 56)) << "the track crosses the street on a level crossing";
  game.Do(Wait(200));
  game.Shot("flussau-track-across-bridge-street-built");
  game.Run({Move(300, 200), Press(300, 200, kRight), Wait(40), Release(300, 200, kRight), Frames(2)});
  game.Shot("flussau-level-crossing-built-tool-away");
}

// A scenario played left alone from its load: the end window that came,
// the highest value its task's gauge reached in the task's years, and the
// gauge's course, the value at the load and at the start of each year
// after.
struct LeftAlone {
  bool won = false, lost = false;
  int lastYear = 0, endedIn = 0;
  std::string wonAt;  // year/month of the win window
  double best = 0;
  std::string course;
};

// Loads the scenario in `row`, plays it, takes the player's `measures` at
// once and lets the clock run without another until an end window shows,
// or two years past its last year. With `playOn` the player goes on past
// the win window with its play-on button to the end of the task's last
// year, so that `best` is the highest the gauge reaches in all the task's
// years.
template <class Measures>
void PlayLeftAlone(Scenario& game, int row, LeftAlone* out, Measures measures, bool playOn = false) {
  ASSERT_NO_FATAL_FAILURE(LoadScenario(game, row));
  CZorvaWorld& world = game.World();
  CSimWelt* sim = world.GetSimWelt();
  const auto gauge = [&] { return world.GetIndikatoren()->GetIndikatorWert(TaskOf(game).indicator); };
  const auto note = [&] {
    char entry[40];
    std::snprintf(entry, sizeof entry, "%s%d/%d: %.3f", out->course.empty() ? "" : ", ", sim->Date().Year(),
                  sim->Date().Month() + 1, gauge());
    out->course += entry;
  };
  note();
  ASSERT_NO_FATAL_FAILURE(Play(game));
  ASSERT_NO_FATAL_FAILURE(measures(game));
  out->lastYear = world.GetGottModus()->GetEndYear();
  const int years = out->lastYear - sim->Date().Year() + 1;
  int year = sim->Date().Year();
  const auto watch = [&] {
    if (sim->Date().Year() != year) {
      year = sim->Date().Year();
      note();
    }
    if (year <= out->lastYear) out->best = std::max(out->best, gauge());
  };
  // The clock's 24 ticks a year.
  PlayTicks(game, 24 * (years + 2), [&] {
    watch();
    return game.IsOpen(kGoal) || game.IsOpen(kTimeOut);
  });
  out->won = game.IsOpen(kGoal);
  out->lost = game.IsOpen(kTimeOut);
  if (out->won) {
    out->wonAt = std::to_string(sim->Date().Year()) + "/" + std::to_string(sim->Date().Month() + 1);
    if (playOn) {
      game.ClickIn(kGoal, kPlayOn[0], kPlayOn[1]);
      game.Do(Wait(100));
      ASSERT_FALSE(game.IsOpen(kGoal));
      PlayTicks(game, 24 * (years + 1), [&] {
        watch();
        return year > out->lastYear;
      });
    }
  }
  out->endedIn = sim->Date().Year();
  testing::Test::RecordProperty("course", out->course);
  testing::Test::RecordProperty("best", Figure(out->best));
  testing::Test::RecordProperty("end", out->won ? "won" : out->lost ? "lost" : "none");
}

// With the player's `measures` taken at the start and nothing more, the
// scenario in `row` is lost: its gauge stays `margin` or more below the
// goal all through its years, and the lose window comes in the year after
// the last.
template <class Measures>
void ExpectLost(int row, double margin, Measures measures) {
  Scenario game;
  LeftAlone run;
  ASSERT_NO_FATAL_FAILURE(PlayLeftAlone(game, row, &run, measures));
  EXPECT_FALSE(run.won) << run.course;
  ASSERT_TRUE(run.lost) << run.course;
  EXPECT_EQ(run.endedIn, run.lastYear + 1);
  EXPECT_LT(run.best, TaskOf(game).target - margin) << run.course;
}

void ExpectLostWhenLeftAlone(int row, double margin) {
  ExpectLost(row, margin, [](Scenario&) {});
}

// The crossing's window and, inside it, its lights box and its close box.
constexpr int kCrossingWindow = 229;
constexpr int kLightsBox[2] = {167, 91};
constexpr int kCrossingClose[2] = {186, 9};

// Lights at the crossings on the cells, put up as a player does: the map
// centred on the crossing, a click on it opens its window, whose lights box
// is ticked, and the window is closed.
void SetLights(Scenario& game, const std::vector<std::pair<int, int>>& cells) {
  for (const auto& [x, y] : cells) {
    SCOPED_TRACE(testing::Message() << x << "/" << y);
    CStrJunction* junction =
        game.World().GetStreetNet()->FindJunctionAt(static_cast<short>(x), static_cast<short>(y));
    CKreuzObj* crossing = junction ? junction->GetKreuzObject() : nullptr;
    ASSERT_NE(crossing, nullptr);
    game.Map().SetIsoCenter(x, y);
    game.Do(Wait(40));
    int sx = 0, sy = 0;
    ASSERT_TRUE(ScreenOf(game, {x, y}, sx, sy));
    game.Click(sx, sy).Do(Wait(100));
    ASSERT_TRUE(game.IsOpen(kCrossingWindow));
    ASSERT_EQ(game.Ui().selObj.selectedCrossing, crossing);
    game.ClickIn(kCrossingWindow, kLightsBox[0], kLightsBox[1]);
    game.Do(Wait(100));
    double lights = 0;
    ASSERT_EQ(crossing->GetVarData("KR.AMPEL", &lights), 0);
    EXPECT_EQ(lights, 2);
    game.ClickIn(kCrossingWindow, kCrossingClose[0], kCrossingClose[1]);
    game.Do(Wait(40));
    ASSERT_FALSE(game.IsOpen(kCrossingWindow));
  }
}

// The council's window, its traffic-regulations page, and on that page the
// town-wide limit's minus, which lowers it a step of 20 km/h; the window's
// close box.
constexpr int kCouncil = 110, kRegulations = 114;
constexpr int kRegulationsTab[2] = {28, 45 + 43 * 2 + 18};
constexpr int kTownLimitMinus[2] = {51 + 145 + 4, 21 + 179 + 8};
constexpr int kCouncilClose[2] = {362, 10};

// The town-wide limit lowered from 70 to `limit` km/h, as a player does:
// the bar's council button, the regulations tab, the limit's minus once
// for each step.
void LowerTheTownLimit(Scenario& game, double limit) {
  game.Run({Move(600, 590), Wait(40)});
  game.Click(750 + 18, 505 + 18).Do(Wait(40));
  ASSERT_TRUE(game.IsOpen(kCouncil));
  game.ClickIn(kCouncil, kRegulationsTab[0], kRegulationsTab[1]);
  game.Do(Wait(40));
  ASSERT_TRUE(game.IsOpen(kRegulations));
  CDataExchange* exchange = game.World().GetDataExchange();
  for (double step = 50; step >= limit; step -= 20) {
    game.ClickIn(kCouncil, kTownLimitMinus[0], kTownLimitMinus[1]);
    game.Do(Wait(40));
    EXPECT_EQ(exchange->GetVarValue("SV.SPEED.TOWN"), step);
  }
  game.ClickIn(kCouncil, kCouncilClose[0], kCouncilClose[1]);
  game.Do(Wait(40));
  EXPECT_FALSE(game.IsOpen(kCouncil));
}

// Sign stops placed with the stop tool, the map centred on each.
void PlaceStops(Scenario& game, std::initializer_list<Cell> cells) {
  for (const Cell c : cells) {
    game.Map().SetIsoCenter(c.x, c.y);
    game.Do(Wait(40));
    ASSERT_NE(PlaceStop(game, 1, c), nullptr) << c.x << "/" << c.y;
  }
}

// Flussau's streets among the homes west of the river, one cell of each,
// the western avenue's two stretches past the homes among them.
constexpr std::pair<int, int> kFlussauWestStreets[] = {{47, 56}, {54, 56}, {58, 50}, {50, 46}, {43, 50},
                                                       {43, 65}, {50, 60}, {50, 69}, {47, 74}, {54, 74},
                                                       {54, 64}, {58, 60}, {58, 69}};

// Left alone for its two years, Lindenberg's people keep going by car and
// its reach stays below the goal: the lose window comes.
TEST_F(SuppliedScenario, LindenbergLeftAloneDoesNotReachItsGoalInTwoYears) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  ExpectLostWhenLeftAlone(1, 0.03);
}

// Half of what the tasks ask is not enough, however long the player waits:
// lights at the two northern bridgeheads leave Flussau's safety well below
// its goal, and two stops on the cross street beside the crossroads, with
// no line, Lindenberg's reach; both are lost when their years run out.
TEST_F(SuppliedScenario, AHalfMeasureDoesNotWinFlussauOrLindenberg) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  {
    SCOPED_TRACE("Flussau");
    ExpectLost(0, 0.3, [](Scenario& game) { SetLights(game, {{58, 56}, {72, 56}}); });
  }
  {
    SCOPED_TRACE("Lindenberg");
    ExpectLost(1, 0.02, [](Scenario& game) { PlaceStops(game, {{66, 61}, {66, 67}}); });
  }
}

// No supplied scenario is won by one slider of the council or of public
// transport, set at once and left: the town-wide 30 km/h limit, the
// highest car tax, the highest energy tax, the fines at their highest, and
// the fares at nothing. Each played through the game's turns until the
// lose window comes, a test for each scenario and slider. Of the sliders,
// Flussau's limit brings its safety closest, to 0.853 of 0.92; with lights
// at the bridgeheads as well, it wins.
constexpr std::pair<const char*, double> kSliders[] = {{"SV.SPEED.TOWN", 30},  {"SV.TAX.KFZ.PKW", 200},
                                                       {"SV.TAX.ENERGIE", 1},  {"SV.TICKET", 25},
                                                       {"OPNV.PRICE.BASE", 0}, {"OPNV.PRICE.KM", 0}};
constexpr int kSliderCount = 6;
struct SingleSlider : SuppliedScenario, testing::WithParamInterface<int> {};

TEST_P(SingleSlider, NoScenarioIsWonByASingleSlider) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  const int row = GetParam() / kSliderCount;
  const auto& [name, value] = kSliders[GetParam() % kSliderCount];
  SCOPED_TRACE(testing::Message() << kScenarios[row].name << " " << name << " " << value);
  ExpectLost(row, 0.005, [&](Scenario& game) {
    CDataExchange* exchange = game.World().GetDataExchange();
    ASSERT_EQ(exchange->SetVarData(name, value), 0);
    EXPECT_EQ(exchange->GetVarValue(name), value) << "the slider reaches its end";
  });
}

std::string SliderCase(const testing::TestParamInfo<int>& info) {
  std::string name =
      std::string(kScenarios[info.param / kSliderCount].name) + "_" + kSliders[info.param % kSliderCount].first;
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

// The sanitizer build, where a played year takes ten times as long, plays
// each slider once and each scenario twice (the slider i on the scenario
// i % 3); the optimised build plays every pair.
#ifdef __SANITIZE_ADDRESS__
INSTANTIATE_TEST_SUITE_P(Each, SingleSlider, testing::Values(0, 7, 14, 3, 10, 17), SliderCase);
#else
INSTANTIATE_TEST_SUITE_P(Each, SingleSlider, testing::Range(0, kCount * kSliderCount), SliderCase);
#endif

// The speed chosen in the window of each street over the cells with its
// button (0 10 km/h, 1 30 km/h), and the speed the street's window then
// reads.
void SetTheSpeedOf(Scenario& game, std::initializer_list<std::pair<int, int>> cells, int button) {
  const double reads[] = {4, 1};
  for (const auto& [x, y] : cells) {
    SCOPED_TRACE(testing::Message() << x << "/" << y);
    game.Map().SetIsoCenter(x, y);
    game.Do(Wait(40));
    int sx = 0, sy = 0;
    ASSERT_TRUE(ScreenOf(game, {x, y}, sx, sy));
    game.Click(sx, sy).Do(Wait(100));
    ASSERT_TRUE(game.IsOpen(kStreetWindow));
    CWorldObj* street = game.Ui().selObj.selectedStreet;
    ASSERT_EQ(street, game.Map().GetIsoTileObject(x, y, ISO_LAYER_GROUND));
    game.ClickIn(kStreetWindow, kSpeedButton[0] + button * kSpeedButtonStep, kSpeedButton[1]);
    game.Do(Wait(100));
    double speed = 0;
    ASSERT_EQ(street->GetVarData("ST.SPEED", &speed), 0);
    EXPECT_EQ(speed, reads[button]);
    game.ClickIn(kStreetWindow, kStreetClose[0], kStreetClose[1]);
    game.Do(Wait(40));
    ASSERT_FALSE(game.IsOpen(kStreetWindow));
  }
}

void SetTheSpeedPastRingstadtsHomes(Scenario& game, int button) {
  const auto& [a, b, c, d, e] = ringstadt::kPlanStreets;
  SetTheSpeedOf(game, {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}, {d.x, d.y}, {e.x, e.y}}, button);
}

void RingstadtAt10(Scenario& game) { SetTheSpeedPastRingstadtsHomes(game, 0); }
void RingstadtAt30(Scenario& game) { SetTheSpeedPastRingstadtsHomes(game, 1); }

// A second street to Ringstadt's eastern quarter, dragged with the
// two-lane tool of the bar: on from the end of the quarter's street in the
// column 108 down to the row 80, and along it to the ring's east side,
// south of the quarter's homes.
void BuildASecondStreetToRingstadtsEasternQuarter(Scenario& game) {
  CStrJunctionList* net = game.World().GetStreetNet();
  const std::array<int, 4> drags[] = {{108, 72, 108, 80}, {89, 80, 108, 80}};
  for (const auto& [x1, y1, x2, y2] : drags) {
    SCOPED_TRACE(testing::Message() << x1 << "/" << y1 << " to " << x2 << "/" << y2);
    game.Map().SetIsoCenter((x1 + x2) / 2, (y1 + y2) / 2);
    game.Run({Move(400, 250), Wait(40)});
    const dragsteps::ScreenCells screen = dragsteps::MapScreen(game);
    ASSERT_NO_FATAL_FAILURE(dragsteps::ChooseFromBar(game, 2));
    dragsteps::Drag(game, screen, x1, y1, x2, y2);
    EXPECT_EQ(dragsteps::Warning(game), "");
  }
  // One street from the quarter round its homes to a T on the ring.
  CStrJunction* ring = net->FindJunctionAt(89, 80);
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->GetAnzLinkedStreets(), 3);
  auto* down = dynamic_cast<CStreetObj*>(game.Map().GetIsoTileObject(108, 76, ISO_LAYER_GROUND));
  auto* along = dynamic_cast<CStreetObj*>(game.Map().GetIsoTileObject(100, 80, ISO_LAYER_GROUND));
  ASSERT_TRUE(down && along);
  EXPECT_EQ(down->GetStreetList(), along->GetStreetList());
}

void RingstadtAt30WithASecondStreet(Scenario& game) {
  ASSERT_NO_FATAL_FAILURE(RingstadtAt30(game));
  ASSERT_NO_FATAL_FAILURE(BuildASecondStreetToRingstadtsEasternQuarter(game));
}

void RingstadtAt10WithASecondStreet(Scenario& game) {
  ASSERT_NO_FATAL_FAILURE(RingstadtAt10(game));
  ASSERT_NO_FATAL_FAILURE(BuildASecondStreetToRingstadtsEasternQuarter(game));
}

// A newcomer's reading of an earlier task: walking pace on the three
// streets round the block of homes inside the ring and on every stretch of
// the eastern quarter's streets, the short street across the quarter's end
// among them, with the second street. The quarter's cars reach the second
// street only along that short street's southern stretch, now as slow as
// the way between the homes, and stay between the homes.
void RingstadtNewcomersLanesWithASecondStreet(Scenario& game) {
  ASSERT_NO_FATAL_FAILURE(SetTheSpeedOf(game, {{52, 46}, {64, 46}, {58, 52}, {94, 64}, {108, 60}, {108, 68}}, 0));
  ASSERT_NO_FATAL_FAILURE(BuildASecondStreetToRingstadtsEasternQuarter(game));
}

void LeaveAlone(Scenario&) {}

// A plan or a single measure of a scenario, the player's steps at the
// start, and whether it wins.
struct Measure {
  const char* name;
  void (*steps)(Scenario&);
  bool wins;
};

// Plays each measure on the scenario in `row`, taken at the start and the
// clock then left to run through the task's years, past a win to their
// end, and records its row of the scenario's seed table (docs/calibration.md,
// scripts/scenario-seeds.py): won or lost, the highest value the gauge
// reached in the task's years and its distance from the goal. A plan that
// wins passes the goal by `margin` or more; a measure that loses stays
// `margin` or more below it, and the lose window comes in the year after
// the task's last. The sanitizer build, where a year takes ten times as
// long, plays the winning plans alone.
void ExpectMargins(int row, std::initializer_list<Measure> measures, double margin) {
  for (const Measure& m : measures) {
#ifdef __SANITIZE_ADDRESS__
    if (!m.wins) continue;
#endif
    SCOPED_TRACE(m.name);
    Scenario game;
    LeftAlone run;
    ASSERT_NO_FATAL_FAILURE(PlayLeftAlone(game, row, &run, m.steps, true));
    const double target = TaskOf(game).target;
    const std::string end = run.won ? "won " + run.wonAt : (run.lost ? "lost" : "no end");
    testing::Test::RecordProperty(m.name, end + " " + Figure(run.best) + " " + Figure(run.best - target));
    if (m.wins) {
      EXPECT_TRUE(run.won) << run.course;
      EXPECT_GE(run.best, target + margin) << run.course;
      EXPECT_LE(run.endedIn, run.lastYear + 1);
    } else {
      EXPECT_FALSE(run.won) << run.course;
      EXPECT_TRUE(run.lost) << run.course;
      EXPECT_EQ(run.endedIn, run.lastYear + 1);
      EXPECT_LE(run.best, target - margin) << run.course;
    }
  }
}

// Ringstadt's homes are loud in two places, each with its own cause. The
// lanes past the northern homes carry traffic that walking pace (10 km/h)
// sends round by the ring; but the eastern quarter's traffic has no other
// way than its one street, through the quarter's homes, slow or not. A
// second street to the quarter, round its homes, takes that traffic only
// once the first one is at walking pace. At 30 km/h a street is still the
// quicker way, and the traffic stays where it was. Left alone, the noise gauge wanders as the light
// traffic of the lanes beside the homes comes and goes, a home with no car
// within its reach counting as quiet, but stays below the goal. Walking pace
// on the short street across the quarter's end as well keeps the quarter's
// cars between its homes, second street or not.
TEST_F(SuppliedScenario, RingstadtIsWonBySlowStreetsPastTheHomesWithASecondStreetToTheEastNotByEitherAlone) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  ExpectMargins(2,
                {{"left alone", LeaveAlone, false},
                 {"30 km/h", RingstadtAt30, false},
                 {"10 km/h", RingstadtAt10, false},
                 {"second street", BuildASecondStreetToRingstadtsEasternQuarter, false},
                 {"30 km/h and second street", RingstadtAt30WithASecondStreet, false},
                 {"10 km/h and second street", RingstadtAt10WithASecondStreet, true},
                 {"newcomer's lanes and second street", RingstadtNewcomersLanesWithASecondStreet, false}},
                0.02);
}

// Flussau's bridgeheads, the crossings at both ends of its two bridges.
constexpr std::pair<int, int> kFlussauBridgeheads[] = {{58, 56}, {72, 56}, {58, 74}, {72, 74}};

void LightsAtTheBridgeheads(Scenario& game) {
  const auto& [a, b, c, d] = kFlussauBridgeheads;
  SetLights(game, {a, b, c, d});
}

// Lights at every crossing of three or more streets the town has, the
// arms the safety gauge counts, each put up through its window.
void LightsAtEveryCrossing(Scenario& game) {
  CStrJunctionList* net = game.World().GetStreetNet();
  std::vector<std::pair<int, int>> crossings;
  for (CZorvaObject* o = net->GetHead(); o; o = o->GetNext()) {
    const auto* j = static_cast<CStrJunction*>(o);
    if (j->GetAnzLinkedStreets() >= 3) crossings.emplace_back(j->GetXPos(), j->GetYPos());
  }
  ASSERT_GT(crossings.size(), std::size(kFlussauBridgeheads));
  SetLights(game, crossings);
}

// The streets' window's speed 1 (8 m/s) on each of the streets among the
// homes, slower than a lane's 13.9.
void SlowTheStreetsAmongFlussausHomes(Scenario& game) {
  for (const auto& [x, y] : kFlussauWestStreets) {
    auto* piece = dynamic_cast<CStreetObj*>(game.Map().GetIsoTileObject(x, y, ISO_LAYER_GROUND));
    ASSERT_NE(piece, nullptr) << x << "/" << y;
    ASSERT_EQ(piece->SetVarData("ST.SPEED", 1), 0);
  }
}

// What the player does in Flussau at the start, and whether it wins. The
// safety gauge counts each street by its speed (1 below 13.8 m/s, 0.5 at a
// lane's 13.9, 0 faster) and each arm of a crossing of three or more
// streets with lights, so that it follows the streets and the lights
// alone, whatever the town's people do. Its two avenues at 70 km/h count
// nothing. Its plan takes two measures: the town-wide 30 km/h limit slows
// every street, the avenues among them, and lights at the four bridgeheads
// secure the busiest arms; together they lift the gauge to its top. Each
// alone stays below the goal, and so do lights at every crossing, the
// lights at the bridgeheads with slower streets among the homes in place
// of the limit, and with a limit of 50 km/h, which slows the avenues to a
// lane's speed and no other street. The lights and the limit are set
// through their windows with the mouse.
struct FlussauPlay {
  const char* name;
  bool wins;
  void (*measures)(Scenario&);
};
const FlussauPlay kFlussauPlays[] = {
    {"LeftAlone", false, [](Scenario&) {}},
    {"TownLimit", false, [](Scenario& game) { LowerTheTownLimit(game, 30); }},
    {"FourLights", false, LightsAtTheBridgeheads},
    {"AllLights", false, LightsAtEveryCrossing},
    {"SlowStreets", false, SlowTheStreetsAmongFlussausHomes},
    {"FourLightsAndSlowStreets", false,
     [](Scenario& game) {
       ASSERT_NO_FATAL_FAILURE(LightsAtTheBridgeheads(game));
       SlowTheStreetsAmongFlussausHomes(game);
     }},
    {"FourLightsAndTownLimit", true,
     [](Scenario& game) {
       ASSERT_NO_FATAL_FAILURE(LightsAtTheBridgeheads(game));
       LowerTheTownLimit(game, 30);
     }},
    {"FourLightsAndTownLimit50", false,
     [](Scenario& game) {
       ASSERT_NO_FATAL_FAILURE(LightsAtTheBridgeheads(game));
       LowerTheTownLimit(game, 50);
     }},
};
// Both ways the gauge keeps this far from the goal.
constexpr double kFlussauMargin = 0.02;
struct FlussauPlays : SuppliedScenario, testing::WithParamInterface<FlussauPlay> {};

// Played from the load with the measures taken at once and nothing more: a
// lost play stays `kFlussauMargin` or more below the goal all through the
// task's four years, and the lose window comes in the year after the last;
// the plan passes the goal by more than that within its first year, once
// the ratings are next worked out, and the win window shows.
TEST_P(FlussauPlays, OnlyThePlanWinsFlussau) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  const FlussauPlay& play = GetParam();
  if (!play.wins) {
    ExpectLost(0, kFlussauMargin, play.measures);
    return;
  }
  Scenario game;
  LeftAlone run;
  int first = 0;
  ASSERT_NO_FATAL_FAILURE(PlayLeftAlone(game, 0, &run, [&](Scenario& g) {
    first = g.World().GetSimWelt()->Date().Year();
    play.measures(g);
  }));
  ASSERT_TRUE(run.won) << run.course;
  EXPECT_GT(run.best, TaskOf(game).target + kFlussauMargin) << run.course;
  EXPECT_EQ(run.endedIn, first) << "in the first year of the task";
  game.Shot("flussau-won-by-lights-and-limit");
}

std::string FlussauPlayName(const testing::TestParamInfo<FlussauPlay>& info) { return info.param.name; }
void PrintTo(const FlussauPlay& play, std::ostream* out) { *out << play.name; }

// The sanitizer build, where a played year takes ten times as long, plays
// the plan and the two single measures that come closest to it.
#ifdef __SANITIZE_ADDRESS__
INSTANTIATE_TEST_SUITE_P(Flussau, FlussauPlays,
                         testing::Values(kFlussauPlays[1], kFlussauPlays[3], kFlussauPlays[6]), FlussauPlayName);
#else
INSTANTIATE_TEST_SUITE_P(Flussau, FlussauPlays, testing::ValuesIn(kFlussauPlays), FlussauPlayName);
#endif

// The most riders the line counts in a day within `ticks` of the clock.
int MostRiders(Scenario& game, COpnvLine* line, int ticks) {
  int most = 0;
  PlayTicks(game, ticks, [&] {
    most = std::max(most, line->GetPassengers());
    return false;
  });
  return most;
}

// Sign stops placed as a player places them: the sign stop chosen from the
// bar's stop menu, and a click at the middle of each cell.
void PlaceStopsWithTheMouse(Scenario& game, std::initializer_list<Cell> cells) {
  ASSERT_NO_FATAL_FAILURE(ChooseSignStop(game));
  for (const Cell c : cells) {
    SCOPED_TRACE(testing::Message() << c.x << "/" << c.y);
    ASSERT_NO_FATAL_FAILURE(ClickAt(game, MiddleOf(game, c.x, c.y)));
    auto* stop = dynamic_cast<CSecondLayerObject*>(game.Map().GetIsoTileObject(c.x, c.y, ISO_LAYER_UPPER));
    ASSERT_NE(stop, nullptr);
    ASSERT_EQ(stop->GetType(), OBJ_BUSSTOP_SIGN);
  }
  // A right click on the map puts the tool away.
  game.Click(kAside.x, kAside.y, kRight).Do(Wait(40));
  EXPECT_EQ(CUserInt::selObj.tool, 1);
}

// A bus line through the stops standing on the cells, in their order, made
// on the lines page by clicks at the stops; as many standard buses as the
// line's window says it needs bought on the fleet page and put on the line
// with its row's plus on the lines page. The line in `made`, if asked for.
void RunBusLineWithTheMouse(Scenario& game, std::initializer_list<Cell> cells, COpnvLine** made = nullptr) {
  std::vector<Point> points;
  for (const Cell c : cells) points.push_back(MiddleOf(game, c.x, c.y));
  ASSERT_NO_FATAL_FAILURE(OpenLinesPage(game));
  COpnvLine* line = nullptr;
  switch (points.size()) {
    case 2: line = LineByClicks(game, NET_BUS, {points[0], points[1]}); break;
    case 5: line = LineByClicks(game, NET_BUS, {points[0], points[1], points[2], points[3], points[4]}); break;
    default: FAIL() << "a line of 2 or 5 stops";
  }
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->GetData()->stopsOneWay, static_cast<int>(points.size()));
  const int needed = line->GetData()->vehiclesNeeded;
  ASSERT_GT(needed, 0);
  ASSERT_NO_FATAL_FAILURE(BuyBusesOnTheFleetPage(game, needed));
  ASSERT_EQ(game.World().GetOpnv()->GetFreeFp(FLEET_NORMAL), needed);
  ClickAt(game, Tab(kTabLines));
  game.Do(Wait(200));
  for (int i = 0; i < needed; ++i) ASSERT_NO_FATAL_FAILURE(ClickAt(game, FirstRowPlus()));
  EXPECT_EQ(line->GetFpAssigned(), needed);
  game.Key(SDLK_ESCAPE).Do(Wait(40));
  if (made) *made = line;
}

// Lindenberg's stops by the northern homes and by the offices.
void LindenbergStopsByTheHomesAndOffices(Scenario& game) { PlaceStopsWithTheMouse(game, {{62, 58}, {70, 70}}); }

// The five stops of Lindenberg's plan, none of them served.
void LindenbergFiveStops(Scenario& game) {
  PlaceStopsWithTheMouse(game, {{66, 53}, {62, 58}, {62, 70}, {70, 70}, {70, 58}});
}

// The plan: the five stops and a bus line through them, from the cross
// street in the north round the lanes between the homes and beside the
// offices.
void LindenbergBusLine(Scenario& game) {
  ASSERT_NO_FATAL_FAILURE(LindenbergFiveStops(game));
  RunBusLineWithTheMouse(game, {{66, 53}, {62, 58}, {62, 70}, {70, 70}, {70, 58}});
}

// A bus line between the stops by the homes and by the offices alone.
void LindenbergTwoStopLine(Scenario& game) {
  ASSERT_NO_FATAL_FAILURE(LindenbergStopsByTheHomesAndOffices(game));
  RunBusLineWithTheMouse(game, {{62, 58}, {70, 70}});
}

// Two stops on the cross street beside the crossroads, with no line.
void LindenbergStopsBesideTheCrossroads(Scenario& game) { PlaceStopsWithTheMouse(game, {{66, 61}, {66, 67}}); }

// Lindenberg is supplied grown past the size at which the ratings judge a
// town, every one of its people going by car: no bus runs, and the reach
// rating lies below its goal. Two stops on the lanes, one by the northern
// homes and one by the offices, lift it, but not to the goal in half a
// year; three more, from the cross street in the north round the lanes,
// each a short walk from the homes and the offices, bring it above the
// goal within two months with no bus calling at them: the win window shows
// in the first year of the task. As the task says, a bus line through the
// five stops carries riders, and the gauge does not count it.
TEST_F(SuppliedScenario, StopsAShortWalkFromTheHomesAndOfficesWinLindenbergAndTheirLineCarriesRiders) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  Scenario game;
  ASSERT_NO_FATAL_FAILURE(LoadScenario(game, 1));
  CZorvaWorld& world = game.World();
  CSimWelt* sim = world.GetSimWelt();
  EXPECT_GT(sim->pCityModell()->NrOfResidents(), 5000u);
  EXPECT_EQ(world.GetOpnv()->GetNextLineNr(), 1) << "no bus runs";
  // A zoned lot counts in the gauge as a building that no stop reaches:
  // none is left waiting.
  EXPECT_EQ(Zones(game), 0);
  const double before = GaugeBelowItsGoal(game);
  ASSERT_NO_FATAL_FAILURE(Play(game));
  const int start = sim->Date().TicksFromStart(), first = sim->Date().Year();
  const auto gauge = [&] { return world.GetIndikatoren()->GetIndikatorWert(TaskOf(game).indicator); };

  ASSERT_NO_FATAL_FAILURE(LindenbergStopsByTheHomesAndOffices(game));
  PlayTicks(game, 12, [&] { return game.IsOpen(kGoal); });
  const double two = gauge();
  EXPECT_GT(two, before + 0.2) << "every home is in reach of a stop";
  EXPECT_LT(two, TaskOf(game).target - 0.02);
  ASSERT_FALSE(game.IsOpen(kGoal)) << two;

  const int measured = sim->Date().TicksFromStart();
  // At the game's usual pace, the player places the three other stops.
  world.SetGameSpeed(CZorvaWorld::kGameSpeedSum - 12000);
  ASSERT_NO_FATAL_FAILURE(PlaceStopsWithTheMouse(game, {{66, 53}, {62, 70}, {70, 58}}));
  PlayTicks(game, 4, [&] { return game.IsOpen(kGoal); });
  ASSERT_TRUE(game.IsOpen(kGoal)) << two << " -> " << gauge();
  const double won = gauge();
  EXPECT_GT(won, TaskOf(game).target);
  EXPECT_EQ(world.GetOpnv()->GetNextLineNr(), 1) << "won with no bus";
  EXPECT_GE(sim->Date().TicksFromStart(), start + 12) << "half a year in";
  EXPECT_LE(sim->Date().TicksFromStart(), measured + 4);
  EXPECT_EQ(sim->Date().Year(), first);

  game.ClickIn(kGoal, kPlayOn[0], kPlayOn[1]);
  game.Do(Wait(100));
  ASSERT_FALSE(game.IsOpen(kGoal));
  COpnvLine* line = nullptr;
  ASSERT_NO_FATAL_FAILURE(
      RunBusLineWithTheMouse(game, {{66, 53}, {62, 58}, {62, 70}, {70, 70}, {70, 58}}, &line));
  EXPECT_GT(MostRiders(game, line, 12), 0);
  EXPECT_NEAR(gauge(), won, 0.005) << "the gauge counts the walk to the stops alone";
}

// Lindenberg played through the windows with each of the player's
// measures. The reach gauge counts the walk from every building to its
// nearest stop, served by a line or not: the five stops by the homes and
// the offices win with their bus line and without it; two stops beside
// the crossroads, a line between two stops and the town left alone lose.
// The town as supplied passes the goal by 0.024 and stays 0.024 below it
// with the two stops beside the crossroads, 0.02 or more both ways;
// docs/calibration.md has the table for the seeds 1 to 10.
TEST_F(SuppliedScenario, LindenbergIsWonByStopsAShortWalkFromEveryBuildingThroughTheWindows) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  ExpectMargins(1,
                {{"left alone", LeaveAlone, false},
                 {"two stops beside the crossroads", LindenbergStopsBesideTheCrossroads, false},
                 {"five stops, no line", LindenbergFiveStops, true},
                 {"line through two stops", LindenbergTwoStopLine, false},
                 {"line through five stops", LindenbergBusLine, true}},
                0.02);
}

// Lindenberg is supplied with twice as many homes as people, and with jobs
// for fewer than six in ten of them. Newcomers come only to a town whose
// jobs are more than six in ten of its residents: through its first year,
// and with a second school beside it, nobody moves into the empty homes;
// offices zoned beside the town bring jobs, and people move in within
// months. The buildings the player hid stay hidden, the school and the
// offices built later too.
TEST_F(SuppliedScenario, LindenbergTakesNewcomersOnlyOnceItHasJobsForThem) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  Scenario game;
  ASSERT_NO_FATAL_FAILURE(LoadScenario(game, 1));
  ASSERT_NO_FATAL_FAILURE(Play(game));
  // The player hides the buildings: those built and grown later stay hidden
  // with the others.
  ASSERT_NO_FATAL_FAILURE(PressFilterButton(game, 3));
  ASSERT_NO_FATAL_FAILURE(ButtonAndMapAgree(game, 3, true));
  CZorvaWorld& world = game.World();
  CSimCityModell* city = world.GetSimWelt()->pCityModell();
  const unsigned people = city->NrOfResidents(), homes = city->NrOfHomes(), jobs = city->NrOfJobs();
  EXPECT_LE(jobs, people * 0.6);
  EXPECT_GT(homes, people * 2);

  // The scenario's first year, to the first hour of the next.
  PlayTicks(game, 16);
  EXPECT_LE(city->NrOfResidents(), people);
  EXPECT_EQ(city->NrOfJobs(), jobs) << "no zone is left to build on";
  EXPECT_EQ(city->NrOfHomes(), homes);

  // A second school, west of the town beside the main street, so that
  // newcomers' children find seats.
  const int resId = CBuildingDataList::GetBuildingResIDByType(OBJ_SCHOOL, 1, nullptr);
  ASSERT_GT(resId, 0);
  ASSERT_NE(world.CreateObject(OBJ_SCHOOL, resId, CIsoRichtung(0), 54, 66, static_cast<ESimLocationHeight>(0),
                               nullptr, 0, nullptr, 0, -1),
            nullptr);
  PlayTicks(game, 6);
  const unsigned stalled = city->NrOfResidents();
  EXPECT_LE(stalled, people);

  // Offices on both ends of the main street, north of it.
  const int offices = GrownBuildings(game)[1];
  ASSERT_NO_FATAL_FAILURE(growtest::Zone(game, 11, 1, 76, 60, 81, 63));
  ASSERT_NO_FATAL_FAILURE(growtest::Zone(game, 11, 1, 51, 60, 56, 63));
  PlayTicks(game, 9);
  EXPECT_LE(world.GetSimWelt()->Date().Year(), world.GetGottModus()->GetEndYear());
  EXPECT_GT(GrownBuildings(game)[1], offices);
  EXPECT_GT(city->NrOfJobs(), jobs + 1000);
  EXPECT_GT(city->NrOfResidents(), stalled + 1000);
  ASSERT_NO_FATAL_FAILURE(ButtonAndMapAgree(game, 3, true));
}

// A bus line between two sign stops in Ringstadt, placed with the stop
// tool, three standard buses bought and two put on it, as a player does.
COpnvLine* TwoStopLine(Scenario& game, Cell from, Cell to) {
  COpnv& opnv = *game.World().GetOpnv();
  CSecondLayerObject* stops[2] = {};
  for (int i = 0; i < 2; ++i) {
    const Cell c = i == 0 ? from : to;
    game.Map().SetIsoCenter(c.x, c.y);
    game.Do(Wait(40));
    stops[i] = PlaceStop(game, 1, c);
    EXPECT_NE(stops[i], nullptr) << c.x << "/" << c.y;
    if (!stops[i]) return nullptr;
  }
  COpnvLine* line = MakeLine(opnv, NET_BUS, {stops[0], stops[1]});
  if (!line) return nullptr;
  EXPECT_EQ(opnv.SetVarData("OPNV.FP.BUS.NORMAL.BUYSELL", 3), 0);
  EXPECT_EQ(opnv.SetVarData("OPNV.FP.BUS.BUYSELL.OK", 1), 0);
  opnv.SetActiveLine(line->GetID());
  for (int i = 0; i < 2; ++i) EXPECT_EQ(opnv.SetVarData("OPNV.MOVEFP.PLUS", 1), 0);
  EXPECT_EQ(line->GetFpAssigned(), 2);
  return line;
}

// The trips of the town's agents in the hour that start in reach of a
// stop, and of those the ones that end in reach of another.
std::pair<int, int> TripsInReach(Scenario& game, int hour) {
  int starting = 0, both = 0;
  CSimTrip* chain = game.World().GetSimWelt()->pCityModell()->Trips(hour);
  while (chain) {
    CSimTrip* trip = chain;
    chain = trip->pNext();
    short stop = 0;
    int distance = 0;
    if (trip->pFromDestination()->pLocation()->GetNearestHst(stop, distance)) ++starting;
    const short from = trip->FromBusStop(), to = trip->ToBusStop();
    both += from != 0 && to != 0 && from != to;
    delete trip;
  }
  return {starting, both};
}

// A trip takes the bus only from the nearest stop within fifteen cells of
// the building it starts in to the nearest stop of the building it ends
// in. Ringstadt's people live in the homes grown north of the middle and
// in the quarter east of the ring, none of them in reach of stops on the
// column 52 south of the ring's inner street in the row 76, on open land
// below the offices: a line between two of those takes hardly a trip of
// the morning and carries nobody in six months. A stop beside the
// northern homes on the column 52 and one between the offices on the
// column 64 are in reach of the morning's trips at both ends, and the
// line carries riders.
TEST_F(SuppliedScenario, ARingstadtBusLineCarriesRidersOnlyWithAStopInReachOfTheHomes) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  const auto play = [](Cell from, Cell to, std::pair<int, int>* reach, int* riders) {
    Scenario game;
    ASSERT_NO_FATAL_FAILURE(LoadScenario(game, 2));
    ASSERT_NO_FATAL_FAILURE(Play(game));
    COpnvLine* line = TwoStopLine(game, from, to);
    ASSERT_NE(line, nullptr);
    *reach = TripsInReach(game, 7);
    *riders = MostRiders(game, line, 12);
  };
  std::pair<int, int> reach;
  int riders = -1;
  ASSERT_NO_FATAL_FAILURE(play({52, 48}, {64, 58}, &reach, &riders));
  EXPECT_GT(reach.first, 10);
  EXPECT_GT(reach.second, 10) << "of " << reach.first;
  EXPECT_GT(riders, 0);

  ASSERT_NO_FATAL_FAILURE(play({52, 80}, {52, 86}, &reach, &riders));
  EXPECT_LE(reach.first, 2) << "of the morning's trips start in reach";
  EXPECT_LE(reach.second, 1) << "of them go from one stop's reach to the other's";
  EXPECT_EQ(riders, 0);
}

// The player drives the task's indicator with the debug keys (3 lets the
// indicators follow the keys alone, 5 raises each by 0.1): at the goal
// nothing happens, above it the win window holds the game; the player
// plays on in the normal game.
TEST_F(SuppliedScenario, TheGoalReachedShowsTheWinWindowAndThePlayerPlaysOn) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  Scenario game;
  ASSERT_NO_FATAL_FAILURE(LoadScenario(game, 0));
  ASSERT_NO_FATAL_FAILURE(Play(game));
  CZorvaWorld& world = game.World();
  int kind = -1, indicator = -1;
  float target = 0;
  world.GetGottModus()->GetSzenario(&kind, &indicator, &target);
  // A load makes the game's objects anew: they are asked for each time.
  auto value = [&] { return world.GetIndikatoren()->GetIndikatorWert(indicator); };

  // A fast save from before the goal, to go back to from the win window.
  game.Key(SDLK_F4).Do(Frames(100));
  world.SetEnvString("DEBUGKEYS", "1");
  CUserInt::m_ActivateDebugInfo = 1;
  game.Key(SDLK_3).Do(Wait(100));
  auto raise = [&] {
    int presses = 0;
    for (; presses < 10 && value() <= target; ++presses) {
      EXPECT_FALSE(game.IsOpen(kGoal)) << "at " << value() << " of " << target;
      game.Key(SDLK_5).Do(Wait(100));
    }
    EXPECT_GE(presses, 1);
    EXPECT_GT(value(), target);
  };
  raise();
  ASSERT_TRUE(game.IsOpen(kGoal));
  // Loading the game from before the goal takes the window, its hold and
  // its pause away with the game that reached it. (The debug display
  // takes the function keys for its own.)
  CUserInt::m_ActivateDebugInfo = 0;
  game.Key(SDLK_F5).Do(Frames(5));
  ASSERT_NO_FATAL_FAILURE(Yes(game));
  game.Do(Frames(100));
  EXPECT_FALSE(game.IsOpen(kGoal));
  EXPECT_EQ(world.GetBlocked(), 0);
  EXPECT_FALSE(world.IsPause());
  EXPECT_LE(value(), target);
  CUserInt::m_ActivateDebugInfo = 1;
  game.Key(SDLK_3).Do(Wait(100));
  raise();
  ASSERT_TRUE(game.IsOpen(kGoal));
  EXPECT_EQ(world.GetBlocked(), 1);
  EXPECT_TRUE(world.IsPause());
  EXPECT_NE(EventText(game).find("Sicherheit"), std::string::npos) << EventText(game);
  game.Do(Wait(500));
  EXPECT_TRUE(game.IsOpen(kGoal)) << "the window stays until the player answers";
  // It holds the mouse: the finance button of the bar opens nothing, and a
  // window the game opens goes behind it.
  game.Run({Move(600, 590), Wait(40)});
  game.Click(750 + 18, 505 + 18).Do(Wait(100));
  EXPECT_FALSE(game.IsOpen(kFinance));
  world.ActivateWindow(kFinance);
  game.Do(Wait(40));
  EXPECT_TRUE(game.IsOpen(kFinance));
  CZorvaPointer* front = game.Ui().GetRenderList()->GetHeadZorvaPointer();
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(static_cast<CScreenWindow*>(front->GetZorvaObject())->GetID(), kGoal) << "the goal stands in front";
  world.DeActivateWindow(kFinance);

  // Saved with it on the screen and loaded again, the game shows it again,
  // with its text. The debug display keeps a scenario's mode; the player
  // turns it off.
  CUserInt::m_ActivateDebugInfo = 0;
  game.Key(SDLK_F4).Do(Frames(100));
  game.Key(SDLK_F5).Do(Frames(5));
  ASSERT_NO_FATAL_FAILURE(Yes(game));
  game.Do(Frames(100));
  ASSERT_TRUE(game.IsOpen(kGoal));
  EXPECT_FALSE(game.IsOpen(kTimeOut));
  EXPECT_EQ(world.GetBlocked(), 1);
  EXPECT_NE(EventText(game).find("Sicherheit"), std::string::npos) << EventText(game);
  game.ClickIn(kGoal, kPlayOn[0], kPlayOn[1]);
  game.Do(Wait(100));
  EXPECT_FALSE(game.IsOpen(kGoal));
  EXPECT_EQ(world.GetGottModus()->GetGameModus(), GAME_NORMAL);
  EXPECT_EQ(world.GetBlocked(), 0);
  EXPECT_FALSE(world.IsPause());
}

// In English, the years of the shortest scenario run out with the goal not
// reached: the lose window comes in the year after the last one, the game
// pauses and is a normal game from then on; its new-game button leads to
// the load page.
TEST_F(SuppliedScenario, TheYearsRunOutShowTheLoseWindowInTheYearAfterTheLast) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  for (const bool close : {false, true}) {
  SCOPED_TRACE(close ? "closed" : "new game");
  Scenario game("LANGUAGE=1\n");
  ASSERT_NO_FATAL_FAILURE(LoadScenario(game, 1));
  EXPECT_EQ(EventText(game).rfind("Lindenberg is a small town", 0), 0u) << EventText(game);
  EXPECT_NE(EventText(game).find("The council gives you two years"), std::string::npos) << EventText(game);
  ASSERT_NO_FATAL_FAILURE(Play(game));
  CZorvaWorld& world = game.World();
  CGottModus* god = world.GetGottModus();
  CSimWelt* sim = world.GetSimWelt();
  const int last = god->GetEndYear(), loaded = sim->Date().Year();
  ASSERT_GT(last, loaded);

  world.SetGameSpeed(CZorvaWorld::kGameSpeedSum - 400);
  for (int i = 0; i < 400000 && !game.IsOpen(kTimeOut); ++i) {
    if (sim->Date().Year() <= last) {
      ASSERT_FALSE(game.IsOpen(kGoal));
    }
    Clock().Advance(Scenario::kFrameMs);
    world.OnPlayloopTurn();
    // The message that the town passed its growth target holds the game
    // until it is put away.
    if (world.IsPause() && game.IsOpen(kGrowth)) {
      world.DeActivateWindow(kGrowth);
      world.SetPause(false);
    }
  }
  ASSERT_TRUE(game.IsOpen(kTimeOut));
  EXPECT_EQ(sim->Date().Year(), last + 1);
  EXPECT_EQ(sim->Date().Year(), loaded + kScenarios[1].years) << "when the two years of the task are over";
  EXPECT_TRUE(world.IsPause());
  EXPECT_EQ(god->GetGameModus(), GAME_NORMAL);
  EXPECT_NE(EventText(game).find("The years for your task are over"), std::string::npos) << EventText(game);
  EXPECT_NE(EventText(game).find("Close this window"), std::string::npos) << EventText(game);

  if (close) {
    // Closed by its box, the game plays on: no hold, no pause, time runs.
    game.ClickIn(kTimeOut, kTimeOutClose[0], kTimeOutClose[1]);
    game.Do(Wait(100));
    EXPECT_FALSE(game.IsOpen(kTimeOut));
    EXPECT_FALSE(world.IsPause());
    EXPECT_EQ(world.GetBlocked(), 0);
    const int ticks = sim->Date().TicksFromStart();
    game.Do(Wait(3000));
    EXPECT_GT(sim->Date().TicksFromStart(), ticks);
    continue;
  }
  game.ClickIn(kTimeOut, kNewGame[0], kNewGame[1]);
  game.Do(Wait(100));
  EXPECT_FALSE(game.IsOpen(kTimeOut));
  EXPECT_TRUE(game.IsOpen(kLoadPage));
  EXPECT_FALSE(world.IsPause());
  }
}

// What the player has of the scenario, hour by hour, from now on: a line
// for each change. Plays until `hoursAfterEnd` hours after the first end
// window came (the lose window is put away by its close box, as a player
// does), or until the year after `untilYear` is over.
std::vector<std::string> ScenarioCourse(Scenario& game, int untilYear, int hoursAfterEnd) {
  CZorvaWorld& world = game.World();
  CSimWelt* sim = world.GetSimWelt();
  CGottModus* god = world.GetGottModus();
  std::vector<std::string> course;
  std::string last;
  const auto note = [&] {
    // An end window shows its text, whose start the line holds.
    const bool end = game.IsOpen(kGoal) || game.IsOpen(kTimeOut);
    char line[160];
    std::snprintf(line, sizeof line, "%d/%d: mode %d, end %s, goal %d, time out %d, paused %d, blocked %d, text '%.12s'",
                  sim->Date().Year(), sim->Date().Hour(), static_cast<int>(god->GetGameModus()),
                  god->EndNotShown() ? "to come" : "shown", game.IsOpen(kGoal), game.IsOpen(kTimeOut),
                  world.IsPause() ? 1 : 0, world.GetBlocked(), end ? EventText(game).c_str() : "");
    // The hour alone is no change.
    const std::string state = std::strchr(line, ':');
    if (state != last) course.push_back(line);
    last = state;
  };
  note();
  int endedAt = -1;
  for (int i = 0; i < 400000 && sim->Date().Year() <= untilYear + 1; ++i) {
    if (endedAt < 0 && (game.IsOpen(kTimeOut) || game.IsOpen(kGoal))) endedAt = sim->Date().TicksFromStart();
    if (endedAt >= 0 && sim->Date().TicksFromStart() >= endedAt + hoursAfterEnd) break;
    if (game.IsOpen(kTimeOut)) {
      game.ClickIn(kTimeOut, kTimeOutClose[0], kTimeOutClose[1]);
      note();
    }
    Clock().Advance(Scenario::kFrameMs);
    world.OnPlayloopTurn();
    note();
    if (world.IsPause() && game.IsOpen(kGrowth)) {
      world.DeActivateWindow(kGrowth);
      world.SetPause(false);
    }
  }
  course.push_back("until " + std::to_string(sim->Date().Year()) + "/" + std::to_string(sim->Date().Hour()));
  return course;
}

// Saved with the fast-save key and loaded with the fast-load key on
// Flussau's last midnights, into its last year and into the year after it,
// the game goes on as the game that did not save: the same mode, the same
// end, the lose window in the same hour with its text, and once the player
// has put it away no second one, also while the debug display keeps the
// scenario's mode after its years ran out. Loaded only once the lose window
// has come (in either language), the game is again the one saved: the
// window, whose text was the running game's, goes with it, and so do the
// pause and the hold it put on the game.
TEST_F(SuppliedScenario, FlussauSavedAndLoadedOnItsLastMidnightsGoesOnAsTheGameThatDidNotSave) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  // The years after the last one the midnight opens, the debug display,
  // the load only after the lose window came, the settings' language.
  const std::tuple<int, bool, bool, const char*> cases[] = {
      {0, false, false, ""}, {1, false, false, ""}, {1, true, false, ""},
      {0, false, true, "LANGUAGE=0\n"}, {0, false, true, "LANGUAGE=1\n"}};
  for (const auto& [after, debug, late, language] : cases) {
    SCOPED_TRACE(testing::Message() << "the midnight into the year " << after << " after the last"
                                    << (debug ? ", debug display" : "") << (late ? ", loaded after the end " : "")
                                    << language);
    std::vector<std::string> courses[2];
    for (const bool reload : {false, true}) {
      Scenario game(language);
      ASSERT_NO_FATAL_FAILURE(LoadScenario(game, 0));
      ASSERT_NO_FATAL_FAILURE(Play(game));
      CUserInt::m_ActivateDebugInfo = debug ? 1 : 0;
      CZorvaWorld& world = game.World();
      CSimWelt* sim = world.GetSimWelt();
      const int last = world.GetGottModus()->GetEndYear();
      PlayTicks(game, 24 * 6, [&] { return sim->Date().Year() == last + after; });
      ASSERT_EQ(sim->Date().Year(), last + after);
      ASSERT_EQ(sim->Date().Hour(), 5);
      // The midnight's first turns; the debug display, which takes the keys
      // for its own, is off while the keys are pressed. The keys wait for
      // the wait cursor to show: both games run the same frames, with the
      // clock standing.
      game.Do(Frames(2));
      CUserInt::m_ActivateDebugInfo = 0;
      if (reload) {
        fs::remove("SaveGame/FASTSAVE.AUD");
        game.Key(SDLK_F4).Do(Frames(100));
        ASSERT_TRUE(fs::exists("SaveGame/FASTSAVE.AUD"));
        if (late) {
          PlayTicks(game, 24 * 2, [&] { return game.IsOpen(kTimeOut); });
          ASSERT_TRUE(game.IsOpen(kTimeOut));
          ASSERT_TRUE(world.IsPause());
        }
        game.Key(SDLK_F5).Do(Frames(5));
        ASSERT_NO_FATAL_FAILURE(Yes(game));
        game.Do(Frames(100));
      } else {
        game.Do(Frames(2 + 100 + 2 + 5 + 3)).Do(Wait(200)).Do(Frames(100));
      }
      CUserInt::m_ActivateDebugInfo = debug ? 1 : 0;
      courses[reload] = ScenarioCourse(game, last, 3);
    }
    EXPECT_EQ(testing::PrintToString(courses[0]), testing::PrintToString(courses[1]));
    EXPECT_GE(courses[0].size(), 2u);
  }
}

// Every supplied scenario is protected, and everything protected is
// supplied. A scenario chosen on the save page is not overwritten, nor
// deleted from the load page; the player is told each time.
TEST_F(SuppliedScenario, ASuppliedScenarioIsNeitherOverwrittenNorDeleted) {
  if (!LayOutSuppliedGames()) GTEST_SKIP() << "no game data in this build";
  std::set<std::string> protectedGames, scenarios;
  std::ifstream list("SaveGame/GND.TXT");
  for (std::string line; std::getline(list, line);)
    if (!line.empty()) protectedGames.insert(line);
  for (const auto& entry : fs::directory_iterator("SaveGame"))
    if (entry.path().extension() == ".SZD") scenarios.insert(entry.path().filename().string());
  for (const Supplied& s : kScenarios) EXPECT_EQ(scenarios.count(std::string(s.name) + ".SZD"), 1u) << s.name;
  for (const std::string& s : scenarios) EXPECT_EQ(protectedGames.count(s), 1u) << s;
  for (const std::string& p : protectedGames) EXPECT_TRUE(fs::exists("SaveGame/" + p)) << p;

  Scenario game;
  ASSERT_NO_FATAL_FAILURE(LoadScenario(game, 2));
  ASSERT_NO_FATAL_FAILURE(Play(game));
  const std::string file = "SaveGame/Ringstadt.SZD";
  const std::string before = ReadFile(file), companion = ReadFile("SaveGame/Ringstadt.SZM");
  ASSERT_FALSE(before.empty());

  ASSERT_NO_FATAL_FAILURE(OpenGameMenu(game));
  game.ClickIn(kGameMenu, kSaveTab[0], kSaveTab[1]);
  game.Do(Wait(100));
  ASSERT_TRUE(game.IsOpen(kSavePage));
  ASSERT_EQ(game.World().GetLoadSaveMaxName(), kCount) << "the save page lists the scenarios";
  game.ClickIn(kSavePage, kSaveFirstRow[0], kSaveFirstRow[1] + 2 * kRowHeight);
  game.Do(Wait(100));
  ASSERT_STREQ(game.World().GetLoadSaveName(), "Ringstadt");
  game.ClickIn(kSavePage, kPageButton[0], kPageButton[1]);
  game.Do(Wait(100));
  // Refused at once, with the reason: no question whether to overwrite
  // what cannot be overwritten.
  EXPECT_FALSE(game.IsOpen(kYesNo));
  if (game.IsOpen(kYesNo)) {
    ASSERT_NO_FATAL_FAILURE(Yes(game));
  }
  game.Do(Wait(200));
  ASSERT_TRUE(game.IsOpen(kWarning));
  EXPECT_STREQ(game.World().GetMessage()->GetAchtungMessage(), "Original-Spielstand kann nicht \xFC"
                                                                 "berschrieben werden!");
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_EQ(ReadFile("SaveGame/Ringstadt.SZM"), companion);

  game.Click(700, 60).Do(Wait(100));
  ASSERT_FALSE(game.IsOpen(kWarning));
  game.ClickIn(kGameMenu, kLoadTab[0], kLoadTab[1]);
  game.Do(Wait(100));
  game.ClickIn(kLoadPage, kScenarioMode[0], kScenarioMode[1]);
  game.Do(Wait(100));
  game.ClickIn(kLoadPage, kFirstRow[0], kFirstRow[1] + 2 * kRowHeight);
  game.Do(Wait(100));
  ASSERT_STREQ(game.World().GetLoadSaveName(), "Ringstadt");
  game.ClickIn(kLoadPage, kDelete[0], kDelete[1]);
  game.Do(Wait(100));
  ASSERT_NO_FATAL_FAILURE(Yes(game));
  EXPECT_TRUE(game.IsOpen(kWarning));
  EXPECT_STREQ(game.World().GetMessage()->GetAchtungMessage(), "Original-Spielstand kann nicht gel\xF6scht werden!");
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_TRUE(fs::exists("SaveGame/Ringstadt.SZM"));
}

}  // namespace
