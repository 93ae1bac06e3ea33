// Feeds arbitrary savegames to the running game's savegame container. The
// game starts once on the generated game data (the optimised build's, which
// the full test run builds first, or ZOR_FUZZ_GAMEDATA); the seeds are the
// game's own savegames of an empty map, of a small town and of the town with
// buildings, written at start.
// Every input with a known header is loaded into the one game kept across
// inputs. One input in kPlayerLoadShare, picked by its bytes (an input
// always takes the same way), is loaded as the player loads a file, into
// the game that stood last: a refused one must leave that game exactly as
// it was, saving to the same bytes and the same companion, with the same
// random sequences, the turn's clocks, the view and the measures' and data
// exchange's blocks that no savegame holds. That load keeps the game and, refused,
// makes it anew twice, some milliseconds each; the other inputs are read
// straight into the game made anew, and one that is refused leaves it as
// it is (the next load makes it anew in any case). A load that is taken
// leaves a game that saves, and what it saved loads and saves to the same
// bytes.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_game.h"
#include "sim/sim_welt.h"
#include "network/str_junction_list.h"
#include "world/zor_load_keep.h"
#include "world/zor_savegame.h"

namespace {

using fuzzgame::Write;

fuzzgame::FuzzWorld* g_world = nullptr;
std::string g_companion;
// The savegame and its companion of the last game that stood, and whether
// the game is that one (not one that a refused load left).
std::string g_game, g_gameText;
bool g_standing = true;

// One input in this many is loaded as the player loads a file.
constexpr size_t kPlayerLoadShare = 16;

std::string Snapshot() { return fuzzgame::Snapshot(g_world); }

template <class T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything of the game that a load may change: its savegame, companion
// included, and what a load puts back beside it.
std::string Whole() {
  std::string binary, companion;
  if (!g_world->SerializeToMemory(binary, companion)) std::abort();
  const ZorKeptPlay kept = g_world->KeepPlay();
  std::string out = binary;
  Put(out, companion.size());
  out += companion;
  Put(out, kept.random);
  Put(out, zor_view_random().State());
  for (const STime& t : {kept.lastHour, kept.lastDay}) {
    Put(out, t.hour);
    Put(out, t.day);
    Put(out, t.year);
    Put(out, t.fyear);
  }
  Put(out, kept.indikatorenCounter);
  Put(out, kept.startupWindowTime);
  Put(out, kept.ticksAfterLoad);
  for (int v : {kept.centerX, kept.centerY, kept.pixelX, kept.pixelY, static_cast<int>(kept.rotation), kept.zoom})
    Put(out, v);
  for (const std::vector<char>& block : kept.measures) {
    Put(out, block.size());
    out.append(block.data(), block.size());
  }
  Put(out, kept.exchange);
  Put(out, kept.growthShortage);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_world = fuzzgame::Start("fuzz_savegame");
  std::string binary;
  if (!g_world->SerializeToMemory(binary, g_companion)) std::abort();
  Write("corpus/seed_empty_map", binary);
  for (const auto& [x1, y1, x2, y2] : {std::array<short, 4>{60, 60, 60, 66}, std::array<short, 4>{60, 63, 66, 63}}) {
    CStrBuildLine line(x1, y1, x2, y2);
    if (g_world->GetStreetNet()->CreateStreet(&line, STRASSE_1) != STR_BUILD_OK) std::abort();
  }
  if (!g_world->SerializeToMemory(binary, g_companion)) std::abort();
  Write("corpus/seed_small_town", binary);
  // The same town with buildings of each record: a house, a car park, a
  // zoned lot and a stop sign, so that the building records are fuzzed too.
  struct Placed {
    TObjectType kind;
    int resId, x, y;
  };
  for (const Placed& p : {Placed{OBJ_RESIDENTIAL, 37749, 61, 61}, Placed{OBJ_CARPARK_OPEN, 39431, 62, 64},
                          Placed{OBJ_ZONE_RESIDENTIAL, 17021, 59, 61}, Placed{OBJ_BUSSTOP_SIGN, 32290, 60, 65}})
    g_world->CreateObject(p.kind, p.resId, CIsoRichtung(0), p.x, p.y, SIM_HEIGHT_ANY, nullptr, 0, nullptr, 0, -1);
  if (!g_world->SerializeToMemory(binary, g_companion)) std::abort();
  Write("corpus/seed_town_buildings", binary);
  // The same town saved while its next hour is computed, its routing begun:
  // the savegame carries the hour under way.
  CSimWelt* sim = g_world->GetSimWelt();
  if (sim->ComputateState() == 0) sim->StartNextIntervall(true);
  for (int i = 0; i < 100 && sim->ComputateState() != 4; ++i) sim->Computate(1);
  std::string underWay, underWayText;
  if (sim->ComputateState() != 4 || !g_world->SerializeToMemory(underWay, underWayText)) std::abort();
  Write("corpus/seed_hour_under_way", underWay);
  // The game that stands is a loaded one: a new game's message quotes are
  // not yet what a load derives from its quotes, so only a loaded game is
  // the game that reading its savegame again gives.
  if (!g_world->LoadFromMemory(binary, g_companion, kSaveGameVersion)) std::abort();
  if (!g_world->SerializeToMemory(g_game, g_gameText)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // A file of no known version is refused before the game is touched.
  int version = 0;
  if (g_world->CheckSavegameHeader(bytes, version) != 0) return 0;
  if (std::hash<std::string>{}(bytes) % kPlayerLoadShare == 0) {
    // The game that stood is read again over what a refused load left, as
    // the game puts a refused load back, and is that game again.
    if (!g_standing) {
      if (!g_world->LoadFromMemory(g_game, g_gameText, kSaveGameVersion)) std::abort();
      if (Snapshot() != g_game) std::abort();
      g_standing = true;
    }
    Write("SaveGame/FUZZ.GMD", bytes);
    Write("SaveGame/FUZZ.GMM", g_companion);
    const std::string before = Whole();
    if (g_world->SerializeGameLoad("SaveGame/FUZZ.GMD") != 0) {
      if (Snapshot() != g_game || Whole() != before) std::abort();
      return 0;
    }
  } else if (!g_world->LoadFromMemory(bytes, g_companion, version)) {
    g_standing = false;
    return 0;
  }
  // A game loaded goes on: it saves, and what it saved loads to a game
  // that saves the same bytes again.
  std::string saved, savedText;
  if (!g_world->SerializeToMemory(saved, savedText)) std::abort();
  if (!g_world->LoadFromMemory(saved, savedText, kSaveGameVersion)) std::abort();
  if (Snapshot() != saved) std::abort();
  g_game = std::move(saved);
  g_gameText = std::move(savedText);
  g_standing = true;
  return 0;
}
