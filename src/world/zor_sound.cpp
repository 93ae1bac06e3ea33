/*
 * Plays the effect samples and the randomly chosen background pieces through the mixer, and maps
 * the sound switches and volumes to settings-file values and options-window variables. Effects are
 * loaded on first use by Sample and started by OutputSound, which records each channel's effect in
 * a static table so that the audio-thread callback can clear that effect's playing flag. Music
 * moves over successive OnPlayloopTurn calls: StartMusic hands the loader a job, TakeLoadedMusic
 * collects its piece, and PlayLoadedMusic starts it. Failed samples and pieces stay marked until
 * OpenAudio clears them, and every setting change goes through StoreSetting into the world's
 * environment, which ApplySettings reads back at start-up.
 */
#include "world/zor_sound.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "framework/qno_log.h"
#include "framework/qno_resource.h"
#include "framework/zor_seams.h"
#include "framework/zor_util.h"
#include "ui/user_int.h"
#include "world/zor_world.h"

// Indexed by effect number; Sample upper-cases the name and adds ".BIN" to find the file.
const char* const CSoundObj::sound[kSamples] = {
    "Klick",  "Ampel",      "Wind",   "Vrk_start", "Vrk_mittel", "Schwimm",  "Sblos",
    "Sbhalt", "Leute_laut", "Kinder", "Ind",       "Horn5",      "Horn1",    "Fluss",
    "Einkauf", "Bswarten",  "Bslos",  "Bsbremsen", "Bad"};
// Percent of the effects volume, applied in OutputSound: with volume 128 and 75 here, the channel
// gets 128*75/100 = 96.
const int CSoundObj::volume[kSamples] = {100, 100, 75, 75, 75, 50, 50, 25, 50, 50, 14, 50, 50, 13, 75, 50, 50, 50, 50};

CZorMixer::Chunk* CSoundObj::m_MIX_Samples[kSamples] = {};
std::atomic<uint8_t> CSoundObj::m_bMIX_Samples_Playing[kSamples] = {};
uint32_t CSoundObj::m_bMIX_Samples_LastPlayed[kSamples] = {};
// Holds an effect number 0-18, or -1 for a free channel, which the callback ignores.
std::atomic<int8_t> CSoundObj::m_MixChannels_Sample[kChannelTable] = {};
bool CSoundObj::m_bMIX_Samples_Failed[kSamples] = {};
// Filled once from SOUNDPATH by MakeValidFileName; an empty first byte means not looked up yet.
char CSoundObj::glob_path[500] = "";

namespace {

// Effects started at least once by this sound object: the repeat guard
// measures from a start, and one that never started has none.
bool g_SampleStarted[CSoundObj::kSamples] = {};

// Pins any value into 0-128, e.g. 200 gives 128 and -5 gives 0.
int ClampVolume(long v) { return v < 0 ? 0 : (v > CSoundObj::kMaxVolume ? CSoundObj::kMaxVolume : static_cast<int>(v)); }

// A volume from the settings file: decimal digits with an optional sign.
// False for anything else, which leaves the volume as it is.
bool ParseVolume(const char* text, int* volume) {
  if (!text) return false;
  // Cleared so that an ERANGE seen afterwards comes from this strtol call only.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // Rejects "" (nothing read), "12abc" (end stops at 'a') and out-of-range numbers.
  if (end == text || *end != '\0' || errno == ERANGE) return false;
  *volume = ClampVolume(v);
  return true;
}

// Truncates rather than rounds: 64.9 gives 64, and 300 gives 128.
int TruncateVolume(double value) {
  if (!(value > 0)) return 0;  // negative and NaN
  if (value >= CSoundObj::kMaxVolume) return CSoundObj::kMaxVolume;
  return static_cast<int>(value);
}

}  // namespace

// The mixer is owned through a unique_ptr; without one, SDL_mixer is used.
CSoundObj::CSoundObj(CZorMixer* mixer) : m_pMixer(mixer ? mixer : new CZorSdlMixer) {
  // The tables are shared by the one sound object; a new one starts clean.
  for (int n = 0; n < kSamples; ++n) {
    m_MIX_Samples[n] = nullptr;
    m_bMIX_Samples_Playing[n] = 0;
    m_bMIX_Samples_LastPlayed[n] = 0;
    m_bMIX_Samples_Failed[n] = false;
    g_SampleStarted[n] = false;
  }
  for (auto& c : m_MixChannels_Sample) c = -1;
  glob_path[0] = '\0';
}

// Samples are freed first, then the loader is waited on and the music freed.
CSoundObj::~CSoundObj() {
  CSoundObj::Mix_Free_Samples();
  FreeMusic();
  m_MusicActive = 0;
}

int CSoundObj::Create() { return 0; }
int CSoundObj::Destroy() { return 0; }

// ---- the device -----------------------------------------------------------------------

bool CSoundObj::OpenAudio() {
  // No job of the loader may run while the device opens anew.
  FreeMusic();
  // A new device retries every file that failed before.
  for (int n = 0; n < kSamples; ++n) m_bMIX_Samples_Failed[n] = false;
  for (bool& f : m_PieceFailed) f = false;
  // m_AudioOpen follows the mixer's result, and every other call checks it.
  m_AudioOpen = Mixer().OpenAudio(22050, 1, 1024, &Mix_ChannelFinished_Callback) ? 1 : 0;
  // A new device starts at full volume; the music keeps the one chosen.
  if (m_AudioOpen) Mixer().VolumeMusic(m_MusicVolume);
  return m_AudioOpen != 0;
}

void CSoundObj::CloseAudio() {
  Mix_Free_Samples();
  FreeMusic();
  Mixer().CloseAudio();
  m_AudioOpen = 0;
}

void CSoundObj::Disable() {
  // Only has an effect while the device is open; AddSound and OnPlayloopTurn check m_Enabled.
  if (m_AudioOpen) m_Enabled = 0;
}

void CSoundObj::Enable() {
  if (m_AudioOpen) m_Enabled = 1;
}

// ---- effects ------------------------------------------------------------------------------

int CSoundObj::AddSound(const char* name, int n) {
  // 1 means nothing was started.
  if (!m_AudioOpen || !m_EffectsOn || !m_Enabled) return 1;
  return OutputSound(name, n);
}

int CSoundObj::FadeOutSound(const char*) { return 0; }

CZorMixer::Chunk* CSoundObj::Sample(int n) {
  // A loaded chunk, or a noted failure (null), returns without touching the disk, so a missing
  // file is tried once per device.
  if (m_MIX_Samples[n] || m_bMIX_Samples_Failed[n]) return m_MIX_Samples[n];
  char name[32];
  // The name is copied into a local buffer before it is upper-cased, e.g. "Klick" becomes "KLICK".
  std::snprintf(name, sizeof name, "%s", sound[n]);
  kfx_strupr(name);
  char path[399];
  if (MakeValidFileName(path, sizeof path, name, ".BIN") != 0) {
    m_bMIX_Samples_Failed[n] = true;
    return nullptr;
  }
  m_MIX_Samples[n] = Mixer().LoadWav(path);
  if (!m_MIX_Samples[n]) {
    m_bMIX_Samples_Failed[n] = true;
    QNO_LOG("Sound file %s could not be loaded", path);
  }
  return m_MIX_Samples[n];
}

int CSoundObj::OutputSound(const char*, int n) {
  if (!m_AudioOpen || !m_EffectsOn || n < 0 || n >= kSamples) return 1;
  CZorMixer::Chunk* chunk = Sample(n);
  // An effect whose last start has not yet been reported finished is not stacked.
  if (!chunk || m_bMIX_Samples_Playing[n].load() != 0) return 1;
  const uint32_t now = kfx_GetTicks();
  // Unsigned subtraction survives tick wrap-around: last start 1000, now 1150 gives 150 <= 200, so
  // it is skipped. Without g_SampleStarted, the zero start time would block every effect in the
  // first 200 ms.
  if (g_SampleStarted[n] && now - m_bMIX_Samples_LastPlayed[n] <= kRepeatGuardMs) return 1;
  // The channel is recorded before the audio thread can report it finished.
  Mixer().Lock();
  const int channel = Mixer().PlayChannel(chunk);
  if (channel >= 0) {
    Mixer().Volume(channel, m_WavVolume * volume[n] / 100);
    // A channel beyond the table plays untracked, so its playing flag stays 0 and only the repeat
    // guard holds it back.
    if (channel < kChannelTable) {
      m_MixChannels_Sample[channel] = static_cast<int8_t>(n);
      m_bMIX_Samples_Playing[n] = 1;
    }
    m_bMIX_Samples_LastPlayed[n] = now;
    g_SampleStarted[n] = true;
  }
  Mixer().Unlock();
  // 0 when a channel took the effect, else 1.
  return channel >= 0 ? 0 : 1;
}

void CSoundObj::Mix_ChannelFinished_Callback(int channel) {
  if (channel < 0 || channel >= kChannelTable) return;
  // exchange hands the channel's effect to one report only and frees the slot in the same step.
  const int n = m_MixChannels_Sample[channel].exchange(-1);
  if (n >= 0 && n < kSamples) m_bMIX_Samples_Playing[n] = 0;
}

void CSoundObj::Mix_Free_Samples() {
  // Halted first so that no channel still plays a chunk that is being freed.
  Mixer().HaltChannel(-1);
  for (int n = 0; n < kSamples; ++n) {
    if (m_MIX_Samples[n]) Mixer().FreeChunk(m_MIX_Samples[n]);
    m_MIX_Samples[n] = nullptr;
    // Failure flags are kept here; only OpenAudio clears them.
    m_bMIX_Samples_Playing[n] = 0;
  }
  for (auto& c : m_MixChannels_Sample) c = -1;
}

// ---- music --------------------------------------------------------------------------------

int CSoundObj::OnPlayloopTurn(unsigned short, unsigned short) {
  // Always returns 0; each branch only changes the music state.
  if (!m_AudioOpen || !m_MusicActive || !m_Enabled) return 0;
  // While the loader works no music plays; its piece is taken once it is
  // done.
  if (m_MusicLoad.Started()) {
    if (!m_MusicLoad.Finished()) return 0;
    TakeLoadedMusic();
  }
  // With music switched off, a playing piece is halted and handed to the loader to free.
  if (!m_MusicOn) {
    if (Mixer().PlayingMusic()) Mixer().HaltMusic();
    ReleaseMusic();
    return 0;
  }
  // Only MIDI mode plays, and a piece still playing is left alone.
  if (m_MusikMode != kModeMidi || Mixer().PlayingMusic()) return 0;
  if (m_MusicLoaded) {
    PlayLoadedMusic();
    return 0;
  }
  // A piece that ended as soon as it started played nothing: its file is
  // damaged, and it is not chosen again. It is judged once; the next load
  // frees it.
  if (m_pMusic && !m_PieceFailed[m_MusicPiece - 1] && kfx_GetTicks() - m_MusicStarted < kShortestPieceMs) {
    QNO_LOG("Music file ATMO%d played nothing", m_MusicPiece);
    m_PieceFailed[m_MusicPiece - 1] = true;
  }
  StartMusic();
  return 0;
}

void CSoundObj::StartMusic() {
  // Gives 1-9, e.g. Next() of 13 gives 13%9+1 = 5. A failed piece leaves this turn silent and the
  // next turn draws again, so once all nine have failed no music plays.
  const int piece = zor_view_random().Next() % kPieces + 1;
  if (m_PieceFailed[piece - 1]) return;
  char name[16];
  std::snprintf(name, sizeof name, "ATMO%d", piece);
  char path[400];
  if (MakeValidFileName(path, sizeof path, name, ".MID") != 0) {
    m_PieceFailed[piece - 1] = true;
    return;
  }
  // The piece that ended goes before the next one is loaded.
  m_MusicLoad.Start(m_pMusic, path);
  m_pMusic = nullptr;
  m_LoadingPiece = piece;
}

// The piece's path, for the log.
static void PiecePath(CSoundObj& sound, int piece, char* path, int size) {
  // Rebuilds the path StartMusic loaded, for the log only.
  char name[16];
  std::snprintf(name, sizeof name, "ATMO%d", piece);
  sound.MakeValidFileName(path, size, name, ".MID");
}

void CSoundObj::TakeLoadedMusic() {
  CZorMixer::Music* music = m_MusicLoad.Take();
  // Reset to 0 at once, so that each load is taken over only once.
  const int piece = std::exchange(m_LoadingPiece, 0);
  // A job from ReleaseMusic sets no piece, so nothing is taken over.
  if (!piece) return;
  if (!music) {
    char path[400];
    PiecePath(*this, piece, path, sizeof path);
    QNO_LOG("Music file %s could not be played", path);
    m_PieceFailed[piece - 1] = true;
    return;
  }
  m_pMusic = music;
  m_MusicLoaded = true;
  m_MusicPiece = piece;
}

void CSoundObj::PlayLoadedMusic() {
  m_MusicLoaded = false;
  // Played once (loop count 1); nonzero is failure, which marks the piece and hands it to the
  // loader to free.
  if (Mixer().PlayMusic(m_pMusic, 1) != 0) {
    char path[400];
    PiecePath(*this, m_MusicPiece, path, sizeof path);
    QNO_LOG("Music file %s could not be played", path);
    m_PieceFailed[m_MusicPiece - 1] = true;
    ReleaseMusic();
    return;
  }
  Mixer().VolumeMusic(m_MusicVolume);
  // Start time for the too-short check in OnPlayloopTurn.
  m_MusicStarted = kfx_GetTicks();
}

void CSoundObj::ReleaseMusic() {
  // The empty path gives the loader a job that only frees the piece.
  if (m_pMusic) m_MusicLoad.Start(m_pMusic, "");
  m_pMusic = nullptr;
  m_MusicLoaded = false;
}

void CSoundObj::FreeMusic() {
  // A piece the loader finished but no turn took over is freed here, along with the current one.
  if (CZorMixer::Music* loaded = m_MusicLoad.Take()) Mixer().FreeMusic(loaded);
  m_LoadingPiece = 0;
  if (m_pMusic) Mixer().FreeMusic(m_pMusic);
  m_pMusic = nullptr;
  m_MusicLoaded = false;
}

// ---- switches and volumes ---------------------------------------------------------------

void CSoundObj::StoreSetting(const char* key, int value) {
  // Without a world nothing is stored.
  if (CZorvaWorld::m_pThis) CZorvaWorld::m_pThis->SetEnv(key, value);
}

void CSoundObj::ShowWarning(int id) {
  if (CZorvaWorld::m_pThis && CZorvaWorld::m_pThis->GetUserInt())
    CZorvaWorld::m_pThis->GetUserInt()->SetAchtungWindow(id);
}

void CSoundObj::SetPlayAtmo(bool on) {
  // Music switched on in the settings plays the MIDI pieces, the one mode
  // that can play.
  m_MusicOn = on ? 1 : 0;
  m_MusikMode = on ? kModeMidi : kModeOff;
  m_MusicActive = on ? 1 : 0;
}

void CSoundObj::SetPlayEffekte(bool on) {
  m_EffectsOn = on ? 1 : 0;
  // Stored inverted: 0 means effects on and 1 means off, which ApplySettings reads back as != 1.
  StoreSetting("SOUNDEFFEKTE", on ? 0 : 1);
}

int CSoundObj::SetWavVolume(int v) {
  if (!m_AudioOpen) return 1;
  m_WavVolume = ClampVolume(v);
  Mixer().Lock();
  // Channel -1 sets every channel; tracked effects are then rescaled, e.g. new volume 64 with
  // share 14 gives 64*14/100 = 8.
  Mixer().Volume(-1, m_WavVolume);
  // Effects that are playing keep their own share of the new volume.
  for (int channel = 0; channel < kChannelTable; ++channel) {
    const int n = m_MixChannels_Sample[channel].load();
    if (n >= 0 && n < kSamples) Mixer().Volume(channel, m_WavVolume * volume[n] / 100);
  }
  Mixer().Unlock();
  StoreSetting("WAV_VOLUME", m_WavVolume);
  return 0;
}

int CSoundObj::SetMusicVolume(int v) {
  if (!m_AudioOpen) return 1;
  m_MusicVolume = ClampVolume(v);
  Mixer().VolumeMusic(m_MusicVolume);
  StoreSetting("MUSIC_VOLUME", m_MusicVolume);
  return 0;
}

int CSoundObj::SetMusikMode(int m) {
  // The unsigned cast also sends negative modes into this branch, e.g. -1 becomes off.
  if (static_cast<unsigned>(m) >= 3) {
    m_MusikMode = kModeOff;
    return 0;
  }
  // Choosing off changes no stored setting.
  if (m == kModeOff) return 0;
  TurnAtmoSoundOff();
  m_MusikMode = m;
  TurnAtmoSoundOn();
  // TurnAtmoSoundOn resets any mode other than MIDI to off, which is detected here; with the
  // device closed the mode is left as set.
  if (m_MusikMode == kModeOff) {
    ShowWarning(m == kModeNone ? 50 : 52);
    StoreSetting("SOUNDATMO", 1);
    m_MusicOn = 0;
  }
  return 0;
}

int CSoundObj::TurnWavSoundOn() {
  if (!m_AudioOpen) return 1;
  StoreSetting("SOUNDEFFEKTE", 0);
  return 0;
}

void CSoundObj::TurnWavSoundOff() {
  if (m_AudioOpen) StoreSetting("SOUNDEFFEKTE", 1);
}

void CSoundObj::TurnAtmoSoundOn() {
  if (!m_AudioOpen) return;
  // Only MIDI mode can turn music on; any other mode falls back to off and stores SOUNDATMO as 1
  // (off).
  if (m_MusikMode == kModeMidi) {
    m_MusicOn = 1;
    m_MusicActive = 1;
    // Kept, so that the next start plays music too.
    StoreSetting("SOUNDATMO", 0);
  } else {
    m_MusikMode = kModeOff;
    m_MusicActive = 0;
    m_MusicOn = 0;
    StoreSetting("SOUNDATMO", 1);
  }
}

void CSoundObj::TurnAtmoSoundOff() {
  // The setting is stored only with the device open, but music is switched off in any case.
  if (m_AudioOpen) StoreSetting("SOUNDATMO", 1);
  m_MusicOn = 0;
}

// ---- file names ---------------------------------------------------------------------------

int CSoundObj::MakeValidFileName(char* out, int size, const char* name, const char* ext) {
  // out is emptied first, so on failure the caller gets an empty path.
  if (!out || size <= 0) return 1;
  out[0] = '\0';
  if (!glob_path[0]) {
    // Looked up once: an unset directory is reported once, not per sound.
    if (m_PathWarned) return 1;
    const char* dir = CZorvaWorld::m_pThis ? CZorvaWorld::m_pThis->GetEnvValue("SOUNDPATH", nullptr) : nullptr;
    if (!dir) {
      m_PathWarned = true;
      QNO_LOG("SOUNDPATH not set");
      return 1;
    }
    std::snprintf(glob_path, sizeof glob_path, "%s", dir);
  }
  // Backslashes become slashes on each call; the conversion does nothing the second time.
  for (char* p = glob_path; *p; ++p)
    if (*p == '\\') *p = '/';
  // A null extension falls back to ".BIN".
  QnoMakeValidPathname(glob_path, name, ext ? ext : ".BIN", out, static_cast<size_t>(size));
  if (ext) {
    // a/./b becomes a/b.
    char* w = out;
    // Compacts in place, since the write pointer never passes the read pointer: "snd/./KLICK.BIN"
    // becomes "snd/KLICK.BIN".
    for (const char* r = out; *r;) {
      if (r[0] == '/' && r[1] == '.' && r[2] == '/') {
        r += 2;
        continue;
      }
      *w++ = *r++;
    }
    *w = '\0';
  }
  return 0;
}

// ---- variables ------------------------------------------------------------------------------

void CSoundObj::ApplySettings() {
  CZorvaWorld* world = CZorvaWorld::m_pThis;
  if (!world) return;
  // Music is allowed only when WIN2000 reads 1; the same check gates the music volume below.
  const bool win2000 = world->GetEnvValue("WIN2000", 1) == 1;
  // SOUNDATMO and SOUNDEFFEKTE use 1 for off.
  SetPlayAtmo(world->GetEnvValue("SOUNDATMO", 1) != 1 && win2000);
  SetPlayEffekte(world->GetEnvValue("SOUNDEFFEKTE", 1) != 1);
  // ParseVolume leaves v untouched on failure, and the setter is then not called.
  int v = 0;
  if (ParseVolume(world->GetEnvValue("WAV_VOLUME", nullptr), &v)) SetWavVolume(v);
  if (win2000 && ParseVolume(world->GetEnvValue("MUSIC_VOLUME", nullptr), &v)) SetMusicVolume(v);
}

int CSoundObj::SetVarData(const char* name, double value) {
  if (!name) return 1;
  if (!std::strcmp(name, "MW.WAVPERCENTAGE")) {
    SetWavVolume(TruncateVolume(value));
  } else if (!std::strcmp(name, "MW.MUSIKPERCENTAGE")) {
    SetMusicVolume(TruncateVolume(value));
  } else if (!std::strcmp(name, "MW.WAVON")) {
    // 0 switches effects off; any other value tries to switch them on.
    if (value == 0) {
      TurnWavSoundOff();
      m_EffectsOn = 0;
    } else if (TurnWavSoundOn() == 0) {
      m_EffectsOn = 1;
    } else {
      m_EffectsOn = 0;
      ShowWarning(49);
    }
  } else if (!std::strcmp(name, "MW.MUSIKON")) {
    // Without a world, music is allowed.
    const bool allowed = CZorvaWorld::m_pThis == nullptr || CZorvaWorld::m_pThis->GetEnvValue("WIN2000", 1) == 1;
    if (value == 0 || !allowed) {
      TurnAtmoSoundOff();
      return 0;
    }
    // Off is first tried as kModeNone, which always falls back.
    if (m_MusikMode == kModeOff) m_MusikMode = kModeNone;
    const int tried = m_MusikMode;
    TurnAtmoSoundOn();
    if (m_MusicOn) return 0;
    // Tries the other mode: from kModeNone this goes to MIDI, which turns music on when the device
    // is open and shows warning 62. With the device closed nothing changes, and warning 64
    // follows.
    m_MusikMode = tried == kModeNone ? kModeMidi : kModeNone;
    TurnAtmoSoundOn();
    ShowWarning(m_MusicOn ? (tried == kModeNone ? 62 : 63) : 64);
  } else {
    // 1 for a name this object does not know.
    return 1;
  }
  return 0;
}

int CSoundObj::GetVarData(const char* name, double* value) {
  // 1 for a null argument or an unknown name, leaving *value as it was.
  if (!name || !value) return 1;
  if (!std::strcmp(name, "MW.WAVPERCENTAGE"))
    *value = m_WavVolume;
  else if (!std::strcmp(name, "MW.MUSIKPERCENTAGE"))
    *value = m_MusicVolume;
  else if (!std::strcmp(name, "MW.WAVON"))
    *value = m_EffectsOn ? 1 : 0;
  else if (!std::strcmp(name, "MW.MUSIKON"))
    *value = m_MusicOn ? 1 : 0;
  else
    return 1;
  return 0;
}

// Only the two volume variables have a range, 0 to 128.
static bool IsVolumeVar(const char* name) {
  return name && (!std::strcmp(name, "MW.WAVPERCENTAGE") || !std::strcmp(name, "MW.MUSIKPERCENTAGE"));
}

int CSoundObj::GetVarMin(const char* name, float* min) {
  if (!IsVolumeVar(name) || !min) return 1;
  *min = 0;
  return 0;
}

int CSoundObj::GetVarMax(const char* name, float* max) {
  if (!IsVolumeVar(name) || !max) return 1;
  *max = kMaxVolume;
  return 0;
}
