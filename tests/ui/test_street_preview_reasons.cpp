// Why the street preview refuses a drag: the warning each refusal keeps
// for the release, the networks' own reasons named in both languages, and
// the texts a player reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "network/storm_checker.h"
#include "preview_world.h"

namespace {

using previewtest::Lacked;
using previewtest::PreviewWorld;
using previewtest::River;
using previewtest::StreetsBesideATrack;

TEST(StreetPreviewReasons, AQuietRefusalKeepsTheWarningThatExplainsIt) {
  PreviewWorld w;
  ASSERT_EQ(w.Build(10, 10, 10, 20), STR_BUILD_OK);
  // Open ground to open ground once the network has a junction.
  EXPECT_FALSE(w.Drag(40, 40, 40, 50));
  EXPECT_EQ(w.preview.GetQuietReason(), CStrPreviewRect::kMsgJoinNetwork);
  // A press and a release on one cell.
  ASSERT_TRUE(w.preview.SetStartPoint(40, 40, STRASSE_1));
  EXPECT_FALSE(w.preview.SetFinalEndPos(40, 40, STRASSE_1));
  EXPECT_EQ(w.preview.GetQuietReason(), CStrPreviewRect::kMsgTooShort);
  EXPECT_TRUE(w.warnings.shown.empty()) << "nothing is shown while dragging";
  w.preview.ExplainRefusal(STRASSE_1);
  EXPECT_EQ(w.warnings.shown, std::vector<int>{CStrPreviewRect::kMsgTooShort});
  w.preview.ExplainRefusal(STRASSE_1);
  EXPECT_EQ(w.warnings.shown.size(), 1u) << "once per evaluation";
  // A start the rules refuse: no street can start on a river.
  River(w, 50, 50);
  EXPECT_FALSE(w.preview.SetStartPoint(50, 50, STRASSE_1));
  EXPECT_EQ(w.preview.GetQuietReason(), CStrPreviewRect::kMsgNoStart);
}

TEST(StreetPreviewReasons, ARefusalWithItsOwnWarningIsNotExplainedAgain) {
  PreviewWorld w;
  ASSERT_EQ(w.Build(20, 10, 20, 30), STR_BUILD_OK);
  EXPECT_FALSE(w.Drag(14, 11, 20, 11));
  ASSERT_EQ(w.warnings.shown.back(), 8);
  const size_t shown = w.warnings.shown.size();
  EXPECT_EQ(w.preview.GetQuietReason(), 0);
  w.preview.ExplainRefusal(STRASSE_1);
  EXPECT_EQ(w.warnings.shown.size(), shown);
}

TEST(StreetPreviewReasons, TracksExplainTheirRefusalsWithTheirOwnTexts) {
  PreviewWorld w;
  ASSERT_EQ(w.Track(10, 10, 20, 10), STR_BUILD_OK);
  EXPECT_FALSE(w.Drag(40, 40, 40, 50, STRASSE_SCHIENE));
  w.preview.ExplainRefusal(STRASSE_SCHIENE);
  EXPECT_EQ(w.warnings.shown, std::vector<int>{86}) << "New tracks must begin or end on the rail network!";
  EXPECT_EQ(CStrPreviewRect::GetMessageText(CStrPreviewRect::kMsgTooShort, STRASSE_SCHIENE), 88);
  EXPECT_EQ(CStrPreviewRect::GetMessageText(CStrPreviewRect::kMsgGrdJunctionClose, STRASSE_SCHIENE), 15);
}

// The first street across a lone track, either way along either axis, with
// the track's two cells at 30 and 31 along the street: built with three
// cells of its own before the track and two after it (a four-lane street
// dragged towards -x or -y three after it: its end's group reaches back a
// cell towards the track), and a cell or two shorter at either end refused
// with the text that names the side, counted the way the drag ran, and the
// cells it lacks there.
TEST(StreetPreviewReasons, AStreetTooCloseToItsCrossingSaysWhatItLacks) {
  for (const TStrassenType type : {STRASSE_1, STRASSE_2, STRASSE_EINBAHN, STRASSE_VIERSPURIG})
    for (const bool alongX : {true, false})
      for (const int dir : {1, -1}) {
        const bool fourLaneBack = type == STRASSE_VIERSPURIG && dir < 0;
        const int after = fourLaneBack ? 3 : 2;
        const std::string street = fourLaneBack ? "The four-lane street" : "The street";
        for (const auto& [before, behind, text] : std::vector<std::tuple<int, int, std::string>>{
                 {3, after, ""},
                 {2, after, "The street lacks one cell before the track"},
                 {1, after, "The street lacks two cells before the track"},
                 {3, after - 1, street + " lacks one cell after the track"}}) {
          const int from = dir > 0 ? 30 - before : 31 + before, to = dir > 0 ? 31 + behind : 30 - behind;
          SCOPED_TRACE("type " + std::to_string(type) + (alongX ? " along x " : " along y ") +
                       std::to_string(from) + " -> " + std::to_string(to));
          PreviewWorld t;
          ASSERT_EQ(alongX ? t.Track(30, 10, 30, 40) : t.Track(10, 30, 40, 30), STR_BUILD_OK);
          const int r = alongX ? t.DragAndBuild(from, 20, to, 20, type) : t.DragAndBuild(20, from, 20, to, type);
          EXPECT_EQ(r == STR_BUILD_OK, text.empty());
          EXPECT_EQ(Lacked(t).substr(0, text.size()), text);
          EXPECT_EQ(t.Crossings().size(), text.empty() ? 1u : 0u);
        }
      }
  // A four-lane street two cells short after the track, dragged towards -x.
  PreviewWorld t;
  ASSERT_EQ(t.Track(30, 10, 30, 40), STR_BUILD_OK);
  EXPECT_FALSE(t.Drag(34, 20, 29, 20, STRASSE_VIERSPURIG));
  EXPECT_EQ(Lacked(t).substr(0, 45), "The four-lane street lacks two cells after th");
}

TEST(StreetPreviewReasons, ALevelCrossingThatDoesNotFitSaysWhatIsInItsWay) {
  PreviewWorld w;
  StreetsBesideATrack(w);
  // Too near the drag's own ends, far from any junction, the crossing is
  // refused for the new street's end: its cells beside the track are what
  // it lacks. A level crossing of the track beside the drag is too close.
  EXPECT_FALSE(w.Drag(29, 25, 40, 25)) << "the crossing one cell after the start";
  EXPECT_EQ(Lacked(w).substr(0, 43), "The street lacks two cells before the track");
  EXPECT_FALSE(w.Drag(40, 25, 29, 25)) << "the crossing one cell before the end";
  EXPECT_EQ(Lacked(w).substr(0, 41), "The street lacks one cell after the track");
  // A tram stop on the track right past the crossing's side is in its way.
  CWorldObj stop;
  stop.Create();
  stop.SetType(OBJ_TRAMSTOP);
  w.map->SetIsoTileAt(31, 37, ISO_LAYER_UPPER, CIsoRichtung(0), isotest::kFlower, &stop);
  EXPECT_FALSE(w.Drag(24, 35, 40, 35));
  EXPECT_EQ(w.preview.GetQuietReason(), CStrPreviewRect::kMsgStopInWay);
  w.map->SetStdBase(31, 37, ISO_LAYER_UPPER, false);
  EXPECT_TRUE(w.Drag(24, 35, 40, 35));
  // So is a track cell whose object is no track's.
  CWorldObj* own = w.map->GetIsoTileObject(31, 37, ISO_LAYER_GROUND);
  CWorldObj foreign;
  foreign.Create();
  foreign.SetType(OBJ_RAIL_PIECE);
  w.map->SetIsoTileAt(31, 37, ISO_LAYER_GROUND, CIsoRichtung(0), isotest::kFlower, &foreign);
  EXPECT_FALSE(w.Drag(24, 35, 40, 35));
  EXPECT_EQ(w.preview.GetQuietReason(), CStrPreviewRect::kMsgGrdBendClose);
  w.map->SetIsoTileAt(31, 37, ISO_LAYER_GROUND, CIsoRichtung(0), isotest::kFlower, own);
  // The track's own dead end at 30/15, whose group takes 30/16, where the
  // crossing needs plain track: the track's end is what lies too close, not
  // a junction; a cell further from it the street fits.
  EXPECT_FALSE(w.Drag(24, 18, 40, 18));
  EXPECT_EQ(w.preview.GetQuietReason(), CStrPreviewRect::kMsgTrackEndCloseToGrd);
  EXPECT_TRUE(w.Drag(24, 19, 40, 19));
  ASSERT_EQ(w.DragAndBuild(24, 25, 40, 25), STR_BUILD_OK);
  EXPECT_FALSE(w.Drag(24, 27, 40, 27)) << "beside the level crossing at 30/25";
  EXPECT_EQ(w.preview.GetQuietReason(), CStrPreviewRect::kMsgLevelCrossingClose);
  // A street out of or into the crossed street right beside the crossing,
  // on either side of it, is refused with the crossing named; a cell
  // further on it is shown buildable.
  for (const auto& [x, beside] : {std::pair{29, true}, std::pair{32, true}, std::pair{28, false}, std::pair{33, false}})
    for (const bool out : {true, false}) {
      SCOPED_TRACE(std::to_string(x) + (out ? " out of the street" : " into the street"));
      const bool shown = out ? w.Drag(x, 25, x, 35) : w.Drag(x, 35, x, 25);
      EXPECT_EQ(shown, !beside);
      EXPECT_EQ(w.preview.GetLastMessage(), beside ? CStrPreviewRect::kMsgLevelCrossingClose : 0);
    }
  ASSERT_EQ(w.Track(30, 45, 20, 45), STR_BUILD_OK);
  ASSERT_EQ(w.Build(40, 40, 40, 50), STR_BUILD_OK);
  EXPECT_FALSE(w.Drag(24, 44, 40, 44)) << "over the track's bend";
  EXPECT_EQ(w.preview.GetQuietReason(), CStrPreviewRect::kMsgGrdBendClose);
  // A T junction where the crossing needs plain track is a junction.
  ASSERT_EQ(w.Track(30, 35, 20, 35), STR_BUILD_OK);
  EXPECT_FALSE(w.Drag(24, 38, 40, 38));
  EXPECT_EQ(w.preview.GetQuietReason(), CStrPreviewRect::kMsgGrdJunctionClose);
}

TEST(StreetPreviewReasons, ATrackAcrossAStreetRightBeforeItsDeadEndIsToldTheStreetEndsThere) {
  // A track across a street right before the street's dead end at 20/40
  // is told the street ends too close; where a side street makes that cell
  // a T junction, the junction is too close.
  for (const bool tee : {false, true}) {
    PreviewWorld e;
    if (tee) {
      ASSERT_EQ(e.Build(10, 40, 30, 40, STRASSE_1), STR_BUILD_OK);
    }
    ASSERT_EQ(e.Build(20, 20, 20, 40, STRASSE_1), STR_BUILD_OK);
    EXPECT_FALSE(e.Drag(10, 38, 28, 38, STRASSE_SCHIENE));
    EXPECT_EQ(e.preview.GetQuietReason(),
              tee ? CStrPreviewRect::kMsgGrdJunctionClose : CStrPreviewRect::kMsgStreetEndCloseToGrd);
    EXPECT_TRUE(e.Drag(10, 37, 28, 37, STRASSE_SCHIENE));
  }
}

// The first track across a lone street along x = 60, at y = 25: refused
// with the text that asks for the cells it lacks while it has fewer than
// four cells before the street or three after it, and built, with its
// crossing, once it has them; beside the street's end it is the junction
// that lies too close.
TEST(StreetPreviewReasons, ATrackTooCloseToItsCrossingSaysWhatItLacksAndAJunctionBesideItToo) {
  const struct {
    int from, to;
    const char* text;
  } tracks[] = {// a cell short before the street, and after it, counted the way the drag runs
                {57, 63, "The track lacks one cell before the street"},
                {63, 57, "The track lacks one cell before the street"},
                {56, 62, "The track lacks one cell after the street"},
                {64, 58, "The track lacks one cell after the street"},
                // the crossing one cell or two after the start, before the end
                {58, 66, "The track lacks two cells before the street"},
                {59, 66, "The track lacks three cells before the street"},
                {66, 58, "The track lacks one cell after the street"},
                {56, 61, "The track lacks two cells after the street"},
                // four cells before the street, three after it
                {56, 63, ""}, {64, 57, ""}};
  for (const auto& track : tracks) {
    SCOPED_TRACE(std::to_string(track.from) + " -> " + std::to_string(track.to));
    PreviewWorld t;
    ASSERT_EQ(t.Build(60, 10, 60, 40), STR_BUILD_OK);
    const std::string text = track.text;
    EXPECT_EQ(t.DragAndBuild(track.from, 25, track.to, 25, STRASSE_SCHIENE) == STR_BUILD_OK, text.empty());
    EXPECT_EQ(Lacked(t).substr(0, text.size()), text);
    EXPECT_EQ(t.Crossings().size(), text.empty() ? 1u : 0u);
  }
  // Drawn on into a track's dead end the crossing may come nearer the end.
  for (const auto& [deadEnd, built] : {std::pair{63, true}, std::pair{62, true}}) {
    SCOPED_TRACE("into the dead end at " + std::to_string(deadEnd));
    PreviewWorld t;
    ASSERT_EQ(t.Build(60, 10, 60, 40), STR_BUILD_OK);
    ASSERT_EQ(t.Track(deadEnd, 25, 70, 25), STR_BUILD_OK);
    EXPECT_EQ(t.DragAndBuild(55, 25, deadEnd, 25, STRASSE_SCHIENE) == STR_BUILD_OK, built);
    EXPECT_EQ(t.preview.GetQuietReason(), built ? 0 : CStrPreviewRect::kMsgTrackBesideStreet);
    EXPECT_EQ(t.Crossings().size(), built ? 1u : 0u);
  }
  // Three cells after the street, into a track along y: the T junction
  // made there reaches back towards the crossing, and it is the junction
  // that lies too close.
  {
    PreviewWorld t;
    ASSERT_EQ(t.Build(60, 10, 60, 40), STR_BUILD_OK);
    ASSERT_EQ(t.Track(64, 12, 64, 38), STR_BUILD_OK);
    EXPECT_NE(t.DragAndBuild(56, 25, 64, 25, STRASSE_SCHIENE), STR_BUILD_OK);
    EXPECT_EQ(t.preview.GetQuietReason(), CStrPreviewRect::kMsgGrdJunctionClose);
    EXPECT_EQ(t.Crossings().size(), 0u);
  }
  PreviewWorld t;
  ASSERT_EQ(t.Build(60, 10, 60, 40), STR_BUILD_OK);
  // Beside the street's own end the end is what is too close.
  EXPECT_FALSE(t.Drag(50, 11, 70, 11, STRASSE_SCHIENE)) << "the street ends at 60/10";
  EXPECT_EQ(t.preview.GetQuietReason(), CStrPreviewRect::kMsgStreetEndCloseToGrd);
  // Once the track crosses at 60/25-26, a street out of or into the
  // street, built towards +y, right beside the crossing is refused with
  // the crossing named; a cell further on it is shown buildable.
  ASSERT_EQ(t.DragAndBuild(50, 25, 70, 25, STRASSE_SCHIENE), STR_BUILD_OK);
  for (const auto& [y, beside] : {std::pair{24, true}, std::pair{27, true}, std::pair{23, false}, std::pair{28, false}})
    for (const bool out : {true, false}) {
      SCOPED_TRACE(std::to_string(y) + (out ? " out of the street" : " into the street"));
      EXPECT_EQ(out ? t.Drag(60, y, 50, y) : t.Drag(50, y, 60, y), !beside);
      EXPECT_EQ(t.preview.GetLastMessage(), beside ? CStrPreviewRect::kMsgLevelCrossingClose : 0);
    }
}

// A rail dead end's group takes two cells along its track: either of them
// starts an extension, and a drag from one into the other has not left the
// junction, which closes no circle.
TEST(StreetPreviewReasons, ATrackExtendsFromEitherCellOfItsDeadEnd) {
  PreviewWorld w;
  ASSERT_EQ(w.Track(10, 10, 20, 10), STR_BUILD_OK);
  ASSERT_EQ(w.rails->GetNumber(), 2u);
  ASSERT_EQ(w.map->GetTypeAt(21, 10, ISO_LAYER_GROUND), OBJ_RAIL_JUNCTION) << "the east end's group";
  EXPECT_FALSE(w.Drag(20, 10, 21, 10, STRASSE_SCHIENE));
  EXPECT_EQ(w.preview.GetQuietReason(), CStrPreviewRect::kMsgTooShort);
  EXPECT_TRUE(w.warnings.shown.empty()) << "no circle";
  EXPECT_EQ(w.DragAndBuild(11, 10, 4, 10, STRASSE_SCHIENE), STR_BUILD_OK) << "from the west end's inner cell";
  EXPECT_EQ(w.DragAndBuild(20, 10, 27, 10, STRASSE_SCHIENE), STR_BUILD_OK) << "from the east end's own cell";
  EXPECT_EQ(w.rails->GetNumber(), 2u) << "one longer track";
  EXPECT_TRUE(w.warnings.shown.empty());
}

// A way dragged on out of a dead end across the other network right after
// it, as the player drags it: a street from its dead end over a track in
// the very next cell, a track from either cell of a rail dead end's group
// to a street two cells on, and a track across a street into a rail dead
// end two cells after it are built with their crossing; so are a track
// out of a dead end whose group reaches right up to the street, or into
// it, and a four-lane street out of its dead end's own cell, whose group's
// second cell lies on the drag, or into that cell.
TEST(StreetPreviewReasons, AWayExtendingADeadEndCrossesRightAfterIt) {
  const struct {
    int street[4], track[4], drag[4];
    TStrassenType type, streetType = STRASSE_1;
  } cases[] = {{{10, 20, 26, 20}, {27, 5, 27, 40}, {26, 20, 31, 20}, STRASSE_1},
               {{20, 10, 20, 26}, {5, 27, 40, 27}, {20, 26, 20, 31}, STRASSE_2},
               {{60, 10, 60, 40}, {45, 25, 57, 25}, {57, 25, 67, 25}, STRASSE_SCHIENE},
               {{60, 10, 60, 40}, {45, 25, 57, 25}, {58, 25, 67, 25}, STRASSE_SCHIENE},
               {{60, 10, 60, 40}, {62, 25, 70, 25}, {55, 25, 62, 25}, STRASSE_SCHIENE},
               {{60, 10, 60, 40}, {45, 25, 58, 25}, {58, 25, 63, 25}, STRASSE_SCHIENE},
               {{60, 10, 60, 40}, {45, 25, 58, 25}, {59, 25, 63, 25}, STRASSE_SCHIENE},
               {{60, 10, 60, 40}, {45, 25, 58, 25}, {64, 25, 58, 25}, STRASSE_SCHIENE},
               {{60, 20, 80, 20}, {84, 5, 84, 40}, {80, 20, 87, 20}, STRASSE_VIERSPURIG, STRASSE_VIERSPURIG},
               {{60, 20, 80, 20}, {84, 5, 84, 40}, {80, 20, 89, 20}, STRASSE_VIERSPURIG, STRASSE_VIERSPURIG},
               {{60, 20, 80, 20}, {84, 5, 84, 40}, {89, 20, 80, 20}, STRASSE_VIERSPURIG, STRASSE_VIERSPURIG},
               // A four-lane dead end's second cell is its own, no junction
               // met on the way: the crossing may follow right after it.
               {{60, 20, 80, 20}, {82, 5, 82, 40}, {80, 20, 87, 20}, STRASSE_VIERSPURIG, STRASSE_VIERSPURIG},
               {{60, 20, 80, 20}, {83, 5, 83, 40}, {88, 20, 80, 20}, STRASSE_VIERSPURIG, STRASSE_VIERSPURIG}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.drag[0]) + "/" + std::to_string(c.drag[1]) + " -> " + std::to_string(c.drag[2]) +
                 "/" + std::to_string(c.drag[3]));
    PreviewWorld t;
    ASSERT_EQ(t.Build(c.street[0], c.street[1], c.street[2], c.street[3], c.streetType), STR_BUILD_OK);
    ASSERT_EQ(t.Track(c.track[0], c.track[1], c.track[2], c.track[3]), STR_BUILD_OK);
    EXPECT_EQ(t.DragAndBuild(c.drag[0], c.drag[1], c.drag[2], c.drag[3], c.type), STR_BUILD_OK);
    EXPECT_EQ(t.preview.GetQuietReason(), 0);
    EXPECT_EQ(t.Crossings().size(), 1u);
    junctiontest::ExpectConsistent(t);
  }
}

// A track refused for a reason the network knows says it: ended right
// beside a street; a cell off it, it is built.
TEST(StreetPreviewReasons, ATrackEndingBesideAStreetSaysSo) {
  {
    PreviewWorld w;
    ASSERT_EQ(w.Track(10, 20, 30, 20), STR_BUILD_OK);
    ASSERT_EQ(w.Build(40, 10, 40, 30), STR_BUILD_OK);
    EXPECT_EQ(w.Track(30, 20, 39, 20), STR_BUILD_END_BESIDE_STREET);
    EXPECT_FALSE(w.Drag(30, 20, 39, 20, STRASSE_SCHIENE));
    EXPECT_EQ(Lacked(w), "A track cannot end right beside a street!");
    EXPECT_EQ(w.DragAndBuild(30, 20, 38, 20, STRASSE_SCHIENE), STR_BUILD_OK) << "a cell off the street";
  }
  // A track drawn on from or into a dead end right beside a street: that
  // track's end lies where the crossing needs plain track.
  {
    PreviewWorld v;
    ASSERT_EQ(v.Build(40, 10, 40, 30), STR_BUILD_OK);
    ASSERT_EQ(v.Track(41, 25, 60, 25), STR_BUILD_OK);
    for (const auto& [from, to] : {std::pair{30, 41}, std::pair{41, 30}}) {
      SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
      EXPECT_FALSE(v.Drag(from, 25, to, 25, STRASSE_SCHIENE));
      EXPECT_EQ(Lacked(v),
                "The track ends too close to the street: a level crossing needs a cell of plain track between it and "
                "the track's end!");
    }
  }
  // A four-lane street ending beside a track, which the rail network alone
  // refuses. The preview asks afresh after it tried the same drag out of
  // sight before the track was laid, and looks refused at the last move.
  PreviewWorld f;
  ASSERT_EQ(f.Build(10, 10, 10, 30, STRASSE_2), STR_BUILD_OK);
  EXPECT_TRUE(f.preview.TryDrag(10, 20, 20, 20, STRASSE_VIERSPURIG));
  ASSERT_EQ(f.Track(21, 5, 21, 40), STR_BUILD_OK);
  EXPECT_FALSE(f.Drag(10, 20, 20, 20, STRASSE_VIERSPURIG));
  EXPECT_FALSE(f.shownLegal);
  EXPECT_EQ(f.preview.NetworkRefusal(), STR_BUILD_END_BESIDE_TRACK);
}

namespace {
// An object of the kind on the ground of a cell; the objects outlive the
// test's worlds.
void Ground(PreviewWorld& w, int x, int y, TObjectType kind) {
  static std::deque<CWorldObj> things;
  CWorldObj& thing = things.emplace_back();
  thing.Create();
  thing.SetType(kind);
  w.map->SetIsoTileAt(x, y, ISO_LAYER_GROUND, CIsoRichtung(0), isotest::kFlower, &thing);
}
}  // namespace

// Drags the network refuses for a reason it knows, each in a world of its
// own: the text the player reads when the drag is let go, and nothing is
// built.
TEST(StreetPreviewReasons, EveryRefusalTheNetworkKnowsTheReasonForSaysIt) {
  // A track along x with a T junction at 30/20, its branch going down.
  const auto railT = [](PreviewWorld& w) {
    ASSERT_EQ(w.Track(10, 20, 50, 20), STR_BUILD_OK);
    ASSERT_EQ(w.Track(30, 20, 30, 40), STR_BUILD_OK);
  };
  // A four-lane street along x (rows 20 and 21) from its dead end at 10/20,
  // with a four-lane branch down from 25/20 (columns 25 and 26).
  const auto fourLaneT = [](PreviewWorld& w) {
    ASSERT_EQ(w.Build(10, 20, 40, 20, STRASSE_VIERSPURIG), STR_BUILD_OK);
    ASSERT_EQ(w.Build(25, 20, 25, 35, STRASSE_VIERSPURIG), STR_BUILD_OK);
  };
  const char* const tooClose = "Intersections are too close together!";
  // Tracks laid one after the other, each from and to the cells given.
  const auto tracks = [](std::initializer_list<std::array<int, 4>> laid) {
    return [ends = std::vector<std::array<int, 4>>(laid)](PreviewWorld& w) {
      for (const auto& [x1, y1, x2, y2] : ends) ASSERT_EQ(w.Track(x1, y1, x2, y2), STR_BUILD_OK);
    };
  };
  const char* const trackOnStreet = "A track can only cross a street, not end on it!";
  // A four-lane avenue along x on rows 60 and 61, side streets along x
  // on rows 56 and 66, all off a street along y at x 45.
  const auto avenue = [](PreviewWorld& w) {
    ASSERT_EQ(w.Build(45, 45, 45, 75), STR_BUILD_OK);
    ASSERT_EQ(w.Build(45, 60, 80, 60, STRASSE_VIERSPURIG), STR_BUILD_OK);
    ASSERT_EQ(w.Build(45, 56, 62, 56), STR_BUILD_OK);
    ASSERT_EQ(w.Build(45, 66, 80, 66), STR_BUILD_OK);
  };
  const char* const crossesSeveral = "A street cannot cross several streets, nor cross one and end on another!";
  const char* const alongStreet = "A street cannot run along a street or a track, nor over a track's curve!";
  // Two streets along y at x 30 and 36, joined at their low ends.
  const auto twoStreets = [](PreviewWorld& w) {
    ASSERT_EQ(w.Build(30, 10, 30, 40), STR_BUILD_OK);
    ASSERT_EQ(w.Build(30, 40, 36, 40), STR_BUILD_OK);
    ASSERT_EQ(w.Build(36, 10, 36, 40), STR_BUILD_OK);
  };
  // And a track along y at the column given.
  const auto twoStreetsTrack = [&](int x) {
    return [&, x](PreviewWorld& w) {
      twoStreets(w);
      ASSERT_EQ(w.Track(x, 5, x, 35), STR_BUILD_OK);
    };
  };
  const char* const nearCrossing = "Tracks are too close to a level crossing!";
  // Streets along y at x 30 and at the column given, off a street along x
  // at y 10 of the first one's type.
  const auto streetsApart = [](int second, TStrassenType first, TStrassenType other) {
    return [=](PreviewWorld& w) {
      ASSERT_EQ(w.Build(20, 10, 50, 10, first), STR_BUILD_OK);
      ASSERT_EQ(w.Build(30, 10, 30, 40, first), STR_BUILD_OK);
      ASSERT_EQ(w.Build(second, 10, second, 40, other), STR_BUILD_OK);
    };
  };
  const char* const crossingsClose = "The track's level crossings would lie too close together here!";
  // A four-lane street along x (rows 20 and 21) over a track along y at
  // column 30, with its level crossing.
  const auto fourLaneOverTrack = [](PreviewWorld& w) {
    ASSERT_EQ(w.Track(30, 5, 30, 45), STR_BUILD_OK);
    ASSERT_EQ(w.DragAndBuild(20, 20, 45, 20, STRASSE_VIERSPURIG), STR_BUILD_OK);
    ASSERT_EQ(w.Crossings().size(), 1u);
  };
  // As in the starting town: a track along y at column 65 over streets
  // along x on rows 66 and 72, which a street along y at column 62 joins.
  const auto streetBesideTrack = [](PreviewWorld& w) {
    ASSERT_EQ(w.Track(65, 50, 65, 90), STR_BUILD_OK);
    ASSERT_EQ(w.Build(52, 66, 75, 66), STR_BUILD_OK);
    ASSERT_EQ(w.Build(62, 66, 62, 72), STR_BUILD_OK);
    ASSERT_EQ(w.Build(62, 72, 75, 72), STR_BUILD_OK);
    ASSERT_EQ(w.Crossings().size(), 2u);
  };
  const char* const endOnTrack = "A street can only cross a track, not end on it!";
  const char* const oneWayAgainst =
      "A one-way street can only go on in the direction of the street whose dead end it continues!";
  const char* const secondRow = "A four-lane street takes two rows: its second row would lie on another street here!";
  const char* const fromSecondRow = "A street cannot cross a four-lane street from this row: begin it on the other row!";
  // Streets built one after the other, each from and to the cells given.
  const auto streets = [](std::initializer_list<std::array<int, 4>> built) {
    return [ends = std::vector<std::array<int, 4>>(built)](PreviewWorld& w) {
      for (const auto& [x1, y1, x2, y2] : ends) ASSERT_EQ(w.Build(x1, y1, x2, y2), STR_BUILD_OK);
    };
  };
  // A track along x on rows 10 and 11 with a street along x on row 12
  // right below it, and a street up to row 13 at column 36.
  const auto streetBelowTrack = [](PreviewWorld& w) {
    ASSERT_EQ(w.Track(20, 10, 45, 10), STR_BUILD_OK);
    ASSERT_EQ(w.Build(25, 12, 40, 12), STR_BUILD_OK);
    ASSERT_EQ(w.Build(25, 12, 25, 20), STR_BUILD_OK);
    ASSERT_EQ(w.Build(25, 20, 40, 20), STR_BUILD_OK);
    ASSERT_EQ(w.Build(36, 20, 36, 13), STR_BUILD_OK);
  };
  const char* const junctionBesideCrossing = "A level crossing cannot be built here: Too close to an intersection!";
  const char* const onSecondRow = "The street would lie on the second row of a four-lane street here!";
  const char* const noGraphic = "A four-lane street cannot meet streets of these kinds this way at a junction!";
  const struct Case {
    const char* what;
    std::function<void(PreviewWorld&)> lay;
    int x1, y1, x2, y2;
    TStrassenType type;
    const char* text;
  } cases[] = {
      {"a track whose end's group reaches a house", [](PreviewWorld& w) { Ground(w, 21, 20, OBJ_RESIDENTIAL); },
       10, 20, 20, 20, STRASSE_SCHIENE, "Something already stands here!"},
      // Its end's second row on a street's bend, its first row on free ground.
      {"a track out of the corner beside a street's bend", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(40, 10, 40, 30), STR_BUILD_OK);
         ASSERT_EQ(w.Build(40, 30, 60, 30), STR_BUILD_OK);
       }, 39, 30, 39, 35, STRASSE_SCHIENE, "A track takes two rows: its second row would lie on a street here!"},
      {"a track to the map's edge", [](PreviewWorld&) {}, ISO_MAP_SIZE - 12, 20, ISO_MAP_SIZE - 1, 20,
       STRASSE_SCHIENE, "The track would reach past the edge of the map here!"},
      {"a track along the map's edge", [](PreviewWorld&) {}, 20, ISO_MAP_SIZE - 1, 30, ISO_MAP_SIZE - 1,
       STRASSE_SCHIENE, "The track would reach past the edge of the map here!"},
      {"a four-lane street along the map's edge", [](PreviewWorld&) {}, 20, ISO_MAP_SIZE - 1, 30, ISO_MAP_SIZE - 1,
       STRASSE_VIERSPURIG, "The street would reach past the edge of the map here!"},
      {"a street on from its street's end at the map's edge past it", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(ISO_MAP_SIZE - 13, 20, ISO_MAP_SIZE - 1, 20), STR_BUILD_OK);
       }, ISO_MAP_SIZE - 4, 20, ISO_MAP_SIZE + 2, 20, STRASSE_1, "The street would reach past the edge of the map here!"},
      {"a four-lane street on from a street past the map's edge", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(ISO_MAP_SIZE - 13, 20, ISO_MAP_SIZE - 1, 20), STR_BUILD_OK);
       }, ISO_MAP_SIZE - 2, 20, ISO_MAP_SIZE + 2, 20, STRASSE_VIERSPURIG,
       "The street would reach past the edge of the map here!"},
      {"a four-lane street ending beside a track", [](PreviewWorld& w) { ASSERT_EQ(w.Track(30, 10, 30, 40), STR_BUILD_OK); },
       20, 20, 29, 20, STRASSE_VIERSPURIG, "A four-lane street cannot end on or right beside a track!"},
      {"a four-lane street whose second row alone runs on a river", [](PreviewWorld& w) { River(w, 20, 21); },
       10, 20, 30, 20, STRASSE_VIERSPURIG, "An end, a junction or one row of the street would lie on water here!"},
      {"a four-lane street whose end's group reaches a river", [](PreviewWorld& w) {
         River(w, 26, 20);
         River(w, 26, 21);
       }, 10, 20, 25, 20, STRASSE_VIERSPURIG, "An end, a junction or one row of the street would lie on water here!"},
      {"a track out of a corner three cells before the next curve", [](PreviewWorld& w) {
         ASSERT_EQ(w.Track(15, 37, 10, 37), STR_BUILD_OK);
         ASSERT_EQ(w.Track(10, 37, 10, 34), STR_BUILD_OK);
         ASSERT_EQ(w.Track(10, 34, 27, 34), STR_BUILD_OK);
       }, 10, 34, 10, 17, STRASSE_SCHIENE, "The junction made here would lie on a curve of the track!"},
      {"a street over a rail junction's group", railT, 29, 10, 29, 30, STRASSE_1,
       "A street cannot run over a rail junction!"},
      {"a street over a rail junction's second cell", railT, 32, 10, 32, 30, STRASSE_1,
       "A street cannot run over a rail junction!"},
      // Begun on open ground it ends at the first street it meets; over a
      // plain street to another the network names why.
      {"a street from open ground over a street to another", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(40, 10, 40, 40), STR_BUILD_OK);
         ASSERT_EQ(w.Build(40, 10, 60, 10), STR_BUILD_OK);
         ASSERT_EQ(w.Build(60, 10, 60, 40), STR_BUILD_OK);
       }, 30, 20, 60, 20, STRASSE_1, crossesSeveral},
      {"a track ended on a street's dead end", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(60, 10, 60, 40), STR_BUILD_OK);
       }, 50, 40, 60, 40, STRASSE_SCHIENE, "A track cannot end on a street's junction or end!"},
      {"a track ended on a street's T junction from the side", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(60, 10, 60, 40), STR_BUILD_OK);
         ASSERT_EQ(w.Build(60, 25, 75, 25), STR_BUILD_OK);
       }, 50, 25, 60, 25, STRASSE_SCHIENE, "A track cannot end on a street's junction or end!"},
      // As in the starting town: over a side street onto the avenue.
      {"a track over a side street ended on an avenue from above", avenue, 56, 50, 56, 60, STRASSE_SCHIENE,
       trackOnStreet},
      {"a track over a side street ended on an avenue from below", avenue, 65, 70, 65, 60, STRASSE_SCHIENE,
       trackOnStreet},
      {"a track out of a track ended with its second row on another's dead end",
       tracks({{10, 20, 50, 20}, {39, 20, 39, 13}, {50, 20, 50, 2}}), 50, 12, 40, 12, STRASSE_SCHIENE,
       "A track takes two rows: its second row would lie on another track here!"},
      {"a track out of a track across another", tracks({{10, 20, 50, 20}, {40, 20, 40, 40}, {20, 20, 20, 40}}), 40, 30,
       10, 30, STRASSE_SCHIENE, "A track cannot cross another track!"},
      // Over two streets along y, the preview's own rules pass these: the
      // network knows why it refuses them.
      {"a track over two streets ending right beside the second", twoStreets, 20, 25, 37, 25, STRASSE_SCHIENE,
       "The track ends too close to the street: a level crossing needs a cell of plain track between it and the "
       "track's end!"},
      {"a track over two streets ending on a track just after them", twoStreetsTrack(40), 20, 25, 40, 25,
       STRASSE_SCHIENE, nearCrossing},
      {"a track from a track just before two streets over them", twoStreetsTrack(26), 45, 25, 26, 25, STRASSE_SCHIENE,
       nearCrossing},
      {"a track over two streets beside a junction of the second", [&](PreviewWorld& w) {
         twoStreets(w);
         ASSERT_EQ(w.Build(36, 20, 46, 20), STR_BUILD_OK);
       }, 25, 21, 45, 21, STRASSE_SCHIENE,
       "A level crossing needs plain street: no bend, junction, stop or other level crossing on or right beside it!"},
      // Each street it crosses makes a level crossing of the street's cells
      // and a cell either side.
      // The junction it makes with the street it meets lies right beside
      // the level crossing.
      {"a street over a street right before a track", streetBelowTrack, 36, 13, 36, 6, STRASSE_1,
       junctionBesideCrossing},
      {"a street over a track right before a street", streetBelowTrack, 36, 6, 36, 13, STRASSE_1,
       junctionBesideCrossing},
      {"a track over two streets two cells apart", streetsApart(33, STRASSE_1, STRASSE_1), 20, 25, 45, 25,
       STRASSE_SCHIENE, crossingsClose},
      {"a track over a four-lane street and a street beside it", streetsApart(33, STRASSE_VIERSPURIG, STRASSE_1), 45,
       25, 20, 25, STRASSE_SCHIENE, crossingsClose},
      {"a track over two streets side by side", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(10, 25, 45, 25), STR_BUILD_OK);
         ASSERT_EQ(w.Build(31, 25, 31, 33), STR_BUILD_OK);
         ASSERT_EQ(w.Build(31, 26, 15, 26, STRASSE_2), STR_BUILD_OK);
       }, 20, 34, 20, 18, STRASSE_SCHIENE, crossingsClose},
      // A T junction's group reaches two cells along the track each way.
      {"a track out of a track between two level crossings", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(50, 66, 80, 66), STR_BUILD_OK);
         ASSERT_EQ(w.Build(56, 66, 56, 72), STR_BUILD_OK);
         ASSERT_EQ(w.Build(56, 72, 80, 72), STR_BUILD_OK);
         ASSERT_EQ(w.Track(65, 55, 65, 85), STR_BUILD_OK);
       }, 66, 69, 60, 69, STRASSE_SCHIENE, nearCrossing},
      {"a track drawn from a track's second column beside its dead end", tracks({{40, 10, 40, 22}}), 41, 20, 52, 20,
       STRASSE_SCHIENE, tooClose},
      // The preview's own rules refuse these without a text of their own.
      {"a four-lane street from open ground onto another's far row", fourLaneT, 15, 16, 15, 21, STRASSE_VIERSPURIG,
       tooClose},
      {"a street onto a four-lane street's second column", fourLaneT, 21, 34, 26, 34, STRASSE_2, tooClose},
      {"a four-lane street onto another's second column", fourLaneT, 21, 34, 26, 34, STRASSE_VIERSPURIG, secondRow},
      {"a four-lane street whose second row runs over a dead end", fourLaneT, 9, 20, 9, 17, STRASSE_VIERSPURIG,
       secondRow},
      {"a street from a four-lane street's second row over its line", avenue, 70, 61, 70, 52, STRASSE_1, fromSecondRow},
      {"a four-lane street from another's second row over its line", avenue, 70, 61, 70, 52, STRASSE_VIERSPURIG,
       fromSecondRow},
      {"a street from a four-lane street's second column over its line", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(20, 10, 20, 40, STRASSE_VIERSPURIG), STR_BUILD_OK);
       }, 21, 25, 14, 25, STRASSE_2, fromSecondRow},
      {"a street from open ground over a four-lane street onto a house",
       [&](PreviewWorld& w) {
         fourLaneT(w);
         Ground(w, 15, 14, OBJ_RESIDENTIAL);
       }, 15, 26, 15, 14, STRASSE_1, "A new street must begin or end on the street network!"},
      // Out of a dead end's group, which the release moves a cell towards -x
      // first: the junction it makes below lies too close to the T there.
      {"a four-lane street out of a dead end that moves beside a junction", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(20, 40, 35, 40, STRASSE_VIERSPURIG), STR_BUILD_OK);
         ASSERT_EQ(w.Build(20, 30, 20, 40, STRASSE_VIERSPURIG), STR_BUILD_OK);
         ASSERT_EQ(w.Build(30, 37, 20, 37, STRASSE_VIERSPURIG), STR_BUILD_OK);
         ASSERT_EQ(w.Build(30, 43, 30, 40, STRASSE_2), STR_BUILD_OK);
       }, 31, 38, 31, 40, STRASSE_VIERSPURIG, tooClose},
      {"a street out of a T junction along its street", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(40, 10, 40, 40), STR_BUILD_OK);
         ASSERT_EQ(w.Build(40, 25, 55, 25), STR_BUILD_OK);
       }, 40, 25, 40, 35, STRASSE_1, alongStreet},
      {"a street along a street between its ends", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(40, 10, 40, 40), STR_BUILD_OK);
       }, 40, 20, 40, 30, STRASSE_1, alongStreet},
      {"a street out of a dead end over two streets", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(30, 10, 30, 40), STR_BUILD_OK);
         ASSERT_EQ(w.Build(30, 10, 50, 10), STR_BUILD_OK);
         ASSERT_EQ(w.Build(40, 10, 40, 40), STR_BUILD_OK);
         ASSERT_EQ(w.Build(50, 10, 50, 40), STR_BUILD_OK);
       }, 30, 40, 60, 40, STRASSE_1, crossesSeveral},
      {"a street across a junction of four streets", streets({{40, 10, 40, 40}, {30, 25, 40, 25}, {40, 25, 50, 25}}),
       40, 20, 40, 30, STRASSE_1, alongStreet},
      {"a street across a T junction from its open side", streets({{40, 10, 40, 40}, {40, 25, 55, 25}}), 30, 25, 50,
       25, STRASSE_EINBAHN, alongStreet},
      // As in the starting town: along the avenue's second row and off past
      // its dead end.
      {"a street along a four-lane street's second column past its end", fourLaneT, 30, 21, 47, 21, STRASSE_1,
       onSecondRow},
      {"a one-way street along a four-lane street's second column past its end", fourLaneT, 30, 21, 47, 21,
       STRASSE_EINBAHN, onSecondRow},
      {"a four-lane street whose new dead end reaches a street",
       streets({{10, 10, 10, 40}, {10, 40, 30, 40}, {30, 10, 30, 40}}), 10, 20, 29, 20, STRASSE_VIERSPURIG,
       "The end of a four-lane street takes the cells after it too: a street lies there!"},
      // Its T junction at 54/32 would cover 55/32 of the street along x 55.
      {"a four-lane street into a street with another right beside it",
       streets({{55, 28, 25, 28}, {54, 41, 54, 28}, {55, 28, 55, 41}}), 45, 32, 54, 32, STRASSE_VIERSPURIG,
       "A four-lane junction here would cover part of a street running beside it!"},
      {"a one-way street into a four-lane street from below", fourLaneT, 33, 30, 33, 20, STRASSE_EINBAHN, noGraphic},
      // Streets over tracks, as in the starting town once tracks cross it.
      {"a street out of a four-lane street right beside its level crossing", fourLaneOverTrack, 29, 21, 29, 30,
       STRASSE_1, "Street is too close to a level crossing!"},
      {"a street into a four-lane street right beside its level crossing", fourLaneOverTrack, 32, 30, 32, 21,
       STRASSE_2, "Street is too close to a level crossing!"},
      // A two-way street along x leaving 30/30: a one-way street drawn on out
      // of that end would turn it one-way against its direction, and so would
      // a two-way street drawn on out of a one-way street's first end.
      {"a one-way street out of the dead end its street leaves", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(30, 30, 45, 30, STRASSE_1), STR_BUILD_OK);
       }, 30, 30, 20, 30, STRASSE_EINBAHN, oneWayAgainst},
      {"a two-way street out of the dead end a one-way street leaves", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(30, 30, 45, 30, STRASSE_EINBAHN), STR_BUILD_OK);
       }, 30, 30, 20, 30, STRASSE_2, oneWayAgainst},
      {"a one-way street into the dead end a street runs into", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(30, 30, 45, 30, STRASSE_1), STR_BUILD_OK);
       }, 55, 30, 45, 30, STRASSE_EINBAHN, oneWayAgainst},
      {"a street from open ground over a street ended on a track", streetBesideTrack, 58, 70, 65, 70, STRASSE_1,
       endOnTrack},
      {"a street from open ground over a street ended on a track's second column", streetBesideTrack, 58, 70, 66, 70,
       STRASSE_2, endOnTrack},
      {"a street over a track just after its bend", [](PreviewWorld& w) {
         ASSERT_EQ(w.Build(40, 10, 40, 50), STR_BUILD_OK);
         ASSERT_EQ(w.Track(30, 15, 30, 45), STR_BUILD_OK);
         ASSERT_EQ(w.Track(30, 45, 20, 45), STR_BUILD_OK);
       }, 24, 41, 40, 41, STRASSE_1, "A level crossing cannot be built here: Too close to a curve!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PreviewWorld w;
    c.lay(w);
    const uint32_t rails = w.rails->GetNumber(), streets = w.net->GetNumber();
    // Asking the network about the drag moves none of its junctions.
    auto places = [&w] {
      std::vector<std::pair<int, int>> out;
      for (CZorvaObject* o = w.net->GetHead(); o; o = o->GetNext())
        out.emplace_back(static_cast<CStrJunction*>(o)->GetXPos(), static_cast<CStrJunction*>(o)->GetYPos());
      return out;
    };
    const auto before = places();
    EXPECT_EQ(w.DragAndBuild(c.x1, c.y1, c.x2, c.y2, c.type), -1);
    EXPECT_EQ(places(), before);
    w.preview.ExplainRefusal(c.type);
    ASSERT_FALSE(w.warnings.shown.empty());
    const char* text = CUserInt::GetAchtungText(w.warnings.shown.back(), 1);
    EXPECT_EQ(std::string(text ? text : ""), c.text) << "netrefusal " << w.preview.NetworkRefusal();
    EXPECT_EQ(w.rails->GetNumber(), rails);
    EXPECT_EQ(w.net->GetNumber(), streets);
  }
}

}  // namespace
