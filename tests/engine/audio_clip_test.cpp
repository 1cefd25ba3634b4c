// Clips by path whatever their format, and the length of an Ogg Vorbis clip from its pages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/resources.hpp"
#include "engine/internal/backend.hpp"
#include "engine/internal/ogg_vorbis.hpp"
#include "engine/internal/systems.hpp"
#include "engine/world.hpp"
#include "tests/engine/clip_files.hpp"
#include "tests/engine/probe.hpp"

namespace {

// Seconds of an Ogg Vorbis stream, as its pages give them.
std::optional<double> OggVorbisSeconds(std::string_view bytes) {
  auto length = eng::internal::ReadOggVorbisLength(bytes);
  return length ? std::optional<double>(length->seconds()) : std::nullopt;
}

// One Ogg page: its granule position, stream serial and a single packet of the given bytes.
std::string Page(uint64_t granule, uint32_t serial, const std::string& packet) {
  std::string p = "OggS";
  p += '\0';  // version
  p += '\0';  // header type
  for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xff);
  for (int i = 0; i < 4; ++i) p += static_cast<char>((serial >> (8 * i)) & 0xff);
  p += std::string(8, '\0');  // sequence number and checksum: not read
  std::string lacing;
  size_t left = packet.size();
  do {
    size_t seg = left < 255 ? left : 255;
    lacing += static_cast<char>(seg);
    left -= seg;
    if (seg < 255) break;
  } while (true);
  p += static_cast<char>(lacing.size());
  return p + lacing + packet;
}

std::string Identification(uint32_t rate) {
  std::string id("\x01vorbis", 7);
  id += std::string(4, '\0');  // version
  id += '\x01';                // channels
  for (int i = 0; i < 4; ++i) id += static_cast<char>((rate >> (8 * i)) & 0xff);
  return id + std::string(14, '\0');  // bitrates, block sizes, framing
}

TEST(OggVorbisSeconds, FromTheLastPageOfTheStream) {
  const std::string head = Page(0, 7, Identification(22050)) + Page(0, 7, std::string(300, 'c'));
  const std::string full = head + Page(11025, 7, "a") + Page(22050, 7, "b");
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<double> seconds;
  } cases[] = {
      {"whole stream", full, 1.0},
      {"a last page where no packet ends", full + Page(~uint64_t{0}, 7, "x"), 1.0},
      {"another stream's page after it", full + Page(99999, 8, "x"), 1.0},
      {"cut off inside the last page", full.substr(0, full.size() - 1), 0.5},
      {"headers only", head, 0.0},
      {"a WAV", "RIFF\x24\0\0\0WAVEfmt ", std::nullopt},
      {"nothing", "", std::nullopt},
      {"Ogg but not Vorbis", Page(0, 7, "OpusHead........") + Page(960, 7, "a"), std::nullopt},
      {"no sample rate", Page(0, 7, Identification(0)) + Page(100, 7, "a"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto got = OggVorbisSeconds(c.bytes);
    ASSERT_EQ(got.has_value(), c.seconds.has_value());
    if (got) EXPECT_DOUBLE_EQ(*got, *c.seconds);
  }
}

// Every cut of a real file: never past its end (a sanitizer build sees any stray read), and
// never longer than the whole.
TEST_F(EngineTest, OggLengthOfACutOffFileReadsOnlyWhatIsThere) {
  std::string whole = eng::Resources::ReadFile("Sounds/Tick", ".ogg", eng::FileKind::Sound).bytes.value_or("");
  ASSERT_FALSE(whole.empty());
  const double full = OggVorbisSeconds(whole).value_or(-1);
  EXPECT_DOUBLE_EQ(full, 3528.0 / 22050.0);
  for (size_t n = 0; n < whole.size(); ++n) {
    std::unique_ptr<char[]> cut(new char[n]);  // exactly n bytes: a read past them is caught
    std::copy_n(whole.data(), n, cut.get());
    auto seconds = OggVorbisSeconds(std::string_view(cut.get(), n));
    if (seconds) EXPECT_LE(*seconds, full) << n << " bytes";
  }
}

// Tick.ogg is the pin-on-ball clack (3528 samples at 22050 Hz) encoded as the web build does.
TEST_F(EngineTest, OggClipLoadsByItsPathAndPlaysForItsLength) {
  eng::LogCapture log;
  auto* src = eng::World::Create("Speaker")->AddComponent<eng::AudioSource>();
  src->SetClip("Sounds/Tick");
  ASSERT_NE(src->clip, nullptr);
  EXPECT_DOUBLE_EQ(src->clip->seconds(), static_cast<float>(3528.0 / 22050.0));
  src->Play();
  Frames(6);  // 0.1 s
  EXPECT_TRUE(src->isPlaying());
  Frames(6);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FALSE(log.HasFragment("AUDIO"));
}

// A clip whose header holds figures no clip has (a hostile file's), or that is longer or larger
// than a clip may be, plays silently for no time, and says so in one line; its neighbours play.
TEST_F(TempAssetsTest, ClipWithFiguresOutOfRangePlaysSilentlyWithOneWarning) {
  const std::string oggHead = Page(0, 7, Identification(22050)) + Page(0, 7, std::string(30, 'c'));
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"Wav/HugeRate", clip_files::Wav(2147483647, 2, 16, 100), "a sample rate of 2147483647 Hz"},
      {"Wav/SlowRate", clip_files::Wav(999, 1, 16, 100), "a sample rate of 999 Hz"},
      {"Wav/NoRate", clip_files::Wav(0, 1, 16, 100), ""},  // SDL's own words
      {"Wav/TooLong", clip_files::Wav(1000, 1, 8, 601000), "a length of 601 s, over the 600 s"},
      {"Wav/Truncated", clip_files::Wav(22050, 1, 16, 100).substr(0, 30), ""},
      {"Ogg/HugeRate", Page(0, 7, Identification(0xffffffffu)) + Page(100, 7, "a"),
       "a sample rate of 4294967295 Hz"},
      {"Ogg/Endless", oggHead + Page(uint64_t{1} << 62, 7, "a"), "over the 600 s"},
      {"Ogg/NotVorbis", Page(0, 7, "OpusHead........") + Page(960, 7, "a"), "not an Ogg Vorbis stream"},
  };
  for (const Case& c : cases)
    Write(std::string("Sounds/") + c.name + (c.name[0] == 'W' ? ".wav" : ".ogg"), c.bytes);
  Write("Sounds/Wav/Big.wav", clip_files::Wav(22050, 1, 16, 100));
  Resize("Sounds/Wav/Big.wav", eng::Resources::MaxBytes(eng::FileKind::Sound) + 1);
  Write("Sounds/Wav/Good.wav", clip_files::Wav(22050, 2, 16, 2205));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture log;
    auto* src = eng::World::Create("Speaker")->AddComponent<eng::AudioSource>();
    src->SetClip(std::string("Sounds/") + c.name);
    ASSERT_NE(src->clip, nullptr);
    EXPECT_EQ(src->clip->seconds(), 0.0f);
    src->Play();
    Frames(1);
    EXPECT_FALSE(src->isPlaying());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Warning);
    const std::string line = log.Lines()[0].text;
    EXPECT_EQ(line.rfind(std::string("AUDIO: clip 'Sounds/") + c.name + "' is not played: ", 0), 0u)
        << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
  }
  eng::LogCapture log;
  EXPECT_EQ(eng::AudioClip::Load("Sounds/Wav/Big")->seconds(), 0.0f);
  EXPECT_TRUE(log.Has("AUDIO: clip 'Sounds/Wav/Big' is not played: 'Sounds/Wav/Big.wav' is larger "
                      "than the 32 MiB a sound clip may have"));
  EXPECT_FLOAT_EQ(eng::AudioClip::Load("Sounds/Wav/Good")->seconds(), 0.1f);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// With a sound device (SDL's dummy one): a long clip is music, which the mixer streams one at a
// time, so a source that starts music ends another's; effects play beside it.
TEST_F(EngineTest, MusicPlaysOneTrackAtATimeBesideTheEffects) {
  auto dir = std::filesystem::temp_directory_path() / ("music-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "Sounds");
  const std::pair<const char*, uint32_t> clips[] = {{"Track", 6}, {"Other", 6}, {"Blip", 1}};
  for (auto [name, seconds] : clips)
    std::ofstream(dir / "Sounds" / (std::string(name) + ".wav"), std::ios::binary)
        << clip_files::Wav(22050, 1, 16, seconds * 22050);
  eng::Resources::SetRoot(dir.string());
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(eng::internal::InitAudio(false));
  eng::LogCapture log;
  auto source = [](const char* name, const char* clip) {
    auto* s = eng::World::Create(name)->AddComponent<eng::AudioSource>();
    s->SetClip(clip);
    s->loop = true;
    return s;
  };
  auto* first = source("First", "Sounds/Track");
  auto* second = source("Second", "Sounds/Other");
  auto* effect = source("Effect", "Sounds/Blip");
  ASSERT_TRUE(first->clip && second->clip && effect->clip);
  EXPECT_TRUE(first->clip->streamed());
  EXPECT_FALSE(effect->clip->streamed());

  first->Play();
  effect->Play();
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(effect->isPlaying());
  second->Play();
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_TRUE(effect->isPlaying());
  first->Stop();  // no longer its music: the other track plays on
  EXPECT_TRUE(second->isPlaying());
  first->Play();
  EXPECT_TRUE(first->isPlaying());
  EXPECT_FALSE(second->isPlaying());
  first->Stop();
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_FALSE(log.HasFragment("AUDIO"));

  eng::internal::ShutdownAudio();
  unsetenv("SDL_AUDIODRIVER");
  std::filesystem::remove_all(dir);
}

// A page opens its device at the player's first gesture: the clips loaded before it are
// decoded for it then, so the music is the mixer's (one track at a time) from that moment on.
TEST_F(EngineTest, ClipsLoadedBeforeTheDeviceOpensPlayOnItOnceOpen) {
  auto dir = std::filesystem::temp_directory_path() / ("late-device-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "Sounds");
  for (const char* name : {"Track", "Other"})
    std::ofstream(dir / "Sounds" / (std::string(name) + ".wav"), std::ios::binary)
        << clip_files::Wav(22050, 1, 16, 6 * 22050);
  eng::Resources::SetRoot(dir.string());
  eng::LogCapture log;
  auto* first = eng::World::Create("First")->AddComponent<eng::AudioSource>();
  auto* second = eng::World::Create("Second")->AddComponent<eng::AudioSource>();
  first->SetClip("Sounds/Track");
  second->SetClip("Sounds/Other");
  first->loop = second->loop = true;
  // No device yet: both play by the clock, side by side.
  first->Play();
  second->Play();
  EXPECT_TRUE(first->isPlaying() && second->isPlaying());

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(eng::internal::InitAudio(false));
  // The loops started before it start on it by themselves (the lobby's music at the first
  // gesture): the one started last holds the music.
  EXPECT_TRUE(second->isPlaying()) << "a loop started before the device did not start on it";
  EXPECT_FALSE(first->isPlaying());
  first->Play();
  second->Play();
  EXPECT_FALSE(first->isPlaying()) << "the track loaded before the device was not decoded for it";
  EXPECT_TRUE(second->isPlaying());
  EXPECT_FALSE(log.HasFragment("AUDIO"));

  eng::internal::ShutdownAudio();
  unsetenv("SDL_AUDIODRIVER");
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The end of the mix: a sum of clips over full scale leaves below the ceiling, sample by sample
// and across buffers, and a quiet mix comes out made up to its level, untouched otherwise.
TEST(AudioMix, TheLimiterKeepsEverySampleBelowFullScale) {
  constexpr int16_t kCeiling = 30933;  // -0.5 dBFS
  float gain = 1;
  std::vector<int16_t> quiet(2000, 1000);
  eng::internal::LimitMix(quiet.data(), static_cast<int>(quiet.size()), gain);
  EXPECT_EQ(quiet.front(), 2000);  // the channels' headroom made up
  EXPECT_EQ(quiet.back(), 2000);
  for (int buffer = 0; buffer < 3; ++buffer) {
    std::vector<int16_t> loud(1024);
    for (size_t i = 0; i < loud.size(); ++i) loud[i] = static_cast<int16_t>(i % 2 ? 32767 : -32768);
    eng::internal::LimitMix(loud.data(), static_cast<int>(loud.size()), gain);
    for (int16_t s : loud) ASSERT_LE(std::abs(int{s}), kCeiling);
  }
  // Loud past, quiet now: the gain comes back, and within a second the mix is as it was.
  std::vector<int16_t> after(22050, 1000);
  eng::internal::LimitMix(after.data(), static_cast<int>(after.size()), gain);
  EXPECT_LT(after.front(), 2000);
  EXPECT_EQ(after.back(), 2000);
}

}  // namespace
