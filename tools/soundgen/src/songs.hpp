#pragma once

#include <vector>

#include "composer.hpp"

namespace soundgen {

// The five cabinet tunes, each in its own key, tempo, groove and set of sounds.
const std::vector<SongStyle>& cabinet_songs();

// The lobby's tune.
const SongStyle& lobby_song();

// Composes, renders and masters one tune into a seamless loop.
Buffer render_song(const SongStyle& style);

}  // namespace soundgen
