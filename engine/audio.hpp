#pragma once
// Sound: clips by resource path ("Sounds/Bet" is assets/Sounds/Bet.wav, or Bet.ogg where there is
// no WAV, as in the page's data) played by audio-source components, one mixer channel each. A
// missing clip is a warning, never a failure.
#include <memory>
#include <string>

#include "engine/object.hpp"

namespace eng {

class AudioClip {
 public:
  ~AudioClip();
  /// Cached; nullptr (with one warning) when the file is missing or unreadable.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  const std::string& path() const { return path_; }
  float seconds() const { return seconds_; }
  /// A long clip (music) is decoded as it plays rather than kept as samples; only one plays at
  /// a time: a source that plays one ends the one another source was playing.
  bool streamed() const { return streamed_; }

 private:
  void* chunk_ = nullptr;  // the mixer's decoded samples; null when they could not be decoded
  void* music_ = nullptr;  // or, streamed, the mixer's decoder of the file
  bool streamed_ = false;
  friend struct AudioClipAccess;
  std::string path_;
  float seconds_ = 0;
};

class AudioSource : public Component {
 public:
  ~AudioSource() override;
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;
  /// Distance roll-off of a 3-D source; the camera never moves, so it does not change loudness.
  std::string rolloff = "linear";

  /// Loads a clip by path into this source (nullptr and a warning when missing).
  void SetClip(const std::string& path);
  /// Plays the clip from its start, cutting off what this source was playing. Without a clip
  /// nothing plays.
  void Play();
  void Stop();
  bool isPlaying() const;
  /// Heard clamped to 0..1; `volume` keeps the value given.
  void SetVolume(float v);

  void Start() override;
  void OnDestroy() override;
  void OnDisable() override { Stop(); }

 private:
  int channel_ = -1;
  double startedAt_ = -1;
};

/// What a sound is, for its level: music (a streamed clip, see AudioClip::streamed) or an
/// effect (every clip kept whole, the buttons' presses among them).
enum class SoundKind { Music, Effect };

struct Audio {
  /// The game's sound switch: pauses (or resumes) every source at once.
  static void SetPaused(bool paused);
  static bool paused();

  /// The player's level of a kind, 0 (off) to 1, over the mix's own level of that kind; it acts
  /// at once on what plays, and a source's own `volume` stays as it was given.
  static void SetLevel(SoundKind kind, float level);
  static float level(SoundKind kind);
  /// The mix's own level of each kind, before the player's: effects stand above the music, and
  /// both leave the headroom the limiter at the end of the mix works in (audio.cpp).
  static float MixLevel(SoundKind kind);

  /// Plays an effect clip once, owned by no source (a button's press): it is not cut off by the
  /// screen that played it going away. Several presses share one channel; the last one plays.
  static void PlayEffect(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace eng
