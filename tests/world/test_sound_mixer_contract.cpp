// The mixer layer's contract, run against SDL_mixer (dummy audio driver)
// and against the fake the sound tests use: both must answer alike.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/test_support.h"
#include "world/fake_mixer.h"
#include "world/zor_mixer.h"

namespace {

std::vector<int>& Finished() {
  static std::vector<int> channels;
  return channels;
}
void RecordFinished(int channel) { Finished().push_back(channel); }

std::string Sound(const std::string& file) { return zortest::BinaryDir() + "/gamedata/SOUND/" + file; }

struct MixerKind {
  const char* name;
  std::function<CZorMixer*()> make;
};

void PrintTo(const MixerKind& kind, std::ostream* os) { *os << kind.name; }

class MixerContract : public testing::TestWithParam<MixerKind> {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    mixer.reset(GetParam().make());
    Finished().clear();
    ASSERT_TRUE(mixer->OpenAudio(22050, 1, 1024, &RecordFinished));
  }
  void TearDown() override {
    mixer->CloseAudio();
    mixer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::unique_ptr<CZorMixer> mixer;
};

TEST_P(MixerContract, LoadsGeneratedFilesAndRefusesMissingOrDamagedOnes) {
  CZorMixer::Chunk* klick = mixer->LoadWav(Sound("KLICK.BIN").c_str());
  EXPECT_NE(klick, nullptr);
  mixer->FreeChunk(klick);
  CZorMixer::Music* piece = mixer->LoadMus(Sound("ATMO1.MID").c_str());
  EXPECT_NE(piece, nullptr);
  mixer->FreeMusic(piece);

  EXPECT_EQ(mixer->LoadWav("NOPE.BIN"), nullptr);
  EXPECT_EQ(mixer->LoadWav(""), nullptr);
  EXPECT_EQ(mixer->LoadMus("NOPE.MID"), nullptr);
  zortest::WriteFile("GARBAGE.BIN", std::string(300, 'x'));
  zortest::WriteFile("GARBAGE.MID", std::string(300, 'x'));
  EXPECT_EQ(mixer->LoadWav("GARBAGE.BIN"), nullptr);
  EXPECT_EQ(mixer->LoadMus("GARBAGE.MID"), nullptr);
  // A sample and pieces cut off inside their headers: the MIDI header
  // chunk, and the first track's header after it.
  zortest::WriteFile("CUT.BIN", zortest::ReadFile(Sound("KLICK.BIN")).substr(0, 20));
  EXPECT_EQ(mixer->LoadWav("CUT.BIN"), nullptr);
  for (const size_t length : {0, 4, 10, 13, 16, 21}) {
    zortest::WriteFile("CUT.MID", zortest::ReadFile(Sound("ATMO1.MID")).substr(0, length));
    EXPECT_EQ(mixer->LoadMus("CUT.MID"), nullptr) << length << " bytes";
  }
  // Once the device is closed nothing is loaded and no channel is left.
  mixer->CloseAudio();
  EXPECT_EQ(mixer->AllocatedChannels(), 0);
  EXPECT_EQ(mixer->LoadMus(Sound("ATMO1.MID").c_str()), nullptr);
  EXPECT_EQ(mixer->LoadWav(Sound("KLICK.BIN").c_str()), nullptr);
}

// The files this process holds open.
int OpenFiles() {
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++files;
  return files;
}

// A piece needs the header chunk and the first track's header, nothing
// more: a file of just those loads, and so does one cut anywhere inside
// the track, one whose track claims more bytes than follow and one with
// bytes behind its end (the library plays what there is); a first track
// without its header is refused. Every file is closed after its load,
// taken or refused.
TEST_P(MixerContract, APieceNeedsItsHeaderAndFirstTrackHeaderAndNoFileStaysOpen) {
  const std::string piece = zortest::ReadFile(Sound("ATMO1.MID"));
  ASSERT_GT(piece.size(), 200u);
  std::string noTrack = piece, longTrack = piece;
  noTrack.replace(14, 4, "MTrx");
  longTrack[18] = 0x7f;
  const int files = OpenFiles();
  struct Case {
    std::string bytes;
    bool loads;
  };
  for (int round = 0; round < 3; ++round)
    for (const Case& c : {Case{piece.substr(0, 22), true}, Case{piece.substr(0, 23), true},
                          Case{piece.substr(0, piece.size() / 2), true}, Case{piece.substr(0, piece.size() - 1), true},
                          Case{longTrack, true}, Case{piece + std::string(64, '\0'), true}, Case{noTrack, false},
                          Case{noTrack.substr(0, 22), false}}) {
      zortest::WriteFile("PIECE.MID", c.bytes);
      CZorMixer::Music* music = mixer->LoadMus("PIECE.MID");
      EXPECT_EQ(music != nullptr, c.loads) << c.bytes.size() << " bytes";
      mixer->FreeMusic(music);
    }
  zortest::WriteFile("GARBAGE.BIN", std::string(300, 'x'));
  for (int round = 0; round < 3; ++round) {
    CZorMixer::Chunk* klick = mixer->LoadWav(Sound("KLICK.BIN").c_str());
    EXPECT_NE(klick, nullptr);
    mixer->FreeChunk(klick);
    EXPECT_EQ(mixer->LoadWav("GARBAGE.BIN"), nullptr);
  }
  EXPECT_EQ(OpenFiles(), files);
}

TEST_P(MixerContract, PlaysOnTheFirstFreeChannelAndReportsHaltedChannelsFinished) {
  ASSERT_EQ(mixer->AllocatedChannels(), 8);
  CZorMixer::Chunk* wind = mixer->LoadWav(Sound("WIND.BIN").c_str());
  ASSERT_NE(wind, nullptr);
  for (int ch = 0; ch < 8; ++ch) EXPECT_EQ(mixer->PlayChannel(wind), ch);
  EXPECT_EQ(mixer->PlayChannel(wind), -1) << "every channel is busy";
  EXPECT_TRUE(Finished().empty());
  mixer->HaltChannel(3);
  EXPECT_EQ(Finished(), std::vector<int>{3});
  EXPECT_EQ(mixer->PlayChannel(wind), 3);
  Finished().clear();
  mixer->HaltChannel(-1);
  std::sort(Finished().begin(), Finished().end());
  EXPECT_EQ(Finished(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  // Halting idle channels reports nothing.
  Finished().clear();
  mixer->HaltChannel(-1);
  EXPECT_TRUE(Finished().empty());
  EXPECT_EQ(mixer->PlayChannel(wind), 0);
  mixer->HaltChannel(-1);
  mixer->FreeChunk(wind);
}

TEST_P(MixerContract, VolumesStayWithinZeroTo128AndANegativeOneOnlyAsks) {
  EXPECT_EQ(mixer->Volume(0, 200), 128);
  EXPECT_EQ(mixer->Volume(0, -1), 128);
  mixer->Volume(0, 40);
  EXPECT_EQ(mixer->Volume(0, -5), 40);
  EXPECT_EQ(mixer->Volume(0, -1), 40);
  mixer->Volume(-1, 64);
  for (int ch = 0; ch < 8; ++ch) EXPECT_EQ(mixer->Volume(ch, -1), 64);

  mixer->VolumeMusic(300);
  EXPECT_EQ(mixer->VolumeMusic(-1), 128);
  mixer->VolumeMusic(17);
  EXPECT_EQ(mixer->VolumeMusic(-3), 17);
  EXPECT_EQ(mixer->VolumeMusic(-1), 17);
}

TEST_P(MixerContract, MusicPlaysUntilHaltedOrFreed) {
  CZorMixer::Music* piece = mixer->LoadMus(Sound("ATMO2.MID").c_str());
  ASSERT_NE(piece, nullptr);
  EXPECT_FALSE(mixer->PlayingMusic());
  EXPECT_EQ(mixer->PlayMusic(piece, 1), 0);
  EXPECT_TRUE(mixer->PlayingMusic());
  mixer->HaltMusic();
  EXPECT_FALSE(mixer->PlayingMusic());
  EXPECT_EQ(mixer->PlayMusic(piece, 1), 0);
  mixer->FreeMusic(piece);
  EXPECT_FALSE(mixer->PlayingMusic()) << "freeing the playing piece stops it";
}

// The game loads a piece, plays it, frees it and loads the next: a freed
// piece leaves nothing behind (in the sanitizer build the leak check at the
// program's end holds the real layer to that).
TEST_P(MixerContract, PiecesLoadedOneAfterAnotherLeaveNothingBehind) {
  for (int round = 0; round < 2; ++round)
    for (int n = 1; n <= 9; ++n) {
      const std::string file = Sound("ATMO" + std::to_string(n) + ".MID");
      CZorMixer::Music* piece = mixer->LoadMus(file.c_str());
      ASSERT_NE(piece, nullptr) << file;
      EXPECT_EQ(mixer->PlayMusic(piece, 1), 0);
      EXPECT_TRUE(mixer->PlayingMusic());
      mixer->FreeMusic(piece);
      EXPECT_FALSE(mixer->PlayingMusic());
    }
  if (auto* fake = dynamic_cast<zortest::CFakeMixer*>(mixer.get())) {
    EXPECT_EQ(fake->LiveMusic(), 0);
  }
}

// The music loader frees and loads pieces on its own thread while effects
// play; the piece it hands over plays on this one. A piece loaded and not
// taken is freed by the next job, or when the loader goes.
TEST_P(MixerContract, TheLoaderFreesAndLoadsPiecesOnItsThreadWhileEffectsPlay) {
  CZorMixer::Chunk* wind = mixer->LoadWav(Sound("WIND.BIN").c_str());
  ASSERT_NE(wind, nullptr);
  {
    CZorMusicLoad load(*mixer);
    EXPECT_FALSE(load.Started());
    EXPECT_EQ(load.Take(), nullptr) << "no job, no piece";
    CZorMixer::Music* piece = nullptr;
    for (int n = 1; n <= 9; ++n) {
      EXPECT_GE(mixer->PlayChannel(wind), 0);
      load.Start(piece, Sound("ATMO" + std::to_string(n) + ".MID"));
      EXPECT_TRUE(load.Started());
      while (!load.Finished()) std::this_thread::yield();
      piece = load.Take();
      ASSERT_NE(piece, nullptr) << n;
      EXPECT_FALSE(load.Started());
      EXPECT_EQ(load.Take(), nullptr) << "a piece is handed over once";
      EXPECT_EQ(mixer->PlayMusic(piece, 1), 0);
      EXPECT_TRUE(mixer->PlayingMusic());
      mixer->HaltMusic();
      mixer->HaltChannel(-1);
    }
    load.Start(piece, Sound("ATMO1.MID"));
    load.Start(nullptr, "NOPE.MID");
    EXPECT_EQ(load.Take(), nullptr);
    load.Start(nullptr, Sound("ATMO2.MID"));
    load.Start(nullptr, "");
    load.Start(nullptr, Sound("ATMO3.MID"));
  }
  if (auto* fake = dynamic_cast<zortest::CFakeMixer*>(mixer.get())) {
    EXPECT_EQ(fake->LiveMusic(), 0);
    EXPECT_EQ(fake->musicLoads.size(), 13u);
    EXPECT_EQ(std::count(fake->musicLoadThreads.begin(), fake->musicLoadThreads.end(), std::this_thread::get_id()), 0);
  }
  mixer->FreeChunk(wind);
}

// The stream a piece's bytes reach SDL_mixer through: seeks from the start,
// from the place and from the end, none outside the bytes; reads of whole
// objects up to the end, nothing for an empty read; a read of all the bytes
// at once from the start is noted, any other read forgets it; no writes.
TEST(MixerStream, SeeksAndReadsStayWithinTheBytes) {
  const std::string bytes = "abcdefgh";
  CZorMixerStream stream(bytes);
  SDL_RWops* rw = stream.Rw();
  ASSERT_NE(rw, nullptr);
  EXPECT_EQ(SDL_RWseek(rw, 3, RW_SEEK_SET), 3);
  EXPECT_EQ(SDL_RWseek(rw, 2, RW_SEEK_CUR), 5);
  EXPECT_EQ(SDL_RWseek(rw, -1, RW_SEEK_END), 7);
  EXPECT_EQ(SDL_RWseek(rw, 0, RW_SEEK_END), 8);
  EXPECT_EQ(SDL_RWseek(rw, 1, RW_SEEK_END), -1);
  EXPECT_EQ(SDL_RWseek(rw, 9, RW_SEEK_SET), -1);
  EXPECT_EQ(SDL_RWseek(rw, -9, RW_SEEK_CUR), -1);
  EXPECT_EQ(SDL_RWtell(rw), 8) << "a refused seek leaves the place";
  EXPECT_EQ(SDL_RWseek(rw, -8, RW_SEEK_CUR), 0);
  char to[16] = {};
  EXPECT_EQ(SDL_RWread(rw, to, 3, 5), 2);
  EXPECT_EQ(std::string(to, 6), "abcdef");
  EXPECT_EQ(SDL_RWtell(rw), 6);
  EXPECT_EQ(SDL_RWread(rw, to, 3, 1), 0) << "two bytes are no object of three";
  EXPECT_EQ(SDL_RWread(rw, to, 1, 4), 2);
  EXPECT_EQ(std::string(to, 2), "gh");
  EXPECT_EQ(SDL_RWread(rw, to, 1, 1), 0);
  EXPECT_EQ(SDL_RWread(rw, to, 0, 1), 0);
  EXPECT_EQ(SDL_RWwrite(rw, to, 1, 1), -1);
  EXPECT_EQ(SDL_RWseek(rw, 0, RW_SEEK_SET), 0);
  EXPECT_EQ(SDL_RWread(rw, to, 8, 1), 1);
  EXPECT_EQ(stream.WholeRead(), to);
  EXPECT_EQ(SDL_RWseek(rw, 0, RW_SEEK_SET), 0);
  EXPECT_EQ(SDL_RWread(rw, to, 0, 1), 0);
  EXPECT_EQ(stream.WholeRead(), nullptr);
  for (const auto& [size, count] : {std::pair{8, 2}, std::pair{4, 2}, std::pair{7, 1}}) {
    EXPECT_EQ(SDL_RWseek(rw, 0, RW_SEEK_SET), 0);
    SDL_RWread(rw, to, size, count);
    EXPECT_EQ(stream.WholeRead(), nullptr) << size << " x " << count;
  }
  EXPECT_EQ(SDL_RWseek(rw, 1, RW_SEEK_SET), 1);
  EXPECT_EQ(SDL_RWread(rw, to, 7, 1), 1);
  EXPECT_EQ(stream.WholeRead(), nullptr) << "not from the start";
  EXPECT_EQ(SDL_RWclose(rw), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, MixerContract,
    testing::Values(MixerKind{"SdlMixer", [] { return static_cast<CZorMixer*>(new CZorSdlMixer); }},
                    MixerKind{"FakeMixer", [] { return static_cast<CZorMixer*>(new zortest::CFakeMixer); }}),
    [](const testing::TestParamInfo<MixerKind>& info) { return std::string(info.param.name); });

}  // namespace
