#include "engine/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <algorithm>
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

struct AudioState {
  bool open = false;
  bool userPaused = false;
  bool appPaused = false;
  int channels = 0;
  std::vector<int> freeChannels;
  FileCache<AudioClip> clips;
  // The mixer streams one piece of music at a time: the source playing it.
  const AudioSource* musicSource = nullptr;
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

int Volume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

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

}  // namespace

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
  return true;
}

void internal::ShutdownAudio() {
  if (AS().open) Mix_HaltMusic();
  AS().musicSource = nullptr;
  AS().clips.ForEach([](const std::shared_ptr<AudioClip>& clip) {
    if (clip) FreeClip(*clip);
  });
  if (AS().open) Mix_CloseAudio();
  AS().open = false;
}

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
    // The same path names a WAV on the desktop and an Ogg Vorbis clip in the page's data, which
    // carries only the smaller Ogg files (web/CMakeLists.txt).
    std::string ext = Resources::Exists(path, ".wav") ? ".wav" : ".ogg";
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
    if (AS().open) {
      void* c = nullptr;
      if (clip->streamed_) {
        // Music keeps only its decoder and the file it reads from.
        c = Mix_LoadMUS(Resources::File(path, ext).c_str());
      } else {
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.InnerPointer): the bytes live until decoded
        SDL_RWops* rw = SDL_RWFromConstMem(file.bytes->data(), static_cast<int>(file.bytes->size()));
        c = Mix_LoadWAV_RW(rw, 1);
      }
      if (!c) {
        std::string why = Mix_GetError();
        LogWarning("AUDIO: clip '" + path + "' cannot be decoded" +
                   (why.empty() ? "" : " (" + why + ")"));
      }
      if (clip->streamed_)
        AudioClipAccess::SetMusic(*clip, c);
      else
        AudioClipAccess::SetChunk(*clip, c);
    }
    return clip;
  });
}

AudioSource::~AudioSource() {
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
  if (!AS().open) return;
  bool paused = AS().userPaused || AS().appPaused;
  if (void* music = AudioClipAccess::Music(clip.get())) {
    // Music another source was playing ends: that source is no longer playing.
    AS().musicSource = this;
    Mix_VolumeMusic(Volume(volume));
    Mix_PlayMusic(static_cast<Mix_Music*>(music), loop ? -1 : 1);
    if (paused) Mix_PauseMusic();
    return;
  }
  void* chunk = AudioClipAccess::Chunk(clip.get());
  if (!chunk) return;
  if (channel_ < 0) channel_ = TakeChannel();
  Mix_Volume(channel_, Volume(volume));
  Mix_PlayChannel(channel_, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0);
  if (paused) Mix_Pause(channel_);
}

void AudioSource::Stop() {
  startedAt_ = -1;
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
  if (AS().musicSource == this) Mix_VolumeMusic(Volume(v));
  if (channel_ >= 0) Mix_Volume(channel_, Volume(v));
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

ENG_COMPONENT(AudioSource, Field("clip", &AudioSource::clip), Field("loop", &AudioSource::loop),
              Field("volume", &AudioSource::volume),
              Field("playOnAwake", &AudioSource::playOnAwake),
              Field("rolloff", &AudioSource::rolloff));

}  // namespace eng
