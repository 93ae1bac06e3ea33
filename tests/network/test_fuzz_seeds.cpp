// The seeds of the record fuzz targets (tests/network/corpus): each seed
// is what the real writers write for a small scene, and each loads, so that
// the fuzzers start from records the game reads rather than from records it
// refuses outright. After a change of a record, ZOR_WRITE_FUZZ_SEEDS=1
// writes the seeds anew into the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "rail_storm.h"
#include "record_fuzz_world.h"
#include "support/test_support.h"

namespace {

using namespace recordfuzz;
using zortest::ByteList;
using zortest::RecordFile;

std::string CorpusDir(const char* target) { return zortest::SourceDir() + "/tests/network/corpus/" + target; }

// The seeds as they stand in the corpus, by name.
std::set<std::string> SeedNames(const char* target) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(CorpusDir(target))) names.insert(e.path().filename().string());
  return names;
}

ByteList SeedBytes(const char* target, const std::string& name) {
  const std::string text = zortest::ReadFile(CorpusDir(target) + "/" + name);
  return ByteList(text.begin(), text.end());
}

// Holds the written seeds to the corpus: the same names and the same bytes;
// with ZOR_WRITE_FUZZ_SEEDS set, writes them there instead.
void ExpectCorpus(const char* target, const std::vector<std::pair<std::string, ByteList>>& seeds) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : seeds) {
    names.insert(name);
    if (std::getenv("ZOR_WRITE_FUZZ_SEEDS")) {
      zortest::WriteFile(CorpusDir(target) + "/" + name, std::string(bytes.begin(), bytes.end()));
      continue;
    }
    const ByteList held = SeedBytes(target, name);
    const auto differ = std::mismatch(held.begin(), held.end(), bytes.begin(), bytes.end());
    EXPECT_TRUE(held == bytes) << target << "/" << name << " is not what the writers write now (from byte "
                               << differ.first - held.begin() << " of " << held.size()
                               << "): run with ZOR_WRITE_FUZZ_SEEDS=1";
  }
  EXPECT_EQ(SeedNames(target), names);
}

struct Counts {
  uint32_t junctions, streets, railJunctions, tracks;
  bool operator==(const Counts&) const = default;
};
Counts CountsOf(CStrJunctionList* net, CStrJunctionList* rails) {
  return {net->GetNumber(), static_cast<uint32_t>(StreetsOf(net).size()), rails->GetNumber(),
          static_cast<uint32_t>(StreetsOf(rails).size())};
}

// The seeds of the network record: scenes built on the storm's map (the
// map of the generated game data, whose tiles carry the cells that a build
// lays) away from its rivers, each written as a game writes both networks.
// A step list as the storms write them, and what is done after it.
struct NetScene {
  const char* name;
  const char* steps;
  std::function<void(stormtest::RailStormWorld&)> after;
};

const std::vector<NetScene>& NetScenes() {
  static const std::vector<NetScene> scenes = {
      {"empty", "", nullptr},
      {"one_street", "B 10 10 10 20 1", nullptr},
      {"loop", "B 10 10 20 10 1  B 20 10 20 20 1  B 20 20 10 20 1  B 15 20 15 10 1", nullptr},
      {"crossing_and_one_way", "B 5 15 25 15 2  B 15 15 15 25 2  B 15 15 15 5 2  B 25 15 25 25 3", nullptr},
      // Two streets across a track: level crossings in both records.
      {"rail_line", "B 6 12 24 12 1  B 24 12 24 26 1  B 15 4 15 20 9  B 15 20 28 20 9", nullptr},
      // A street whose speeds were set below zero, which a load holds to
      // the slowest speed.
      {"street_speed_below_zero", "B 10 10 10 20 2",
       [](stormtest::RailStormWorld& sw) {
         for (CStrStrasse* s : sw.w.Streets()) s->SetVelocity(-5.0);
       }},
  };
  return scenes;
}

// Every scene written as the game writes it: the seeds of the network
// record's fuzzer, which the corpus holds; each loads into the fuzzer's
// world as the network it was written from, and so does every seed there.
TEST(FuzzSeeds, TheNetworkRecordSeedsAreWhatTheWritersWriteAndEachLoads) {
  g_ZorLoadVersion = 240;
  std::vector<std::pair<std::string, ByteList>> seeds;
  std::vector<Counts> built;
  for (const NetScene& scene : NetScenes()) {
    SCOPED_TRACE(scene.name);
    // Rail junctions and tracks take their ids from counts that live as
    // long as the program; a new game's start where these do.
    CStrSchJunction::m_SchJuncID = 1;
    CStrSchienen::m_SchienenID = 0;
    stormtest::RailStormWorld sw;
    for (const stormtest::Op& o : stormtest::Parse(scene.steps)) EXPECT_EQ(sw.Apply(o), STR_BUILD_OK) << Format(o);
    if (scene.after) scene.after(sw);
    built.push_back(CountsOf(sw.w.net.get(), sw.rails.get()));
    seeds.emplace_back(scene.name, sw.Record());
  }
  for (size_t i = 0; i < seeds.size(); ++i) {
    SCOPED_TRACE(seeds[i].first);
    FuzzWorld w;
    RecordFile f(seeds[i].second);
    EXPECT_EQ(Load(w, f.f()), 0);
    EXPECT_EQ(CountsOf(w.net, w.rails), built[i]);
    Clear(w);
  }
  ExpectCorpus("fuzz_network_record", seeds);
  for (const std::string& name : SeedNames("fuzz_network_record")) {
    SCOPED_TRACE(name);
    FuzzWorld w;
    RecordFile f(SeedBytes("fuzz_network_record", name));
    EXPECT_EQ(Load(w, f.f()), 0);
    Clear(w);
  }
  g_ZorLoadVersion = 0;
}

}  // namespace

// The record of the crossing at 15/15 of four one-lane streets, its
// control set up by `setUp` as the crossing window sets it.
ByteList CrossingRecord(const std::function<void(CStrJunction*)>& setUp) {
  stormtest::RailStormWorld sw;
  for (const stormtest::Op& o : stormtest::Parse("B 5 15 25 15 1  B 15 15 15 25 1  B 15 15 15 5 1"))
    EXPECT_EQ(sw.Apply(o), STR_BUILD_OK) << Format(o);
  CStrJunction* j = sw.w.net->FindJunctionAt(15, 15);
  if (!j || j->GetAnzLinkedStreets() != 4 || !j->GetKreuzObject()) {
    ADD_FAILURE() << "no crossing of four streets at 15/15";
    return {};
  }
  setUp(j);
  RecordFile f;
  EXPECT_EQ(j->GetKreuzObject()->SerializeGameStore(f.f()), 0);
  return f.Bytes();
}

// A record with the 32-bit field at `at` set to the bytes of `value`.
template <class T>
ByteList WithField(ByteList bytes, size_t at, T value) {
  static_assert(sizeof(T) == 4);
  const auto* b = reinterpret_cast<const uint8_t*>(&value);
  std::copy(b, b + 4, bytes.begin() + static_cast<long>(at));
  return bytes;
}

// The seeds of the crossing record's fuzzer: the record of a crossing with
// each control as its junction writes it, one with the steps for the light
// group after it, and records made of the plain one that a load holds to
// the ranges (a kind of control no game has, cut short: refused). Each
// seed of the corpus is one of these, and loads or is refused as it says.
TEST(FuzzSeeds, TheCrossingRecordSeedsAreWhatTheWriterWritesAndEachLoads) {
  g_ZorLoadVersion = 240;
  // Field offsets: control kind, green quote, cycle (twice), first arm's
  // flow, arm count, priority code.
  constexpr size_t kKind = 0, kQuote = 8, kCycle = 12, kCycleAgain = 16, kFirstFlow = 28, kArmCount = 84, kPriority = 88;
  const ByteList plain = CrossingRecord([](CStrJunction*) {});
  ASSERT_EQ(plain.size(), static_cast<size_t>(CKreuzObj::kRecordSize));
  ByteList lightsRun = CrossingRecord([](CStrJunction* j) {
    CKreuzObj* k = j->GetKreuzObject();
    EXPECT_EQ(k->SetVarData("KR.AMPEL", 2), 0);
    EXPECT_EQ(k->SetVarData("KR.AMPEL.TIME", 90), 0);
    EXPECT_EQ(k->SetVarData("KR.AMPEL.QUOTE", 0.4), 0);
    // Two arms' loads as the demand model reports them.
    k->SetAuslastung(static_cast<int16_t>(j->GetStreetByNR(0)->GetSimID()), 300, 600);
    k->SetAuslastung(static_cast<int16_t>(j->GetStreetByNR(1)->GetSimID()), 100, 600);
  });
  // The fuzz target's steps for the light group, a pair of bytes each (an
  // action and a light or a time): four lights added, the settings
  // changed, the clock run, a light taken away and another added.
  const std::vector<uint8_t> lightSteps = {0, 0, 0, 1, 0, 2, 0, 3, 2, 0, 3, 60, 3, 70, 1, 0, 3, 40, 0, 5, 3, 90};
  lightsRun.insert(lightsRun.end(), lightSteps.begin(), lightSteps.end());
  // Every setting out of its range (lights of a kind beyond the plain
  // ones, a quote of 3, a cycle of 5 s, nine arms, priority code 7), with
  // lights added and the clock run far.
  ByteList clamped = WithField(WithField(WithField(WithField(plain, kKind, int32_t{3}), kQuote, 3.0f), kCycle, int32_t{5}),
                               kCycleAgain, int32_t{5});
  clamped = WithField(WithField(clamped, kArmCount, int32_t{9}), kPriority, int32_t{7});
  for (uint8_t b : {0, 1, 0, 2, 3, 200, 1, 1, 3, 255}) clamped.push_back(b);
  struct Seed {
    const char* name;
    ByteList bytes;
    bool loads;
  };
  const std::vector<Seed> seeds = {
      {"plain", plain, true},
      {"signs", CrossingRecord([](CStrJunction* j) { EXPECT_EQ(j->GetKreuzObject()->SetVarData("KR.AMPEL", 1), 0); }),
       true},
      {"lights_run", lightsRun, true},
      {"arm_flow_below_zero",
       CrossingRecord([](CStrJunction* j) {
         j->GetKreuzObject()->SetAuslastung(static_cast<int16_t>(j->GetStreetByNR(0)->GetSimID()), -100, 600);
       }),
       true},
      {"clamped", clamped, true},
      {"bad_kind", WithField(plain, kKind, int32_t{12}), false},
      {"cut_short", ByteList(plain.begin(), plain.begin() + 50), false},
  };
  std::vector<std::pair<std::string, ByteList>> named;
  for (const Seed& seed : seeds) {
    SCOPED_TRACE(seed.name);
    named.emplace_back(seed.name, seed.bytes);
    CKreuzObj o;
    o.Create();
    RecordFile f(seed.bytes);
    EXPECT_EQ(o.SerializeGameLoad(f.f()) == 0, seed.loads);
  }
  // The arm's flow below zero is in the record as written.
  int32_t flow = 0;
  std::copy(seeds[3].bytes.begin() + kFirstFlow, seeds[3].bytes.begin() + kFirstFlow + 4, reinterpret_cast<uint8_t*>(&flow));
  EXPECT_LT(flow, 0);
  ExpectCorpus("fuzz_crossing_record", named);
  g_ZorLoadVersion = 0;
}

namespace {

// The level crossings of the rail network.
std::vector<CGrdCrossing*> CrossingsOf(CStrJunctionList* rails) {
  std::vector<CGrdCrossing*> out;
  railtest::ForEachCrossing(rails, [&out](CStrSchienen*, CGrdCrossing* c) { out.push_back(c); });
  return out;
}

// On the fuzzers' map, whose tiles have no pictures and no cell layouts, a
// level crossing has no picture and so no extent: its end lies a cell
// behind its start. A track built across a street there is built, without
// cells, and so is one loaded from a record whose crossing ends behind its
// start, as a damaged savegame may hold it: neither walks back onto the
// crossing for ever.
TEST(FuzzSeeds, ATrackAcrossAStreetOnTheBareMapIsBuiltAndLoaded) {
  g_ZorLoadVersion = 240;
  {
    FuzzWorld w;
    CStrBuildLine street(10, 10, 10, 30), track(2, 20, 30, 20);
    ASSERT_EQ(w.net->CreateStreet(&street, STRASSE_1), STR_BUILD_OK);
    ASSERT_EQ(w.rails->CreateStreet(&track, STRASSE_SCHIENE), STR_BUILD_OK);
    ASSERT_EQ(CrossingsOf(w.rails).size(), 1u);
    Clear(w);
  }
  // The two level crossings of the seed scene's tracks, built on the
  // game's map; the first one's end stored one cell behind its start.
  ByteList damaged;
  Counts built{};
  {
    stormtest::RailStormWorld sw;
    for (const stormtest::Op& o : stormtest::Parse("B 6 12 24 12 1  B 24 12 24 26 1  B 15 4 15 20 9  B 15 20 28 20 9"))
      ASSERT_EQ(sw.Apply(o), STR_BUILD_OK) << Format(o);
    const std::vector<CGrdCrossing*> crossings = CrossingsOf(sw.rails.get());
    ASSERT_EQ(crossings.size(), 2u);
    const CGrdCrossing* c = crossings[0];
    damaged = sw.Record();
    built = CountsOf(sw.w.net.get(), sw.rails.get());
    const int16_t held[4] = {c->GetStartX(), c->GetStartY(), c->GetEndX(), c->GetEndY()};
    const auto* pattern = reinterpret_cast<const uint8_t*>(held);
    const auto at = std::search(damaged.begin(), damaged.end(), pattern, pattern + sizeof held);
    ASSERT_NE(at, damaged.end()) << "the crossing's cells in the record";
    int16_t behind[2] = {c->GetEndX(), c->GetEndY()};
    int16_t& along = c->GetEndX() != c->GetStartX() ? behind[0] : behind[1];
    const int16_t start = &along == &behind[0] ? c->GetStartX() : c->GetStartY();
    along = static_cast<int16_t>(start - (along > start ? 1 : -1));
    std::copy_n(reinterpret_cast<const uint8_t*>(behind), sizeof behind, at + 4);
  }
  FuzzWorld w;
  RecordFile f(damaged);
  EXPECT_EQ(Load(w, f.f()), 0);
  EXPECT_EQ(CountsOf(w.net, w.rails), built);
  Clear(w);
  g_ZorLoadVersion = 0;
}

}  // namespace
