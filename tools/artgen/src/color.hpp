/*
 * Defines the colour value shared by the drawing code, with small helpers that return a changed
 * copy and leave their argument alone.
 */
#pragma once

#include <cstdint>

#include "geometry.hpp"

namespace artgen {

// Straight (not premultiplied) colour, each channel 0..1.
struct Rgba {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
};

inline constexpr Rgba hex(std::uint32_t rgb, float alpha = 1.0f) {
  // Channels are read from the high byte down: 0xff8000 gives r = 1, g = 128 / 255 and b = 0.
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

inline Rgba mix(Rgba a, Rgba b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

inline Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
inline Rgba scaleAlpha(Rgba c, float s) { return {c.r, c.g, c.b, c.a * s}; }
// The white target carries c's own alpha, so mixing changes the colour but not the opacity; darken
// does the same with black.
inline Rgba lighten(Rgba c, float t) { return mix(c, Rgba{1, 1, 1, c.a}, t); }
inline Rgba darken(Rgba c, float t) { return mix(c, Rgba{0, 0, 0, c.a}, t); }

inline constexpr Rgba kWhite{1, 1, 1, 1};
inline constexpr Rgba kBlack{0, 0, 0, 1};
inline constexpr Rgba kClear{0, 0, 0, 0};

}  // namespace artgen
