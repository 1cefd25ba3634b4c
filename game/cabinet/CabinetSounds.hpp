#pragma once
// The two sound sources every machine's light component keeps on itself: the cabinet tune and
// the free-light effect.
#include <string>

#include "engine/audio.hpp"
#include "engine/object.hpp"

namespace cabinet_sounds {

struct Sources {
  eng::AudioSource* music = nullptr;
  eng::AudioSource* effect = nullptr;
  std::string track;  ///< the tune's clip path
};

/// Adds both sources to `owner`: one of the five cabinet tunes, drawn at random and looping from
/// now, and the free-light effect loaded, not yet playing. Draws one random number.
Sources Start(eng::GameObject& owner);

}  // namespace cabinet_sounds
