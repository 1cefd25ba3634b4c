/*
 * Provides distance fields for basic shapes, operators that combine them, and builders for star
 * and regular polygon outlines. A caller wraps an expression of these in an Sdf, which the painter
 * evaluates point by point; the builders return vertex lists to pass to sdPolygon.
 */
#pragma once

// Signed distance functions in pixel units: negative inside, positive outside.
// Shapes are combined with min/max, which keeps the value a lower bound of the
// true distance - enough for the painter's edge test and anti-aliasing.

#include <functional>
#include <vector>

#include "geometry.hpp"

namespace artgen {

using Sdf = std::function<float(Vec2)>;

inline float sdCircle(Vec2 p, Vec2 c, float r) { return length(p - c) - r; }

inline float sdRoundBox(Vec2 p, Vec2 c, Vec2 half, float radius) {
  // Folds the point into one quadrant and measures from the centre of the corner arc. half
  // includes the rounding, so radius must not exceed its smaller side. With half {10, 5}, radius 2
  // and an offset of {12, 0}, q is {4, -3} and the result is 4 - 2 = 2.
  const Vec2 q = vabs(p - c) - half + Vec2{radius, radius};
  return length(vmax(q, 0)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

inline float sdRoundRect(Vec2 p, const Rect& r, float radius) {
  return sdRoundBox(p, r.centre(), r.half(), radius);
}

inline float sdSegment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  // Clamping to the segment's ends gives round caps. a and b must differ, or the divisor is zero.
  const float h = clamp01(dot(pa, ba) / dot(ba, ba));
  return length(pa - ba * h) - halfWidth;
}

inline float sdRing(Vec2 p, Vec2 c, float r, float halfWidth) {
  return std::fabs(length(p - c) - r) - halfWidth;
}

// Convex or concave simple polygon (even-odd rule).
inline float sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
  // Distances stay squared until the end, so one square root is enough. The loop joins the last
  // vertex to the first; repeating the first at the end would add an edge of zero length and a
  // division by zero.
  float d = dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i];
    const Vec2 w = p - v[i];
    const Vec2 b = w - e * clamp01(dot(w, e) / dot(e, e));
    d = std::min(d, dot(b, b));
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    // Each edge crossed by a horizontal ray from p flips the sign. Pairing >= with < counts a
    // vertex at the ray's height once, not twice.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Outer and inner vertices alternate, so 5 points give 10 vertices 36 degrees apart. The default
// rotation puts the first tip at the smallest y, the top of an image.
inline std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int points, float rotation = -kPi / 2) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float r = (i % 2 == 0) ? outer : inner;
    const float a = rotation + kPi * i / points;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return v;
}

inline std::vector<Vec2> regularPolygon(Vec2 c, float r, int sides, float rotation = -kPi / 2) {
  std::vector<Vec2> v;
  for (int i = 0; i < sides; ++i) {
    const float a = rotation + 2 * kPi * i / sides;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return v;
}

inline float opUnion(float a, float b) { return std::min(a, b); }
// Negating b swaps its inside and outside, leaving the part of a that lies outside b.
inline float opSubtract(float a, float b) { return std::max(a, -b); }
inline float opIntersect(float a, float b) { return std::max(a, b); }

}  // namespace artgen
