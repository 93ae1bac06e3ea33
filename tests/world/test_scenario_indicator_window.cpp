// The city's rating and statistics read from their windows with the mouse:
// the player opens the indicator group from the bar's rating button and
// sees each bar in the state of its live rating; on the statistics page
// opens a series panel, switches a series on and off, shows thirty
// quarters and back, and steps the chart back and forward; answers yes to
// master mode, pins a god value with its switch, raises it with its plus
// button, and reads the value now in force beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <SDL.h>

#include "gen/gauge_names.h"
#include "gui/gui_host.h"
#include "gui/item_text.h"
#include "gui/screen_window.h"
#include "gui/text_markup.h"
#include "model/data_exchange.h"
#include "model/gott_modus.h"
#include "model/indikatoren.h"
#include "model/statistik.h"
#include "sim/sim_welt.h"
#include "support/scenario.h"
#include "support/test_support.h"
#include "ui/user_int.h"
#include "world/zor_world.h"
#include "worldbase/zor_world_host.h"

namespace {

using namespace zortest;

// The three sizes of town the growth figure reads differently for, as the
// caption and the help name them, in German and English.
constexpr const char* kTownSizes[2][3] = {{"Unter 5.000", "5.000 bis 15.000", "Ab 15.000"},
                                          {"Below 5,000", "5,000 to 15,000", "From 15,000"}};

CScreenWindow* WindowOf(int id) { return CUserInt::topWindow ? CUserInt::topWindow->GetWindowByID(id) : nullptr; }

// The item of window id whose actions hold kind with parameter p1.
CItem* ItemWith(int id, int kind, int p1) {
  CItem* found = nullptr;
  if (CScreenWindow* w = WindowOf(id); w && w->GetItems())
    w->GetItems()->ForEach([&](CItem* i) {
      if (i->GetActions())
        i->GetActions()->ForEach([&](CAction* a) {
          if (a->m_kind == kind && a->m_p1 == p1 && !found) found = i;
        });
    });
  return found;
}

// The chart's rectangle on the screen: item type 21 of page 142.
Region Chart() {
  CScreenWindow* page = WindowOf(142);
  const int x = page->GetRealPosX() + 92, y = page->GetRealPosY() + 49;
  return {x, y, x + 253, y + 115};
}

TEST(ScenarioIndicatorWindow, APlayerReadsTheRatingPagesTheChartAndPinsAGodValue) {
  Clock().Set(0);
  Scenario game("GAMESPEED=200\n");
  CZorvaWorld& world = game.World();
  CStatistik& stat = *world.GetStatistik();
  CGottModus& god = *world.GetGottModus();
  // Let the town run forty hours: the rating is made every hour and the
  // statistics record every fourth.
  const int start = world.GetSimWelt()->Date().TicksFromStart();
  auto hours = [&] { return world.GetSimWelt()->Date().TicksFromStart() - start; };
  for (int i = 0; i < 600 && hours() < 40; ++i) game.Do(Wait(1000));
  ASSERT_GE(hours(), 40);

  // The bar's rating button opens the group on its indicator page.
  ASSERT_FALSE(game.IsOpen(140));
  game.Run({Move(600, 590), Wait(40)});
  game.Click(620, 523).Do(Wait(40));
  ASSERT_TRUE(game.IsOpen(140));
  ASSERT_TRUE(game.IsOpen(141));

  // Every bar shows the state of its live value: twelve steps (thirteen for
  // the city rating) from 0 to 1.
  int bars = 0, lit = 0;
  WindowOf(141)->GetItems()->ForEach([&](CItem* i) {
    if (!i->GetVars() || !i->GetVars()->GetHead() || dynamic_cast<CItemText*>(i)) return;
    const char* name = i->GetVars()->GetHead()->GetName();
    double v = -1;
    ASSERT_EQ(world.GetDataExchange()->GetVarData(name, &v), 0) << name;
    const int steps = std::string(name) == "I.EQM" ? 13 : 12;
    const int want = std::clamp(static_cast<int>(std::floor(steps * v + 0.5)), 0, steps);
    EXPECT_EQ(i->GetState(), want) << name << " = " << v;
    ++bars;
    lit += want > 0;
  });
  EXPECT_EQ(bars, 18);
  EXPECT_GT(lit, 0) << "a running town has ratings above nothing";

  // The statistics, with the game paused so that no new recording moves
  // the chart: the first panel with the city's group.
  world.SetPause(true);
  ASSERT_TRUE(game.ClickIn(140, 28, 88 + 18));
  game.Do(Wait(40));
  EXPECT_TRUE(game.IsOpen(142));
  EXPECT_TRUE(game.IsOpen(147));
  EXPECT_FALSE(game.IsOpen(141));
  EXPECT_EQ(stat.GetGruppe(), 0);

  // The rating series' panel; its first button switches "km per person".
  ASSERT_TRUE(game.ClickIn(142, 290, 198));
  game.Do(Wait(40));
  EXPECT_TRUE(game.IsOpen(149));
  EXPECT_FALSE(game.IsOpen(147));
  EXPECT_EQ(stat.GetGruppe(), 5);
  const bool wasShown = stat.GetSeries(44).shown != 0;
  const uint64_t before = game.Fingerprint(Chart());
  ASSERT_TRUE(game.ClickIn(149, 9 + 47, 24 + 6));
  game.Do(Wait(40));
  EXPECT_NE(stat.GetSeries(44).shown != 0, wasShown);
  EXPECT_EQ(ItemWith(149, 55, 44)->GetState(), wasShown ? -1 : 2);
  EXPECT_NE(game.Fingerprint(Chart()), before) << "the chart draws the series or drops it";
  ASSERT_TRUE(game.ClickIn(149, 9 + 47, 24 + 6));
  game.Do(Wait(40));
  EXPECT_EQ(stat.GetSeries(44).shown != 0, wasShown);
  EXPECT_EQ(game.Fingerprint(Chart()), before);

  // Every series of the panel on: the chart as the next steps page it.
  ASSERT_TRUE(game.ClickIn(142, 4 + 27, 208 + 6));
  game.Do(Wait(40));
  for (int s = 44; s <= 58; ++s) EXPECT_NE(stat.GetSeries(s).shown, 0) << s;
  const uint64_t all = game.Fingerprint(Chart());
  EXPECT_NE(all, before);

  // Thirty quarters, pressed while shown, and back to ten.
  EXPECT_EQ(stat.GetShownSlots(), 10);
  // The range buttons' looks, with the pointer away from them.
  CScreenWindow* page = WindowOf(142);
  auto look = [&](int y) {
    game.Run({Move(page->GetRealPosX() + 200, page->GetRealPosY() + 290), Wait(1200)});  // a turn of the looks and a loop of the pictures
    const int x = page->GetRealPosX() + 11, top = page->GetRealPosY() + y;
    return game.Fingerprint({x, top, x + 49, top + 13});
  };
  const uint64_t thirtyOff = look(69), tenOn = look(55);
  ASSERT_TRUE(game.ClickIn(142, 35, 69 + 6));
  game.Do(Wait(40));
  EXPECT_EQ(stat.GetShownSlots(), 30);
  EXPECT_NE(look(69), thirtyOff) << "pressed while thirty are shown";
  EXPECT_NE(look(55), tenOn);
  EXPECT_NE(game.Fingerprint(Chart()), all);
  // All thirty are shown: there is no earlier quarter to step to.
  ASSERT_TRUE(game.ClickIn(142, 47 + 8, 168 + 8));
  game.Do(Wait(40));
  EXPECT_EQ(stat.GetOffset(), 0);
  ASSERT_TRUE(game.ClickIn(142, 35, 55 + 6));
  game.Do(Wait(40));
  EXPECT_EQ(stat.GetShownSlots(), 10);
  EXPECT_EQ(game.Fingerprint(Chart()), all);
  EXPECT_EQ(look(69), thirtyOff);
  EXPECT_EQ(look(55), tenOn);

  // A quarter back twice, one forward, then to the newest at once.
  for (int n = 0; n < 2; ++n) {
    ASSERT_TRUE(game.ClickIn(142, 47 + 8, 168 + 8));
    game.Do(Wait(40));
  }
  EXPECT_EQ(stat.GetOffset(), 2);
  const uint64_t back = game.Fingerprint(Chart());
  ASSERT_TRUE(game.ClickIn(142, 372 + 8, 168 + 8));
  game.Do(Wait(40));
  EXPECT_EQ(stat.GetOffset(), 1);
  EXPECT_NE(game.Fingerprint(Chart()), back);
  ASSERT_TRUE(game.ClickIn(142, 391 + 15, 169 + 7));
  game.Do(Wait(40));
  EXPECT_EQ(stat.GetOffset(), 0);
  EXPECT_EQ(game.Fingerprint(Chart()), all);

  // Master mode: in the normal game its page asks first; "yes" switches to
  // free play and opens the god page of traffic and people.
  ASSERT_EQ(god.GetGameModus(), GAME_NORMAL);
  ASSERT_TRUE(game.ClickIn(140, 28, 131 + 18));
  game.Do(Wait(40));
  ASSERT_TRUE(game.IsOpen(143));
  ASSERT_TRUE(game.ClickIn(143, 202 + 18, 258 + 18));
  game.Do(Wait(40));
  ASSERT_TRUE(game.IsOpen(247));
  ASSERT_TRUE(game.ClickIn(247, 16 + 28, 83 + 8));
  game.Do(Wait(40));
  EXPECT_EQ(god.GetGameModus(), GAME_GOD);
  ASSERT_TRUE(game.IsOpen(144));
  EXPECT_FALSE(game.IsOpen(143));
  // The users' shares: the teleworkers' switch pins the value, its plus
  // button raises it, and the value in force beside it is the pinned one.
  ASSERT_TRUE(game.ClickIn(144, 162 + 45, 21 + 9));
  game.Do(Wait(40));
  ASSERT_TRUE(game.IsOpen(145));
  constexpr int kTele = 15;
  const std::string name = "GOTT.15_NA_TELEWORKER";
  ASSERT_FALSE(god.IsGottWertActive(kTele));
  ASSERT_TRUE(game.ClickIn(145, 56 + 3, 168 + 3));
  game.Do(Wait(40));
  ASSERT_TRUE(god.IsGottWertActive(kTele));
  const double pinned = god.GetGottWert(kTele);
  const double step = god.DoGottWerte(kTele, 0, GOTT_STEP);
  ASSERT_TRUE(game.ClickIn(145, 235 + 47 + 4, 165 + 7));
  game.Do(Wait(40));
  const double raised = god.GetGottWert(kTele);
  EXPECT_FLOAT_EQ(raised, static_cast<float>(pinned + step));
  double inForce = -1;
  ASSERT_EQ(god.GetVarData((name + "AKTUELL").c_str(), &inForce), 0);
  EXPECT_FLOAT_EQ(inForce, raised);
  // A few hours on, the pinned value holds.
  world.SetPause(false);
  const int pinnedAt = hours();
  for (int i = 0; i < 10; ++i) game.Do(Wait(1000));
  ASSERT_GT(hours(), pinnedAt + 2);
  EXPECT_FLOAT_EQ(god.GetGottWert(kTele), raised);
  ASSERT_EQ(god.GetVarData((name + "AKTUELL").c_str(), &inForce), 0);
  EXPECT_FLOAT_EQ(inForce, raised);
  // The text beside the editor shows it.
  CItemText* current = nullptr;
  WindowOf(145)->GetDialogs()->ForEach([&](CDialog* d) {
    if (d->GetItems())
      d->GetItems()->ForEach([&](CItem* i) {
        auto* t = dynamic_cast<CItemText*>(i);
        if (t && i->GetVars() && i->GetVars()->GetHead() && std::string(i->GetVars()->GetHead()->GetName()) == name + "AKTUELL") current = t;
      });
  });
  ASSERT_NE(current, nullptr);
  char shown[64] = "", want[64] = "";
  current->VarUpdate(current->GetVars()->GetHead(), shown, sizeof shown);
  CTextMarkup::FormatValue(VAR_FLOAT, raised, 0, 0, want, sizeof want);
  EXPECT_STREQ(shown, want);
  game.Shot("indicator_window_god_value");
}

// The rating page's small "?" beside a gauge, and the larger ones of the
// city rating and the growth, each open the help that names its own gauge,
// in both languages, in a window that holds the whole text, a gauge's help
// ending with the figure of the bar beside its "?"; the growth figure under its name reads the value its
// bar shows, and the caption under it and its help name that figure for the town's size: 0.50 below 5,000
// people, a full bar of 1.00 for the fixed growth of a town of 7,000.
TEST(ScenarioIndicatorWindow, EachHelpButtonOpensItsOwnGaugesHelpAndTheGrowthFigureReadsItsBar) {
  Scenario game("LANGUAGE=0\n");
  CZorvaWorld& world = game.World();
  world.SetPause(true);
  game.Ui().ActivateWindow(140);
  game.Do(Wait(40));
  ASSERT_TRUE(game.IsOpen(141));
  struct Help {
    int x, y;
    zorgen::Words gauge;
    bool named;  // its title is "Gauge: <gauge>"
  };
  std::vector<Help> helps;
  // A row per gauge, 14 pixels apart, three groups 99 pixels apart.
  for (const zorgen::GaugeGroup& g : zorgen::kGaugeGroups)
    for (int i = 0; i < g.count; ++i)
      helps.push_back({178, 45 + 99 * static_cast<int>(&g - zorgen::kGaugeGroups) + 14 * i,
                       zorgen::kGaugeNames[g.first + i], true});
  helps.push_back({408, 57, zorgen::kCityRating, false});
  helps.push_back({408, 128, zorgen::kGrowthGauge, false});
  for (const bool english : {false, true}) {
    if (english) game.Key(SDLK_l);
    ASSERT_EQ(CWorldHost::Get()->GetLanguage(), english ? 1 : 0);
    for (const Help& h : helps) {
      // The game's texts are Latin-1, the names' source UTF-8.
      std::string want;
      for (const char* c = h.gauge.In(english); *c; ++c)
        want += static_cast<unsigned char>(*c) == 0xC3 && c[1] ? static_cast<char>(*++c + 0x40) : *c;
      want = std::string(h.named ? (english ? "Gauge: " : "Anzeige: ") : "") + want;
      SCOPED_TRACE(want);
      ASSERT_TRUE(game.ClickIn(141, h.x + 6, h.y + 6));
      game.Do(Wait(40));
      ASSERT_TRUE(game.IsOpen(242));
      const char* title = nullptr;
      const char* text = nullptr;
      ASSERT_TRUE(CGuiHost::Get()->GetHelpEntry(CGuiHost::Get()->GetHelpEntry242(), &title, &text));
      EXPECT_EQ(want, title);
      // A gauge's help says how its bar reads against the figures the
      // scenario tasks name: from 0 to 1, in the bar's twelve fields.
      if (h.named) {
        EXPECT_NE(std::string(text).find(english ? "in twelve fields from 0 (poor, red) to 1 (good, green)"
                                                 : "in zw\xF6lf Feldern von 0 (schlecht, rot) bis 1 (gut, gr\xFCn)"),
                  std::string::npos)
            << text;
      }
      bool shown = false;
      WindowOf(242)->GetItems()->ForEach([&](CItem* i) {
        auto* t = dynamic_cast<CItemText*>(i);
        shown |= t && t->GetDynamicText() && want == t->GetDynamicText();
      });
      EXPECT_TRUE(shown) << "the help window shows the title";
      // And the whole of the text, inside the window and on the screen.
      CItemText* body = nullptr;
      WindowOf(242)->GetItems()->ForEach([&](CItem* i) {
        auto* t = dynamic_cast<CItemText*>(i);
        if (t && t->GetDynamicText() && std::string(text) == t->GetDynamicText()) body = t;
      });
      ASSERT_NE(body, nullptr) << "the help window shows the text";
      EXPECT_LE(body->GetHeight(text), body->GetYSize()) << text;
      if (h.named) {
        // A bar shows its gauge to the nearest twelfth: the gauge's help
        // ends with its figure, that of the bar beside the "?", live.
        CItem* gauge = nullptr;
        WindowOf(141)->GetItems()->ForEach([&](CItem* i) {
          if (i->GetXPos() == 98 && i->GetYPos() == h.y + 3) gauge = i;
        });
        ASSERT_TRUE(gauge && gauge->GetVars() && gauge->GetVars()->GetHead());
        const std::string name = gauge->GetVars()->GetHead()->GetName();
        const std::string end = std::string(english ? "Its figure now: " : "Ihr Wert jetzt: ") + "@#var,FLOAT,NULL," + name + "#";
        const std::string whole = text;
        EXPECT_EQ(whole.substr(whole.size() - std::min(whole.size(), end.size())), end);
        CWindowVar* var = body->GetVars() ? body->GetVars()->GetVarByName(name.c_str()) : nullptr;
        ASSERT_NE(var, nullptr) << "the help window holds the gauge's figure";
        double value = -1;
        ASSERT_EQ(world.GetDataExchange()->GetVarData(name.c_str(), &value), 0);
        char shown[64] = "", want[64] = "";
        body->VarUpdate(var, shown, sizeof shown);
        CTextMarkup::FormatValue(VAR_FLOAT, value, english ? 1 : 0, 0, want, sizeof want);
        EXPECT_STREQ(shown, want);
        if (name == "I.ZORV.SECURITY") game.Shot(english ? "gauge-help-figure-en" : "gauge-help-figure-de");
      }
      EXPECT_LE(WindowOf(242)->GetRealPosY() + WindowOf(242)->GetSizeY(), CGuiHost::Get()->GetScreenHeight());
      // Closed again, it leaves the next button free to press.
      game.Ui().DeActivateWindow(242);
      game.Do(Wait(40));
    }
  }

  // The growth figure, the caption under it and the gauge's help say the
  // same number at each size of town: the figure as the page shows it, the
  // caption line and the help's sentence that name the town's size.
  CItem* bar = nullptr;
  CItemText* figure = nullptr;
  WindowOf(141)->GetItems()->ForEach([&](CItem* i) {
    if (!i->GetVars() || !i->GetVars()->GetHead() || std::string(i->GetVars()->GetHead()->GetName()) != "I.GROWTH_MORE")
      return;
    if (auto* t = dynamic_cast<CItemText*>(i))
      figure = t;
    else
      bar = i;
  });
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(figure, nullptr);
  auto agree = [&](bool english, const char* size, int state) {
    SCOPED_TRACE(size);
    if ((CWorldHost::Get()->GetLanguage() == 1) != english) game.Key(SDLK_l);
    game.Do(Wait(400));
    EXPECT_EQ(bar->GetState(), state);
    char shown[64] = "";
    figure->VarUpdate(figure->GetVars()->GetHead(), shown, sizeof shown);
    std::string number = shown;
    number.erase(number.find_last_not_of(' ') + 1);
    char want[64] = "";
    CTextMarkup::FormatValue(VAR_FLOAT, state / 12.0, english ? 1 : 0, 0, want, sizeof want);
    EXPECT_EQ(number + " ", want) << "the figure reads the bar";
    int lines = 0;
    for (const zorgen::Words& w : zorgen::kGrowthCaption)
      if (std::strstr(w.In(english), size)) {
        ++lines;
        EXPECT_NE(std::string(w.In(english)).find(number), std::string::npos) << w.In(english);
      }
    EXPECT_EQ(lines, 1) << "one caption line for the size";
    const char* title = nullptr;
    const char* text = nullptr;
    ASSERT_TRUE(CGuiHost::Get()->GetHelpEntry(109, &title, &text));
    const std::string help = text;
    const size_t at = help.find(size);
    ASSERT_NE(at, std::string::npos) << help;
    const std::string sentence = help.substr(at, help.find(". ", at) - at);
    EXPECT_NE(sentence.find(number), std::string::npos) << sentence;
    // No figure of the help stands apart from the size of town it holds
    // for: a "0.50" said of every town is wrong below 15,000 people.
    const std::regex figure(english ? "\\b[01]\\.\\d\\d\\b" : "\\b[01],\\d\\d\\b");
    for (size_t from = 0; from < help.size();) {
      const size_t end = std::min(help.find(". ", from), help.size());
      const std::string s = help.substr(from, end - from);
      from = end + 2;
      if (!std::regex_search(s, figure)) continue;
      EXPECT_TRUE(std::any_of(std::begin(kTownSizes[english]), std::end(kTownSizes[english]),
                              [&](const char* size) { return s.find(size) != std::string::npos; }))
          << "a figure for no size of town: " << s;
    }
  };
  // The town before anyone lives there: not rated yet, the bar in the
  // middle.
  ASSERT_LT(world.GetDataExchange()->GetPeople(), 5000);
  for (const bool english : {true, false}) agree(english, english ? "Below 5,000" : "Unter 5.000", 6);
  // A town of 7,000 people, rated an hour later: the fixed growth of a
  // small town, a full bar.
  ASSERT_TRUE(world.GetSimWelt()->pCityModell()->AddResidents(7000));
  world.SetPause(false);
  world.SetGameSpeed(CZorvaWorld::kGameSpeedSum - 400);
  const int start = world.GetSimWelt()->Date().TicksFromStart();
  for (int i = 0; i < 600 && world.GetSimWelt()->Date().TicksFromStart() < start + 2; ++i) game.Do(Wait(200));
  world.SetPause(true);
  ASSERT_GE(world.GetDataExchange()->GetPeople(), 5000);
  ASSERT_LT(world.GetDataExchange()->GetPeople(), 15000);
  double growth = 0;
  ASSERT_EQ(world.GetDataExchange()->GetVarData("I.GROWTH", &growth), 0);
  EXPECT_EQ(growth, 0.75);
  for (const bool english : {true, false}) agree(english, english ? "5,000 to 15,000" : "5.000 bis 15.000", 12);
  game.Shot("indicator-page-growth-figure");

  // The caption names each size of town once and no other, and says what
  // the help says besides: below 5,000 people the town is not rated yet,
  // and the figure does not show whether the town grows.
  for (const bool english : {true, false}) {
    if ((CWorldHost::Get()->GetLanguage() == 1) != english) game.Key(SDLK_l);
    game.Do(Wait(40));
    const char* const said[2][2] = {{"noch nicht bewertet", "zeigt die Zahl nicht"},
                                    {"not rated yet", "does not show whether"}};
    const std::regex townSize(english ? "\\d+,000" : "\\d+\\.000");
    std::string caption;
    for (const zorgen::Words& w : zorgen::kGrowthCaption) {
      std::string line = w.In(english);
      for (const char* size : kTownSizes[english])
        if (const size_t at = line.find(size); at != std::string::npos) line.erase(at, std::strlen(size));
      EXPECT_FALSE(std::regex_search(line, townSize)) << "a size of town named again: " << w.In(english);
      line = w.In(english);
      caption += " " + line.substr(line.find_first_not_of(' '));
    }
    const char* title = nullptr;
    const char* text = nullptr;
    ASSERT_TRUE(CGuiHost::Get()->GetHelpEntry(109, &title, &text));
    for (const char* words : said[english]) {
      EXPECT_NE(std::string(text).find(words), std::string::npos) << words;
      EXPECT_NE(caption.find(words), std::string::npos) << words << " in" << caption;
    }
  }
}

}  // namespace
