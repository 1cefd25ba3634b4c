/*
 * Fetches machine 15's music and effect sources at start, then stops or restarts the music as play
 * begins and ends.
 */
#include "game/game15/Cs_Open15.hpp"

#include <utility>

#include "engine/registry.hpp"
#include "game/cabinet/CabinetSounds.hpp"

void Cs_Open15::Start() {
  cabinet_sounds::Sources s = cabinet_sounds::Start(gameObject());
  Sound_Music = s.music;
  Sound_Eft = s.effect;
  trackPath_ = s.track;
  effects_ = std::move(s.effects);
}

void Cs_Open15::SetOpenStop() {
  // The pointer is null until Start has run.
  if (Sound_Music) Sound_Music->Stop();
}

void Cs_Open15::PlayWinMusic() {
  if (!Sound_Music) return;
  Sound_Music->loop = true;
  Sound_Music->Play();
}

ENG_COMPONENT(Cs_Open15);
