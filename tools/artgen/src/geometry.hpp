/*
 * Supplies the vector, rectangle and scalar arithmetic that the distance fields and the painting
 * code build on. The functions work on values and share no state, so calls can be chained in any
 * order. Rect stores its corners, and its helpers derive sizes and shifted copies from them.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace artgen {

inline constexpr float kPi = 3.14159265358979f;

struct Vec2 {
  float x = 0;
  float y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }
inline Vec2 vabs(Vec2 a) { return {std::fabs(a.x), std::fabs(a.y)}; }
inline Vec2 vmax(Vec2 a, float m) { return {std::max(a.x, m), std::max(a.y, m)}; }
// Turns +x towards +y, which looks clockwise where y points down: {1, 0} by kPi / 2 gives about
// {0, 1}.
inline Vec2 rotate(Vec2 a, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Zero slope at both ends, 0.5 halfway. e0 and e1 must differ, because their difference is the
// divisor.
inline float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Axis-aligned pixel rectangle, half-open: [x0, x1) x [y0, y1).
struct Rect {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  Vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
  Vec2 half() const { return {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f}; }
  // A negative d grows the rectangle. A d beyond half a side is not caught and leaves x1 < x0 or
  // y1 < y0.
  Rect inset(float d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
  Rect moved(Vec2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
};

inline Rect rectAround(Vec2 centre, float w, float h) {
  return {centre.x - w * 0.5f, centre.y - h * 0.5f, centre.x + w * 0.5f, centre.y + h * 0.5f};
}

}  // namespace artgen
