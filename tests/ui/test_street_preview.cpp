// The street preview on small maps built through the real street and rail
// networks: the drag's straightening and strips, where a street may start,
// end and cross, the level crossings, the warnings, and that what it shows
// as buildable the network builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <sstream>
#include <cstdlib>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "iso/iso_geometry.h"
#include "iso/iso_river.h"
#include "network/rail_scene.h"
#include "network/storm_checker.h"
#include "network/str_strasse.h"
#include "network/str_strassen_teil.h"
#include "support/storm_support.h"
#include "ui/str_preview.h"
#include "ui/user_int.h"
#include "preview_world.h"
#include "worldbase/zor_world_host.h"

namespace {

using railtest::RailWorld;
using previewtest::Lacked;
using previewtest::PreviewWorld;
using previewtest::River;
using previewtest::StreetsBesideATrack;

TEST(StreetPreviewGeometry, TheDragIsStraightenedToTheDominantAxisWithTiesToTheColumn) {
  PreviewWorld w;
  ASSERT_TRUE(w.preview.SetStartPoint(20, 20, STRASSE_1));
  w.preview.SetEndPoint(25, 25, STRASSE_1);
  EXPECT_EQ(w.preview.GetEndX(), 20);
  EXPECT_EQ(w.preview.GetEndY(), 25);
  w.preview.SetEndPoint(27, 22, STRASSE_1);
  EXPECT_EQ(w.preview.GetEndX(), 27);
  EXPECT_EQ(w.preview.GetEndY(), 20);
  EXPECT_EQ(w.preview.GetDirX(), 1);
  EXPECT_EQ(w.preview.GetDirY(), 0);
  w.preview.SetEndPoint(14, 21, STRASSE_1);
  EXPECT_EQ(w.preview.GetEndX(), 14);
  EXPECT_EQ(w.preview.GetDirX(), -1);
  EXPECT_EQ(w.preview.GetSelectionLength(), 6);
}

TEST(StreetPreviewGeometry, TheSecondStripLiesAcrossTheDragAndGoesWhenTheMouseComesBack) {
  PreviewWorld w;
  ASSERT_TRUE(w.preview.SetStartPoint(30, 30, STRASSE_VIERSPURIG));
  EXPECT_FALSE(w.preview.SecondStripSet());
  w.preview.SetEndPoint(36, 30, STRASSE_VIERSPURIG);
  EXPECT_EQ(w.preview.GetSecDx(), 0);
  EXPECT_EQ(w.preview.GetSecDy(), 1);
  EXPECT_TRUE(w.preview.IsValid()) << "the first street of an empty network, six cells long";
  w.preview.SetEndPoint(30, 35, STRASSE_VIERSPURIG);
  EXPECT_EQ(w.preview.GetSecDx(), 1);
  EXPECT_EQ(w.preview.GetSecDy(), 0);
  w.preview.SetEndPoint(30, 30, STRASSE_VIERSPURIG);
  EXPECT_FALSE(w.preview.SecondStripSet());
  EXPECT_EQ(w.preview.GetDirX(), 0);
  EXPECT_EQ(w.preview.GetDirY(), 0);
  EXPECT_FALSE(w.preview.IsValid()) << "one cell is shorter than any street";
}

TEST(StreetPreviewGeometry, AFreeStandingStreetIsAllowedOnlyAsTheFirst) {
  PreviewWorld w;
  EXPECT_FALSE(w.Drag(10, 10, 10, 12)) << "a first street spans at least 3 cells";
  EXPECT_TRUE(w.warnings.shown.empty()) << "too short is refused quietly";
  ASSERT_EQ(w.DragAndBuild(10, 10, 10, 13), STR_BUILD_OK);
  EXPECT_EQ(w.Junctions(), 2);
  EXPECT_FALSE(w.Drag(40, 40, 40, 50));
  EXPECT_FALSE(w.preview.IsEndValid());
  EXPECT_EQ(w.Junctions(), 2);
}

TEST(StreetPreviewGeometry, SelectionLengthAndFinalEndOfARefusedPreview) {
  PreviewWorld w;
  ASSERT_TRUE(w.preview.SetStartPoint(10, 10, STRASSE_1));
  w.preview.SetEndPoint(10, 14, STRASSE_1);
  EXPECT_EQ(w.preview.GetSelectionLength(), 4);
  ASSERT_EQ(w.Build(50, 10, 50, 20), STR_BUILD_OK);
  // Over a building-free but separate spot: empty to empty is no longer allowed.
  ASSERT_TRUE(w.preview.SetStartPoint(10, 10, STRASSE_1));
  w.preview.SetEndPoint(10, 14, STRASSE_1);
  EXPECT_FALSE(w.preview.SetFinalEndPos(10, 16, STRASSE_1));
  EXPECT_EQ(w.preview.GetEndY(), 16) << "the move was taken";
  EXPECT_FALSE(w.preview.IsValid());
}

TEST(StreetPreviewRules, AStreetFromOpenGroundEndsAtTheFirstStreetItMeets) {
  PreviewWorld w;
  ASSERT_EQ(w.Build(20, 10, 20, 30), STR_BUILD_OK);
  EXPECT_TRUE(w.Drag(14, 20, 20, 20));
  EXPECT_FALSE(w.Drag(14, 20, 26, 20)) << "on over open ground after the street";
  EXPECT_EQ(w.DragAndBuild(14, 20, 20, 20), STR_BUILD_OK);
  EXPECT_NE(w.At(20, 20), nullptr) << "a T junction";
  junctiontest::ExpectConsistent(w);
}

TEST(StreetPreviewRules, EndsBesideAJunctionOrABendAreRefusedWithTheirWarnings) {
  PreviewWorld w;
  ASSERT_EQ(w.Build(20, 10, 20, 30), STR_BUILD_OK);
  EXPECT_FALSE(w.Drag(14, 11, 20, 11));
  EXPECT_EQ(w.preview.GetLastMessage(), 8) << "next to the street's junction";
  ASSERT_EQ(w.Build(20, 30, 30, 30), STR_BUILD_OK);
  ASSERT_EQ(w.At(20, 30), nullptr) << "the two streets join in a bend";
  EXPECT_FALSE(w.Drag(14, 29, 20, 29));
  EXPECT_EQ(w.preview.GetLastMessage(), 9) << "next to the bend";
  EXPECT_TRUE(w.Drag(14, 27, 20, 27)) << "two cells away from the bend";
  EXPECT_EQ(CStrPreviewRect::GetMessageText(9, STRASSE_SCHIENE), 42);
  EXPECT_EQ(CStrPreviewRect::GetMessageText(8, STRASSE_2), 8);
  EXPECT_EQ(CStrPreviewRect::GetMessageText(10, STRASSE_SCHIENE), 10);
}

TEST(StreetPreviewRules, ASingleStreetMayNotJoinTheDeadEndOfAFourLaneStreet) {
  PreviewWorld w;
  ASSERT_EQ(w.Build(20, 20, 30, 20, STRASSE_VIERSPURIG), STR_BUILD_OK);
  ASSERT_NE(w.At(30, 20), nullptr);
  EXPECT_FALSE(w.Drag(30, 20, 30, 28, STRASSE_1));
  EXPECT_EQ(w.preview.GetLastMessage(), 10);
  EXPECT_EQ(w.Junctions(), 2);
}

TEST(StreetPreviewRules, JoiningTwoEndsAlreadyConnectedClosesACycle) {
  PreviewWorld w;
  ASSERT_EQ(w.Build(10, 10, 10, 20), STR_BUILD_OK);
  ASSERT_EQ(w.Build(10, 20, 20, 20), STR_BUILD_OK);
  ASSERT_EQ(w.Build(10, 10, 20, 10), STR_BUILD_OK);
  // (20, 10) and (20, 20) are the ends of one way round.
  EXPECT_FALSE(w.Drag(20, 10, 20, 20));
  EXPECT_EQ(w.preview.GetLastMessage(), 28);
  EXPECT_EQ(CStrPreviewRect::GetMessageText(28, STRASSE_SCHIENE), 39) << "the rail network's own text";
}

TEST(StreetPreviewRules, AStopInTheWayIsShownForStreetsAndTracks) {
  PreviewWorld w;
  CWorldObj stop;
  stop.Create();
  stop.SetType(OBJ_BUSSTOP_SIGN);
  w.map->SetIsoTileAt(15, 40, ISO_LAYER_UPPER, CIsoRichtung(0), isotest::kFlower, &stop);
  EXPECT_FALSE(w.Drag(10, 40, 20, 40));
  EXPECT_EQ(w.preview.GetLastMessage(), 18);
  EXPECT_FALSE(w.Drag(10, 39, 20, 39, STRASSE_SCHIENE)) << "the track's second strip runs over the stop";
  EXPECT_EQ(w.preview.GetLastMessage(), 40);
  w.map->SetStdBase(15, 40, ISO_LAYER_UPPER, false);
}

// Drags of every street type in all directions over a growing network:
// whatever the preview shows as buildable the network builds, and what it
// refuses is never handed on. ZOR_STORM_STEPS and ZOR_STORM_SEED run it
// longer or from another seed.
TEST(StreetPreviewRules, WhatThePreviewShowsAsBuildableTheNetworkBuilds) {
  PreviewWorld w;
  ASSERT_EQ(w.Build(20, 10, 20, 40), STR_BUILD_OK);
  ASSERT_EQ(w.Build(10, 30, 20, 30), STR_BUILD_OK);
  // A track that bends, for drags out of and into its bend.
  ASSERT_EQ(w.Track(28, 10, 40, 10), STR_BUILD_OK);
  ASSERT_EQ(w.Track(40, 10, 40, 22), STR_BUILD_OK);
  // A type the network does not build is never shown as buildable.
  ASSERT_TRUE(w.Drag(14, 20, 20, 20, STRASSE_1));
  EXPECT_FALSE(w.Drag(14, 20, 20, 20, static_cast<TStrassenType>(5)));
  EXPECT_EQ(w.preview.NetworkRefusal(), STR_BUILD_BAD_REQUEST);
  const auto seed = static_cast<uint32_t>(stormkit::EnvInt("ZOR_STORM_SEED", 3));
  const int steps = stormkit::EnvInt("ZOR_STORM_STEPS", 4000);
  std::mt19937 random(seed);
  const TStrassenType types[] = {STRASSE_1, STRASSE_2, STRASSE_VIERSPURIG, STRASSE_SCHIENE};
  int shown = 0, refusedByNetwork = 0, disagreements = 0, generic = 0, genericTracks = 0, namedButGeneric = 0, builtAsDrawn = 0;
  // The join marking's way of trying drags: out of sight, with the
  // networks' answers kept until a street is built.
  auto keeping = [&w] {
    auto preview = std::make_unique<CStrPreviewRect>(w.map, w.net.get(), w.rails.get());
    preview->KeepNetworkAnswers();
    return preview;
  };
  std::unique_ptr<CStrPreviewRect> trial = keeping();
  int triedOtherwise = 0;
  for (int i = 0; i < steps; ++i) {
    int x1 = 5 + static_cast<int>(random() % 40), y1 = 5 + static_cast<int>(random() % 40);
    // Most drags start on the network, where the rules have most to say.
    if (random() % 4 != 0) {
      std::vector<std::pair<int, int>> cells;
      for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y)
          if (CStrPreviewRect::ObjectIsStreet(w.GroundType(x, y)) || CStrPreviewRect::IsObjectKreuzung(w.GroundType(x, y)))
            cells.emplace_back(x, y);
      std::tie(x1, y1) = cells[random() % cells.size()];
    }
    const int len = 2 + static_cast<int>(random() % 12);
    const int dir = static_cast<int>(random() % 4);
    int x2 = x1 + (dir == 0 ? len : dir == 2 ? -len : 0), y2 = y1 + (dir == 1 ? len : dir == 3 ? -len : 0);
    // Half of them are drawn the other way: into the network.
    if (random() % 2 != 0) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const auto typeIndex = static_cast<int>(random() % 4);
    const TStrassenType type = types[typeIndex];
    // The marking tries the same cells with every tool: the drag's own type
    // last, whose preview the checks below read.
    bool dragged = false;
    for (int t = 1; t <= 4; ++t) {
      const TStrassenType tool = types[(typeIndex + t) % 4];
      const bool tried = trial->TryDrag(static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                                        static_cast<short>(y2), tool);
      dragged = w.Drag(x1, y1, x2, y2, tool);
      triedOtherwise += tried != dragged;
      EXPECT_EQ(tried, dragged) << x1 << "/" << y1 << " -> " << x2 << "/" << y2 << " type " << tool
                                << ": the drag tried out of sight answers otherwise than the player's";
    }
    if (!dragged) {
      disagreements += w.shownLegal;
      EXPECT_FALSE(w.shownLegal) << x1 << "/" << y1 << " -> " << x2 << "/" << y2 << " type " << type
                                 << " looked buildable but is refused at the release";
      refusedByNetwork += w.preview.NetworkRefusal() != 0;
      // A way refused with the general text at the release: the network
      // knows no reason of its own for the way as drawn either.
      if (IsoInMap(x1, y1) && IsoInMap(x2, y2)) {
        w.preview.ExplainRefusal(type);
        if (w.preview.GetLastMessage() == CStrPreviewRect::GetMessageText(CStrPreviewRect::kMsgNotPossible, type)) {
          ++generic;
          genericTracks += type == STRASSE_SCHIENE;
          int code = type == STRASSE_SCHIENE ? w.rails->CheckTrackBuild(static_cast<short>(x1), static_cast<short>(y1),
                                                                        static_cast<short>(x2), static_cast<short>(y2))
                                             : w.net->CheckDrag(static_cast<short>(x1), static_cast<short>(y1),
                                                                static_cast<short>(x2), static_cast<short>(y2), type);
          if (code == 0 && type != STRASSE_SCHIENE)
            code = w.rails->CheckStreetDrag(static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                                            static_cast<short>(y2), type);
          const bool named = code == STR_BUILD_ON_WATER || code == STR_BUILD_NO_GRAPHIC ||
                             (code >= STR_BUILD_END_BESIDE_STREET && code <= STR_BUILD_CROSSINGS_CLOSE) ||
                             (code >= STR_BUILD_ON_SECOND_ROW && code <= STR_BUILD_CROSSING_NEAR_NEW_JUNCTION);
          namedButGeneric += named;
          EXPECT_FALSE(named) << x1 << "/" << y1 << " -> " << x2 << "/" << y2 << " type " << type
                              << " says no more than the general text, the network's reason is " << code;
          // Nor does it build the street as drawn.
          const int asDrawn = w.net->CheckBuild(static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                                                static_cast<short>(y2), type);
          builtAsDrawn += asDrawn == 0;
          EXPECT_NE(asDrawn, 0) << x1 << "/" << y1 << " -> " << x2 << "/" << y2 << " type " << type
                                << " is refused with the general text, the network builds it as drawn";
        }
      }
      // A level crossing refused as too close to a junction has a junction
      // or a bend of the network beside it, not merely the drag's own end.
      if (w.preview.GetQuietReason() == CStrPreviewRect::kMsgGrdJunctionClose) {
        const CGrdSelection& r = w.preview.GetGrdSelection();
        bool near = false;
        for (int x = std::min(r.x0, r.x1) - 2; x <= std::max(r.x0, r.x1) + 2; ++x)
          for (int y = std::min(r.y0, r.y1) - 2; y <= std::max(r.y0, r.y1) + 2; ++y) {
            const int t = w.GroundType(x, y);
            near = near || CStrPreviewRect::IsObjectKreuzung(t);
            for (CStrJunctionList* net : {static_cast<CStrJunctionList*>(w.rails.get()), w.net.get()})
              for (CZorvaObject* o = net->GetHead(); o && !near; o = o->GetNext())
                for (int k = 0; k < static_cast<CStrJunction*>(o)->GetAnzLinkedStreets(); ++k)
                  near = near || static_cast<CStrJunction*>(o)->GetStreetByNR(k)->PointIsBend(
                                     static_cast<short>(x), static_cast<short>(y));
          }
        EXPECT_TRUE(near) << x1 << "/" << y1 << " -> " << x2 << "/" << y2 << " type " << type
                          << " refused for a junction that is not there";
      }
      continue;
    }
    disagreements += !w.shownLegal;
    EXPECT_TRUE(w.shownLegal) << x1 << "/" << y1 << " -> " << x2 << "/" << y2 << " type " << type
                              << " looked refused but is let through at the release";
    ++shown;
    const int built = type == STRASSE_SCHIENE ? w.rails->CreateStreet(&w.preview, type) : w.net->CreateStreet(&w.preview, type);
    EXPECT_EQ(built, STR_BUILD_OK) << x1 << "/" << y1 << " -> " << x2 << "/" << y2 << " type " << type;
    // The networks changed: the answers kept no longer hold.
    trial = keeping();
  }
  std::printf(
      "preview storm seed %u: %d drags, %d shown buildable and built, %d looks the release contradicts, %d ways "
      "refused with the general text (%d tracks), %d of them for a reason the network names, %d that it builds as "
      "drawn, %d tried otherwise\n",
      seed, steps, shown, disagreements, generic, genericTracks, namedButGeneric, builtAsDrawn, triedOtherwise);
  EXPECT_GT(shown, 20);
  EXPECT_EQ(generic, 0) << "every refused way names its reason";
  EXPECT_GT(refusedByNetwork, 0) << "the network's own checks refused some drags the rules let pass";
  junctiontest::ExpectConsistent(w);
  // The world the drags built holds the edit storm's checks too.
  stormtest::Checker checker({});
  checker.moreCellOwners = [&w](std::vector<CStrJunction*>& js, std::vector<CStrStrasse*>& ts) {
    for (CZorvaObject* o = w.rails->GetHead(); o; o = o->GetNext()) js.push_back(static_cast<CStrJunction*>(o));
    ts = recordfuzz::StreetsOf(w.rails.get());
  };
  for (const std::string& fault : checker.Check(w)) ADD_FAILURE() << "seed " << seed << ": " << fault;
}

// Drag sequences the storm above once found disagreeing, each from the
// storm's start: every drag but the last is shown buildable and built; the
// last is shown refused, as the network refuses it.
TEST(StreetPreviewRules, DragsTheStormFoundShownRefusedAreRefusedByTheNetworkToo) {
  const struct {
    const char* drags;
    int refusal;
  } sequences[] = {
      // A four-lane street drawn down from the second column of a
      // four-lane dead end into a T junction three cells below: the dead
      // end would be moved a cell back for the turn, away from the
      // junction's line, and the network refuses the street from where the
      // dead end then stands.
      {"16 30 16 43 1  16 54 16 43 2  16 47 28 47 2  19 47 19 51 2  19 51 29 51 1  29 51 38 51 1  36 64 36 51 2  "
       "41 53 36 53 4  49 53 42 53 4  55 53 50 53 4  51 63 51 54 4  52 56 55 56 4  64 56 56 56 4  55 56 55 58 2  "
       "56 54 56 56 4",
       STR_BUILD_JUNCTIONS_CLOSE},
      // A four-lane street drawn from the second row of a four-lane dead
      // end to open ground beside the dead end of a one-tile street: laid
      // on the dead end's row, it would end on the one-tile dead end.
      {"20 14 8 14 4  13 14 13 7 2  1 7 13 7 1  1 7 1 0 2  7 7 7 0 4  4 0 1 0 2  7 1 4 1 4", STR_BUILD_TYPE_CONFLICT},
      {"16 18 16 30 4  16 20 3 20 4  10 15 10 18 4  10 5 10 15 4  16 8 10 8 1  16 8 16 0 2  16 0 3 0 1  3 10 3 19 4  "
       "3 0 3 4 2  0 4 3 4 2  0 4 0 10 2  3 11 0 11 4",
       STR_BUILD_TYPE_CONFLICT},
      {"12 20 12 30 2  7 27 12 27 2  15 30 15 41 2  15 41 15 50 1  10 40 15 40 4  1 27 7 27 1  3 27 3 31 1  "
       "3 31 3 40 2  10 36 3 36 1  11 36 11 40 4",
       STR_BUILD_TYPE_CONFLICT}};
  for (const auto& [text, refusal] : sequences) {
    SCOPED_TRACE(text);
    std::vector<std::array<int, 5>> drags;
    std::istringstream in(text);
    for (std::array<int, 5> d{}; in >> d[0] >> d[1] >> d[2] >> d[3] >> d[4];) drags.push_back(d);
    PreviewWorld w;
    ASSERT_EQ(w.Build(20, 10, 20, 40), STR_BUILD_OK);
    ASSERT_EQ(w.Build(10, 30, 20, 30), STR_BUILD_OK);
    ASSERT_EQ(w.Track(28, 10, 40, 10), STR_BUILD_OK);
    ASSERT_EQ(w.Track(40, 10, 40, 22), STR_BUILD_OK);
    for (size_t i = 0; i + 1 < drags.size(); ++i) {
      const auto& [x1, y1, x2, y2, type] = drags[i];
      ASSERT_EQ(w.DragAndBuild(x1, y1, x2, y2, static_cast<TStrassenType>(type)), STR_BUILD_OK) << "drag " << i + 1;
    }
    const auto& [x1, y1, x2, y2, type] = drags.back();
    EXPECT_EQ(w.DragAndBuild(x1, y1, x2, y2, static_cast<TStrassenType>(type)), -1);
    EXPECT_FALSE(w.shownLegal);
    EXPECT_EQ(w.preview.NetworkRefusal(), refusal);
    if (refusal == STR_BUILD_JUNCTIONS_CLOSE) {
      EXPECT_EQ(w.preview.GetQuietReason(), CStrPreviewRect::kMsgJunctionsClose);
    }
    junctiontest::ExpectConsistent(w);
  }
}
// Short track drags (three to eight cells) in all directions over a few
// tracks on bare land, out of and into their ends, bends and straight
// cells: the preview shows a drag buildable exactly where the network
// builds it as the player drew it, and what it shows buildable it builds.
// ZOR_STORM_STEPS and ZOR_STORM_SEED run it longer or from another seed.
TEST(StreetPreviewRules, TrackDragsAreShownBuildableExactlyWhereTheNetworkBuildsThem) {
  const auto seed = static_cast<uint32_t>(stormkit::EnvInt("ZOR_STORM_SEED", 14));
  const int steps = stormkit::EnvInt("ZOR_STORM_STEPS", 1500);
  std::mt19937 random(seed);
  std::unique_ptr<PreviewWorld> w;
  // Tracks tried as the join marking tries them, answers kept until built.
  std::unique_ptr<CStrPreviewRect> trial;
  int built = 0, refused = 0, disagreements = 0, triedOtherwise = 0, misplaced = 0, shownFree = 0;
  for (int i = 0; i < steps; ++i) {
    // A fresh world now and then, with a bent track and a branch off it.
    if (i % 60 == 0) {
      // Every world the drags built on is sound before the next one.
      if (w) junctiontest::ExpectConsistent(*w);
      w = std::make_unique<PreviewWorld>();
      const int c = 14 + static_cast<int>(random() % 6), r = 18 + static_cast<int>(random() % 6);
      ASSERT_EQ(w->Track(c, 6, c, 30), STR_BUILD_OK);
      ASSERT_EQ(w->Track(c, r, 4, r), STR_BUILD_OK);
      ASSERT_EQ(w->Track(c, 6, 30, 6), STR_BUILD_OK);
    }
    if (!trial || i % 60 == 0) {
      trial = std::make_unique<CStrPreviewRect>(w->map, w->net.get(), w->rails.get());
      trial->KeepNetworkAnswers();
    }
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < 40; ++x)
      for (int y = 0; y < 40; ++y)
        if (CStrPreviewRect::ObjectIsStreet(w->GroundType(x, y)) || CStrPreviewRect::IsObjectKreuzung(w->GroundType(x, y)))
          cells.emplace_back(x, y);
    auto [x1, y1] = cells[random() % cells.size()];
    const int len = 3 + static_cast<int>(random() % 6), dir = static_cast<int>(random() % 4);
    int x2 = x1 + (dir == 0 ? len : dir == 2 ? -len : 0), y2 = y1 + (dir == 1 ? len : dir == 3 ? -len : 0);
    if (random() % 2 != 0) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    if (x2 < 1 || y2 < 1 || x1 < 1 || y1 < 1) continue;
    const bool tried = trial->TryDrag(static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                                      static_cast<short>(y2), STRASSE_SCHIENE);
    const bool dragged = w->Drag(x1, y1, x2, y2, STRASSE_SCHIENE);
    triedOtherwise += tried != dragged;
    EXPECT_EQ(tried, dragged) << x1 << "/" << y1 << " -> " << x2 << "/" << y2;
    const bool shown = dragged && w->shownLegal;
    // The free ground the preview shows is the ground the track takes (its
    // groups and curves may take a cell beside it).
    std::vector<std::pair<int, int>> freeShown;
    if (shown) {
      // Both of the track's rows, across the drag.
      std::vector<int> rows;
      for (const auto& [x, y] : w->preview.ShownCells()) {
        rows.push_back(x1 == x2 ? x : y);
        if (CStrPreviewRect::TypeIsEmpty(w->GroundType(x, y))) freeShown.emplace_back(x, y);
      }
      std::sort(rows.begin(), rows.end());
      EXPECT_EQ(std::unique(rows.begin(), rows.end()) - rows.begin(), 2) << x1 << "/" << y1 << " -> " << x2 << "/" << y2;
      shownFree += static_cast<int>(freeShown.size());
    }
    const int result = shown ? w->rails->CreateStreet(&w->preview, STRASSE_SCHIENE) : w->Track(x1, y1, x2, y2);
    for (const auto& [x, y] : freeShown) {
      misplaced += CStrPreviewRect::TypeIsEmpty(w->GroundType(x, y));
      EXPECT_FALSE(CStrPreviewRect::TypeIsEmpty(w->GroundType(x, y)))
          << "seed " << seed << " step " << i << ": " << x1 << "/" << y1 << " -> " << x2 << "/" << y2 << " shows "
          << x << "/" << y << ", the track is built beside it";
    }
    const bool agree = shown == (result == STR_BUILD_OK);
    // A drag shown buildable keeps no reason for a refusal.
    if (shown) {
      EXPECT_EQ(w->preview.GetQuietReason(), 0) << x1 << "/" << y1 << " -> " << x2 << "/" << y2;
    }
    disagreements += !agree;
    EXPECT_TRUE(agree) << "seed " << seed << " step " << i << ": " << x1 << "/" << y1 << " -> " << x2 << "/" << y2
                       << (shown ? " shown buildable, the network refuses it: " : " shown refused, the network builds it: ")
                       << result;
    (result == STR_BUILD_OK ? built : refused) += 1;
    if (result == STR_BUILD_OK) trial.reset();
  }
  std::printf(
      "track preview storm seed %u: %d drags built, %d refused, %d disagreements, %d tried otherwise, %d cells shown "
      "not built\n",
      seed, built, refused, disagreements, triedOtherwise, misplaced);
  EXPECT_GT(built, steps / 20);
  EXPECT_GT(refused, steps / 20);
  EXPECT_GT(shownFree, built * 4) << "each track shown takes free ground";
  junctiontest::ExpectConsistent(*w);
}

TEST(StreetPreviewRules, AFullJunctionTakesNoFurtherArmForStreetsOrTracks) {
  PreviewWorld w;
  // A crossing of four streets at 20/20.
  ASSERT_EQ(w.Build(10, 20, 30, 20), STR_BUILD_OK);
  ASSERT_EQ(w.Build(20, 10, 20, 20), STR_BUILD_OK);
  ASSERT_EQ(w.Build(20, 20, 20, 30), STR_BUILD_OK);
  ASSERT_NE(w.At(20, 20), nullptr);
  ASSERT_EQ(w.At(20, 20)->GetAnzLinkedStreets(), 4);
  EXPECT_FALSE(w.preview.SetStartPoint(20, 20, STRASSE_1));
  EXPECT_EQ(w.preview.GetLastMessage(), 11);
  // A rail junction of three tracks at 72/60, as the rail tool branches one.
  ASSERT_EQ(w.Track(60, 60, 90, 60), STR_BUILD_OK);
  ASSERT_EQ(w.Track(72, 60, 72, 45), STR_BUILD_OK);
  ASSERT_NE(w.RailAt(72, 60), nullptr);
  ASSERT_EQ(w.RailAt(72, 60)->GetAnzLinkedStreets(), 3);
  EXPECT_FALSE(w.preview.SetStartPoint(72, 60, STRASSE_SCHIENE));
  EXPECT_EQ(w.preview.GetLastMessage(), 12) << "the tracks' text for a junction without room";
}

TEST(StreetPreviewRules, BothDragDirectionsAreJudgedAlike) {
  PreviewWorld w;
  ASSERT_EQ(w.Build(20, 10, 20, 40), STR_BUILD_OK);
  ASSERT_EQ(w.Build(20, 10, 40, 10), STR_BUILD_OK);
  ASSERT_EQ(w.Build(40, 10, 40, 40), STR_BUILD_OK);
  // Street to street, over open ground, either way.
  EXPECT_TRUE(w.Drag(20, 25, 40, 25));
  EXPECT_TRUE(w.Drag(40, 25, 20, 25));
  // Beside a junction, either way.
  // Beside the bends at the corners, either way.
  EXPECT_FALSE(w.Drag(20, 11, 40, 11));
  EXPECT_EQ(w.preview.GetLastMessage(), 9);
  EXPECT_FALSE(w.Drag(40, 11, 20, 11));
  EXPECT_EQ(w.preview.GetLastMessage(), 9);
}

// A one-row street joins a four-lane street (its line 20, its second row
// 21) from either side where the network builds it as drawn: ending on the
// row it meets first, or on the line across the second row, or starting
// there; its junction lies on the line.
TEST(StreetPreviewRules, AOneRowStreetJoinsAFourLaneStreetOnItsLineFromEitherSide) {
  for (const TStrassenType type : {STRASSE_1, STRASSE_2})
    for (const auto& [x1, y1, x2, y2] : {std::tuple{25, 26, 25, 21}, std::tuple{25, 26, 25, 20}, std::tuple{25, 14, 25, 20},
                                         std::tuple{25, 20, 25, 26}, std::tuple{25, 20, 25, 14}}) {
      SCOPED_TRACE(testing::Message() << x1 << "/" << y1 << " -> " << x2 << "/" << y2 << " type " << type);
      PreviewWorld w;
      ASSERT_EQ(w.Build(10, 20, 40, 20, STRASSE_VIERSPURIG), STR_BUILD_OK);
      EXPECT_EQ(w.DragAndBuild(x1, y1, x2, y2, type), STR_BUILD_OK);
      ASSERT_NE(w.At(25, 20), nullptr);
      EXPECT_EQ(w.At(25, 20)->GetAnzLinkedStreets(), 3);
      junctiontest::ExpectConsistent(w);
    }
  // The same along x, across a four-lane street along y (its line 20, its
  // second row 21).
  for (const auto& [x1, x2] : {std::pair{26, 20}, std::pair{20, 26}}) {
    SCOPED_TRACE(testing::Message() << x1 << "/25 -> " << x2 << "/25");
    PreviewWorld w;
    ASSERT_EQ(w.Build(20, 10, 20, 40, STRASSE_VIERSPURIG), STR_BUILD_OK);
    EXPECT_EQ(w.DragAndBuild(x1, 25, x2, 25, STRASSE_1), STR_BUILD_OK);
    EXPECT_NE(w.At(20, 25), nullptr);
  }
  // Over the line onto the second row, or from the second row over the
  // line, the network does not build what was drawn: nothing is built.
  for (const auto& [y1, y2] : {std::pair{14, 21}, std::pair{21, 14}}) {
    SCOPED_TRACE(testing::Message() << "25/" << y1 << " -> 25/" << y2);
    PreviewWorld w;
    ASSERT_EQ(w.Build(10, 20, 40, 20, STRASSE_VIERSPURIG), STR_BUILD_OK);
    EXPECT_EQ(w.DragAndBuild(25, y1, 25, y2, STRASSE_1), -1);
    EXPECT_EQ(w.Junctions(), 2);
  }
  // Between two four-lane streets along x (lines 20 and 30) off a third
  // along y, the one at 30 with a branch down from 25/30: from
  // the second row of one, or of the branch's junction, to the row the drag
  // meets first of the other, or on to its line.
  for (const TStrassenType type : {STRASSE_1, STRASSE_2})
    for (const auto& [y1, y2] : {std::pair{31, 21}, std::pair{21, 30}, std::pair{30, 21}, std::pair{31, 20}}) {
      SCOPED_TRACE(testing::Message() << "25/" << y1 << " -> 25/" << y2 << " type " << type);
      PreviewWorld w;
      ASSERT_EQ(w.Build(10, 10, 10, 40, STRASSE_VIERSPURIG), STR_BUILD_OK);
      ASSERT_EQ(w.Build(10, 20, 40, 20, STRASSE_VIERSPURIG), STR_BUILD_OK);
      ASSERT_EQ(w.Build(10, 30, 40, 30, STRASSE_VIERSPURIG), STR_BUILD_OK);
      ASSERT_EQ(w.Build(25, 30, 25, 40, STRASSE_2), STR_BUILD_OK);
      EXPECT_EQ(w.DragAndBuild(25, y1, 25, y2, type), STR_BUILD_OK);
      ASSERT_NE(w.StreetBetween(25, 20, 25, 30), nullptr);
      junctiontest::ExpectConsistent(w);
    }
}

// ---- level crossings ----

TEST(StreetPreviewCrossings, AStreetAcrossATrackMarksItsCrossingRectangle) {
  PreviewWorld w;
  StreetsBesideATrack(w);
  EXPECT_TRUE(w.Drag(24, 25, 40, 25));
  ASSERT_TRUE(w.preview.IsGrdCrossing());
  const CGrdSelection& r = w.preview.GetGrdSelection();
  EXPECT_EQ(r.x0, 30);
  EXPECT_EQ(r.y0, 24);
  EXPECT_EQ(r.x1, 31);
  EXPECT_EQ(r.y1, 26);
  EXPECT_EQ(w.net->CreateStreet(&w.preview, STRASSE_1), STR_BUILD_OK);
  EXPECT_EQ(w.Crossings().size(), 1u);
  EXPECT_TRUE(w.rails->HasGrdCrossingAt(30, 25));
  junctiontest::ExpectConsistent(w);
}

// The crossing's rectangle, corner (x0, y0) first: for a street across a
// track it spans the track's two cells along the street and a cell beyond
// the street's lanes on either side, (x1, y1) lying the way the drag runs
// along it and, for a four-lane street, the way its second lane lies
// across it; for a track across a street it spans the street's lanes and
// a cell beyond them along the track, and the track's two strips across.
// The way crossed lies across the drag at 30 (a track or a four-lane
// street on 30 and 31), the drag runs at 20 unless it extends a dead end
// of its own kind; each crossing shown is what the network then builds.
TEST(StreetPreviewCrossings, TheCrossingRectangleFollowsTheDragAndTheSecondStrip) {
  const struct {
    TStrassenType type, crossed;
    bool alongX;
    int from, to;
    CGrdSelection rect;
    int deadEnd[4];  // a way of the drag's type to extend, or none
  } drags[] = {
      {STRASSE_1, STRASSE_SCHIENE, true, 22, 38, {30, 19, 31, 21}, {}},
      {STRASSE_1, STRASSE_SCHIENE, true, 38, 22, {31, 21, 30, 19}, {}},
      {STRASSE_1, STRASSE_SCHIENE, false, 22, 38, {19, 30, 21, 31}, {}},
      {STRASSE_1, STRASSE_SCHIENE, false, 38, 22, {21, 31, 19, 30}, {}},
      {STRASSE_VIERSPURIG, STRASSE_SCHIENE, true, 22, 38, {30, 19, 31, 22}, {}},
      {STRASSE_VIERSPURIG, STRASSE_SCHIENE, true, 38, 22, {31, 19, 30, 22}, {}},
      {STRASSE_VIERSPURIG, STRASSE_SCHIENE, false, 22, 38, {19, 30, 22, 31}, {}},
      {STRASSE_VIERSPURIG, STRASSE_SCHIENE, false, 38, 22, {19, 31, 22, 30}, {}},
      // out of a four-lane dead end from its second lane: that lane lies
      // before the first across the drag
      {STRASSE_VIERSPURIG, STRASSE_SCHIENE, true, 25, 38, {30, 22, 31, 19}, {10, 20, 24, 20}},
      {STRASSE_SCHIENE, STRASSE_1, true, 22, 38, {29, 20, 31, 21}, {}},
      {STRASSE_SCHIENE, STRASSE_1, true, 38, 22, {31, 20, 29, 21}, {}},
      {STRASSE_SCHIENE, STRASSE_1, false, 22, 38, {20, 29, 21, 31}, {}},
      {STRASSE_SCHIENE, STRASSE_1, false, 38, 22, {20, 31, 21, 29}, {}},
      {STRASSE_SCHIENE, STRASSE_VIERSPURIG, true, 22, 38, {29, 20, 32, 21}, {}},
      {STRASSE_SCHIENE, STRASSE_VIERSPURIG, true, 38, 22, {32, 20, 29, 21}, {}},
      {STRASSE_SCHIENE, STRASSE_VIERSPURIG, false, 22, 38, {20, 29, 21, 32}, {}},
      {STRASSE_SCHIENE, STRASSE_VIERSPURIG, false, 38, 22, {20, 32, 21, 29}, {}},
  };
  for (const auto& d : drags) {
    SCOPED_TRACE("type " + std::to_string(d.type) + (d.alongX ? " along x " : " along y ") + std::to_string(d.from) +
                 " -> " + std::to_string(d.to));
    PreviewWorld t;
    auto lay = [&t](TStrassenType type, int x1, int y1, int x2, int y2) {
      return type == STRASSE_SCHIENE ? t.Track(x1, y1, x2, y2) : t.Build(x1, y1, x2, y2, type);
    };
    ASSERT_EQ(d.alongX ? lay(d.crossed, 30, 5, 30, 45) : lay(d.crossed, 5, 30, 45, 30), STR_BUILD_OK);
    const int* e = d.deadEnd;
    if (e[0] != 0) {
      ASSERT_EQ(lay(d.type, e[0], e[1], e[2], e[3]), STR_BUILD_OK);
    }
    const int at = e[0] != 0 ? 21 : 20;
    const bool shown = d.alongX ? t.Drag(d.from, at, d.to, at, d.type) : t.Drag(at, d.from, at, d.to, d.type);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(t.preview.IsGrdCrossing());
    const CGrdSelection& r = t.preview.GetGrdSelection();
    EXPECT_EQ(std::vector<int>({r.x0, r.y0, r.x1, r.y1}), std::vector<int>({d.rect.x0, d.rect.y0, d.rect.x1, d.rect.y1}))
        << "strip " << int(t.preview.GetSecDx()) << "/" << int(t.preview.GetSecDy());
    EXPECT_EQ(t.preview.GetGrdBuildType(), d.type == STRASSE_VIERSPURIG || d.crossed == STRASSE_VIERSPURIG ? 1 : 0);
    EXPECT_EQ(d.type == STRASSE_SCHIENE ? t.rails->CreateStreet(&t.preview, d.type) : t.net->CreateStreet(&t.preview, d.type),
              STR_BUILD_OK);
    EXPECT_EQ(t.Crossings().size(), 1u);
  }
}

TEST(StreetPreviewCrossings, ACrossingTooCloseToTheStartIsRefused) {
  PreviewWorld w;
  StreetsBesideATrack(w);
  for (int start : {28, 29}) {
    EXPECT_FALSE(w.Drag(start, 25, 40, 25)) << "crossing " << 30 - start << " cells after the start";
    EXPECT_FALSE(w.preview.IsGrdConnect());
  }
  EXPECT_TRUE(w.Drag(27, 25, 40, 25)) << "three cells after the start";
  EXPECT_TRUE(w.preview.IsGrdConnect());
  // The far side must lie two cells before the end.
  ASSERT_EQ(w.Build(33, 10, 33, 20), STR_BUILD_OK);
  EXPECT_FALSE(w.Drag(24, 18, 33, 18)) << "the crossing ends one cell before the street";
}

TEST(StreetPreviewCrossings, ATrackOverATrackMarksNoCrossing) {
  PreviewWorld w;
  StreetsBesideATrack(w);
  w.Drag(22, 25, 38, 25, STRASSE_SCHIENE);
  EXPECT_FALSE(w.preview.IsGrdCrossing());
  EXPECT_FALSE(w.preview.IsValid());
}

TEST(StreetPreviewCrossings, AFourLaneStreetMarksACrossingOnlyWhereItMeetsBothStripsOfATrack) {
  PreviewWorld w;
  StreetsBesideATrack(w);
  // Along x the four-lane street meets the track's two strips one after the other.
  w.Drag(22, 25, 40, 25, STRASSE_VIERSPURIG);
  EXPECT_TRUE(w.preview.IsGrdCrossing());
  EXPECT_EQ(w.preview.GetGrdBuildType(), 1) << "the street of the crossing is double-width";
  // Along y beside the track it meets only one strip's cells: no crossing.
  w.Drag(31, 5, 31, 20, STRASSE_VIERSPURIG);
  EXPECT_FALSE(w.preview.IsGrdCrossing());
  // Dragged along x, a cell of the track's second strip with open ground
  // after it, or a street's cell with the track after it, is no crossing
  // of a four-lane street; a single street's crossing starts on any cell
  // of the track.
  ASSERT_EQ(w.DragAndBuild(24, 25, 40, 25), STR_BUILD_OK);
  w.Drag(22, 35, 40, 35, STRASSE_VIERSPURIG);
  ASSERT_EQ(w.preview.GetDirX(), 1);
  ASSERT_EQ(w.preview.GetSecDy(), 1);
  EXPECT_FALSE(w.preview.SelectionHitGrd(STRASSE_VIERSPURIG, 31, 30));
  EXPECT_FALSE(w.preview.SelectionHitGrd(STRASSE_VIERSPURIG, 29, 25));
  EXPECT_TRUE(w.preview.SelectionHitGrd(STRASSE_2, 31, 30));
  EXPECT_TRUE(w.preview.SelectionHitGrd(STRASSE_VIERSPURIG, 30, 30));
}

TEST(StreetPreviewCrossings, AStreetAcrossATrackAtItsBendDoesNotFit) {
  PreviewWorld w;
  StreetsBesideATrack(w);
  ASSERT_EQ(w.Track(30, 45, 20, 45), STR_BUILD_OK);
  // The track bends at 30/45: a crossing at 44..46 has no plain track around it.
  EXPECT_FALSE(w.Drag(24, 44, 40, 44));
  EXPECT_FALSE(w.preview.IsValid());
}

// A track crossing a street checks the street's cells across the whole
// rectangle and on both sides of it, whichever way the rectangle runs.
TEST(StreetPreviewCrossings, ATrackCrossingAStreetIsCheckedTheSameInBothDirections) {
  PreviewWorld w;
  ASSERT_EQ(w.Build(30, 10, 30, 40), STR_BUILD_OK);
  for (auto [from, to] : {std::pair{20, 40}, std::pair{40, 20}}) {
    EXPECT_TRUE(w.Drag(from, 25, to, 25, STRASSE_SCHIENE)) << from << " -> " << to;
    ASSERT_TRUE(w.preview.IsGrdCrossing());
    EXPECT_TRUE(w.preview.IsGrdConnect());
    EXPECT_TRUE(w.preview.GrdConnectToStreet());
    // The same rectangle read the other way round gives the same answer.
    CGrdSelection r = w.preview.GetGrdSelection();
    std::swap(r.y0, r.y1);
    w.preview.SetGrdSelection(r);
    EXPECT_TRUE(w.preview.GrdConnectToStreet()) << "second strip before the first";
    std::swap(r.x0, r.x1);
    w.preview.SetGrdSelection(r);
    EXPECT_TRUE(w.preview.GrdConnectToStreet());
  }
  // Over the street's dead end at 30/40 the rectangle holds the end's
  // junction cell; right after its dead end at 30/10 the junction lies
  // beside it, whichever way the rectangle is read: the street's end is
  // what lies too close.
  for (const CGrdSelection& r : {CGrdSelection{29, 39, 31, 40}, CGrdSelection{29, 11, 31, 12}, CGrdSelection{31, 12, 29, 11}}) {
    ASSERT_TRUE(w.Drag(20, 25, 40, 25, STRASSE_SCHIENE));
    w.preview.SetGrdSelection(r);
    EXPECT_FALSE(w.preview.GrdConnectToStreet()) << r.y0;
    EXPECT_EQ(w.preview.GetQuietReason(), CStrPreviewRect::kMsgStreetEndCloseToGrd);
  }
  // Beside a bend of the street the crossing does not fit, either way.
  ASSERT_EQ(w.Build(30, 40, 36, 40), STR_BUILD_OK);
  for (auto [from, to] : {std::pair{20, 38}, std::pair{40, 38}}) {
    w.Drag(from, 38, to, 38, STRASSE_SCHIENE);
    CGrdSelection r{29, 38, 31, 39};
    for (int flip = 0; flip < 2; ++flip) {
      w.preview.SetGrdSelection(r);
      EXPECT_FALSE(w.preview.GrdConnectToStreet()) << "the street bends at 30/40, beside the rectangle";
      std::swap(r.y0, r.y1);
    }
  }
  // A street cell whose object is no street's carries no crossing.
  ASSERT_TRUE(w.Drag(20, 25, 40, 25, STRASSE_SCHIENE));
  ASSERT_TRUE(w.preview.GrdConnectToStreet());
  CWorldObj* own = w.map->GetIsoTileObject(30, 26, ISO_LAYER_GROUND);
  CWorldObj foreign;
  foreign.Create();
  foreign.SetType(OBJ_STREET_PIECE);
  w.map->SetIsoTileAt(30, 26, ISO_LAYER_GROUND, CIsoRichtung(0), isotest::kFlower, &foreign);
  EXPECT_FALSE(w.preview.GrdConnectToStreet());
  w.map->SetIsoTileAt(30, 26, ISO_LAYER_GROUND, CIsoRichtung(0), isotest::kFlower, own);
}

// A track branching off a straight track, out of either strip to its side,
// or drawn into it, makes a T junction: the junction's group needs plain
// track from a cell before the branch to two after it, clear of the end
// groups, and the ground beside the group on the branch's side empty. The track lies along x on y = 20 and 21 or along y on x = 20
// and 21, from 10 to 50 with its end groups on 10-11 and 50-51; a park
// stands on the ground or a tram stop on the track where a case says.
// What lacks room the preview's own rules refuse, before the network is
// asked.
TEST(StreetPreviewCrossings, ATrackBranchesOffATrackWhereItsJunctionHasRoom) {
  enum Thing { kNothing, kPark, kStop, kStreet };
  const struct {
    bool alongX;
    int along, side;  // the branch's cell on the track and its side, -1 or +1
    Thing thing;
    int tx, ty;  // a street's cell on the track's line
    bool built;
    const char* reason = "";  // the text a refusal explains itself with
    int away = 0;             // the branch's other end, when not 8 or 33
  } branches[] = {
      // room along the track, near either end
      {true, 12, 1, kNothing, 0, 0, false},   {true, 13, 1, kNothing, 0, 0, true},
      {true, 47, 1, kNothing, 0, 0, true},    {true, 48, 1, kNothing, 0, 0, false},
      {true, 12, -1, kNothing, 0, 0, false},  {true, 13, -1, kNothing, 0, 0, true},
      {true, 47, -1, kNothing, 0, 0, true},   {true, 48, -1, kNothing, 0, 0, false},
      {false, 12, 1, kNothing, 0, 0, false},  {false, 13, 1, kNothing, 0, 0, true},
      {false, 47, 1, kNothing, 0, 0, true},   {false, 48, 1, kNothing, 0, 0, false},
      {false, 12, -1, kNothing, 0, 0, false}, {false, 13, -1, kNothing, 0, 0, true},
      {false, 47, -1, kNothing, 0, 0, true},  {false, 48, -1, kNothing, 0, 0, false},
      // the ground beside the group
      {true, 25, 1, kPark, 27, 22, false},    {true, 25, 1, kPark, 28, 22, true},
      {true, 25, 1, kPark, 23, 22, true},     {true, 25, 1, kPark, 27, 23, true},
      {true, 25, -1, kPark, 24, 19, false},
      {true, 25, -1, kPark, 27, 19, false},   {true, 25, -1, kPark, 23, 19, true},
      {true, 25, -1, kPark, 28, 19, true},    {false, 25, 1, kPark, 22, 24, false},
      {false, 25, 1, kPark, 22, 27, false},   {false, 25, 1, kPark, 22, 23, true},
      {false, 25, 1, kPark, 22, 28, true},    {false, 25, -1, kPark, 19, 24, false},
      {false, 25, -1, kPark, 19, 27, false},  {false, 25, -1, kPark, 19, 23, true},
      {false, 25, -1, kPark, 19, 28, true},
      // a stop on the track past the group
      {true, 25, 1, kStop, 23, 20, false},    {true, 25, 1, kStop, 28, 21, false},
      {true, 25, 1, kStop, 22, 20, true},     {true, 25, -1, kStop, 29, 20, true},
      {true, 25, -1, kStop, 28, 21, false},   {false, 25, 1, kStop, 21, 23, false},
      {false, 25, 1, kStop, 20, 28, false},   {false, 25, -1, kStop, 21, 22, true},
      {false, 25, -1, kStop, 20, 29, true},   {false, 25, -1, kStop, 20, 23, false},
      // a street across the track at 30, with its level crossing: room
      // before the crossing's cells and after them, and the reason the
      // network gives where it has none
      {true, 26, -1, kStreet, 30, 20, true},  {false, 26, -1, kStreet, 20, 30, true},
      {true, 27, -1, kStreet, 30, 20, false, "Tracks are too close to a level crossing!"},
      {true, 32, -1, kStreet, 30, 20, false, "Tracks are too close to a level crossing!"},
      {true, 33, -1, kStreet, 30, 20, false, "Tracks are too close to a level crossing!"},
      {false, 27, -1, kStreet, 20, 30, false, "Tracks are too close to a level crossing!"},
      {true, 28, -1, kStreet, 30, 20, false, "A track cannot end right beside a street!"},
      // two cells from open ground before the track: the new end's group
      // lies beside the junction's
      {true, 25, -1, kNothing, 0, 0, true, "", 18},  {false, 25, -1, kNothing, 0, 0, true, "", 18},
      {true, 31, -1, kStreet, 30, 20, false, "A track cannot end right beside a street!"},
  };
  for (const auto& b : branches)
    for (const bool out : {true, false}) {
      const int strip = b.side < 0 ? 20 : 21, away = b.away != 0 ? b.away : b.side < 0 ? 8 : 33;
      int x1 = b.alongX ? b.along : strip, y1 = b.alongX ? strip : b.along;
      int x2 = b.alongX ? b.along : away, y2 = b.alongX ? away : b.along;
      if (!out) {
        std::swap(x1, x2);
        std::swap(y1, y2);
      }
      SCOPED_TRACE(std::to_string(x1) + "/" + std::to_string(y1) + " -> " + std::to_string(x2) + "/" +
                   std::to_string(y2) + " thing at " + std::to_string(b.tx) + "/" + std::to_string(b.ty));
      PreviewWorld w;
      ASSERT_EQ(b.alongX ? w.Track(10, 20, 50, 20) : w.Track(20, 10, 20, 50), STR_BUILD_OK);
      if (b.thing == kStreet) {
        ASSERT_EQ(b.alongX ? w.Build(b.tx, 10, b.tx, 35) : w.Build(10, b.ty, 35, b.ty), STR_BUILD_OK);
        ASSERT_EQ(w.Crossings().size(), 1u);
      }
      CWorldObj thing;
      thing.Create();
      thing.SetType(b.thing == kPark ? OBJ_PARK : OBJ_TRAMSTOP);
      if (b.thing == kPark || b.thing == kStop)
        w.map->SetIsoTileAt(b.tx, b.ty, b.thing == kPark ? ISO_LAYER_GROUND : ISO_LAYER_UPPER, CIsoRichtung(0),
                            isotest::kFlower, &thing);
      EXPECT_EQ(w.DragAndBuild(x1, y1, x2, y2, STRASSE_SCHIENE), b.built ? STR_BUILD_OK : -1);
      EXPECT_EQ(w.shownLegal, b.built);
      if (b.thing != kStreet) {
        EXPECT_EQ(w.preview.NetworkRefusal(), 0);
      }
      if (!b.built) {
        EXPECT_EQ(Lacked(w).substr(0, std::string(b.reason).size()), b.reason);
      }
      if (b.thing == kPark || b.thing == kStop) w.map->SetStdBase(b.tx, b.ty, b.thing == kPark ? ISO_LAYER_GROUND : ISO_LAYER_UPPER, false);
    }
}

// A track drawn out of a rail dead end across its track, or into it, makes
// a bend there: the ground in the bend's outer corner must be empty and
// the track on past it plain for two cells. The track lies along x from
// 10/20 or along y from 20/10 to 30, its end group on 10-11 and the
// strips; a park stands on the ground or a tram stop on the track where a
// case says. What lacks room the preview's own rules refuse, and alike
// whichever of the group's four cells the drag begins or ends on: the
// track is laid on the group's own rows, where the preview shows it.
TEST(StreetPreviewCrossings, ATrackTurnsOutOfADeadEndWhereItsBendHasRoom) {
  enum Thing { kNothing, kPark, kStop };
  const struct {
    bool alongX;
    int x1, y1, x2, y2;
    Thing thing;
    int tx, ty;
    bool built;
  } turns[] = {
      {true, 11, 20, 11, 30, kNothing, 0, 0, true},   {true, 11, 20, 11, 30, kPark, 10, 19, false},
      {true, 11, 20, 11, 30, kPark, 12, 19, false},   {true, 11, 20, 11, 30, kPark, 13, 19, true},
      {true, 11, 20, 11, 30, kStop, 13, 21, false},   {true, 11, 20, 11, 30, kStop, 14, 20, true},
      {true, 11, 21, 11, 11, kNothing, 0, 0, true},   {true, 11, 21, 11, 11, kPark, 12, 22, false},
      {true, 11, 21, 11, 11, kPark, 10, 22, false},   {true, 11, 21, 11, 11, kPark, 13, 22, true},
      {true, 11, 21, 11, 11, kStop, 12, 20, false},   {true, 11, 21, 11, 11, kStop, 14, 21, true},
      {false, 20, 11, 30, 11, kNothing, 0, 0, true},  {false, 20, 11, 30, 11, kPark, 19, 12, false},
      {false, 20, 11, 30, 11, kPark, 19, 10, false},  {false, 20, 11, 30, 11, kPark, 18, 11, true},
      {false, 20, 11, 30, 11, kStop, 21, 13, false},  {false, 20, 11, 30, 11, kStop, 21, 14, true},
      {false, 21, 11, 11, 11, kNothing, 0, 0, true},  {false, 21, 11, 11, 11, kPark, 22, 10, false},
      {false, 21, 11, 11, 11, kPark, 22, 12, false},  {false, 21, 11, 11, 11, kPark, 23, 11, true},
      {false, 21, 11, 11, 11, kStop, 20, 12, false},  {false, 21, 11, 11, 11, kStop, 20, 14, true},
  };
  for (const auto& t : turns)
    for (int cell = 0; cell < 4; ++cell)
      for (const bool out : {true, false}) {
        // The group's cell: the drag's own line moves across, its row along.
        const int gx = (t.alongX ? 10 : 20) + cell % 2, gy = (t.alongX ? 20 : 10) + cell / 2;
        const int ex = t.alongX ? gx : t.x2, ey = t.alongX ? t.y2 : gy;
        const int x1 = out ? gx : ex, y1 = out ? gy : ey, x2 = out ? ex : gx, y2 = out ? ey : gy;
        SCOPED_TRACE(std::to_string(x1) + "/" + std::to_string(y1) + " -> " + std::to_string(x2) + "/" +
                     std::to_string(y2) + " thing at " + std::to_string(t.tx) + "/" + std::to_string(t.ty));
        PreviewWorld w;
        ASSERT_EQ(t.alongX ? w.Track(10, 20, 30, 20) : w.Track(20, 10, 20, 30), STR_BUILD_OK);
        CWorldObj thing;
        thing.Create();
        thing.SetType(t.thing == kPark ? OBJ_PARK : OBJ_TRAMSTOP);
        const TBaseType layer = t.thing == kPark ? ISO_LAYER_GROUND : ISO_LAYER_UPPER;
        if (t.thing != kNothing) w.map->SetIsoTileAt(t.tx, t.ty, layer, CIsoRichtung(0), isotest::kFlower, &thing);
        std::vector<std::pair<int, int>> shown;
        const bool dragged = w.Drag(x1, y1, x2, y2, STRASSE_SCHIENE);
        if (dragged) shown = w.preview.ShownCells();
        EXPECT_EQ(dragged ? w.rails->CreateStreet(&w.preview, STRASSE_SCHIENE) : -1, t.built ? STR_BUILD_OK : -1);
        EXPECT_EQ(w.shownLegal, t.built);
        EXPECT_EQ(w.preview.NetworkRefusal(), 0);
        // No cell shown is left free: the track lies on the dead end's rows.
        for (const auto& [x, y] : shown) EXPECT_FALSE(CStrPreviewRect::TypeIsEmpty(w.GroundType(x, y))) << x << "/" << y;
        if (t.thing != kNothing) w.map->SetStdBase(t.tx, t.ty, layer, false);
      }
}

// A bend's corner and a rail dead end each take a group of two by two
// cells. A track from any cell of the one to any cell of the other is
// shown, judged and built alike: from the bend's corner (its track comes
// down to 52/22 and turns east) into the dead end at 52/31 of a track up
// from the junction at 52/38, and the other way. Out of the bend along
// one of its own arms it would run along its own track.
TEST(StreetPreviewCrossings, ATrackJoinsABendOrADeadEndFromAnyOfItsCells) {
  const auto lay = [](PreviewWorld& w) {
    for (const auto& [x1, y1, x2, y2] : {std::array{40, 10, 40, 38}, std::array{40, 38, 60, 38}, std::array{52, 38, 52, 31},
                                         std::array{40, 16, 52, 16}, std::array{52, 16, 52, 22}, std::array{52, 22, 66, 22}})
      ASSERT_EQ(w.Track(x1, y1, x2, y2), STR_BUILD_OK);
  };
  const auto tracks = [](PreviewWorld& w) {
    std::vector<std::array<int, 4>> ends;
    for (CStrStrasse* s : recordfuzz::StreetsOf(w.rails.get()))
      ends.push_back({s->GetStartPosX(), s->GetStartPosY(), s->GetEndPosX(), s->GetEndPosY()});
    std::sort(ends.begin(), ends.end());
    return ends;
  };
  std::vector<std::array<int, 4>> joined;
  for (int x : {52, 53})
    for (int bend : {22, 23})
      for (int end : {31, 32})
        for (const bool down : {true, false}) {
          const int y1 = down ? bend : end, y2 = down ? end : bend;
          SCOPED_TRACE(std::to_string(x) + "/" + std::to_string(y1) + " -> " + std::to_string(y2));
          PreviewWorld w;
          lay(w);
          EXPECT_EQ(w.DragAndBuild(x, y1, x, y2, STRASSE_SCHIENE), STR_BUILD_OK);
          if (joined.empty()) joined = tracks(w);
          EXPECT_EQ(tracks(w), joined);
        }
  ASSERT_FALSE(joined.empty());
  // The bend at 40/10 turns the track from the west down to the south.
  for (int cell = 0; cell < 4; ++cell) {
    const int x = 40 + cell % 2, y = 10 + cell / 2;
    for (const auto& [dx, dy, arm] : {std::array{-1, 0, 1}, std::array{0, 1, 1}, std::array{1, 0, 0}, std::array{0, -1, 0}})
      for (const int len : {2, 5}) {
      // Along an arm, a short drag ends on the arm's first cell.
      if (!arm && len == 2) continue;
      SCOPED_TRACE(std::to_string(x) + "/" + std::to_string(y) + " towards " + std::to_string(len * dx) + "/" +
                   std::to_string(len * dy));
      PreviewWorld w;
      ASSERT_EQ(w.Track(30, 10, 40, 10), STR_BUILD_OK);
      ASSERT_EQ(w.Track(40, 10, 40, 20), STR_BUILD_OK);
      EXPECT_EQ(w.DragAndBuild(x, y, x + len * dx, y + len * dy, STRASSE_SCHIENE), arm ? -1 : STR_BUILD_OK);
      if (arm) {
        EXPECT_EQ(Lacked(w), "A track cannot run right alongside another track!");
      }
    }
  }
  // A track turned south out of its dead end at 37/19 and ended three
  // cells on: a drag over the bend along that arm runs along the track,
  // into the new dead end's either row.
  for (const auto& [x1, y1, x2, y2] : {std::array{37, 19, 37, 22}, std::array{37, 19, 37, 23}, std::array{38, 20, 38, 23},
                                       std::array{37, 23, 37, 19}}) {
    SCOPED_TRACE(std::to_string(x1) + "/" + std::to_string(y1) + " -> " + std::to_string(y2));
    PreviewWorld w;
    ASSERT_EQ(w.Track(20, 19, 37, 19), STR_BUILD_OK);
    ASSERT_EQ(w.Track(37, 19, 37, 22), STR_BUILD_OK);
    EXPECT_EQ(w.DragAndBuild(x1, y1, x2, y2, STRASSE_SCHIENE), -1);
    EXPECT_EQ(Lacked(w), "A track cannot run right alongside another track!");
  }
  // Out of a dead end at 43/47 whose track bends four cells on, or into
  // it: whichever cell of the dead end the drag begins or ends on, it is
  // shown and built as from the dead end's own cell, on its two columns.
  for (int cell = 0; cell < 4; ++cell)
    for (const int far : {41, 54})
      for (const bool out : {true, false}) {
        const int x = 43 + cell % 2, y = 47 + cell / 2;
        SCOPED_TRACE(std::to_string(x) + "/" + std::to_string(y) + (out ? " to " : " from ") + std::to_string(far));
        PreviewWorld w;
        ASSERT_EQ(w.Track(47, 30, 47, 47), STR_BUILD_OK);
        ASSERT_EQ(w.Track(47, 47, 43, 47), STR_BUILD_OK);
        EXPECT_TRUE(out ? w.Drag(x, y, x, far, STRASSE_SCHIENE) : w.Drag(x, far, x, y, STRASSE_SCHIENE));
        std::set<int> columns;
        for (const auto& [cx, cy] : w.preview.ShownCells()) columns.insert(cx);
        EXPECT_EQ(columns, (std::set<int>{43, 44}));
        EXPECT_EQ(w.rails->CreateStreet(&w.preview, STRASSE_SCHIENE), STR_BUILD_OK);
        EXPECT_EQ(w.GroundType(43, far), OBJ_RAIL_JUNCTION);
        EXPECT_EQ(w.GroundType(44, far), OBJ_RAIL_JUNCTION);
      }
  // Laid out onto the bend's corner alone, such a drag would be no way:
  // the drag checks refuse it as building does.
  PreviewWorld w;
  ASSERT_EQ(w.Track(30, 10, 40, 10), STR_BUILD_OK);
  EXPECT_EQ(CStrSchJuncList::CheckDragOnNetworks(w.net.get(), w.rails.get(), 40, 10, 40, 10, STRASSE_SCHIENE),
            w.Track(40, 10, 40, 10));
}

// A track drawn out of a rail bend or into it, with the bend's group on
// 29-31/20-22 where the track 10/20-30/20 turns down to 30/40, or on
// 29-31/19-21 where it turns up to 30/5 (on 31-33 where the track comes
// from 50/20): it leaves the group on its outer side, or along its inner
// cells where they are not the bend's own track going on, with the ground
// before the group empty; a park stands there where a case says.
TEST(StreetPreviewCrossings, ATrackLeavesARailBendOnlyWhereTheBendLeavesRoom) {
  const struct {
    bool up;
    int x1, y1, x2, y2;
    bool both;  // drawn into the bend as well
    int parkX, parkY;
    bool built;
    int from = 10;  // where the track towards the bend begins
  } drags[] = {
      {false, 30, 20, 30, 10, true, 0, 0, true},   {false, 31, 20, 41, 20, true, 0, 0, true},
      {false, 31, 21, 41, 21, true, 0, 0, true},   {false, 29, 20, 29, 10, true, 0, 0, false},
      {false, 31, 20, 31, 10, false, 0, 0, true},  {false, 31, 20, 31, 10, false, 30, 19, false},
      {true, 31, 20, 41, 20, false, 0, 0, true},   {true, 31, 19, 41, 19, false, 0, 0, false},
      {false, 31, 22, 41, 22, true, 0, 0, false},
      // Into the group's first column from above, its second strip inside.
      {false, 31, 12, 31, 21, false, 0, 0, true, 50},
  };
  for (const auto& d : drags)
    for (const bool out : {true, false}) {
      if (!out && !d.both) continue;
      const int x1 = out ? d.x1 : d.x2, y1 = out ? d.y1 : d.y2, x2 = out ? d.x2 : d.x1, y2 = out ? d.y2 : d.y1;
      SCOPED_TRACE(std::to_string(x1) + "/" + std::to_string(y1) + " -> " + std::to_string(x2) + "/" +
                   std::to_string(y2) + " park at " + std::to_string(d.parkX) + "/" + std::to_string(d.parkY));
      PreviewWorld w;
      ASSERT_EQ(w.Track(d.from, 20, 30, 20), STR_BUILD_OK);
      ASSERT_EQ(w.Track(30, 20, 30, d.up ? 5 : 40), STR_BUILD_OK);
      CWorldObj park;
      park.Create();
      park.SetType(OBJ_PARK);
      if (d.parkX != 0) w.map->SetIsoTileAt(d.parkX, d.parkY, ISO_LAYER_GROUND, CIsoRichtung(0), isotest::kFlower, &park);
      EXPECT_EQ(w.DragAndBuild(x1, y1, x2, y2, STRASSE_SCHIENE), d.built ? STR_BUILD_OK : -1);
      EXPECT_EQ(w.shownLegal, d.built);
      EXPECT_EQ(w.preview.NetworkRefusal(), 0);
      if (d.parkX != 0) w.map->SetStdBase(d.parkX, d.parkY, ISO_LAYER_GROUND, false);
    }
  // Ten-cell drags along both axes into and out of every cell around the
  // bend, with the bend turning down or up and the whole scene mirrored
  // across the diagonal: the preview's last look is the release's verdict,
  // and what the release lets through the network builds.
  for (int scene = 0; scene < 4; ++scene) {
    const bool mirrored = scene >= 2, up = scene % 2 != 0;
    std::unique_ptr<PreviewWorld> w;
    auto lay = [&] {
      w = std::make_unique<PreviewWorld>();
      const int a[4] = {10, 20, 30, 20}, b[4] = {30, 20, 30, up ? 5 : 40};
      for (const int* t : {a, b})
        ASSERT_EQ(mirrored ? w->Track(t[1], t[0], t[3], t[2]) : w->Track(t[0], t[1], t[2], t[3]), STR_BUILD_OK);
    };
    lay();
    for (int u = 27; u <= 34; ++u)
      for (int v = 17; v <= 24; ++v)
        for (int dir = 0; dir < 4; ++dir)
          for (const bool out : {true, false}) {
            const int cx = mirrored ? v : u, cy = mirrored ? u : v;
            const int fx = cx + (dir == 0 ? 10 : dir == 2 ? -10 : 0), fy = cy + (dir == 1 ? 10 : dir == 3 ? -10 : 0);
            const int x1 = out ? cx : fx, y1 = out ? cy : fy, x2 = out ? fx : cx, y2 = out ? fy : cy;
            const bool released = w->Drag(x1, y1, x2, y2, STRASSE_SCHIENE);
            EXPECT_EQ(w->shownLegal, released) << "scene " << scene << ": " << x1 << "/" << y1 << " -> " << x2 << "/" << y2;
            if (!released) continue;
            EXPECT_EQ(w->rails->CreateStreet(&w->preview, STRASSE_SCHIENE), STR_BUILD_OK);
            lay();
          }
  }
}

// A track out of a bend's corner makes a T junction whose group would
// reach the next curve three cells on: the preview shows it red, as the
// network refuses it; five cells on it is shown buildable and built.
TEST(StreetPreviewCrossings, ATrackOutOfACornerNearTheNextCurveIsShownRefused) {
  for (int leg : {3, 5}) {
    SCOPED_TRACE(leg);
    PreviewWorld w;
    ASSERT_EQ(w.Track(15, 37, 10, 37), STR_BUILD_OK);
    ASSERT_EQ(w.Track(10, 37, 10, 37 - leg), STR_BUILD_OK);
    ASSERT_EQ(w.Track(10, 37 - leg, 27, 37 - leg), STR_BUILD_OK);
    const int built = w.DragAndBuild(10, 37 - leg, 10, 20 - leg, STRASSE_SCHIENE);
    EXPECT_EQ(w.shownLegal, leg == 5);
    EXPECT_EQ(built, leg == 5 ? STR_BUILD_OK : -1);
    EXPECT_EQ(w.preview.NetworkRefusal(), leg == 5 ? 0 : STR_BUILD_OVER_CURVE);
  }
  // A loop closed by a track drawn on out of a dead end round its bend and
  // into another track three cells on: the curve would lie over the T
  // junction made there, and the player is told so where the network
  // refuses it.
  {
    PreviewWorld w;
    for (const auto& [x1, y1, x2, y2] : {std::array{2, 6, 25, 6}, std::array{20, 6, 20, 20}, std::array{20, 14, 10, 14},
                                         std::array{10, 14, 10, 9}, std::array{10, 9, 13, 9}})
      ASSERT_EQ(w.Track(x1, y1, x2, y2), STR_BUILD_OK);
    EXPECT_FALSE(w.Drag(13, 9, 13, 7, STRASSE_SCHIENE));
    EXPECT_EQ(w.preview.NetworkRefusal(), STR_BUILD_BEND_OVER_JUNCTION);
    EXPECT_EQ(Lacked(w), "A bend needs more room before the track it joins: its curve would lie over the junction there!");
    EXPECT_EQ(w.DragAndBuild(13, 9, 13, 6, STRASSE_SCHIENE), -1);
  }
  // The same loop laid with the mouse: a track turned out of a dead end
  // away from its group, out of a bend's corner past the next curve, and
  // on round a corner; the last drag is told of the bend, in both
  // languages. Four cells on, out of a dead end a row further down, it is
  // built: the curve a cell past the junction's group is the network's to
  // judge.
  for (const int row : {9, 10}) {
    SCOPED_TRACE(row);
    PreviewWorld w;
    for (const auto& [x1, y1, x2, y2] : {std::array{17, 6, 17, 25}, std::array{17, 14, 10, 14}, std::array{17, 6, 6, 6},
                                         std::array{10, 14, 10, row}, std::array{10, row, 13, row}})
      ASSERT_EQ(w.DragAndBuild(x1, y1, x2, y2, STRASSE_SCHIENE), STR_BUILD_OK) << x1 << "/" << y1 << " -> " << x2 << "/" << y2;
    const int built = w.DragAndBuild(13, row, 13, 6, STRASSE_SCHIENE);
    EXPECT_EQ(w.shownLegal, row == 10);
    EXPECT_EQ(built, row == 10 ? STR_BUILD_OK : -1);
    if (row == 10) continue;
    EXPECT_EQ(w.preview.NetworkRefusal(), STR_BUILD_BEND_OVER_JUNCTION);
    w.preview.ExplainRefusal(STRASSE_SCHIENE);
    ASSERT_FALSE(w.warnings.shown.empty());
    EXPECT_STREQ(CUserInt::GetAchtungText(w.warnings.shown.back(), 1),
                 "A bend needs more room before the track it joins: its curve would lie over the junction there!");
    EXPECT_STREQ(CUserInt::GetAchtungText(w.warnings.shown.back(), 0),
                 "Eine Kurve braucht mehr Platz vor den Schienen, auf die sie trifft: Ihr Bogen l\xE4ge \xFC"
                 "ber der Kreuzung dort!");
  }
}

}  // namespace

namespace {

// The street 20/10-20/30 with a river of `width` cells along x = 24...
void StreetBesideARiver(PreviewWorld& w, int width) {
  ASSERT_EQ(w.Build(20, 10, 20, 30), STR_BUILD_OK);
  for (int x = 24; x < 24 + width; ++x)
    for (int y = 5; y < 35; ++y) River(w, x, y);
}

}  // namespace

TEST(StreetPreviewBridges, AStreetCrossesARiverOfOneToThreeCellsOnOneBridge) {
  for (int width : {1, 2, 3}) {
    SCOPED_TRACE(width);
    PreviewWorld w;
    StreetBesideARiver(w, width);
    for (TStrassenType type : {STRASSE_1, STRASSE_2, STRASSE_VIERSPURIG}) {
      const int y = type == STRASSE_1 ? 14 : type == STRASSE_2 ? 19 : 24;
      ASSERT_EQ(w.DragAndBuild(32, y, 20, y, type), STR_BUILD_OK) << "type " << type;
      CStrStrasse* s = nullptr;
      CStrStrassenTeil* piece = nullptr;
      ASSERT_TRUE(w.net->PointHitStreet(24, static_cast<short>(y), &s, &piece));
      EXPECT_TRUE(piece->HitRiver());
    }
    EXPECT_TRUE(w.warnings.shown.empty());
  }
}

// The rules let a street on after a river only over open ground; the
// network lays the bridge straight onto the street, and the preview shows
// and hands over that street as drawn.
TEST(StreetPreviewBridges, ABridgeMeetsAStreetRightAfterTheRiverAsDrawn) {
  PreviewWorld w;
  ASSERT_EQ(w.Build(20, 10, 20, 30), STR_BUILD_OK);
  std::set<stormtest::CellXY> rivers;
  for (int y = 5; y < 35; ++y)
    for (int x : {21, 22}) {
      River(w, x, y);
      rivers.emplace(x, y);
    }
  ASSERT_EQ(w.DragAndBuild(28, 20, 20, 20), STR_BUILD_OK) << "from the river straight onto the street";
  EXPECT_TRUE(w.shownLegal);
  CStrStrasse* s = nullptr;
  CStrStrassenTeil* piece = nullptr;
  ASSERT_TRUE(w.net->PointHitStreet(21, 20, &s, &piece));
  EXPECT_TRUE(piece->HitRiver());
  EXPECT_EQ(w.GroundType(20, 20), OBJ_CROSSING);
  for (const std::string& fault : stormtest::Checker(rivers).Check(w)) ADD_FAILURE() << fault;
}
