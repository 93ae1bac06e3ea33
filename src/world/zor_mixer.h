#pragma once
// The calls the sound object makes of SDL_mixer, behind one small interface
// so that tests can see what would be played. CZorSdlMixer passes every call
// on to SDL_mixer; volumes follow SDL_mixer's rule (0-128, a larger value
// acts as 128, a negative one only asks for the current volume).

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

struct SDL_RWops;

class CZorMixer {
 public:
  // What the layer loaded; only the layer looks inside.
  struct Chunk;
  struct Music;
  // Called with the channel when a channel stops playing, on the audio
  // thread (or inside HaltChannel).
  using FinishedFn = void (*)(int channel);

  virtual ~CZorMixer() = default;

  // Opens the audio device (signed 16-bit little-endian) and registers the
  // channel-finished function; false when no device could be opened.
  virtual bool OpenAudio(int frequency, int channels, int bufferSamples, FinishedFn finished) = 0;
  virtual void CloseAudio() = 0;
  // The number of mixing channels.
  virtual int AllocatedChannels() = 0;

  // Null when the file is missing or is no sample the mixer can read.
  virtual Chunk* LoadWav(const char* path) = 0;
  virtual void FreeChunk(Chunk* chunk) = 0;
  // Plays the chunk once on the first free channel: the channel, or -1
  // when every channel is busy.
  virtual int PlayChannel(Chunk* chunk) = 0;
  // Sets a channel's volume (-1: every channel); the previous volume.
  virtual int Volume(int channel, int volume) = 0;
  // Stops a channel (-1: every channel); each playing channel is reported
  // finished.
  virtual void HaltChannel(int channel) = 0;

  // Null when the file is missing or is no music the mixer can read.
  // LoadMus, and FreeMusic of a piece that is not playing, may run on
  // another thread than the other calls while no music plays (see
  // CZorMusicLoad); never while the device opens or closes.
  virtual Music* LoadMus(const char* path) = 0;
  // Stops the music first when it is the one playing.
  virtual void FreeMusic(Music* music) = 0;
  // 0 when the music started; it plays `loops` times.
  virtual int PlayMusic(Music* music, int loops) = 0;
  // Sets the music volume; the previous volume.
  virtual int VolumeMusic(int volume) = 0;
  virtual bool PlayingMusic() = 0;
  virtual void HaltMusic() = 0;

  // Holds the audio thread off while held, so that what the main thread
  // records about a channel it starts is in place before the channel can
  // be reported finished.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

class CZorSdlMixer : public CZorMixer {
 public:
  bool OpenAudio(int frequency, int channels, int bufferSamples, FinishedFn finished) override;
  void CloseAudio() override;
  int AllocatedChannels() override;
  Chunk* LoadWav(const char* path) override;
  void FreeChunk(Chunk* chunk) override;
  int PlayChannel(Chunk* chunk) override;
  int Volume(int channel, int volume) override;
  void HaltChannel(int channel) override;
  Music* LoadMus(const char* path) override;
  void FreeMusic(Music* music) override;
  int PlayMusic(Music* music, int loops) override;
  int VolumeMusic(int volume) override;
  bool PlayingMusic() override;
  void HaltMusic() override;
  void Lock() override;
  void Unlock() override;

 private:
  bool m_open = false;
};

// Frees a piece of music and loads the next one through the layer on a
// thread of its own, so that the frame that changes the music neither reads
// the file nor waits while SDL_mixer reads the soundfont and builds a
// synthesizer for the piece (about a tenth of a second). The caller starts
// a job only while no music plays: SDL_mixer's MIDI player then runs no
// synthesizer on the audio thread while the job builds one, and every other
// call it shares with the job (volume, play, free) takes the audio lock.
class CZorMusicLoad {
 public:
  explicit CZorMusicLoad(CZorMixer& mixer) : m_mixer(mixer) {}
  // Waits for the job in hand and frees the piece it loaded when nobody
  // took it.
  ~CZorMusicLoad();
  CZorMusicLoad(const CZorMusicLoad&) = delete;
  CZorMusicLoad& operator=(const CZorMusicLoad&) = delete;

  // Starts a job that frees `previous` (null: none) and then loads `path`
  // (empty: none). A job in hand is waited for first, and the piece it
  // loaded, when not taken, is freed by the new job too.
  void Start(CZorMixer::Music* previous, std::string path);
  // Whether a job was started and not taken yet.
  bool Started() const { return m_started; }
  // Whether the job started last is done, so that Take returns at once.
  bool Finished() const { return m_finished.load(std::memory_order_acquire); }
  // Waits for the job in hand.
  void Wait();
  // Waits for the job in hand and hands over the piece it loaded: null
  // when it loaded none or the load failed, or when the piece was taken.
  CZorMixer::Music* Take();

 private:
  CZorMixer& m_mixer;
  std::thread m_worker;
  bool m_started = false;
  std::atomic<bool> m_finished{false};
  // Written by the job, read after it is joined.
  CZorMixer::Music* m_loaded = nullptr;
};

// A piece's bytes as an SDL stream, the way the layer hands them to
// SDL_mixer: a seek outside the bytes fails and leaves the place where it
// was, a read takes the whole objects that are left, a write fails. The
// caller keeps the bytes alive and unchanged while the stream lives.
class CZorMixerStream {
 public:
  explicit CZorMixerStream(const std::string& bytes);
  ~CZorMixerStream();
  CZorMixerStream(const CZorMixerStream&) = delete;
  CZorMixerStream& operator=(const CZorMixerStream&) = delete;
  // Null when SDL could not make the stream.
  SDL_RWops* Rw() const { return m_rw; }
  // Where the last read put the bytes when it took them all at once from
  // the start, otherwise null.
  void* WholeRead() const { return m_wholeRead; }

 private:
  static int Seek(SDL_RWops* rw, int offset, int whence);
  static int Read(SDL_RWops* rw, void* to, int size, int count);

  const std::string& m_bytes;
  size_t m_at = 0;
  void* m_wholeRead = nullptr;
  SDL_RWops* m_rw;
};
