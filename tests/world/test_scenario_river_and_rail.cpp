// A new player in the starting town, with the mouse only: each tool chosen
// from the bar's network menu, a street over the river on a bridge and a
// track over a street and over the avenue on level crossings, paid from
// the accounts; and a drag the tool refuses says why when it is let go.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "gui/screen_window.h"
#include "iso/iso_geometry.h"
#include "iso/iso_info.h"
#include "iso/iso_welt.h"
#include "model/data_exchange.h"
#include "model/message.h"
#include "network/rail_junction_list.h"
#include "network/str_junction.h"
#include "network/str_junction_list.h"
#include "network/str_strasse.h"
#include "network/str_strassen_teil.h"
#include "support/scenario.h"
#include "support/test_support.h"
#include "ui/str_preview.h"
#include "ui/user_int.h"
#include "world/street_drag_steps.h"
#include "world/zor_world.h"
#include "worldbase/zor_world_host.h"

namespace {

using namespace zortest;

constexpr const char* kStreetCosts = "F.EXPENSES.BUILDINFRASTRUCTURE";
constexpr const char* kTrackCosts = "OPNV.F.COST.INFRASTRUCTURE";
// The yes button of the question window.
constexpr int kYes[2] = {250 + 16 + 28, 150 + 83 + 8};
// The starting town (a river two cells wide at x 70 and 71, the four-lane
// avenue on y 60 and 61, side and main streets around it, no track), as
// a new game starts with it, seen from the farthest view around the river.
class StartingTown {
 public:
  StartingTown() {
    std::filesystem::create_directories("SaveGame");
    for (const char* f : {"STARTUP.AUD", "STARTUP.AUM"})
      std::filesystem::copy_file(BinaryDir() + "/gamedata/SaveGame/" + f, std::string("SaveGame/") + f,
                                 std::filesystem::copy_options::overwrite_existing);
    game = std::make_unique<Scenario>("AUTOLOAD=1\nLANGUAGE=1\n");
    game->Run({Move(400, 250), Wait(40)});
    for (int i = 0; i < 3 && g_ZoomStufe != ISO_ZOOM_4; ++i) game->Key(SDLK_c).Do(Wait(100));
    game->Map().SetIsoCenter(66, 64);
    game->Run({Move(400, 250), Wait(40)});
    screen = dragsteps::MapScreen(*game);
  }

  // Centres the view on a cell and learns where the cells around it lie.
  void Look(int x, int y) {
    game->Map().SetIsoCenter(x, y);
    game->Run({Move(400, 250), Wait(40)});
    screen = dragsteps::MapScreen(*game);
  }
  // Chooses the tool from the bar and drags it over a view centred on the
  // drag: the warning shown when it is let go, "" for none.
  std::string Play(int type, int x1, int y1, int x2, int y2) {
    Look((x1 + x2) / 2, (y1 + y2) / 2);
    ChooseFromBar(type);
    Drag(x1, y1, x2, y2);
    const std::string why = Warning();
    CloseWarning();
    return why;
  }

  void ChooseFromBar(int type) { dragsteps::ChooseFromBar(*game, type); }
  void Drag(int x1, int y1, int x2, int y2, const char* shot = nullptr) {
    dragsteps::Drag(*game, screen, x1, y1, x2, y2, shot);
  }

  // Chooses the tool from the bar and drags it: the lengths by class
  // after the drag, and the ones before it in *before.
  CUserInt::NetLengths DragTool(int type, int x1, int y1, int x2, int y2, CUserInt::NetLengths* before,
                                const char* shot = nullptr) {
    ChooseFromBar(type);
    *before = Lengths();
    Drag(x1, y1, x2, y2, shot);
    return Lengths();
  }

  std::pair<int, int> At(int x, int y) { return dragsteps::At(screen, x, y); }
  std::string Warning() { return dragsteps::Warning(*game); }
  void CloseWarning() { dragsteps::CloseWarning(*game); }

  double Var(const char* name) {
    double value = 0;
    EXPECT_EQ(game->World().GetDataExchange()->GetVarData(name, &value), 0) << name;
    return value;
  }
  CStrJunctionList* Streets() { return game->World().GetStreetNet(); }
  CStrSchJuncList* Rails() { return game->World().GetRailNet(); }
  CUserInt::NetLengths Lengths() { return CUserInt::MeasureNetLengths(Streets(), Rails()); }
  int GroundRes(int x, int y) { return game->Map().GetIsoInfo(x, y)->GetResID(ISO_LAYER_GROUND); }

  std::unique_ptr<Scenario> game;
  dragsteps::ScreenCells screen;
};

TEST(ScenarioRiverAndRail, ANewPlayerBridgesTheRiverWithAStreetFromTheBar) {
  StartingTown town;
  ASSERT_EQ(town.game->Map().GetTypeAt(70, 64, ISO_LAYER_GROUND), OBJ_RIVER);
  ASSERT_EQ(town.game->Map().GetTypeAt(71, 64, ISO_LAYER_GROUND), OBJ_RIVER);
  const double costs0 = town.Var(kStreetCosts), konto0 = town.Var("F.KONTO");
  const int junctions0 = static_cast<int>(town.Streets()->GetNumber());

  // A side street from open ground west of the river over both of its
  // cells to the side street at x 74, which it joins in a T.
  CUserInt::NetLengths before;
  CUserInt::NetLengths after = town.DragTool(1, 66, 64, 74, 64, &before, "river_bridge_preview");
  EXPECT_EQ(town.Warning(), "");
  ASSERT_GT(after.side, before.side) << "the street was built";
  EXPECT_EQ(static_cast<int>(town.Streets()->GetNumber()), junctions0 + 2) << "its dead end and the T";
  ASSERT_NE(town.Streets()->FindJunctionAt(74, 64), nullptr);
  CStrStrasse* street = nullptr;
  CStrStrassenTeil* piece = nullptr;
  ASSERT_TRUE(town.Streets()->PointHitStreet(70, 64, &street, &piece));
  EXPECT_TRUE(piece->HitRiver()) << "the street crosses the river on a bridge";
  EXPECT_TRUE(town.Streets()->PointHitStreet(71, 64, &street, &piece));
  // Its two ramps stand on the two river cells, rising from the west.
  EXPECT_EQ(town.GroundRes(70, 64), CStrBride::kStartUp);
  EXPECT_NE(town.GroundRes(71, 64), CStrBride::kStartUp);
  EXPECT_NE(town.game->Map().GetTypeAt(71, 64, ISO_LAYER_GROUND), OBJ_RIVER);
  // Paid at the side street's price per length, from the account.
  const double paid = town.game->World().GetDataExchange()->GetVarValue(kStreetCosts) - costs0;
  EXPECT_NEAR(paid, CWorldHost::Get()->GetPreis(5, 0) * (after.side - before.side), 1.0);
  EXPECT_GT(paid, 0.0);
  EXPECT_NEAR(konto0 - town.Var("F.KONTO"), paid, 1.0);

  // A main street bridges it too.
  after = town.DragTool(2, 66, 69, 74, 69, &before);
  ASSERT_GT(after.main, before.main);
  ASSERT_TRUE(town.Streets()->PointHitStreet(71, 69, &street, &piece));
  EXPECT_TRUE(piece->HitRiver());
  EXPECT_EQ(town.Warning(), "");
  // A track over the side street at x 54 beside them, for the picture.
  town.DragTool(9, 48, 69, 60, 69, &before);
  // A quick right click puts the tool away and its marks with it.
  town.game->Run({Move(300, 200), Press(300, 200, kRight), Wait(40), Release(300, 200, kRight), Frames(2)});
  EXPECT_EQ(CUserInt::selObj.tool, 1);
  town.game->Shot("river_bridges_and_level_crossing");
}

TEST(ScenarioRiverAndRail, AFourLaneStreetBridgesTheRiverOnBothLanes) {
  StartingTown town;
  CUserInt::NetLengths before;
  ASSERT_GT(town.DragTool(4, 66, 63, 74, 63, &before).four, before.four);
  EXPECT_EQ(town.Warning(), "");
  for (int y : {63, 64})
    for (int x : {70, 71}) {
      SCOPED_TRACE(std::to_string(x) + "/" + std::to_string(y));
      CStrStrasse* street = nullptr;
      CStrStrassenTeil* piece = nullptr;
      EXPECT_NE(town.game->Map().GetTypeAt(x, y, ISO_LAYER_GROUND), OBJ_RIVER) << "the bridge covers the river";
      if (y == 63) {
        ASSERT_TRUE(town.Streets()->PointHitStreet(static_cast<short>(x), static_cast<short>(y), &street, &piece));
        EXPECT_TRUE(piece->HitRiver());
      }
    }
}

TEST(ScenarioRiverAndRail, ANewPlayerLaysATrackOverASideStreetAndExtendsIt) {
  StartingTown town;
  const double konto0 = town.Var("F.KONTO"), streets0 = town.Var(kStreetCosts), tracks0 = town.Var(kTrackCosts);
  // The town's first track, from open ground over the side street at x 54.
  CUserInt::NetLengths before;
  const CUserInt::NetLengths after = town.DragTool(9, 48, 69, 60, 69, &before, "level_crossing_preview");
  EXPECT_EQ(town.Warning(), "");
  ASSERT_GT(after.track, before.track) << "the track was built";
  EXPECT_TRUE(town.Rails()->HasGrdCrossingAt(54, 69)) << "a level crossing where it meets the street";
  const double paid = town.Var(kTrackCosts) - tracks0;
  EXPECT_NEAR(paid, CWorldHost::Get()->GetPreis(9, 0) * (after.track - before.track) * 0.5, 1.0);
  EXPECT_EQ(town.Var(kStreetCosts), streets0) << "a track books nothing on the streets";
  EXPECT_NEAR(konto0 - town.Var("F.KONTO"), paid, 1.0);

  // Its dead end's group takes two cells along the track: a drag into the
  // group's other cell has not left the junction yet, which closes no
  // circle; dragged on from that cell the track is extended.
  const std::pair<int, int> a = town.At(49, 69), b = town.At(48, 69);
  town.game->Run({Move(a.first, a.second), Press(a.first, a.second), Move(b.first, b.second)});
  EXPECT_NE(town.Warning(), "Rail network forms a circle!");
  for (int x = 47; x >= 42; --x) town.game->Do(Move(town.At(x, 69).first, town.At(x, 69).second));
  town.game->Run({Release(town.At(42, 69).first, town.At(42, 69).second), Frames(2)});
  EXPECT_EQ(town.Warning(), "");
  EXPECT_GT(town.Lengths().track, after.track) << "the track was extended";
  EXPECT_EQ(town.Rails()->GetNumber(), 2u) << "one track with its two dead ends";

  // The same at the east end, from the junction's own cell into its
  // group's other cell and let go there: too short, and no circle.
  const std::pair<int, int> c = town.At(60, 69), d = town.At(61, 69);
  town.game->Run({Move(c.first, c.second), Press(c.first, c.second), Move(d.first, d.second)});
  EXPECT_EQ(town.Warning(), "");
  town.game->Run({Release(d.first, d.second), Frames(2)});
  EXPECT_EQ(town.Warning(), "The track is too short!");
  EXPECT_EQ(town.Rails()->GetNumber(), 2u);
}

TEST(ScenarioRiverAndRail, ANewPlayerLaysATrackOverTheAvenue) {
  StartingTown town;
  CUserInt::NetLengths before;
  ASSERT_GT(town.DragTool(9, 66, 52, 66, 64, &before).track, before.track);
  EXPECT_EQ(town.Warning(), "");
  EXPECT_TRUE(town.Rails()->HasGrdCrossingAt(66, 60) || town.Rails()->HasGrdCrossingAt(67, 60))
      << "a level crossing over the avenue's lanes";
}

// The side street at x 54 ends at 54/52 with nothing beyond. A track laid
// across its way in the next cells (rows 50 and 51) with its own dead end
// at 51, whose group takes 52, right where the crossing needs plain track:
// the street dragged on from its dead end is refused for the track's end.
// The track drawn on from that end, the street is built, its crossing
// right after its old dead end, and the street's end moves to the drag's.
TEST(ScenarioRiverAndRail, ANewPlayerDrawsASideStreetOnFromItsDeadEndAcrossATrack) {
  StartingTown town;
  CStrJunction* deadEnd = town.Streets()->FindJunctionAt(54, 52);
  ASSERT_NE(deadEnd, nullptr);
  ASSERT_EQ(deadEnd->GetAnzLinkedStreets(), 1);
  const uint32_t junctions = town.Streets()->GetNumber();
  CUserInt::NetLengths before;
  ASSERT_GT(town.DragTool(9, 51, 50, 58, 50, &before).track, before.track);
  ASSERT_EQ(town.Warning(), "");
  town.DragTool(1, 54, 52, 54, 47, &before);
  EXPECT_EQ(town.Warning(),
            "The track ends too close to the street: a level crossing needs a cell of plain track between it and the "
            "track's end!");
  EXPECT_EQ(town.Lengths().side, before.side);
  EXPECT_FALSE(town.Rails()->HasGrdCrossingAt(54, 50));
  town.CloseWarning();

  const CUserInt::NetLengths track = town.DragTool(9, 51, 50, 47, 50, &before);
  ASSERT_GT(track.track, before.track);
  ASSERT_EQ(town.Rails()->GetNumber(), 2u) << "one longer track";
  const CUserInt::NetLengths after = town.DragTool(1, 54, 52, 54, 47, &before, "side_street_across_track");
  EXPECT_EQ(town.Warning(), "");
  EXPECT_GT(after.side, before.side) << "the street was built";
  EXPECT_TRUE(town.Rails()->HasGrdCrossingAt(54, 50));
  EXPECT_TRUE(town.Rails()->HasGrdCrossingAt(54, 51));
  EXPECT_EQ(town.Streets()->FindJunctionAt(54, 52), nullptr) << "the dead end is drawn on";
  ASSERT_NE(town.Streets()->FindJunctionAt(54, 47), nullptr);
  EXPECT_EQ(town.Streets()->FindJunctionAt(54, 47)->GetAnzLinkedStreets(), 1);
  EXPECT_EQ(town.Streets()->GetNumber(), junctions);
}

// A new player's first track to 66/69 (across the side street at x 62), its
// west end three cells east of the side street at x 54, or two cells: the
// end shows its way on towards the
// street, and the track drawn on from the arrow's cell to its meeting cell
// is built: a stub short of the street three cells ahead, across the
// street two cells ahead (there is no room for a stub).
TEST(ScenarioRiverAndRail, ATrackEndJustBeforeAStreetShowsItsWayOnAndIsDrawnOnFromThere) {
  for (const auto& [endX, name] :
       {std::pair{57, "track-end-three-cells-before-a-street"}, std::pair{56, "track-end-two-cells-before-a-street"}}) {
    SCOPED_TRACE(name);
    StartingTown town;
    constexpr int y = 69;
    town.Look(endX, y);
    town.ChooseFromBar(9);
    town.Drag(endX, y, 66, y);
    ASSERT_EQ(town.Warning(), "");
    ASSERT_EQ(town.Rails()->GetNumber(), 2u) << "the track with its two dead ends";
    // The way on towards the street (-x, direction 3) from a cell of the
    // end's group.
    CUserInt& ui = town.game->Ui();
    int fromX = -1, fromY = -1, mx = -1, my = -1;
    for (int gx = endX; gx <= endX + 1; ++gx)
      for (int gy = y; gy <= y + 1; ++gy)
        if (fromX < 0 && ui.GetTileMask(gx, gy) == 1 && (ui.GetTileMask2(gx, gy) & (1 << 3)) &&
            ui.GetSelMeeting(gx, gy, 3, mx, my)) {
          fromX = gx;
          fromY = gy;
        }
    ASSERT_GE(fromX, 0) << "no arrow on towards the street";
    town.game->Shot(std::string(name) + "-arrows");
    const double before = town.Lengths().track;
    town.Drag(fromX, fromY, mx, my, (std::string(name) + "-drawn-on").c_str());
    EXPECT_EQ(town.Warning(), "");
    EXPECT_GT(town.Lengths().track, before) << "drawn on to " << mx << "/" << my;
    EXPECT_EQ(town.Rails()->HasGrdCrossingAt(54, y), mx < 54) << "across the street only when the arrow leads past it";
    EXPECT_EQ(town.Rails()->GetNumber(), 2u) << "one longer track";
  }
}

// Ways drawn on out of dead ends across the other network, as a new player
// drags them in the starting town. The side street at x 62 drawn on 17
// cells to 62/35, a street branched off it along y 44, a track across that
// from 67/40 to 67/47 (its dead ends' groups take 40 and 41, 47 and 48) and
// a street along y 49, right after the lower group: the track drawn on out
// of its dead end across that street, or into it from beyond the street,
// is built, its crossing on the group's old cell. Beside a dead end whose
// own cell the crossing would take, a track is refused for that end. The
// avenue's dead end drawn on to 86/60 and a track across its line at 90
// and 91: the avenue drawn on from its dead end's own cell across the
// track, or from beyond the track into it, is built; ended right beside
// the track, or begun there, it is refused with its reason. A first track
// into a street's dead end is refused for ending there.
TEST(ScenarioRiverAndRail, ANewPlayerDrawsWaysOnOutOfDeadEndsAcrossTheOtherNetwork) {
  const std::string kDeadEndBeside =
      "The track ends too close to the street: a level crossing needs a cell of plain track between it and the "
      "track's end!";
  struct Way {
    int type, x1, y1, x2, y2;
  };
  struct Case {
    const char* what;
    std::vector<Way> before;
    Way last;
    const char* why;  // "" when it is built
    int cx = 0, cy = 0;  // a cell of its level crossing when built
  };
  const std::vector<Way> branch = {{1, 62, 52, 62, 35}, {1, 62, 44, 72, 44}, {9, 67, 40, 67, 47}, {1, 62, 49, 72, 49}};
  const std::vector<Way> avenue = {{4, 81, 60, 86, 60}, {9, 90, 52, 90, 68}};
  const Case cases[] = {
      {"a track out of its dead end, three cells past the street", branch, {9, 67, 47, 67, 52}, "", 67, 49},
      {"a track out of its dead end's second cell", branch, {9, 67, 48, 67, 52}, "", 67, 49},
      {"a track from four cells before the street into the dead end", branch, {9, 67, 53, 67, 47}, "", 67, 49},
      {"a track into the dead end's second cell", branch, {9, 67, 53, 67, 48}, "", 67, 49},
      {"a track into a dead end right beside a street", {{9, 55, 69, 66, 69}}, {9, 44, 69, 55, 69}, kDeadEndBeside.c_str()},
      {"a track out of a dead end right beside a street", {{9, 55, 69, 66, 69}}, {9, 55, 69, 44, 69},
       kDeadEndBeside.c_str()},
      {"the avenue out of its dead end, two cells past the track", avenue, {4, 86, 60, 93, 60}, "", 90, 60},
      {"the avenue out of its dead end, three cells past the track", avenue, {4, 86, 60, 94, 60}, "", 90, 60},
      {"the avenue out of its dead end, four cells past the track", avenue, {4, 86, 60, 95, 60}, "", 90, 60},
      {"the avenue into its dead end", avenue, {4, 95, 60, 86, 60}, "", 90, 60},
      {"the avenue out of its dead end, ending right beside the track", avenue, {4, 86, 60, 89, 60},
       "A four-lane street cannot end on or right beside a track!"},
      {"the avenue into its dead end from right beside the track", avenue, {4, 92, 60, 86, 60},
       "The street lacks two cells before the track, where you began to drag: it needs three there!"},
      {"a track into a side street's dead end", {}, {9, 54, 44, 54, 52}, "A track cannot end on a street's junction or end!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartingTown town;
    for (const Way& w : c.before) ASSERT_EQ(town.Play(w.type, w.x1, w.y1, w.x2, w.y2), "");
    const CUserInt::NetLengths before = town.Lengths();
    const uint32_t rails = town.Rails()->GetNumber(), streets = town.Streets()->GetNumber();
    const Way& w = c.last;
    EXPECT_EQ(town.Play(w.type, w.x1, w.y1, w.x2, w.y2), c.why);
    const CUserInt::NetLengths after = town.Lengths();
    if (*c.why) {
      EXPECT_EQ(after.track, before.track);
      EXPECT_EQ(town.Rails()->GetNumber(), rails);
      EXPECT_EQ(town.Streets()->GetNumber(), streets);
      continue;
    }
    EXPECT_GT(w.type == 9 ? after.track : after.four, w.type == 9 ? before.track : before.four) << "built";
    EXPECT_TRUE(town.Rails()->HasGrdCrossingAt(static_cast<short>(c.cx), static_cast<short>(c.cy)));
    // The dead end drawn on is gone: the way goes on as one.
    EXPECT_EQ((w.type == 9 ? town.Rails()->GetNumber() : town.Streets()->GetNumber()),
              w.type == 9 ? rails : streets);
  }
}

// Every refused drag, when it is let go, says why in the warning window,
// and builds and books nothing.
TEST(ScenarioRiverAndRail, ARefusedDragSaysWhyWhenItIsLetGo) {
  StartingTown town;
  const uint32_t junctions = town.Streets()->GetNumber();
  const double costs = town.Var(kStreetCosts);
  struct Case {
    int type, x1, y1, x2, y2;
    const char* why;
  } cases[] = {
      // A street from open ground to open ground beside the town.
      {1, 58, 76, 64, 76, "A new street must begin or end on the street network!"},
      // A press and a release on one cell.
      {1, 66, 64, 66, 64, "The street is too short!"},
      // From the avenue's second row up over its line.
      {1, 66, 61, 66, 55, "A street cannot cross a four-lane street from this row: begin it on the other row!"},
      {4, 66, 61, 66, 55, "A street cannot cross a four-lane street from this row: begin it on the other row!"},
      // A side street from the four-lane avenue's dead end.
      {1, 50, 60, 50, 66, "Only one street of the same type can be inserted here!"},
      // A track whose level crossing would lie right after its start: the
      // track lacks cells of its own before the street.
      {9, 52, 69, 60, 69, "The track lacks two cells before the street, where you began to drag: it needs four there!"},
      // A track out of the corner beside the bend at the town's south-west:
      // its second row would lie on the bend.
      {9, 53, 72, 53, 77, "A track takes two rows: its second row would lie on a street here!"},
      // The town's first track over the river south of the town.
      {9, 64, 76, 76, 76, "A track cannot be built over water!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    town.Look((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2);
    town.ChooseFromBar(c.type);
    town.Drag(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(town.Warning(), c.why);
    EXPECT_EQ(town.Streets()->GetNumber(), junctions);
    EXPECT_EQ(town.Rails()->GetNumber(), 0u);
    EXPECT_EQ(town.Var(kStreetCosts), costs);
    town.CloseWarning();
  }
  // Once the rail network has a track, a free-standing one is refused too.
  town.Look(66, 64);
  town.ChooseFromBar(9);
  town.Drag(48, 69, 60, 69);
  ASSERT_EQ(town.Rails()->GetNumber(), 2u);
  town.Drag(52, 76, 58, 76);
  EXPECT_EQ(town.Warning(), "New tracks must begin or end on the rail network!");
  EXPECT_EQ(town.Rails()->GetNumber(), 2u);
  // Laid side by side against the track, on either of its rows, it is
  // refused for that.
  for (const int y : {68, 70}) {
    town.CloseWarning();
    town.Drag(48, y, 60, y);
    EXPECT_EQ(town.Warning(), "A track cannot run right alongside another track!");
    EXPECT_EQ(town.Rails()->GetNumber(), 2u);
  }
  // A track turned at right angles out of its dead end is built as it is
  // drawn: the dead end becomes the bend.
  town.CloseWarning();
  town.Drag(48, 69, 48, 75);
  EXPECT_EQ(town.Warning(), "");
  EXPECT_EQ(town.Rails()->GetNumber(), 2u);
  EXPECT_EQ(town.game->Map().GetTypeAt(48, 74, ISO_LAYER_GROUND), OBJ_RAIL_PIECE);
  // Pressed on the new dead end's far corner, a track turns out of it
  // on the dead end's own rows.
  town.Drag(49, 76, 55, 76);
  EXPECT_EQ(town.Warning(), "");
  EXPECT_EQ(town.Rails()->GetNumber(), 2u);
  EXPECT_EQ(town.game->Map().GetTypeAt(54, 75, ISO_LAYER_GROUND), OBJ_RAIL_PIECE);
  // Out of the bend's corner, from the cell the bend's arms leave it by,
  // along an arm the track would run along itself; across them it makes
  // a junction of the corner.
  town.Drag(49, 70, 56, 70);
  EXPECT_EQ(town.Warning(), "A track cannot run right alongside another track!");
  town.CloseWarning();
  EXPECT_EQ(town.Rails()->GetNumber(), 2u);
  town.Drag(49, 70, 49, 62);
  EXPECT_EQ(town.Warning(), "");
  EXPECT_EQ(town.Rails()->GetNumber(), 4u);
  // Two tracks one cell apart, side by side: a track of three cells
  // between them would make a junction of each, whose groups would share
  // that cell.
  town.Look(60, 80);
  for (const auto& [x1, y1, x2, y2] : {std::array{55, 75, 66, 75}, std::array{66, 75, 66, 88}, std::array{66, 88, 55, 88},
                                       std::array{61, 88, 61, 79}, std::array{58, 75, 58, 86}}) {
    town.Drag(x1, y1, x2, y2);
    EXPECT_EQ(town.Warning(), "") << x1 << "/" << y1 << " -> " << x2 << "/" << y2;
  }
  const uint32_t railJunctions = town.Rails()->GetNumber();
  town.Drag(61, 82, 58, 82);
  EXPECT_EQ(town.Warning(), "Intersections are too close together!");
  EXPECT_EQ(town.Rails()->GetNumber(), railJunctions);
  town.CloseWarning();
}

// A new free game as it starts, in English, with its cells named from a
// point of its view as (along, across), the along axis x or y.
struct FreeGameAxes {
  explicit FreeGameAxes(bool alongX) : game("LANGUAGE=1\n"), alongX(alongX) {
    game.Run({Move(400, 250), Wait(40)});
    screen = dragsteps::MapScreen(game);
    EXPECT_EQ(game.Map().MouseKoorToIsoKoor(250, 220, &cx, &cy), 0);
    // The view shows more cells towards +x of that point.
    cx += 4;
  }
  std::pair<int, int> Cell(int along, int across) const {
    return alongX ? std::pair{cx + along, cy + across} : std::pair{cx + across, cy + along};
  }
  // Chooses the tool from the bar and drags it from cell a to cell b.
  void Drag(int tool, std::pair<int, int> a, std::pair<int, int> b) {
    dragsteps::ChooseFromBar(game, tool);
    dragsteps::Drag(game, screen, a.first, a.second, b.first, b.second);
  }
  Scenario game;
  bool alongX;
  dragsteps::ScreenCells screen;
  int cx = 0, cy = 0;
};

// A new free game, with the mouse only: a lone street, and across it the
// shortest track that has four cells before the street and three after it,
// dragged either way along either axis. A cell shorter at either end is
// refused with the text that asks for those cells, and builds nothing; the
// shortest is built with its level crossing, joined into the rail network,
// and a save and a load keep both. So, the other way round, are a lone
// track and the shortest streets across it.
TEST(ScenarioRiverAndRail, InANewFreeGameTheShortestTracksAcrossAStreetAreBuiltEitherWay) {
  // The side that lacks a cell, counted the way the drag runs.
  const std::string kLacks[2] = {
      "The track lacks one cell before the street, where you began to drag: it needs four there!",
      "The track lacks one cell after the street, where you stopped dragging: it needs three there!"};
  const std::string kStreetLacks[2] = {
      "The street lacks one cell before the track, where you began to drag: it needs three there!",
      "The street lacks one cell after the track, where you stopped dragging: it needs two there!"};
  const std::string kFourLaneLacksAfter =
      "The four-lane street lacks one cell after the track, where you stopped dragging: dragged this way its end needs "
      "three!";
  for (const bool alongX : {true, false})
    for (const int dir : {1, -1}) {
      SCOPED_TRACE(std::string(alongX ? "along x" : "along y") + (dir > 0 ? ", up" : ", down"));
      // First the other way round, in a new free game of its own each: the first
      // track, and across it the first street, narrow or four-lane, with
      // three cells before the track's two and two after them (a four-lane
      // street dragged down three after them).
      for (const int type : {1, 4}) {
        SCOPED_TRACE("street type " + std::to_string(type));
        FreeGameAxes view(alongX);
        Scenario& other = view.game;
        auto cell = [&](int along, int across) { return view.Cell(along, across); };
        auto drawOther = [&](int tool, std::pair<int, int> a, std::pair<int, int> b) { view.Drag(tool, a, b); };
        // The track runs across at along 0 and 1, the street along at across 0.
        drawOther(9, cell(0, -6), cell(0, 6));
        ASSERT_EQ(dragsteps::Warning(other), "");
        const int after = type == 4 && dir < 0 ? 3 : 2;
        const int first = dir > 0 ? -3 : 4, last = dir > 0 ? 1 + after : -after;
        for (const auto& [a, b, side] : {std::tuple{first + dir, last, 0}, std::tuple{first, last - dir, 1}}) {
          SCOPED_TRACE(std::to_string(a) + " -> " + std::to_string(b));
          drawOther(type, cell(a, 0), cell(b, 0));
          EXPECT_EQ(dragsteps::Warning(other), side == 1 && type == 4 && dir < 0 ? kFourLaneLacksAfter : kStreetLacks[side]);
          EXPECT_EQ(other.World().GetStreetNet()->GetNumber(), 0u);
          dragsteps::CloseWarning(other);
        }
        drawOther(type, cell(first, 0), cell(last, 0));
        EXPECT_EQ(dragsteps::Warning(other), "");
        EXPECT_EQ(other.World().GetStreetNet()->GetNumber(), 2u) << "the street's two dead ends";
        for (int along : {0, 1}) {
          const auto [x, y] = cell(along, 0);
          EXPECT_TRUE(other.World().GetRailNet()->HasGrdCrossingAt(static_cast<short>(x), static_cast<short>(y)))
              << x << "/" << y;
        }
      }
      // The track runs along, the street across.
      FreeGameAxes view(alongX);
      Scenario& game = view.game;
      auto cell = [&](int along, int across) { return view.Cell(along, across); };
      auto drag = [&](int type, std::pair<int, int> a, std::pair<int, int> b) { view.Drag(type, a, b); };
      // The street crosses the track's axis at along 0, the track's two rows
      // at across -1 and 0.
      drag(1, cell(0, -6), cell(0, 6));
      ASSERT_EQ(dragsteps::Warning(game), "");
      ASSERT_EQ(game.World().GetStreetNet()->GetNumber(), 2u);
      const int from = -4 * dir, to = 3 * dir;
      for (const auto& [a, b, side] : {std::tuple{from + dir, to, 0}, std::tuple{from, to - dir, 1}}) {
        SCOPED_TRACE(std::to_string(a) + " -> " + std::to_string(b));
        drag(9, cell(a, -1), cell(b, -1));
        EXPECT_EQ(dragsteps::Warning(game), kLacks[side]);
        if (alongX && dir > 0) game.Shot("free-game-track-a-cell-short-refused");
        EXPECT_EQ(game.World().GetRailNet()->GetNumber(), 0u);
        dragsteps::CloseWarning(game);
      }
      drag(9, cell(from, -1), cell(to, -1));
      EXPECT_EQ(dragsteps::Warning(game), "");
      if (alongX && dir > 0) {
        // A quick right click puts the tool away, and its marks with it.
        game.Run({Move(300, 200), Press(300, 200, kRight), Wait(40), Release(300, 200, kRight), Frames(2)});
        game.Shot("free-game-shortest-track-level-crossing");
      }
      // What the map and the rail network hold, before and after the load.
      auto built = [&] {
        CStrSchJuncList* rails = game.World().GetRailNet();
        ASSERT_EQ(rails->GetNumber(), 2u) << "the track's two dead ends";
        CStrJunction* start = rails->FindJunctionAt(static_cast<short>(cell(from, -1).first),
                                                    static_cast<short>(cell(from, -1).second));
        CStrJunction* end = rails->FindJunctionAt(static_cast<short>(cell(to, -1).first),
                                                  static_cast<short>(cell(to, -1).second));
        ASSERT_NE(start, nullptr);
        ASSERT_NE(end, nullptr);
        ASSERT_EQ(start->GetAnzLinkedStreets(), 1);
        EXPECT_TRUE(end->HasStreet(start->GetStreetByNR(0))) << "one track between them";
        for (int across : {-1, 0}) {
          const auto [x, y] = cell(0, across);
          EXPECT_TRUE(rails->HasGrdCrossingAt(static_cast<short>(x), static_cast<short>(y))) << x << "/" << y;
        }
      };
      built();
      game.Key(SDLK_F4).Do(Wait(1500));
      ASSERT_TRUE(std::filesystem::exists("SaveGame/FASTSAVE.AUD"));
      // The track drawn on from its start after the save: the load takes the
      // longer track back to the one saved.
      drag(9, cell(from, -1), cell(from - 3 * dir, -1));
      ASSERT_EQ(game.World().GetRailNet()->FindJunctionAt(static_cast<short>(cell(from, -1).first),
                                                          static_cast<short>(cell(from, -1).second)),
                nullptr);
      game.Key(SDLK_F5).Do(Wait(500));
      ASSERT_TRUE(game.Ui().IsAchtungWindowJaNein(CUserInt::kQuestionReplaceGame));
      game.Click(kYes[0], kYes[1]).Do(Wait(1500));
      built();
    }
}

}  // namespace
