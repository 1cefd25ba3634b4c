#pragma once

#include "canvas.hpp"
#include "geometry.hpp"

namespace artgen {

// Draws a sprite as the game would: scaled to its design size (w x h),
// centred on a design-space point (y up), colour multiplied by `tint` whose
// alpha is the sprite's opacity.
void placeSprite(Canvas& c, const Canvas& sprite, Vec2 design, float w, float h, Rgba tint = kWhite);

// A machine's background with pins, lamps, balls and panel sprites in place.
Canvas composeMachine(int machine);

}  // namespace artgen
