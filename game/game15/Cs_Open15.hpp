#pragma once
// Machine 15's music: one of the five cabinet tracks, drawn when the machine is created.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/object.hpp"

class Cs_Open15 : public eng::Component {
 public:
  void Start() override;

  /// The stake has been taken: the music makes way for the balls.
  void SetOpenStop();
  /// The same track again from its beginning, looping.
  void PlayWinMusic();

  /// The track drawn at start-up (MUSIC10 ... MUSIC14); tests read it.
  const std::string& trackPath() const { return trackPath_; }
  eng::AudioSource* music() const { return Sound_Music; }

 private:
  eng::AudioSource* Sound_Music = nullptr;
  // Loaded like machine 16's roulette sound so both cabinets carry the same sources; machine 15
  // has no roulette, so nothing plays it.
  eng::AudioSource* Sound_Eft = nullptr;
  std::string trackPath_;
  std::vector<std::shared_ptr<eng::AudioClip>> effects_;  // decoded while the machine is open
};
