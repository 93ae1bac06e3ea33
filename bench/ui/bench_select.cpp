// The street tools' join marking on full 128 x 128 maps of several towns,
// and one removal with the removal tool on a grid of streets.
//
// BM_JoinMarkingFullMap/TYPE: a grid of streets over the whole map;
// BM_JoinMarkingDeadEnds/TYPE: a town of many dead ends of every type;
// BM_JoinMarkingGame/TOWN/TYPE: the starting town of a new game and the
// supplied scenario towns, loaded by the game itself. TYPE is the tool:
// 1 side street, 2 main street, 4 four-lane street, 9 track.
//
// Yardsticks in the same run: for the marking, one pass over every tile
// that reads the tile's ground type and object (the least any marking
// does); for the removal, the street network's own removal and rebuild of
// the same street without the interface around it. Every run is checked:
// each arrow's drag from its tile to its meeting tile must be built by the
// street tool, each way the tool builds out of a dead end of its type must
// have an arrow, and every marking must give the same marks as the first
// (whose fingerprint is the label); a removal must take its street out and
// book its price. Otherwise the program exits non-zero.
#include "../bench_clock.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <utility>

#include "../network/bench_network_scene.h"
#include "../world/bench_game.h"
#include "framework/qno_log.h"
#include "framework/qno_resource.h"
#include "measures/preise.h"
#include "network/rail_junction_list.h"
#include "ui/str_preview.h"
#include "ui/user_int.h"
#include "world/zor_frame_loop.h"
#include "world/zor_world.h"
#include "worldbase/zor_world_host.h"

namespace {

using namespace netbench;

class BookingHost : public CWorldHost {
 public:
  BookingHost() { CWorldHost::Install(this); }
  ~BookingHost() override { CWorldHost::Install(nullptr); }
  double GetPreis(int entry, int cls) override { return CPreise::GetPreis(entry, cls); }
  void VarAddValue(const char*, double value) override { booked += value; }
  double booked = 0;
};

class BenchUi : public CUserInt {
 public:
  void SetAchtungWindow(int id) override { warning = id; }
  using CUserInt::CheckSelStreet;
  using CUserInt::DeleteStreet;
  int warning = 0;
};

// A grid of k x k nodes 6 cells apart (22 x 22 covers the whole map), with
// an empty rail network beside it.
struct Town {
  explicit Town(int k = 22) : n(k, 6, GridOrder::kLongRows, GameData()) {
    delete CPreise::SetPreise();
    rails = std::make_unique<CStrSchJuncList>(n.map.get(), n.sim.get());
    rails->Create();
    n.net->SetRailNet(rails.get());
    Network::Expect(ui.OnCreate(nullptr, nullptr, nullptr, n.map.get(), n.net.get()), 0);
  }
  ~Town() {
    n.net->SetRailNet(nullptr);
    rails->Destroy();
  }
  Network n;
  std::unique_ptr<CStrSchJuncList> rails;
  BookingHost booking;
  BenchUi ui;
};

// Many dead ends: a grid of 16 x 16 nodes 6 cells apart with a stub into
// every block from the middle of its upper street, side streets and main
// streets in turn; beside the grid a four-lane street out of it with
// four-lane stubs to either side, and a track with track stubs to either
// side.
struct DeadEnds : Town {
  DeadEnds() : Town(16) {
    int stubs = 0, wide = 0, tracks = 0;
    auto lay = [&](CStrJunctionList* net, int x1, int y1, int x2, int y2, TStrassenType type) {
      CStrBuildLine line(static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2), static_cast<short>(y2));
      return net->CreateStreet(&line, type) == STR_BUILD_OK;
    };
    for (int i = 0; i + 1 < 16; ++i)
      for (int j = 0; j + 1 < 16; ++j)
        stubs += lay(n.net.get(), i * 6 + 3, j * 6, i * 6 + 3, j * 6 + 3, (i + j) % 2 ? STRASSE_2 : STRASSE_1);
    wide += lay(n.net.get(), 90, 36, 96, 36, STRASSE_2);
    wide += lay(n.net.get(), 96, 36, 96, 100, STRASSE_2);
    for (int y = 44; y < 100; y += 8) wide += lay(n.net.get(), 96, y, (y / 8) % 2 ? 108 : 116, y, STRASSE_VIERSPURIG);
    tracks += lay(rails.get(), 110, 4, 110, 44, STRASSE_SCHIENE);
    for (int y = 8; y < 44; y += 8) tracks += lay(rails.get(), 110, y, (y / 8) % 2 ? 98 : 122, y, STRASSE_SCHIENE);
    if (stubs < 200 || wide < 5 || tracks < 4)
      std::fprintf(stderr, "stubs built: %d, four-lane streets: %d, tracks: %d\n", stubs, wide, tracks);
    Network::Expect(stubs >= 200 && wide >= 5 && tracks >= 4, 1);
  }
};

// The working folder, given back when the game has put its own away.
struct KeptFolder {
  KeptFolder() { kept = getcwd(path, sizeof path) != nullptr; }
  ~KeptFolder() {
    if (kept && chdir(path) != 0) std::fprintf(stderr, "the working folder is gone\n");
  }
  char path[4096];
  bool kept;
};

// A game of the generated game data after its start-up, headless: the
// starting town of a new game, or a supplied scenario town.
struct Game : KeptFolder, benchworld::Game {
  explicit Game(const char* town) : benchworld::Game("zor_selectbench") {
    if (!world) return;
    CZorFrameLoop loop(world.get());
    for (int i = 0; i < 40 && world->GetStartupPhase() != 0; ++i) {
      clock.Advance(50);
      loop.Iterate();
      for (int id : {249, 237, 246, 245, 160, 232}) world->DeActivateWindow(id);
    }
    std::system((std::string("mkdir -p SaveGame && cp ") + ZOR_GAMEDATA_DIR + "/SaveGame/* SaveGame/").c_str());
    const int loaded =
        std::strcmp(town, "new") == 0 ? world->ResetGame() : world->SerializeGameLoad((std::string("SaveGame/") + town + ".SZD").c_str());
    Network::Expect(loaded, 0);
    Network::Expect(ui.OnCreate(nullptr, nullptr, nullptr, world->GetIsoWelt(), world->GetStreetNet()), 0);
  }
  BenchUi ui;
};

// The longest drag out of a dead end the marking answers for.
constexpr int kLongestEndDrag = 8;

// The marks that are wrong, each checked against the street tool's own
// drag: an arrow whose drag to its meeting tile would not be built (or
// whose meeting tile lies elsewhere than ahead), and a way out of a dead
// end of the tool's type, not back along its street, that the tool builds
// from a cell of the end's group without an arrow there.
int WrongMarks(CUserInt& ui, CIsoWelt* map, CStrJunctionList* streets, int type, int* arrows, int* ends) {
  const auto t = static_cast<TStrassenType>(type);
  CStrSchJuncList* rails = streets->GetRailNet();
  CStrJunctionList* net = t == STRASSE_SCHIENE ? static_cast<CStrJunctionList*>(rails) : streets;
  CStrPreviewRect drag(map, streets, rails);
  auto builds = [&](int x1, int y1, int x2, int y2) {
    return CUserInt::InWorld(x2, y2) && drag.TryDrag(static_cast<short>(x1), static_cast<short>(y1),
                                                     static_cast<short>(x2), static_cast<short>(y2), t);
  };
  int wrong = 0;
  *arrows = *ends = 0;
  for (int x = 0; x < 128; ++x)
    for (int y = 0; y < 128; ++y)
      for (int d = 0; d < 4; ++d) {
        if (ui.GetTileMask(x, y) != 1 || !(ui.GetTileMask2(x, y) & (1 << d))) continue;
        ++*arrows;
        int mx = -1, my = -1;
        const int ahead = ui.GetSelMeeting(x, y, d, mx, my)
                              ? (mx - x) * CUserInt::kDirDx[d] + (my - y) * CUserInt::kDirDy[d]
                              : 0;
        const bool inLine = (mx - x) * CUserInt::kDirDy[d] == (my - y) * CUserInt::kDirDx[d];
        if (ahead <= 0 || !inLine || !builds(x, y, mx, my)) {
          std::fprintf(stderr, "type %d: the arrow %d/%d %d to %d/%d is not built\n", type, x, y, d, mx, my);
          ++wrong;
        }
      }
  for (CZorvaObject* o = net->GetHead(); o; o = o->GetNext()) {
    auto* end = static_cast<CStrJunction*>(o);
    const int x = end->GetXPos(), y = end->GetYPos();
    if (end->GetAnzLinkedStreets() != 1 || end->GetStreetByNR(0)->GetStreetType() != t) continue;
    ++*ends;
    short bx = 0, by = 0;
    end->GetStreetByNR(0)->CalcMAtPos(end, &bx, &by);
    for (int d = 0; d < 4; ++d) {
      if (CUserInt::kDirDx[d] == bx && CUserInt::kDirDy[d] == by) continue;
      bool shown = false, built = false;
      for (int gx = x - 1; gx <= x + 1; ++gx)
        for (int gy = y - 1; gy <= y + 1; ++gy) {
          if (net->FindJunctionAt(static_cast<short>(gx), static_cast<short>(gy)) != end) continue;
          shown = shown || (ui.GetTileMask(gx, gy) == 1 && (ui.GetTileMask2(gx, gy) & (1 << d)));
          for (int n = 1; n <= kLongestEndDrag && !built; ++n)
            built = builds(gx, gy, gx + n * CUserInt::kDirDx[d], gy + n * CUserInt::kDirDy[d]);
        }
      if (shown != built) {
        std::fprintf(stderr, "type %d: the end %d/%d direction %d is %s\n", type, x, y, d,
                     built ? "built but not shown" : "shown but not built");
        ++wrong;
      }
    }
  }
  return wrong;
}

// Codes, arrows and what each arrow meets, and where, as one fingerprint.
uint64_t Fingerprint(CUserInt& ui, int* joinable) {
  uint64_t h = 1469598103934665603ull;
  auto add = [&h](int value) { h = (h ^ static_cast<uint64_t>(value & 0xffff)) * 1099511628211ull; };
  *joinable = 0;
  for (int x = 0; x < 128; ++x)
    for (int y = 0; y < 128; ++y) {
      add(ui.GetTileMask(x, y));
      add(ui.GetTileMask2(x, y));
      *joinable += ui.GetTileMask(x, y) == 1;
      for (int d = 0; d < 4; ++d) {
        if (!(ui.GetTileMask2(x, y) & (1 << d))) continue;
        const CUserInt::SelRichtung& r = ui.GetSelRichtung(x, y, d);
        int mx = -1, my = -1;
        ui.GetSelMeeting(x, y, d, mx, my);
        for (int v : {static_cast<int>(r.from), static_cast<int>(r.to), static_cast<int>(r.join), mx, my}) add(v);
      }
    }
  return h;
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The marking for the tool of `type`, as choosing the tool runs it, against
// one pass over every tile that reads its type and object. Every marking
// must give the same codes and arrows as the first, which must be right.
void TimeMarking(benchmark::State& state, BenchUi& ui, CIsoWelt* map, CStrJunctionList* net, int type) {
  CUserInt::selObj.subtool = type;
  ui.CheckSelStreet(0, 0);
  int joinable = 0, arrows = 0, ends = 0;
  const uint64_t print = Fingerprint(ui, &joinable);
  // Each configuration's checks are its own: the program's failure is
  // kept aside while they run.
  const bool failedBefore = std::exchange(g_failed, false);
  const int wrong = WrongMarks(ui, map, net, type, &arrows, &ends);
  Network::Expect(wrong, 0);
  // A scene without a network of the tool's own kind has no arrows to
  // check; every other has some.
  CStrSchJuncList* rails = net->GetRailNet();
  const bool none = type == STRASSE_SCHIENE ? !rails || rails->GetNumber() == 0 : net->GetNumber() == 0;
  Network::Expect(arrows > 0 || none, 1);
  if (g_failed) {
    state.SkipWithError("a wrong mark");
    g_failed = true;
    return;
  }
  char label[24];
  std::snprintf(label, sizeof label, "print %016llx", static_cast<unsigned long long>(print));
  state.SetLabel(label);
  double markSum = 0, yardSum = 0, markCpu = 0, yardCpu = 0;
  long sink = 0;
  for (auto _ : state) {
    const double c0 = ThreadCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    for (int x = 0; x < 128; ++x)
      for (int y = 0; y < 128; ++y)
        sink += map->GetTypeAt(static_cast<unsigned short>(x), static_cast<unsigned short>(y), ISO_LAYER_GROUND) +
                (map->GetIsoTileObject(x, y, ISO_LAYER_GROUND) != nullptr);
    const auto t1 = std::chrono::steady_clock::now();
    const double c1 = ThreadCpuMs();
    ui.CheckSelStreet(0, 0);
    const auto t2 = std::chrono::steady_clock::now();
    const double c2 = ThreadCpuMs();
    yardCpu += c1 - c0;
    markCpu += c2 - c1;
    int again = 0;
    Network::Expect(Fingerprint(ui, &again) == print, 1);
    yardSum += Ms(t0, t1);
    markSum += Ms(t1, t2);
    state.SetIterationTime(Ms(t1, t2) / 1000.0);
    if (g_failed) {
      state.SkipWithError("the marking changed between runs");
      break;
    }
  }
  benchmark::DoNotOptimize(sink);
  g_failed = g_failed || failedBefore;
  const double runs = static_cast<double>(state.iterations());
  state.counters["joinable_tiles"] = joinable;
  state.counters["arrows"] = arrows;
  state.counters["dead_ends"] = ends;
  state.counters["marking_ms"] = markSum / runs;
  state.counters["yardstick_ms"] = yardSum / runs;
  state.counters["ratio"] = yardSum > 0 ? markSum / yardSum : 0.0;
  state.counters["marking_cpu_ms"] = markCpu / runs;
  state.counters["yardstick_cpu_ms"] = yardCpu / runs;
  state.counters["cpu_ratio"] = yardCpu > 0 ? markCpu / yardCpu : 0.0;
}

void BM_JoinMarkingFullMap(benchmark::State& state) {
  OpenErrorLog("/dev/null");
  Town t;
  TimeMarking(state, t.ui, t.n.map.get(), t.n.net.get(), static_cast<int>(state.range(0)));
}

void BM_JoinMarkingDeadEnds(benchmark::State& state) {
  OpenErrorLog("/dev/null");
  DeadEnds t;
  TimeMarking(state, t.ui, t.n.map.get(), t.n.net.get(), static_cast<int>(state.range(0)));
}

void BM_JoinMarkingGame(benchmark::State& state, const char* town) {
  Game g(town);
  if (g.world) TimeMarking(state, g.ui, g.world->GetIsoWelt(), g.world->GetStreetNet(), static_cast<int>(state.range(0)));
}

void Tools(benchmark::internal::Benchmark* b) {
  for (int type : {STRASSE_1, STRASSE_2, STRASSE_VIERSPURIG, STRASSE_SCHIENE}) b->Arg(type);
  b->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_JoinMarkingFullMap)->Apply(Tools);
BENCHMARK(BM_JoinMarkingDeadEnds)->Apply(Tools);
BENCHMARK_CAPTURE(BM_JoinMarkingGame, new_game, "new")->Apply(Tools);
BENCHMARK_CAPTURE(BM_JoinMarkingGame, Ringstadt, "Ringstadt")->Apply(Tools);
BENCHMARK_CAPTURE(BM_JoinMarkingGame, Flussau, "Flussau")->Apply(Tools);
BENCHMARK_CAPTURE(BM_JoinMarkingGame, Lindenberg, "Lindenberg")->Apply(Tools);

void BM_RemoveStreet(benchmark::State& state) {
  OpenErrorLog("/dev/null");
  Town t;
  const int mid = 10;
  const int junctions = static_cast<int>(t.n.net->GetNumber());
  double removeSum = 0, yardSum = 0, removeCpu = 0, yardCpu = 0;
  for (auto _ : state) {
    // The yardstick: the network alone removes and rebuilds the street.
    CStrStrasse* s = t.n.StreetAt(mid, mid);
    double c0 = ThreadCpuMs();
    auto t0 = std::chrono::steady_clock::now();
    Network::Expect(s ? t.n.net->DeleteStreet(s) : -1, 0);
    auto t1 = std::chrono::steady_clock::now();
    yardCpu += ThreadCpuMs() - c0;
    Network::Expect(t.n.Build(mid, mid, mid + 1, mid), STR_BUILD_OK);
    yardSum += Ms(t0, t1);
    // The removal tool on the street's middle tile.
    const double booked = t.booking.booked;
    c0 = ThreadCpuMs();
    t0 = std::chrono::steady_clock::now();
    t.ui.DeleteStreet(mid * 6 + 3, mid * 6);
    t1 = std::chrono::steady_clock::now();
    removeCpu += ThreadCpuMs() - c0;
    Network::Expect(t.ui.warning, 0);
    Network::Expect(t.n.StreetAt(mid, mid) == nullptr, 1);
    Network::Expect(t.booking.booked > booked, 1);
    Network::Expect(t.n.Build(mid, mid, mid + 1, mid), STR_BUILD_OK);
    Network::Expect(static_cast<int>(t.n.net->GetNumber()), junctions);
    removeSum += Ms(t0, t1);
    state.SetIterationTime(Ms(t0, t1) / 1000.0);
    if (g_failed) {
      state.SkipWithError("wrong removal result");
      break;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["junctions"] = junctions;
  state.counters["removal_ms"] = removeSum / runs;
  state.counters["yardstick_ms"] = yardSum / runs;
  state.counters["ratio"] = yardSum > 0 ? removeSum / yardSum : 0.0;
  state.counters["removal_cpu_ms"] = removeCpu / runs;
  state.counters["yardstick_cpu_ms"] = yardCpu / runs;
  state.counters["cpu_ratio"] = yardCpu > 0 ? removeCpu / yardCpu : 0.0;
}
// The demand model never gives an id twice: every rebuild takes new ones,
// so the run is kept to a fixed number of removals.
BENCHMARK(BM_RemoveStreet)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return g_failed ? 1 : 0;
}
