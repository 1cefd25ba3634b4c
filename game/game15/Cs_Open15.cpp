#include "game/game15/Cs_Open15.hpp"

#include <string>

#include "engine/registry.hpp"
#include "engine/world.hpp"

void Cs_Open15::Start() {
  Sound_Music = gameObject().AddComponent<eng::AudioSource>();
  Sound_Music->rolloff = "linear";
  trackPath_ = "Sounds/PinBallGame/MUSIC" + std::to_string(eng::Random::Range(10, 15));
  Sound_Music->SetClip(trackPath_);
  Sound_Music->loop = true;
  Sound_Music->Play();

  Sound_Eft = gameObject().AddComponent<eng::AudioSource>();
  Sound_Eft->rolloff = "linear";
  Sound_Eft->SetClip("Sounds/PinBallGame/FreeLight");
}

void Cs_Open15::SetOpenStop() {
  if (Sound_Music) Sound_Music->Stop();
}

void Cs_Open15::PlayWinMusic() {
  if (!Sound_Music) return;
  Sound_Music->loop = true;
  Sound_Music->Play();
}

ENG_COMPONENT(Cs_Open15);
