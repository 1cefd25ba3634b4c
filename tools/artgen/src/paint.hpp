#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "canvas.hpp"
#include "mask.hpp"
#include "sdf.hpp"

namespace artgen {

using Shader = std::function<Rgba(Vec2)>;

struct Stop {
  float at;
  Rgba colour;
};

Shader solid(Rgba c);
// Colour ramp along the line a -> b.
Shader linearGradient(Vec2 a, Vec2 b, std::vector<Stop> stops);
Shader verticalGradient(float y0, float y1, std::vector<Stop> stops);
Shader radialGradient(Vec2 centre, float radius, std::vector<Stop> stops);
Rgba sampleStops(const std::vector<Stop>& stops, float t);

// Fills the inside of an SDF. Pixels near the edge are supersampled 4x4 so
// shapes come out anti-aliased; `bounds` only limits the work.
void fill(Canvas& c, const Sdf& shape, const Shader& shader, std::optional<Rect> bounds = std::nullopt);
void fill(Canvas& c, const Sdf& shape, Rgba colour, std::optional<Rect> bounds = std::nullopt);
// Band of the given width centred on the shape's outline.
void stroke(Canvas& c, const Sdf& shape, float width, const Shader& shader, std::optional<Rect> bounds = std::nullopt);
void stroke(Canvas& c, const Sdf& shape, float width, Rgba colour, std::optional<Rect> bounds = std::nullopt);
// Soft blurred copy of the shape (drop shadow, glow) offset by `offset`.
void softShadow(Canvas& c, const Sdf& shape, Vec2 offset, float softness, Rgba colour,
                std::optional<Rect> bounds = std::nullopt);
// Inner shade: darkens inside the shape near its edge (recessed look).
void innerShade(Canvas& c, const Sdf& shape, float depth, Rgba colour, std::optional<Rect> bounds = std::nullopt);

// Paints a coverage mask, counted in the canvas's pixels, with its top-left at `origin` (units).
void drawMask(Canvas& c, const Mask& m, Vec2 origin, const Shader& shader);

// Deterministic pseudo-random numbers for scattered decoration.
class Rng {
 public:
  explicit Rng(unsigned seed) : state_(seed * 2654435761u + 1u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xffffff) / static_cast<float>(0x1000000);
  }
  float range(float a, float b) { return a + (b - a) * next(); }

 private:
  unsigned state_;
};

}  // namespace artgen
