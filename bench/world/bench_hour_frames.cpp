// The frames of the supplied scenario towns at the fastest game speed, on
// the generated game data, headless: every pass of the frame loop is timed,
// and the frames at the change of an hour (the one that starts the next
// hour's computation, the one that makes the computed hour active, and the
// one after it, which runs the hour's fan-out) are told apart.
//
// BM_HourFrames/town:NAME: one iteration plays until one more hour has been
// made active. The clock runs in real time while the game works and jumps
// over the waits of the frame pacer, so the turns compute within their real
// budget and the quiet frames between two hours cost no waiting.
//
// Counters: `frames`, `hours`; `longest_frame_ms` and `longest_frame_cpu_ms`
// (wall time, which other processes on the core stretch, and the thread's
// CPU time of one pass); `hour_frame_ms` and `hour_frame_cpu_ms`, the same
// for the frames at an hour change alone; `hour_frames_over_25ms` and
// `frames_over_25ms`, frames whose wall time passed 25 ms; `turn_cpu_ms`,
// the longest turn of the world (the pass without its frame) at an hour
// change.
//
// BM_MusicFrames/town:NAME: the same town with the music on, as a player
// has it: one iteration ends the piece playing (after it has played for a
// while) and plays the frames until the next piece plays, and one more
// (ZOR_BENCH_HOURS=N: N changes).
// Counters: `changes`, `music_frames` (the frames of all changes),
// `music_frame_ms` and `music_frame_cpu_ms` (the longest frame of a
// change), `music_frames_over_25ms`, and `music_faults` (the most page
// faults the frame thread took in one change). Checked: every change ends
// with a piece playing within 20,000 frames.
//
// ZOR_BENCH_HOURS=N plays N hours of each town, whatever the time.
// ZOR_FRAME_LOG=FILE writes one line for every pass of the frame loop the
// program makes, in order: "setup" before the timing, then "hour" or
// "quiet" with the town's name and the game's hour. Run under callgrind with
// --dump-after=CZorFrameLoop::Iterate, its dumps pair with these lines one
// to one, so that each frame's instructions can be read: a figure the
// machine's load does not stretch (scripts/frame-instructions.py).
//
// The yardstick of the same run: a fixed piece of work (twenty copies of
// an 800 x 600 16-bit frame), timed on the thread's CPU clock after every
// 16th frame (not while the frames are logged). `yardstick_median_ms` and
// `yardstick_longest_ms` show how far the machine alone stretches a pass
// of fixed work: a frame over 25 ms means little where the yardstick's
// longest is as long.
//
// Checked: the town loads, every iteration makes exactly one more hour
// active within 20,000 frames (the date moves one hour on) and begins with
// the fan-out of the hour made active before it, counted as an hour frame
// (the first iteration's is the last setup pass's hour), and the game
// is neither paused nor blocked at its end (a window that pauses the game,
// an adviser's or the scenario's end, is closed as it opens). A failed
// check makes the program exit non-zero.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../bench_clock.h"
#include "../bench_min_time.h"
#include "../bench_stretch_yardstick.h"
#include "bench_game.h"
#include "framework/zor_seams.h"
#include "sim/sim_traffic_slot.h"
#include "sim/sim_welt.h"
#include "world/zor_frame_loop.h"
#include "ui/user_int.h"
#include "world/zor_sound.h"
#include "world/zor_world.h"

namespace {

bool g_failed = false;

void Fail(benchmark::State& state, const char* what) {
  std::fprintf(stderr, "world_hour_frames_bench: %s\n", what);
  g_failed = true;
  state.SkipWithError(what);
}

// The frame log, when asked for: one line a pass.
class FrameLog {
 public:
  FrameLog() {
    if (const char* path = std::getenv("ZOR_FRAME_LOG"); path && *path) m_file = std::fopen(path, "a");
  }
  ~FrameLog() {
    if (m_file) std::fclose(m_file);
  }
  bool Logging() const { return m_file != nullptr; }
  void Pass(const char* kind, const char* town, int hour) {
    if (m_file) std::fprintf(m_file, "%s %s %d\n", kind, town, hour);
  }

 private:
  std::FILE* m_file = nullptr;
};

FrameLog& Frames() {
  static FrameLog log;
  return log;
}

// A frame slower than this is a hitch a player sees (at 60 frames a second
// a frame is due every 16.7 ms).
constexpr double kHitchMs = 25.0;
constexpr int kMaxFramesPerHour = 20000;

// Real milliseconds, moved on by every wait instead of sleeping through it.
class SkippingClock : public ZorClock {
 public:
  uint32_t Now() override { return static_cast<uint32_t>(WallMs() - m_start) + m_skipped; }
  void Wait(uint32_t ms) override { m_skipped += ms; }

 private:
  double m_start = WallMs();
  uint32_t m_skipped = 0;
};

// The world with its turns timed on the thread's CPU clock.
class TimedWorld : public CZorvaWorld {
 public:
  int OnPlayloopTurn() override {
    const double c0 = ThreadCpuMs();
    const int result = CZorvaWorld::OnPlayloopTurn();
    lastTurnCpuMs = ThreadCpuMs() - c0;
    return result;
  }
  double lastTurnCpuMs = 0;
};

// The page faults the calling thread has taken.
long ThreadFaults() {
  rusage r{};
  getrusage(RUSAGE_THREAD, &r);
  return r.ru_minflt + r.ru_majflt;
}

struct Town : benchworld::Game {
  explicit Town(const std::string& name, const std::string& settings = "")
      : benchworld::Game("zor_hourframes", settings.c_str(), [] { return std::make_unique<TimedWorld>(); }) {
    if (!world) return;
    loop = std::make_unique<CZorFrameLoop>(world.get());
    // The start-up windows, and the task window of the loaded scenario,
    // are closed as they open, as a player would.
    auto pass = [this, name] {
      clock.Advance(50);
      Frames().Pass("setup", name.c_str(), -1);
      loop->Iterate();
      for (int id : {249, 237, 246, 245, 160, 232}) world->DeActivateWindow(id);
      world->SetPause(false);
    };
    for (int i = 0; i < 40 && world->GetStartupPhase() != 0; ++i) pass();
    std::system((std::string("mkdir -p SaveGame && cp ") + ZOR_GAMEDATA_DIR + "/SaveGame/* SaveGame/").c_str());
    loaded = world->SerializeGameLoad(("SaveGame/" + name + ".SZD").c_str()) == 0;
    for (int i = 0; i < 3; ++i) pass();
    world->SetGameSpeed(CZorvaWorld::GetGameSpeedMax());
    // From here the clock is the real one, with the waits skipped. The
    // loaded hour and the one computed after it are made active before
    // the frames are timed.
    ZorSetClock(&paced);
    CSimWelt* sim = world->GetSimWelt();
    for (int hours = 0, frames = 0; hours < 2 && frames < 2 * kMaxFramesPerHour; ++frames) {
      const int before = sim->Date().TicksFromStart();
      Frames().Pass("setup", name.c_str(), -1);
      loop->Iterate();
      lastPassActivated = sim->Date().TicksFromStart() != before;
      hours += lastPassActivated;
    }
  }
  ~Town() {
    ZorSetClock(&clock);
    loop.reset();
  }
  TimedWorld& Timed() { return static_cast<TimedWorld&>(*world); }
  // Closes every window above the game's own bar and panels (ids up to
  // 14) and ends the pause.
  void Resume() {
    for (int id = 15; id < 400; ++id)
      if (world->GetUserInt()->IsWindowOpen(id) == 0) world->DeActivateWindow(id);
    world->SetPause(false);
  }

  SkippingClock paced;
  std::unique_ptr<CZorFrameLoop> loop;
  bool loaded = false;
  // Whether the last pass before the timing made an hour active: the
  // first timed pass then runs that hour's fan-out.
  bool lastPassActivated = false;
};

struct FrameFigures {
  double longest = 0, longestCpu = 0, hourLongest = 0, hourLongestCpu = 0, turnCpu = 0;
  long frames = 0, over = 0, hourOver = 0;
};

void BM_HourFrames(benchmark::State& state, const char* name) {
  Town town(name);
  if (!town.world || !town.loaded) {
    Fail(state, "the town did not load");
    for (auto _ : state) {
    }
    return;
  }
  CSimWelt* sim = town.world->GetSimWelt();
  FrameFigures f;
  long hours = 0;
  // The pass after the one that made an hour active runs its fan-out.
  bool afterActivation = town.lastPassActivated;
  long fanOuts = 0;
  Yardstick yardstick;
  for (auto _ : state) {
    const int startHour = sim->Date().TicksFromStart();
    int frames = 0;
    bool activated = false;
    while (!activated && frames < kMaxFramesPerHour) {
      const int editing = sim->EditingSlot() ? sim->EditingSlot()->ID() : 0;
      const int before = sim->Date().TicksFromStart();
      const double w0 = WallMs(), c0 = ThreadCpuMs();
      town.loop->Iterate();
      const double wall = WallMs() - w0, cpu = ThreadCpuMs() - c0;
      ++frames;
      const bool started = (sim->EditingSlot() ? sim->EditingSlot()->ID() : 0) != editing;
      activated = sim->Date().TicksFromStart() != before;
      const bool atHour = started || activated || afterActivation;
      fanOuts += afterActivation;
      afterActivation = activated;
      Frames().Pass(atHour ? "hour" : "quiet", name, sim->Date().Hour());
      // Under callgrind the yardstick's copies would count in the next
      // frame's instructions.
      if (frames % 16 == 0 && !Frames().Logging()) yardstick.Run();
      // A window that pauses the game (an adviser's, the scenario's end)
      // is closed as a player would, and the game goes on.
      if (town.world->IsPause()) town.Resume();
      f.longest = std::max(f.longest, wall);
      f.longestCpu = std::max(f.longestCpu, cpu);
      f.over += wall > kHitchMs;
      if (atHour) {
        f.hourLongest = std::max(f.hourLongest, wall);
        f.hourLongestCpu = std::max(f.hourLongestCpu, cpu);
        f.turnCpu = std::max(f.turnCpu, town.Timed().lastTurnCpuMs);
        f.hourOver += wall > kHitchMs;
      }
    }
    f.frames += frames;
    if (fanOuts != hours + 1) Fail(state, "an hour's fan-out frame was counted as a quiet frame");
    if (!activated) Fail(state, "no hour was made active in 20,000 frames");
    else if (const int moved = sim->Date().TicksFromStart() - startHour;
             moved != (CSimDate(startHour).Hour() == 20 ? 9 : 1))
      Fail(state, "the date did not move one hour on");
    if (town.world->IsPause() || town.world->GetStartupPhase() != 0) Fail(state, "the game stands still");
    ++hours;
  }
  state.counters["frames"] = static_cast<double>(f.frames);
  state.counters["hours"] = static_cast<double>(hours);
  state.counters["longest_frame_ms"] = f.longest;
  state.counters["longest_frame_cpu_ms"] = f.longestCpu;
  state.counters["hour_frame_ms"] = f.hourLongest;
  state.counters["hour_frame_cpu_ms"] = f.hourLongestCpu;
  state.counters["turn_cpu_ms"] = f.turnCpu;
  state.counters["frames_over_25ms"] = static_cast<double>(f.over);
  state.counters["hour_frames_over_25ms"] = static_cast<double>(f.hourOver);
  state.counters["yardstick_median_ms"] = yardstick.Median();
  state.counters["yardstick_longest_ms"] = yardstick.Longest();
}

void BM_MusicFrames(benchmark::State& state, const char* name) {
  Town town(name, std::string("SOUNDPATH=") + ZOR_GAMEDATA_DIR + "/SOUND\n");
  if (!town.world || !town.loaded || !town.world->GetSoundObj() || !town.world->GetSoundObj()->IsMusicOn()) {
    Fail(state, "the town did not load with the music on");
    for (auto _ : state) {
    }
    return;
  }
  auto frame = [&town, name](const char* kind) {
    town.loop->Iterate();
    Frames().Pass(kind, name, town.world->GetSimWelt()->Date().Hour());
    if (town.world->IsPause()) town.Resume();
  };
  long changes = 0, musicFrames = 0, over = 0, mostFaults = 0;
  double longest = 0, longestCpu = 0;
  for (auto _ : state) {
    // The piece plays for a while first: one that ends within a second of
    // its start counts as damaged.
    const uint32_t playing = kfx_GetTicks();
    int frames = 0;
    while ((!Mix_PlayingMusic() || kfx_GetTicks() - playing < 2 * CSoundObj::kShortestPieceMs) &&
           frames++ < kMaxFramesPerHour)
      frame("quiet");
    Mix_HaltMusic();
    long faults = 0;
    frames = 0;
    bool played = false;
    for (int after = 0; after < 2 && frames < kMaxFramesPerHour; ++frames) {
      const double w0 = WallMs(), c0 = ThreadCpuMs();
      const long f0 = ThreadFaults();
      frame("music");
      const double wall = WallMs() - w0, cpu = ThreadCpuMs() - c0;
      faults += ThreadFaults() - f0;
      longest = std::max(longest, wall);
      longestCpu = std::max(longestCpu, cpu);
      over += wall > kHitchMs;
      played = played || Mix_PlayingMusic();
      after += played;
    }
    musicFrames += frames;
    mostFaults = std::max(mostFaults, faults);
    if (!played) Fail(state, "no piece played again within 20,000 frames");
    ++changes;
  }
  state.counters["changes"] = static_cast<double>(changes);
  state.counters["music_frames"] = static_cast<double>(musicFrames);
  state.counters["music_frame_ms"] = longest;
  state.counters["music_frame_cpu_ms"] = longestCpu;
  state.counters["music_frames_over_25ms"] = static_cast<double>(over);
  state.counters["music_faults"] = static_cast<double>(mostFaults);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  char defaultMinTime[] = "--benchmark_min_time=20";
  InitializeWithMinTime(args, defaultMinTime);
  // ZOR_BENCH_HOURS=N plays exactly N hours of each town instead.
  const char* hours = std::getenv("ZOR_BENCH_HOURS");
  for (const char* name : {"Ringstadt", "Flussau", "Lindenberg"}) {
    auto* b = benchmark::RegisterBenchmark((std::string("BM_HourFrames/town:") + name).c_str(), BM_HourFrames, name)
                  ->Unit(benchmark::kMillisecond);
    if (hours && std::atoi(hours) > 0) b->Iterations(std::atoi(hours));
  }
  auto* music = benchmark::RegisterBenchmark("BM_MusicFrames/town:Flussau", BM_MusicFrames, "Flussau")
                    ->Unit(benchmark::kMillisecond);
  if (hours && std::atoi(hours) > 0) music->Iterations(std::atoi(hours));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return g_failed ? 1 : 0;
}
