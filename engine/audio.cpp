#include "engine/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/internal/backend.hpp"
#include "engine/internal/ogg_vorbis.hpp"
#include "engine/internal/systems.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"

namespace eng {

struct AudioClipAccess {
  /// A missing clip has no samples.
  static void* Chunk(const AudioClip* clip) { return clip ? clip->chunk_ : nullptr; }
  static void SetChunk(AudioClip& clip, void* chunk) { clip.chunk_ = chunk; }
  static void* Music(const AudioClip* clip) { return clip ? clip->music_ : nullptr; }
  static void SetMusic(AudioClip& clip, void* music) { clip.music_ = music; }
};
namespace {

// A clip longer than this is music: decoded as it plays, from its file, instead of whole into
// memory when loaded. Whole, a half-minute track was 6 MB of samples at a browser's 48 kHz
// stereo, and decoding it all stalled the frame that loaded it for a tenth of a second, most
// of a second on a slow phone. The effects are all under two seconds.
constexpr float kStreamedSeconds = 5;
constexpr int kMixRate = 22050;

// The mix's own level of each kind. The clips are all mastered near full scale (music -3 dBFS,
// effects -1 dBFS peak, both about -18 dBFS RMS), and at full volume a pin tick over the music
// clipped at every Start. Effects sit 8 dB over the music (about 9 dB in RMS as recorded), which
// plays under the game rather than over it.
constexpr float kEffectLevel = 0.5f;
constexpr float kMusicLevel = 0.2f;
// The channels are mixed at half of their level and made up again at the end: the mixer adds
// its channels with a clamp at every addition, where nothing can take a peak back, so the sum
// is kept well below full scale there and only the limiter below decides what reaches it.
constexpr float kMixHeadroom = 0.5f;
// The limiter's ceiling (-0.5 dBFS) and how fast its gain comes back after a peak (about 60 ms
// to close two thirds of the way at 22050 Hz).
constexpr float kCeiling = 0.944f * 32767.0f;
constexpr float kRelease = 1.0f / 1300.0f;

struct AudioState {
  bool open = false;
  bool userPaused = false;
  bool appPaused = false;
  int channels = 0;
  std::vector<int> freeChannels;
  FileCache<AudioClip> clips;
  // The mixer streams one piece of music at a time: the source playing it.
  const AudioSource* musicSource = nullptr;
  // Looping sources started while there was no device (a page before the player's first
  // gesture): they start for real when it opens, as the lobby's music must.
  std::vector<AudioSource*> waitingLoops;
  // The player's levels (music, effect), and each channel's and the music's own volume, so a
  // change of level reaches what already plays.
  float levels[2] = {1, 1};
  std::vector<float> channelVolume;
  float musicVolume = 1;
  int pressChannel = -1;
  // The limiter's gain, touched only on the device's thread.
  float limiterGain = 1;
};

AudioState& AS() {
  static AudioState s;
  return s;
}

void ApplyPause() {
  if (!AS().open) return;
  if (AS().userPaused || AS().appPaused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void FreeClip(AudioClip& clip) {
  if (void* chunk = AudioClipAccess::Chunk(&clip)) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
  if (void* music = AudioClipAccess::Music(&clip)) Mix_FreeMusic(static_cast<Mix_Music*>(music));
  AudioClipAccess::SetChunk(clip, nullptr);
  AudioClipAccess::SetMusic(clip, nullptr);
}

float& LevelOf(SoundKind kind) { return AS().levels[kind == SoundKind::Music ? 0 : 1]; }

// The mixer's volume of a source's own volume for its kind: the mix's level, the player's, the
// headroom. Rounded, not cut, so a quiet level keeps its share of the mixer's 128 steps.
int Volume(float v, SoundKind kind) {
  float heard = std::clamp(v, 0.0f, 1.0f) * Audio::MixLevel(kind) * LevelOf(kind) * kMixHeadroom;
  return static_cast<int>(std::lround(heard * MIX_MAX_VOLUME));
}

void SetChannelVolume(int channel, float v) {
  if (channel >= static_cast<int>(AS().channelVolume.size()))
    AS().channelVolume.resize(static_cast<size_t>(channel) + 1, 1.0f);
  AS().channelVolume[static_cast<size_t>(channel)] = v;
  if (AS().open) Mix_Volume(channel, Volume(v, SoundKind::Effect));
}

void SetMusicVolume(float v) {
  AS().musicVolume = v;
  if (AS().open) Mix_VolumeMusic(Volume(v, SoundKind::Music));
}

// The limiter runs on the device's thread, with its gain carried between buffers.
void Limit(void*, Uint8* stream, int len) {
  internal::LimitMix(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t)),
                     AS().limiterGain);
}

int TakeChannel() {
  if (!AS().freeChannels.empty()) {
    int c = AS().freeChannels.back();
    AS().freeChannels.pop_back();
    return c;
  }
  int c = AS().channels++;
  if (AS().open) Mix_AllocateChannels(AS().channels);
  return c;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// alsa-lib reports every step of a failed device open on stderr through its own error handler
// (eight lines for a machine without a sound card); the game's one line below says all a player
// needs. SDL loads the library at run time, so the handler is set in that same library, when
// there is one: it stays loaded for SDL to find.
void QuietAlsa() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW);
  if (!alsa) return;
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&IgnoreAlsa);
#endif
}

// The same path names a WAV on the desktop and an Ogg Vorbis clip in the page's data, which
// carries only the smaller Ogg files (web/CMakeLists.txt).
std::string ClipExtension(const std::string& path) {
  return Resources::Exists(path, ".wav") ? ".wav" : ".ogg";
}

// Readies a clip the checks let through for the open device: music keeps only its decoder and
// the file it reads from, an effect its samples at the device's rate.
void DecodeClip(AudioClip& clip, const FileRead& file) {
  const std::string ext = ClipExtension(clip.path());
  void* c = nullptr;
  if (clip.streamed()) {
    c = Mix_LoadMUS(Resources::File(clip.path(), ext).c_str());
  } else if (file.bytes) {
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.InnerPointer): the bytes live until decoded
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes->data(), static_cast<int>(file.bytes->size()));
    c = Mix_LoadWAV_RW(rw, 1);
  }
  if (!c) {
    std::string why = Mix_GetError();
    LogWarning("AUDIO: clip '" + clip.path() + "' cannot be decoded" +
               (why.empty() ? "" : " (" + why + ")"));
  }
  if (clip.streamed())
    AudioClipAccess::SetMusic(clip, c);
  else
    AudioClipAccess::SetChunk(clip, c);
}

}  // namespace

// The gain drops at once to what a peak needs and comes back slowly, which keeps a burst of pin
// ticks from pumping the music under it.
void internal::LimitMix(int16_t* samples, int count, float& gain) {
  float g = gain;
  for (int i = 0; i < count; ++i) {
    float x = static_cast<float>(samples[i]) / kMixHeadroom;
    g += (1.0f - g) * kRelease;
    if (std::abs(x) * g > kCeiling) g = kCeiling / std::abs(x);
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(x * g, -kCeiling, kCeiling)));
  }
  gain = g;
}

bool internal::InitAudio(bool headless) {
  if (AS().open) return true;
  // Headless runs keep no sound device: SDL's dummy device thread sleeps a third of a second
  // when it closes, longer than a whole short run. Sources then play silently by the clock, with
  // each clip's real length, so what the game asks of them behaves the same.
  if (headless) return false;
  QuietAlsa();
  // One channel: the clips are mono (soundgen writes them so) and nothing pans, so a clip's
  // samples are kept once, not doubled into two equal channels; SDL copies the mixed channel to
  // the device's two. The rate is the device's own (a browser's is 44.1 or 48 kHz): each clip
  // is resampled once, when it loads, not the whole mix in every callback of the device, which
  // in a browser runs on the page's one thread beside the frames.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudioDevice(kMixRate, AUDIO_S16SYS, 1, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    LogWarning(std::string("AUDIO: no sound device, playing silently (") + Mix_GetError() + ")");
    return false;
  }
  AS().open = true;
  Mix_AllocateChannels(std::max(AS().channels, 8));
  // The mix is 16-bit mono in whatever the device took (only its rate may change).
  Mix_SetPostMix(&Limit, nullptr);
  // The clips loaded while there was no device (a page opens it at the player's first
  // gesture) are decoded for it now; what played meanwhile played silently.
  AS().clips.ForEach([](const std::shared_ptr<AudioClip>& clip) {
    if (clip && clip->seconds() > 0 && !AudioClipAccess::Chunk(clip.get()) &&
        !AudioClipAccess::Music(clip.get()))
      DecodeClip(*clip,
                 Resources::ReadFile(clip->path(), ClipExtension(clip->path()), FileKind::Sound));
  });
  ApplyPause();
  std::vector<AudioSource*> waiting;
  waiting.swap(AS().waitingLoops);
  for (AudioSource* source : waiting) source->Play();
  return true;
}

void internal::ShutdownAudio() {
  if (AS().open) Mix_HaltMusic();
  AS().musicSource = nullptr;
  AS().waitingLoops.clear();
  AS().clips.ForEach([](const std::shared_ptr<AudioClip>& clip) {
    if (clip) FreeClip(*clip);
  });
  if (AS().open) {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
  }
  AS().open = false;
}

size_t internal::ReleaseUnusedClips() { return AS().clips.ReleaseUnused(); }

void internal::PauseAudio(bool paused) {
  AS().appPaused = paused;
  ApplyPause();
}

void internal::ResetAudio() {
  if (AS().open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  AS().musicSource = nullptr;
  AS().userPaused = false;
  AS().appPaused = false;
  AS().levels[0] = AS().levels[1] = 1;
}

AudioClip::~AudioClip() {
  if (AS().open) FreeClip(*this);
}

namespace {

// A length from the header alone; the header's figures come from the file, so every one is
// checked before it is multiplied. "" when the clip may be played, else why not.
std::string WavLength(const std::string& bytes, double& seconds) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) return SDL_GetError();
  SDL_FreeWAV(data);
  if (spec.freq < MediaLimits::kMinSampleRate || spec.freq > MediaLimits::kMaxSampleRate)
    return "a sample rate of " + std::to_string(spec.freq) + " Hz";
  const int64_t frame = int64_t{spec.channels} * (SDL_AUDIO_BITSIZE(spec.format) / 8);
  if (frame <= 0) return "no sample size";
  seconds = static_cast<double>(length) / (static_cast<double>(spec.freq) * static_cast<double>(frame));
  return {};
}

std::string OggLength(const std::string& bytes, double& seconds) {
  std::optional<internal::OggVorbisLength> ogg = internal::ReadOggVorbisLength(bytes);
  if (!ogg) return "not an Ogg Vorbis stream";
  if (ogg->rate < static_cast<uint32_t>(MediaLimits::kMinSampleRate) ||
      ogg->rate > static_cast<uint32_t>(MediaLimits::kMaxSampleRate))
    return "a sample rate of " + std::to_string(ogg->rate) + " Hz";
  seconds = ogg->seconds();
  return {};
}

// Why a clip file is not played, or "": over the size of a clip, a header that does not read,
// figures out of range, or longer than a clip may be (the mixer decodes a clip whole).
std::string ClipProblem(const FileRead& file, const std::string& ext, double& seconds) {
  if (!file.problem.empty()) return file.problem;
  if (!file.bytes) return "it cannot be read";
  std::string why = ext == ".ogg" ? OggLength(*file.bytes, seconds) : WavLength(*file.bytes, seconds);
  if (why.empty() && !(seconds <= MediaLimits::kClipSeconds))
    why = "a length of " + std::to_string(static_cast<long long>(std::min(seconds, 1e18))) +
          " s, over the " + std::to_string(static_cast<int>(MediaLimits::kClipSeconds)) +
          " s a clip may have";
  if (!why.empty()) seconds = 0;
  return why;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  return AS().clips.Get(path, [&path]() -> std::shared_ptr<AudioClip> {
    std::string ext = ClipExtension(path);
    if (!Resources::Exists(path, ext)) {
      LogWarning("AUDIO: no clip '" + path + "'");
      return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path_ = path;
    FileRead file = Resources::ReadFile(path, ext, FileKind::Sound);
    double seconds = 0;
    if (std::string why = ClipProblem(file, ext, seconds); !why.empty()) {
      // A clip the game cannot trust plays silently, for no time, like a missing sound device.
      LogWarning("AUDIO: clip '" + path + "' is not played: " + EscapeForLog(why));
      return clip;
    }
    clip->seconds_ = static_cast<float>(seconds);
    clip->streamed_ = clip->seconds_ > kStreamedSeconds;
    if (AS().open) DecodeClip(*clip, file);
    return clip;
  });
}

AudioSource::~AudioSource() {
  std::erase(AS().waitingLoops, this);
  if (AS().musicSource == this) {
    if (AS().open) Mix_HaltMusic();
    AS().musicSource = nullptr;
  }
  if (channel_ >= 0) {
    if (AS().open) Mix_HaltChannel(channel_);
    AS().freeChannels.push_back(channel_);
  }
}

void AudioSource::SetClip(const std::string& path) { clip = AudioClip::Load(path); }

void AudioSource::Play() {
  Stop();  // what this source played, on its channel or as the music
  startedAt_ = Time::timeAsDouble();
  if (!AS().open) {
    if (loop) AS().waitingLoops.push_back(this);
    return;
  }
  bool paused = AS().userPaused || AS().appPaused;
  if (void* music = AudioClipAccess::Music(clip.get())) {
    // Music another source was playing ends: that source is no longer playing.
    AS().musicSource = this;
    SetMusicVolume(volume);
    Mix_PlayMusic(static_cast<Mix_Music*>(music), loop ? -1 : 1);
    if (paused) Mix_PauseMusic();
    return;
  }
  void* chunk = AudioClipAccess::Chunk(clip.get());
  if (!chunk) return;
  if (channel_ < 0) channel_ = TakeChannel();
  SetChannelVolume(channel_, volume);
  Mix_PlayChannel(channel_, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0);
  if (paused) Mix_Pause(channel_);
}

void AudioSource::Stop() {
  startedAt_ = -1;
  std::erase(AS().waitingLoops, this);
  if (!AS().open) return;
  if (AS().musicSource == this) {
    Mix_HaltMusic();
    AS().musicSource = nullptr;
  }
  if (channel_ >= 0) Mix_HaltChannel(channel_);
}

bool AudioSource::isPlaying() const {
  if (startedAt_ < 0 || !clip) return false;
  if (AS().open && AudioClipAccess::Music(clip.get()))
    return AS().musicSource == this && Mix_PlayingMusic() != 0;
  if (AS().open && channel_ >= 0 && AudioClipAccess::Chunk(clip.get()))
    return Mix_Playing(channel_) != 0;
  return loop || Time::timeAsDouble() - startedAt_ < clip->seconds();
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (!AS().open) return;
  if (AS().musicSource == this) SetMusicVolume(v);
  if (channel_ >= 0) SetChannelVolume(channel_, v);
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() { Stop(); }

void Audio::SetPaused(bool paused) {
  AS().userPaused = paused;
  ApplyPause();
}

bool Audio::paused() { return AS().userPaused; }

void Audio::SetLevel(SoundKind kind, float level) {
  LevelOf(kind) = std::clamp(level, 0.0f, 1.0f);
  if (!AS().open) return;
  if (kind == SoundKind::Music) {
    Mix_VolumeMusic(Volume(AS().musicVolume, SoundKind::Music));
    return;
  }
  for (size_t c = 0; c < AS().channelVolume.size(); ++c)
    Mix_Volume(static_cast<int>(c), Volume(AS().channelVolume[c], SoundKind::Effect));
}

float Audio::level(SoundKind kind) { return LevelOf(kind); }

float Audio::MixLevel(SoundKind kind) {
  return kind == SoundKind::Music ? kMusicLevel : kEffectLevel;
}

void Audio::PlayEffect(const std::shared_ptr<AudioClip>& clip) {
  void* chunk = AudioClipAccess::Chunk(clip.get());
  if (!AS().open || !chunk) return;
  if (AS().pressChannel < 0) AS().pressChannel = TakeChannel();
  SetChannelVolume(AS().pressChannel, 1);
  Mix_PlayChannel(AS().pressChannel, static_cast<Mix_Chunk*>(chunk), 0);
  if (AS().userPaused || AS().appPaused) Mix_Pause(AS().pressChannel);
}

ENG_COMPONENT(AudioSource, Field("clip", &AudioSource::clip), Field("loop", &AudioSource::loop),
              Field("volume", &AudioSource::volume),
              Field("playOnAwake", &AudioSource::playOnAwake),
              Field("rolloff", &AudioSource::rolloff));

}  // namespace eng
