/*
 * Paints shapes and masks onto a canvas by asking, for each pixel, how much is covered and what
 * colour the shader gives there, then blending the two. Shapes and shaders work in design units
 * while the loops count pixels, so each pixel's centre is converted first. Later calls blend over
 * earlier ones, so call order is layer order.
 */
#include "paint.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {

Shader solid(Rgba c) {
  return [c](Vec2) { return c; };
}

Rgba sampleStops(const std::vector<Stop>& stops, float t) {
  // Stops must be non-empty and in ascending order. With stops at 0, 0.5 and 1, t = 0.75 mixes the
  // last two equally. Two stops at one place make a hard edge: t exactly there takes the first
  // colour, and just past it the ramp starts from the second.
  if (t <= stops.front().at) return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const float span = stops[i].at - stops[i - 1].at;
      const float u = span > 0 ? (t - stops[i - 1].at) / span : 1.0f;
      return mix(stops[i - 1].colour, stops[i].colour, u);
    }
  }
  return stops.back().colour;
}

Shader linearGradient(Vec2 a, Vec2 b, std::vector<Stop> stops) {
  const Vec2 d = b - a;
  // Dividing the projection by the squared length gives 0 at a and 1 at b. If a equals b, the
  // floor avoids division by zero and every point takes the first colour.
  const float len2 = std::max(1e-6f, dot(d, d));
  return [a, d, len2, stops = std::move(stops)](Vec2 p) { return sampleStops(stops, dot(p - a, d) / len2); };
}

Shader verticalGradient(float y0, float y1, std::vector<Stop> stops) {
  return linearGradient({0, y0}, {0, y1}, std::move(stops));
}

Shader radialGradient(Vec2 centre, float radius, std::vector<Stop> stops) {
  return [centre, radius, stops = std::move(stops)](Vec2 p) { return sampleStops(stops, length(p - centre) / radius); };
}

namespace {

struct PixelSpan {
  int x0, y0, x1, y1;
};

// The canvas's pixels that `bounds` (design units) touches.
PixelSpan spanOf(const Canvas& c, std::optional<Rect> bounds) {
  if (!bounds) return {0, 0, c.pixelWidth(), c.pixelHeight()};
  const float k = c.scale();
  // Rounds outwards so partly touched pixels are kept: at scale 2, x from 1.3 to 4.2 becomes
  // pixels 2 to 8, with x1 = 9 exclusive. Bounds wholly off the canvas give an empty span, and the
  // loops do nothing.
  return {std::max(0, static_cast<int>(std::floor(bounds->x0 * k))), std::max(0, static_cast<int>(std::floor(bounds->y0 * k))),
          std::min(c.pixelWidth(), static_cast<int>(std::ceil(bounds->x1 * k))),
          std::min(c.pixelHeight(), static_cast<int>(std::ceil(bounds->y1 * k)))};
}

// The middle of pixel (x, y), in design units.
Vec2 centreOf(const Canvas& c, int x, int y) { return Vec2{x + 0.5f, y + 0.5f} * (1 / c.scale()); }

// Coverage of pixel (x, y) by the region where `field` < 0.
float coverage(const Canvas& c, const Sdf& field, int x, int y) {
  const float unit = 1 / c.scale();  // a pixel's side in design units
  const float d = field(centreOf(c, x, y));
  // A pixel's corner is about 0.71 of its side from the centre, so an edge more than one side away
  // cannot cross it. This relies on the field being close to true distance; one that grows faster
  // would lose its soft edges.
  if (d > unit) return 0;
  if (d < -unit) return 1;
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx)
      if (field(Vec2{x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4} * unit) < 0) ++inside;
  return inside / 16.0f;
}

}  // namespace

void fill(Canvas& c, const Sdf& shape, const Shader& shader, std::optional<Rect> bounds) {
  const PixelSpan s = spanOf(c, bounds);
  for (int y = s.y0; y < s.y1; ++y) {
    for (int x = s.x0; x < s.x1; ++x) {
      const float cov = coverage(c, shape, x, y);
      if (cov <= 0) continue;
      c.blend(x, y, shader(centreOf(c, x, y)), cov);
    }
  }
}

void fill(Canvas& c, const Sdf& shape, Rgba colour, std::optional<Rect> bounds) {
  fill(c, shape, solid(colour), bounds);
}

void stroke(Canvas& c, const Sdf& shape, float width, const Shader& shader, std::optional<Rect> bounds) {
  const float h = width * 0.5f;
  // The outline is where the shape's field is 0, so this is negative within h on both sides: width
  // 4 covers -2 to 2. Bounds therefore need half the width beyond the shape.
  fill(c, [&](Vec2 p) { return std::fabs(shape(p)) - h; }, shader, bounds);
}

void stroke(Canvas& c, const Sdf& shape, float width, Rgba colour, std::optional<Rect> bounds) {
  stroke(c, shape, width, solid(colour), bounds);
}

void softShadow(Canvas& c, const Sdf& shape, Vec2 offset, float softness, Rgba colour, std::optional<Rect> bounds) {
  const PixelSpan s = spanOf(c, bounds);
  for (int y = s.y0; y < s.y1; ++y) {
    for (int x = s.x0; x < s.x1; ++x) {
      // Moving the sample point back by the offset moves the shadow forward by it. The fade is
      // centred on the moved outline, about half strength there and gone `softness` outside, so
      // bounds must include both the offset and that spread.
      const float d = shape(centreOf(c, x, y) - offset);
      const float a = 1 - smoothstep(-softness, softness, d);
      if (a > 0) c.blend(x, y, colour, a);
    }
  }
}

void innerShade(Canvas& c, const Sdf& shape, float depth, Rgba colour, std::optional<Rect> bounds) {
  const PixelSpan s = spanOf(c, bounds);
  for (int y = s.y0; y < s.y1; ++y) {
    for (int x = s.x0; x < s.x1; ++x) {
      const float cov = coverage(c, shape, x, y);
      if (cov <= 0) continue;
      const float d = shape(centreOf(c, x, y));
      // t is 1 at `depth` or deeper and 0 at the edge, so the shade is strongest at the edge. With
      // depth 8, a point 4 units inside gets half of it.
      const float t = 1 - smoothstep(-depth, 0.0f, d);
      c.blend(x, y, colour, cov * (1 - t));
    }
  }
}

void drawMask(Canvas& c, const Mask& m, Vec2 origin, const Shader& shader) {
  // Snapping to a whole pixel keeps mask and canvas pixels one to one, so glyph edges aren't
  // resampled. The shader still sees canvas positions, not positions within the mask.
  const int ox = static_cast<int>(std::lround(origin.x * c.scale()));
  const int oy = static_cast<int>(std::lround(origin.y * c.scale()));
  for (int y = 0; y < m.height(); ++y) {
    for (int x = 0; x < m.width(); ++x) {
      const float a = m.at(x, y);
      if (a <= 0) continue;
      c.blend(x + ox, y + oy, shader(centreOf(c, x + ox, y + oy)), a);
    }
  }
}

}  // namespace artgen
