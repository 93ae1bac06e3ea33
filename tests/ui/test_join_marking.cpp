// The street tools' join marking on small hand-built towns of the real
// street and rail networks.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <random>
#include <utility>
#include <vector>
#include <string>

#include "select_scene.h"
#include "support/storm_support.h"
#include "ui/str_preview.h"

namespace {

using seltest::Town;

TEST_F(Town, TheTrackToolMarksRoomForLevelCrossingsAndRefusesJunctions) {
  ASSERT_EQ(w.Build(10, 10, 10, 30, STRASSE_2), STR_BUILD_OK);
  Mark(STRASSE_SCHIENE);
  EXPECT_EQ(Code(10, 20), 5);
  EXPECT_EQ(Bits(10, 20), 255) << "a level crossing takes every direction";
  EXPECT_EQ(Code(10, 10), 4);
  EXPECT_EQ(Code(10, 30), 4);
  EXPECT_EQ(Code(10, 11), 4) << "no room for a crossing just before a junction";
  EXPECT_EQ(Code(11, 20), 0) << "open land carries no code";
  // The street tools join the same tile sideways only.
  Mark(STRASSE_2);
  EXPECT_EQ(Code(10, 20), 1);
  EXPECT_EQ(Bits(10, 20), (1 << 1) | (1 << 3));
  EXPECT_EQ(Code(10, 11), 6) << "just before a junction";
  // The dead end takes a street onward and to both sides.
  EXPECT_EQ(Code(10, 10), 1);
  EXPECT_EQ(Bits(10, 10), (1 << 0) | (1 << 1) | (1 << 3));
}

TEST_F(Town, TheTrackToolExaminesTheCellJustInsideADeadEndButNotTheCellsBeforeAT) {
  ASSERT_EQ(w.Track(20, 20, 50, 20), STR_BUILD_OK);
  ASSERT_EQ(w.Track(34, 20, 34, 45), STR_BUILD_OK);
  Mark(STRASSE_SCHIENE);
  // The cells just inside the dead ends are taken up as joinable and then
  // left without a direction: the track goes on from the end itself.
  for (const auto& [x, y] : {std::pair{22, 20}, std::pair{49, 20}, std::pair{34, 44}}) {
    EXPECT_EQ(Code(x, y), 18) << x << "/" << y;
    EXPECT_EQ(Bits(x, y), 0) << x << "/" << y;
  }
  EXPECT_EQ(Code(20, 20), 1);
  EXPECT_EQ(Bits(20, 20), (1 << 0) | (1 << 2) | (1 << 3)) << "to both sides and straight on, not back along itself";
  // Before the T junction the cells stay before a junction.
  for (const auto& [x, y] : {std::pair{32, 20}, std::pair{37, 20}, std::pair{34, 23}})
    EXPECT_EQ(Code(x, y), 6) << x << "/" << y;
}

// The longest drag out of an end that the arrows answer for: a track
// across a four-lane street right ahead of its end needs room for the
// crossing and a cell of plain track each side.
constexpr int kLongestEndDrag = 8;

// Whether the player's drag with the street tool of type `type` from
// (x1, y1) to (x2, y2) would be built.
bool PlayerDragBuilds(railtest::RailWorld& w, int type, int x1, int y1, int x2, int y2) {
  CStrPreviewRect drag(w.map, w.net.get(), w.rails.get());
  return drag.TryDrag(static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2), static_cast<short>(y2),
                      static_cast<TStrassenType>(type));
}

// A dead end of type `type` at (x, y), its way leaving towards `back`, shows
// an arrow for each way the player can draw out of it (one to
// kLongestEndDrag cells from a cell of the end's group): straight on and to
// either side, never back along its own way, and each arrow on a cell
// whose drag to its meeting tile is built. Returns the number of ways out.
int ExpectEndArrowsMatchTheNetwork(CUserInt& ui, railtest::RailWorld& w, int type, int x, int y, int back) {
  CStrJunctionList* net = type == STRASSE_SCHIENE ? static_cast<CStrJunctionList*>(w.rails.get()) : w.net.get();
  CStrJunction* end = net->FindJunctionAt(static_cast<short>(x), static_cast<short>(y));
  EXPECT_NE(end, nullptr) << x << "/" << y;
  std::vector<std::pair<int, int>> group;
  for (int gx = x - 1; gx <= x + 1; ++gx)
    for (int gy = y - 1; gy <= y + 1; ++gy)
      if (net->FindJunctionAt(static_cast<short>(gx), static_cast<short>(gy)) == end) group.emplace_back(gx, gy);
  int shown = 0;
  for (const auto& [gx, gy] : group) {
    if (ui.GetTileMask(gx, gy) != 1) continue;
    shown |= ui.GetTileMask2(gx, gy);
    for (int d = 0; d < 4; ++d) {
      int mx = -1, my = -1;
      if (!(ui.GetTileMask2(gx, gy) & (1 << d))) continue;
      EXPECT_TRUE(ui.GetSelMeeting(gx, gy, d, mx, my) && PlayerDragBuilds(w, type, gx, gy, mx, my))
          << "the arrow at " << gx << "/" << gy << " direction " << d << " to " << mx << "/" << my;
    }
  }
  EXPECT_EQ(shown & (1 << back), 0) << "back along its own way from " << x << "/" << y;
  int built = 0;
  for (int d = 0; d < 4; ++d) {
    if (d == back) continue;
    bool builds = false;
    for (const auto& [gx, gy] : group)
      for (int n = 1; n <= kLongestEndDrag && !builds; ++n)
        builds = PlayerDragBuilds(w, type, gx, gy, gx + n * CUserInt::kDirDx[d], gy + n * CUserInt::kDirDy[d]);
    built += builds;
    EXPECT_EQ((shown & (1 << d)) != 0, builds) << "type " << type << " end " << x << "/" << y << " direction " << d;
  }
  return built;
}

// Dead ends of every kind, each with an arrow for each way the network
// builds out of it.
TEST(SelectEnds, AnEndShowsAnArrowForEachWayTheNetworkBuilds) {
  using Lay = std::function<int(railtest::RailWorld&)>;
  auto street = [](int x1, int y1, int x2, int y2, TStrassenType type) -> Lay {
    return [=](railtest::RailWorld& w) { return w.Build(x1, y1, x2, y2, type); };
  };
  auto track = [](int x1, int y1, int x2, int y2) -> Lay {
    return [=](railtest::RailWorld& w) { return w.Track(x1, y1, x2, y2); };
  };
  struct End {
    const char* name;
    std::vector<Lay> lay;
    int x, y, back;
    int type = STRASSE_SCHIENE;
    // No way at all leads out of the end.
    bool shut = false;
  };
  const End ends[] = {
      {"plain end towards -x", {track(20, 20, 50, 20)}, 20, 20, 1},
      {"plain end towards +x", {track(20, 20, 50, 20)}, 50, 20, 3},
      {"plain end towards -y", {track(20, 20, 20, 50)}, 20, 20, 2},
      {"plain end towards +y", {track(20, 20, 20, 50)}, 20, 50, 0},
      {"3 cells past a level crossing", {street(30, 10, 30, 40, STRASSE_2), track(10, 24, 33, 24)}, 33, 24, 3},
      {"4 cells past a level crossing", {street(30, 10, 30, 40, STRASSE_2), track(10, 24, 34, 24)}, 34, 24, 3},
      {"5 cells past a level crossing", {street(30, 10, 30, 40, STRASSE_2), track(10, 24, 35, 24)}, 35, 24, 3},
      {"3 cells past a crossing along y", {street(10, 30, 40, 30, STRASSE_2), track(24, 10, 24, 33)}, 24, 33, 0},
      {"3 cells past a street laid across later", {track(10, 24, 33, 24), street(30, 10, 30, 40, STRASSE_2)}, 33, 24, 3},
      {"3 cells past a four-lane crossing",
       {street(30, 10, 30, 40, STRASSE_VIERSPURIG), track(10, 24, 34, 24)}, 34, 24, 3},
      {"4 cells past a four-lane crossing",
       {street(30, 10, 30, 40, STRASSE_VIERSPURIG), track(10, 24, 35, 24)}, 35, 24, 3},
      {"a street one row beside", {street(10, 18, 40, 18, STRASSE_2), track(20, 20, 50, 20)}, 20, 20, 1},
      {"a street two rows beside", {street(10, 17, 40, 17, STRASSE_2), track(20, 20, 50, 20)}, 20, 20, 1},
      {"a street beside the second row", {street(10, 23, 40, 23, STRASSE_2), track(20, 20, 50, 20)}, 20, 20, 1},
      {"a street five cells ahead", {street(15, 10, 15, 30, STRASSE_2), track(20, 20, 50, 20)}, 20, 20, 1},
      {"a street one cell ahead", {street(19, 10, 19, 30, STRASSE_2), track(20, 20, 50, 20)}, 20, 20, 1, STRASSE_SCHIENE,
       true},
      {"a street two cells ahead", {street(18, 10, 18, 30, STRASSE_2), track(20, 20, 50, 20)}, 20, 20, 1},
      {"a street two cells ahead towards -y", {street(10, 18, 30, 18, STRASSE_2), track(20, 20, 20, 50)}, 20, 20, 2},
      {"a street two cells ahead towards +x", {street(52, 10, 52, 30, STRASSE_2), track(20, 20, 50, 20)}, 50, 20, 3},
      {"a four-lane street two cells ahead",
       {street(17, 10, 17, 30, STRASSE_VIERSPURIG), track(20, 20, 50, 20)}, 20, 20, 1},
      {"a street three cells ahead", {street(17, 10, 17, 30, STRASSE_2), track(20, 20, 50, 20)}, 20, 20, 1},
      {"a street three cells ahead towards -y", {street(10, 17, 30, 17, STRASSE_2), track(20, 20, 20, 50)}, 20, 20, 2},
      {"a street three cells ahead towards +x", {street(53, 10, 53, 30, STRASSE_2), track(20, 20, 50, 20)}, 50, 20, 3},
      {"a street four cells ahead", {street(16, 10, 16, 30, STRASSE_2), track(20, 20, 50, 20)}, 20, 20, 1},
      {"a street four cells ahead towards +x", {street(54, 10, 54, 30, STRASSE_2), track(20, 20, 50, 20)}, 50, 20, 3},
      {"five cells past a bend", {track(30, 20, 50, 20), track(50, 20, 50, 25)}, 50, 25, 0},
      {"eight cells past a bend", {track(30, 20, 50, 20), track(50, 20, 50, 28)}, 50, 28, 0},
      {"the far end of a track with a bend", {track(30, 20, 50, 20), track(50, 20, 50, 40)}, 30, 20, 1},
      {"a four-lane end towards -x", {street(20, 20, 50, 20, STRASSE_VIERSPURIG)}, 20, 20, 1, STRASSE_VIERSPURIG},
      {"a four-lane end towards +x", {street(20, 20, 50, 20, STRASSE_VIERSPURIG)}, 50, 20, 3, STRASSE_VIERSPURIG},
      {"a four-lane end towards -y", {street(20, 20, 20, 50, STRASSE_VIERSPURIG)}, 20, 20, 2, STRASSE_VIERSPURIG},
      {"a four-lane end towards +y", {street(20, 20, 20, 50, STRASSE_VIERSPURIG)}, 20, 50, 0, STRASSE_VIERSPURIG},
      {"a main street end towards -x", {street(20, 20, 50, 20, STRASSE_2)}, 20, 20, 1, STRASSE_2},
      {"a main street end towards +y", {street(20, 20, 20, 50, STRASSE_2)}, 20, 50, 0, STRASSE_2},
      {"a side street end towards +x", {street(20, 20, 50, 20, STRASSE_1)}, 50, 20, 3, STRASSE_1},
      {"a side street end towards -y", {street(20, 20, 20, 50, STRASSE_1)}, 20, 20, 2, STRASSE_1},
  };
  for (const End& e : ends) {
    SCOPED_TRACE(e.name);
    seltest::BookingHost booking;
    railtest::RailWorld w;
    w.LayStdGround();
    for (const Lay& lay : e.lay) ASSERT_EQ(lay(w), STR_BUILD_OK);
    seltest::SelectUi ui;
    ASSERT_EQ(ui.OnCreate(nullptr, nullptr, nullptr, w.map, w.net.get()), 0);
    CUserInt::selObj.tool = 2;
    CUserInt::selObj.subtool = e.type;
    ui.CheckSelStreet(0, 0);
    const int built = ExpectEndArrowsMatchTheNetwork(ui, w, e.type, e.x, e.y, e.back);
    EXPECT_EQ(built == 0, e.shut) << built << " ways out";
  }
}

TEST_F(Town, AJunctionWithOneFourLaneArmTakesFourLanesOnly) {
  ASSERT_EQ(w.Build(10, 10, 10, 30, STRASSE_2), STR_BUILD_OK);
  ASSERT_EQ(w.Build(10, 20, 20, 20, STRASSE_VIERSPURIG), STR_BUILD_OK);
  ASSERT_EQ(w.At(10, 20)->GetAnzLinkedStreets(), 3);
  for (int type : {STRASSE_1, STRASSE_2}) {
    Mark(type);
    EXPECT_EQ(Code(10, 20), 12) << "type " << type;
    EXPECT_EQ(Bits(10, 20), 0);
  }
  Mark(STRASSE_VIERSPURIG);
  EXPECT_EQ(Code(10, 20), 1);
  EXPECT_EQ(Bits(10, 20), 1 << 3) << "the free side of the junction";
  // Across the main street a four-lane street needs both of its tiles.
  EXPECT_EQ(Bits(10, 15), (1 << 1) | (1 << 3));
  EXPECT_EQ(Bits(10, 16), Bits(10, 15));
  // The four-lane street's dead end goes on past its own 2 x 2 group, from
  // both of its columns.
  EXPECT_EQ(Code(20, 20), 1);
  EXPECT_TRUE(Bits(20, 20) & (1 << 1));
  EXPECT_TRUE(Bits(20, 21) & (1 << 1));
  int mx = -1, my = -1;
  ASSERT_TRUE(ui->GetSelMeeting(20, 20, 1, mx, my));
  EXPECT_GT(mx, 21);
  // Across its street the four-lane dead end leads a new four-lane street
  // out of its group to each side, as far as the new end's group needs.
  for (const auto& [d, farY] : {std::pair{0, 17}, std::pair{2, 24}}) {
    EXPECT_TRUE((Bits(20, 20) | Bits(20, 21)) & (1 << d)) << d;
    ASSERT_TRUE(ui->GetSelMeeting(20, 20, d, mx, my));
    EXPECT_EQ(my, farY);
    EXPECT_TRUE(PlayerDragBuilds(w, STRASSE_VIERSPURIG, 20, 20, mx, my)) << d;
  }
  // The one-way tool meets the junction with no rule of its own.
  Mark(STRASSE_EINBAHN);
  EXPECT_EQ(Code(10, 20), 0);
}

TEST_F(Town, BendsStopsAndLevelCrossingsRefuseAJoin) {
  ASSERT_EQ(w.Build(10, 10, 10, 20, STRASSE_2), STR_BUILD_OK);
  ASSERT_EQ(w.Build(10, 20, 20, 20, STRASSE_2), STR_BUILD_OK);
  ASSERT_EQ(w.At(10, 20), nullptr) << "the two streets became one with a bend";
  ASSERT_EQ(w.Build(20, 20, 30, 20, STRASSE_2), STR_BUILD_OK);
  ASSERT_EQ(w.Build(30, 20, 30, 10, STRASSE_2), STR_BUILD_OK);
  ASSERT_EQ(w.Build(30, 20, 30, 30, STRASSE_2), STR_BUILD_OK);
  ASSERT_EQ(w.Track(20, 24, 40, 24), STR_BUILD_OK);
  ASSERT_TRUE(w.rails->HasGrdCrossingAt(30, 24));
  // A bus stop on the street's tile (30, 14).
  auto* stop = new CWorldObj;
  stop->Create();
  stop->SetType(OBJ_BUSSTOP_SIGN);
  w.host.objects.insert(stop);
  w.map->SetIsoTileAt(30, 14, ISO_LAYER_UPPER, CIsoRichtung(0), isotest::kBuilding, stop);

  Mark(STRASSE_2);
  EXPECT_EQ(Code(10, 20), 1) << "a bend of the same lane count";
  EXPECT_EQ(Code(10, 19), 8);
  EXPECT_EQ(Code(11, 20), 8);
  EXPECT_EQ(Code(30, 14), 17) << "the stop's tile";
  EXPECT_EQ(Code(30, 13), 17) << "just before the stop";
  EXPECT_EQ(Code(30, 24), 2) << "the level crossing shows the track: no street crosses there";
  EXPECT_EQ(Code(26, 24), 3) << "a track tile with room for a level crossing";
  Mark(STRASSE_VIERSPURIG);
  EXPECT_EQ(Code(10, 20), 16) << "a bend of the other lane count";
  Mark(STRASSE_SCHIENE);
  EXPECT_EQ(Code(30, 24), 11) << "on the level crossing";
  EXPECT_EQ(Code(28, 24), 10) << "before the level crossing";
  EXPECT_EQ(Code(33, 24), 10) << "two cells past the crossing's cells, 29 to 31";
  EXPECT_EQ(Code(34, 24), 1);
  // Between the track and the street four rows above it a new track's end
  // finds no room, but a track drawn out of it away from the street, four
  // cells before the level crossing, is built as drawn.
  EXPECT_EQ(Code(26, 24), 1);
  EXPECT_EQ(Code(30, 21), 4) << "no room for a crossing just before the street's junction";
  EXPECT_EQ(Code(30, 27), 5);
}

TEST_F(Town, ChoosingTheToolMarksAndLeavingItClears) {
  ASSERT_EQ(w.Build(10, 10, 10, 30, STRASSE_2), STR_BUILD_OK);
  EXPECT_EQ(ui->SetToolNr(2, STRASSE_SCHIENE, -1), 0);
  EXPECT_EQ(Code(10, 20), 5);
  EXPECT_EQ(ui->GetSelStoredX(), 0);
  ui->SetToolStandard();
  EXPECT_EQ(Code(10, 20), 0);
  EXPECT_EQ(Bits(10, 20), 0);
}

TEST_F(Town, RecordsAndMeetingTilesTellWhatANewStreetMeets) {
  ASSERT_EQ(w.Build(10, 10, 10, 30, STRASSE_2), STR_BUILD_OK);
  ASSERT_EQ(w.Build(10, 30, 13, 30, STRASSE_2), STR_BUILD_OK);
  ASSERT_EQ(w.Build(13, 30, 13, 5, STRASSE_2), STR_BUILD_OK);
  ASSERT_EQ(w.Build(13, 30, 13, 35, STRASSE_2), STR_BUILD_OK);
  Mark(STRASSE_2);
  // East of (10, 20) lie two open tiles, then the second street: a join.
  const CUserInt::SelRichtung& east = ui->GetSelRichtung(10, 20, 1);
  EXPECT_EQ(east.from, CUserInt::SEL_GERADE);
  EXPECT_EQ(east.to, CUserInt::SEL_LEER);
  int mx = 0, my = 0;
  ASSERT_TRUE(ui->GetSelMeeting(10, 20, 1, mx, my));
  EXPECT_EQ(mx, 12);
  EXPECT_EQ(my, 20);
  EXPECT_EQ(ui->SelStreetQuelleZielDif(10, 20, 1), -2);
  // West of the second street the first one is two tiles away.
  const CUserInt::SelRichtung& west = ui->GetSelRichtung(13, 20, 3);
  EXPECT_EQ(west.to, CUserInt::SEL_LEER);
  // Along the street no direction is free.
  EXPECT_EQ(ui->GetSelRichtung(10, 20, 0).to, CUserInt::SEL_KEINE);
  EXPECT_FALSE(ui->GetSelMeeting(10, 20, 0, mx, my));
  EXPECT_EQ(mx, -1);
  EXPECT_EQ(ui->SelStreetQuelleZielDif(-1, 0, 0), -1);
  EXPECT_EQ(ui->SelStreetQuelleZielDif(0, 128, 0), -1);
}

TEST(SelectLabels, CodesAndKindsHaveTheirDebugLabels) {
  char out[32];
  CUserInt::SelStreet(out, 1);
  EXPECT_STREQ(out, "OK");
  CUserInt::SelStreet(out, 16);
  EXPECT_STREQ(out, "Kruve Wrong Type");
  CUserInt::SelStreet(out, 18);
  EXPECT_STREQ(out, "Removed aftercheck");
  for (int code : {10, 19, -1}) {
    CUserInt::SelStreet(out, code);
    EXPECT_STREQ(out, "Out Of Enum") << code;
  }
  CUserInt::SelStreetFT(out, CUserInt::SEL_LEER);
  EXPECT_STREQ(out, "Leer");
  CUserInt::SelStreetFT(out, static_cast<CUserInt::ESelStreetFromTo>(6));
  EXPECT_STREQ(out, "Out Of Enum");
  int dx = 0, dy = 0;
  EXPECT_TRUE(CUserInt::CalcSteigung(5, 5, 5, 1, dx, dy));
  EXPECT_EQ(dy, -1);
  EXPECT_FALSE(CUserInt::CalcSteigung(5, 5, 7, 1, dx, dy)) << "a diagonal";
  EXPECT_FALSE(CUserInt::CalcSteigung(5, 5, 5, 5, dx, dy)) << "no move";
}

// A town grown from one street: each new street of a random type runs
// out of a tile of the network to one side, or across it to both, and the
// tracks grow the same way from a first track. ZOR_STORM_SEED grows the
// towns from another seed.
void GrowTown(railtest::RailWorld& w, uint32_t seed) {
  w.LayStdGround();
  std::mt19937 rng(static_cast<uint32_t>(stormkit::EnvInt("ZOR_STORM_SEED", static_cast<int>(seed))));
  auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const TStrassenType types[] = {STRASSE_1, STRASSE_2, STRASSE_2, STRASSE_VIERSPURIG};
  auto grow = [&](TObjectType piece, int count, const std::function<int(int, int, int, int, int)>& build) {
    std::vector<std::pair<int, int>> tiles;
    for (int i = 0, built = 0; i < 40 * count && built < count; ++i) {
      if (tiles.empty())
        for (int x = 6; x < 122; ++x)
          for (int y = 6; y < 122; ++y)
            if (w.map->GetTypeAt(x, y, ISO_LAYER_GROUND) == piece) tiles.push_back({x, y});
      if (tiles.empty()) return;
      const auto [x, y] = tiles[static_cast<size_t>(in(0, static_cast<int>(tiles.size()) - 1))];
      const bool alongX = in(0, 1) == 1;
      // Most drags end on the tile; some cross it to both sides.
      const int way = in(0, 2);
      const int a = way == 1 ? 0 : in(2, 14), b = way == 2 ? 0 : in(2, 14);
      const int x1 = alongX ? std::max(4, x - a) : x, y1 = alongX ? y : std::max(4, y - a);
      const int x2 = alongX ? std::min(123, x + b) : x, y2 = alongX ? y : std::min(123, y + b);
      if (build(x1, y1, x2, y2, in(0, 3)) == STR_BUILD_OK) {
        ++built;
        tiles.clear();
      }
    }
  };
  ASSERT_EQ(w.Build(20, 64, 108, 64, STRASSE_2), STR_BUILD_OK);
  grow(OBJ_STREET_PIECE, 45, [&](int x1, int y1, int x2, int y2, int t) { return w.Build(x1, y1, x2, y2, types[t]); });
  // The first track runs down x = 64, or the first column east of it
  // where the grown streets leave it room.
  int column = 64;
  while (column < 100 && w.Track(column, 10, column, 50) != STR_BUILD_OK) ++column;
  ASSERT_LT(column, 100) << "no room for the first track";
  grow(OBJ_RAIL_PIECE, 6, [&](int x1, int y1, int x2, int y2, int) { return w.Track(x1, y1, x2, y2); });
}

// Every arrow the marking shows invites a drag that the network's own
// checks accept, from either column of a two-tile-wide street.
TEST_F(Town, EveryArrowInvitesADragTheNetworkAccepts) {
  GrowTown(w, 7);
  // Dead ends of the narrow street types, off the first street to either
  // side, wherever the grown town leaves room for them.
  for (const auto& [length, type] : {std::pair{-12, STRASSE_1}, std::pair{13, STRASSE_1}, std::pair{-14, STRASSE_2}}) {
    int x = 24;
    while (x < 104 && w.Build(x, 64, x, 64 + length, type) != STR_BUILD_OK) ++x;
    ASSERT_LT(x, 104) << "no room for a dead end of type " << type << " off the first street";
  }
  int arrows = 0;
  for (int type : {STRASSE_1, STRASSE_2, STRASSE_VIERSPURIG, STRASSE_SCHIENE}) {
    Mark(type);
    int typeArrows = 0;
    for (int x = 0; x < 128; ++x)
      for (int y = 0; y < 128; ++y) {
        if (Code(x, y) != 1) {
          if (Code(x, y) != 3 && Code(x, y) != 5) {
            EXPECT_EQ(Bits(x, y), 0) << x << "/" << y;
          }
          continue;
        }
        EXPECT_NE(Bits(x, y), 0) << "a joinable tile without a direction is code 18: " << x << "/" << y;
        for (int d = 0; d < 4; ++d) {
          if (!(Bits(x, y) & (1 << d))) continue;
          ++typeArrows;
          int mx = -1, my = -1;
          ASSERT_TRUE(ui->GetSelMeeting(x, y, d, mx, my)) << x << "/" << y << " " << d;
          // The meeting tile lies in the arrow's direction.
          EXPECT_EQ((mx - x) * CUserInt::kDirDy[d], (my - y) * CUserInt::kDirDx[d]);
          EXPECT_GT((mx - x) * CUserInt::kDirDx[d] + (my - y) * CUserInt::kDirDy[d], 0);
          EXPECT_TRUE(PlayerDragBuilds(w, type, x, y, mx, my))
              << "type " << type << " at " << x << "/" << y << " direction " << d;
        }
      }
    EXPECT_GT(typeArrows, 0) << "type " << type;
    EXPECT_TRUE(booking.warnings.empty()) << "the marking tries its drags without a word: type " << type;
    arrows += typeArrows;
    // The other way round: each dead end of the type shows every way the
    // network builds out of it.
    CStrJunctionList* net = type == STRASSE_SCHIENE ? static_cast<CStrJunctionList*>(w.rails.get()) : w.net.get();
    int ends = 0;
    for (int x = 0; x < 128; ++x)
      for (int y = 0; y < 128; ++y) {
        CStrJunction* j = net->FindJunctionAt(static_cast<short>(x), static_cast<short>(y));
        if (!j || j->GetAnzLinkedStreets() != 1 || j->GetXPos() != x || j->GetYPos() != y ||
            j->GetStreetByNR(0)->GetStreetType() != type)
          continue;
        short mx = 0, my = 0;
        ASSERT_EQ(j->GetStreetByNR(0)->CalcMAtPos(j, &mx, &my), 0);
        int back = 0;
        while (CUserInt::kDirDx[back] != mx || CUserInt::kDirDy[back] != my) ++back;
        ExpectEndArrowsMatchTheNetwork(*ui, w, type, x, y, back);
        ++ends;
      }
    EXPECT_TRUE(type == STRASSE_VIERSPURIG || ends > 1) << "type " << type;
  }
  EXPECT_GT(arrows, 100);
}

// An arrow's drag builds: the same town grown again for each sampled
// arrow, the player's drag from the arrow to its meeting tile built as the
// street tool builds it (a dead end's arrow may lead into a junction, so
// the junctions need not grow), its street over every cell between.
TEST(SelectTown, SampledArrowsBuild) {
  std::vector<std::array<int, 5>> samples;
  {
    seltest::BookingHost booking;
    railtest::RailWorld w;
    GrowTown(w, 11);
    seltest::SelectUi ui;
    ASSERT_EQ(ui.OnCreate(nullptr, nullptr, nullptr, w.map, w.net.get()), 0);
    for (int type : {STRASSE_1, STRASSE_2, STRASSE_VIERSPURIG}) {
      CUserInt::selObj.subtool = type;
      ui.CheckSelStreet(0, 0);
      int taken = 0;
      int seen = 0;
      for (int x = 0; x < 128 && taken < 4; ++x)
        for (int y = 0; y < 128 && taken < 4; ++y)
          for (int d = 0; d < 4 && taken < 4; ++d) {
            int mx, my;
            if (ui.GetTileMask(x, y) == 1 && (ui.GetTileMask2(x, y) & (1 << d)) && ui.GetSelMeeting(x, y, d, mx, my) &&
                ++seen % 9 == 0) {
              samples.push_back({type, x, y, mx, my});
              ++taken;
            }
          }
    }
  }
  ASSERT_GE(samples.size(), 6u);
  for (const auto& s : samples) {
    SCOPED_TRACE(testing::Message() << "type " << s[0] << " from " << s[1] << "/" << s[2] << " to " << s[3] << "/" << s[4]);
    seltest::BookingHost booking;
    railtest::RailWorld w;
    GrowTown(w, 11);
    const auto type = static_cast<TStrassenType>(s[0]);
    CStrPreviewRect drag(w.map, w.net.get(), w.rails.get());
    ASSERT_TRUE(drag.TryDrag(static_cast<short>(s[1]), static_cast<short>(s[2]), static_cast<short>(s[3]),
                             static_cast<short>(s[4]), type));
    EXPECT_EQ(w.net->CreateStreet(&drag, type), STR_BUILD_OK);
    const int n = std::abs(s[3] - s[1]) + std::abs(s[4] - s[2]);
    for (int k = 0; k <= n; ++k) {
      const int x = s[1] + (s[3] - s[1]) * k / n, y = s[2] + (s[4] - s[2]) * k / n;
      const int ground = w.map->GetTypeAt(x, y, ISO_LAYER_GROUND);
      EXPECT_TRUE(ground == OBJ_STREET_PIECE || ground == OBJ_CROSSING) << x << "/" << y << " is " << ground;
    }
  }
}

}  // namespace
