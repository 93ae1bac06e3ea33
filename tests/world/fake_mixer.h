#pragma once
// A mixer layer that plays nothing and shows what it was asked to play. It
// follows SDL_mixer's rules (first free channel, 0-128 volumes, halted
// channels reported finished, freed music stopped); the contract test runs
// the same checks against it and the real layer. Files are read: a sample
// must be a RIFF/WAVE file with "fmt " and "data" chunks, music a file that
// begins with a MIDI header and a track. Like SDL_mixer under its audio
// lock, it may be called from several threads; it notes the thread of
// every music load and free, and can hold loads back.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/test_support.h"
#include "world/zor_mixer.h"

namespace zortest {

class CFakeMixer : public CZorMixer {
 public:
  explicit CFakeMixer(int channels = 8) : m_channels(channels) {}

  // ---- what the tests set and read ----
  bool openSucceeds = true;
  std::vector<std::string> wavLoads;    // every path asked for, in order
  std::vector<std::string> musicLoads;  // every path asked for, in order
  std::vector<std::pair<std::string, int>> plays;  // file and channel of every start
  std::vector<int> musicLoopsPlayed;
  std::vector<std::string> freedMusic;
  // The threads the music loads and frees ran on, in order.
  std::vector<std::thread::id> musicLoadThreads;
  std::vector<std::thread::id> freedMusicThreads;
  // The nice value each music load ran at.
  std::vector<int> musicLoadNice;
  int playsOutsideLock = 0;

  // While held, a music load waits until released (at most ten seconds).
  void HoldLoads() {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    m_hold = true;
  }
  // The music loads waiting for the release.
  int HeldLoads() const {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    return m_held;
  }
  // Waits until n music loads wait for the release; false when they do not
  // within five seconds. The loads run on a thread of their own, which a
  // busy machine may start late.
  bool WaitUntilHeld(int n) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (HeldLoads() < n) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void ReleaseLoads() {
    {
      std::lock_guard<std::recursive_mutex> g(m_mutex);
      m_hold = false;
    }
    m_released.notify_all();
  }

  bool IsOpen() const { return m_open; }
  const std::string& PlayingOn(int channel) const { return m_playing[channel]; }
  std::string MusicPlaying() const {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    return m_music && m_musicPlaying ? m_music->path : "";
  }
  int LiveChunks() const { return static_cast<int>(m_chunks.size()); }
  int LiveMusic() const {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    return static_cast<int>(m_musics.size());
  }
  int ChannelVolume(int channel) const { return m_volume[channel]; }
  // The channel runs out, as the audio thread would report it.
  void Finish(int channel) {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    if (channel < 0 || channel >= m_channels || m_playing[channel].empty()) return;
    m_playing[channel].clear();
    if (m_finished) m_finished(channel);
  }
  void EndMusic() {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    m_musicPlaying = false;
  }

  // ---- the layer ----
  bool OpenAudio(int, int, int, FinishedFn finished) override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    if (!openSucceeds) return false;
    m_open = true;
    m_finished = finished;
    m_playing.assign(m_channels, "");
    m_volume.assign(m_channels, 128);
    m_musicVolume = 128;
    return true;
  }
  void CloseAudio() override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    m_open = false;
    m_finished = nullptr;
  }
  int AllocatedChannels() override { return m_open ? m_channels : 0; }

  Chunk* LoadWav(const char* path) override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    wavLoads.push_back(path ? path : "");
    if (!m_open || !path || !IsWav(ReadFile(path))) return nullptr;
    auto* c = new Item{path};
    m_chunks.insert(c);
    return reinterpret_cast<Chunk*>(c);
  }
  void FreeChunk(Chunk* chunk) override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    auto* c = reinterpret_cast<Item*>(chunk);
    if (!c) return;
    for (auto& p : m_playing)
      if (p == c->path) p.clear();
    m_chunks.erase(c);
    delete c;
  }
  int PlayChannel(Chunk* chunk) override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    if (!m_open || !chunk) return -1;
    if (m_lockDepth == 0) ++playsOutsideLock;
    for (int ch = 0; ch < m_channels; ++ch) {
      if (!m_playing[ch].empty()) continue;
      m_playing[ch] = reinterpret_cast<Item*>(chunk)->path;
      plays.emplace_back(m_playing[ch], ch);
      return ch;
    }
    return -1;
  }
  int Volume(int channel, int volume) override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    if (!m_open) return 0;
    if (channel == -1) {
      int sum = 0;
      for (int ch = 0; ch < m_channels; ++ch) sum += Volume(ch, volume);
      return m_channels ? sum / m_channels : 0;
    }
    if (channel < 0 || channel >= m_channels) return 0;
    const int previous = m_volume[channel];
    if (volume >= 0) m_volume[channel] = std::min(volume, 128);
    return previous;
  }
  void HaltChannel(int channel) override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    if (!m_open) return;
    if (channel == -1) {
      for (int ch = 0; ch < m_channels; ++ch) HaltChannel(ch);
      return;
    }
    Finish(channel);
  }

  Music* LoadMus(const char* path) override {
    std::unique_lock<std::recursive_mutex> g(m_mutex);
    ++m_held;
    m_released.wait_for(g, std::chrono::seconds(10), [this] { return !m_hold; });
    --m_held;
    musicLoads.push_back(path ? path : "");
    musicLoadThreads.push_back(std::this_thread::get_id());
    musicLoadNice.push_back(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())));
    if (!m_open || !path) return nullptr;
    // The file is read outside the lock, as SDL_mixer reads it.
    g.unlock();
    const bool midi = IsMidi(ReadFile(path));
    g.lock();
    if (!midi) return nullptr;
    auto* m = new Item{path};
    m_musics.insert(m);
    return reinterpret_cast<Music*>(m);
  }
  void FreeMusic(Music* music) override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    auto* m = reinterpret_cast<Item*>(music);
    if (!m) return;
    if (m == m_music) {
      m_music = nullptr;
      m_musicPlaying = false;
    }
    freedMusic.push_back(m->path);
    freedMusicThreads.push_back(std::this_thread::get_id());
    m_musics.erase(m);
    delete m;
  }
  int PlayMusic(Music* music, int loops) override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    if (!m_open || !music) return -1;
    m_music = reinterpret_cast<Item*>(music);
    m_musicPlaying = true;
    musicLoopsPlayed.push_back(loops);
    return 0;
  }
  int VolumeMusic(int volume) override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    if (!m_open) return 0;
    const int previous = m_musicVolume;
    if (volume >= 0) m_musicVolume = std::min(volume, 128);
    return previous;
  }
  bool PlayingMusic() override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    return m_open && m_music && m_musicPlaying;
  }
  void HaltMusic() override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    m_musicPlaying = false;
  }
  void Lock() override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    ++m_lockDepth;
  }
  void Unlock() override {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    --m_lockDepth;
  }

  ~CFakeMixer() override {
    for (Item* c : m_chunks) delete c;
    for (Item* m : m_musics) delete m;
  }

  static bool IsWav(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    bool fmt = false;
    for (size_t at = 12; at + 8 <= b.size();) {
      uint32_t len = 0;
      std::memcpy(&len, b.data() + at + 4, 4);
      if (b.compare(at, 4, "fmt ") == 0) fmt = len >= 16 && at + 8 + len <= b.size();
      if (b.compare(at, 4, "data") == 0) return fmt;
      at += 8 + len + (len & 1);
    }
    return false;
  }
  static bool IsMidi(const std::string& b) {
    return b.size() >= 22 && b.compare(0, 4, "MThd") == 0 && b.compare(14, 4, "MTrk") == 0;
  }

 private:
  struct Item {
    std::string path;
  };
  int m_channels;
  bool m_open = false;
  FinishedFn m_finished = nullptr;
  std::vector<std::string> m_playing;
  std::vector<int> m_volume;
  int m_musicVolume = 128;
  std::set<Item*> m_chunks;
  std::set<Item*> m_musics;
  Item* m_music = nullptr;
  bool m_musicPlaying = false;
  int m_lockDepth = 0;
  mutable std::recursive_mutex m_mutex;
  std::condition_variable_any m_released;
  bool m_hold = false;
  int m_held = 0;
};

}  // namespace zortest
