// The random edit storm of stops, lines, vehicles, buildings, zones and
// measures on a town with streets and a track (object_storm.h), checked
// after every step, with fixed seeds. ZOR_STORM_STEPS sets the steps per
// seed, ZOR_STORM_SEED runs that one seed instead of the fixed ones,
// ZOR_STORM_OUT names a file for a failing run's shortened steps, and
// ZOR_STORM_REPLAY a steps file to run instead of a storm.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "object_storm.h"

namespace {

using namespace objstorm;

std::string Report(const Finding& f) {
  std::string s = "step ";
  s += std::to_string(f.step);
  s += " (";
  s += Format(f.ops.back());
  s += "):";
  for (const std::string& x : f.faults) s.append("\n  ").append(x);
  if (f.ops.size() <= 200) {
    s += "\nthe steps:";
    for (const Op& o : f.ops) s.append("\n").append(Format(o));
  }
  return s;
}

void Write(const Finding& f) {
  const char* out = std::getenv("ZOR_STORM_OUT");
  if (!out || !*out) return;
  std::string text = "# " + f.faults[0] + "\n";
  for (const Op& o : Minimize(f.ops, f.faults[0])) text += Format(o) + "\n";
  zortest::WriteFile(out, text);
}

TEST(ObjectStorm, EveryStepLeavesLinesStopsBuildingsListsAndMoneySound) {
  std::filesystem::create_directories("SaveGame");
  const int steps = stormkit::EnvInt("ZOR_STORM_STEPS", 200);
  std::vector<uint32_t> seeds = {1, 2, 3};
  if (const int seed = stormkit::EnvInt("ZOR_STORM_SEED", 0); seed > 0) seeds = {static_cast<uint32_t>(seed)};
  for (uint32_t seed : seeds) {
    const auto t0 = std::chrono::steady_clock::now();
    const Finding f = RunStorm(seed, steps);
    std::printf("object storm seed %u: %d steps in %.1f s\n", seed, f.step < 0 ? steps : f.step + 1,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (f.step >= 0) {
      ADD_FAILURE() << "seed " << seed << ", " << Report(f);
      Write(f);
    }
  }
}

// Replays of what the storm found, each shortened to its fewest steps.
TEST(ObjectStorm, FoundSequencesStaySound) {
  std::filesystem::create_directories("SaveGame");
  // An office placed, then the outlet tool asked for an outlet picture the
  // catalogue lacks: the tool falls back and must not place the office's
  // picture again; a second office would book its costs twice per load.
  const Finding office = RunOps(Parse("B 80 48 7 1 1\nB 78 68 7 2 1\nW 0 0 0 0 0\n"));
  EXPECT_LT(office.step, 0) << Report(office);
  // A car park taken away after the hours counted its places without the
  // few its microcar share leaves out: the saved places fell below none
  // and the savegame was refused.
  const Finding carPark = RunOps(Parse("B 58 67 8 1 1\nH 1 0 0 0 0\nH 1 0 0 0 0\nR 58 67 0 0 0\nW 0 0 0 0 0\n"));
  EXPECT_LT(carPark.step, 0) << Report(carPark);
}

TEST(ObjectStorm, AStepsFileReplays) {
  const char* path = std::getenv("ZOR_STORM_REPLAY");
  if (!path || !*path) GTEST_SKIP() << "ZOR_STORM_REPLAY names no steps file";
  std::filesystem::create_directories("SaveGame");
  const std::vector<Op> ops = ReadSteps(path);
  ASSERT_FALSE(ops.empty());
  const Finding f = RunOps(ops);
  EXPECT_LT(f.step, 0) << Report(f);
}

}  // namespace
