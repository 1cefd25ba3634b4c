/*
 * Starts a cabinet's looping tune, readies a second source for effects, and returns both with the
 * loaded clips for the caller to keep.
 */
#include "game/cabinet/CabinetSounds.hpp"

#include "engine/world.hpp"

namespace cabinet_sounds {

Sources Start(eng::GameObject& owner) {
  Sources s;
  s.music = owner.AddComponent<eng::AudioSource>();
  s.music->rolloff = "linear";
  // The upper bound is exclusive, so the draw gives MUSIC10 to MUSIC14.
  s.track = "Sounds/PinBallGame/MUSIC" + std::to_string(eng::Random::Range(10, 15));
  s.music->SetClip(s.track);
  s.music->loop = true;
  s.music->Play();
  s.effect = owner.AddComponent<eng::AudioSource>();
  s.effect->rolloff = "linear";
  s.effect->SetClip(kFreeLight);
  for (const char* clip : kEffects) s.effects.push_back(eng::AudioClip::Load(clip));
  return s;
}

}  // namespace cabinet_sounds
