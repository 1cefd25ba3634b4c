/*
 * Paints interface decorations by pairing signed distance shapes, negative inside, with colour
 * shaders. A painter builds its shapes as functions of a pixel position and hands them to
 * softShadow, fill and stroke; the result lands on the canvas passed in, and nothing is kept
 * between calls. Later calls cover earlier ones, so the order of statements in a painter is its
 * layering from back to front. Sizes are mostly fractions of a height, radius or icon size, often
 * with a small pixel floor that keeps thin details visible on small art.
 */
#include "widgets.hpp"

#include <cmath>

namespace artgen {

// Offsets rise from 0 to 1, and the dark stop at 0.5 between two lighter ones imitates a horizon
// mirrored in polished metal. The silver and rose gold ramps follow the same scheme. Keep the last
// stop dark, because metalFrame derives its edge lines from it.
std::vector<Stop> goldStops() {
  return {{0.0f, hex(0xfff3b0)}, {0.25f, hex(0xf7c948)}, {0.5f, hex(0xb07a12)}, {0.7f, hex(0xf2c14e)},
          {1.0f, hex(0x8a5a0b)}};
}

std::vector<Stop> silverStops() {
  return {{0.0f, hex(0xffffff)}, {0.3f, hex(0xd7dde8)}, {0.5f, hex(0x8d97a8)}, {0.72f, hex(0xe6ebf2)},
          {1.0f, hex(0x6b7385)}};
}

std::vector<Stop> roseGoldStops() {
  return {{0.0f, hex(0xffe1d6)}, {0.25f, hex(0xf4a98c)}, {0.5f, hex(0xa8543f)}, {0.72f, hex(0xf0b39a)},
          {1.0f, hex(0x7a3a2c)}};
}

// Captures the rectangle and radius by value, so the returned shape stays valid after the caller's
// arguments are gone.
Sdf roundRectShape(const Rect& r, float radius) {
  return [r, radius](Vec2 p) { return sdRoundRect(p, r, radius); };
}

void glossyPlate(Canvas& c, const Rect& r, float radius, Rgba base, float shadow) {
  const Sdf body = roundRectShape(r, radius);
  // A negative inset grows the rectangle, making room for the shadow outside the plate. At height
  // 100 the margin is 20 px, while the shadow's offset of 7 and blur of 9.5 come to 16.5.
  const Rect area = r.inset(-std::max(6.0f, r.height() * 0.2f));
  if (shadow > 0) softShadow(c, body, {0, r.height() * 0.06f + 1}, r.height() * 0.08f + 1.5f, {0, 0, 0, 0.45f * shadow}, area);
  // The whole shape goes down dark first; the lighter inner plate then covers all but a margin,
  // and that margin is the rim.
  fill(c, body, darken(base, 0.45f), area);
  const Rect inner = r.inset(std::max(1.5f, r.height() * 0.035f));
  // Reduces the radius by the rim's thickness so inner and outer corners stay concentric: radius
  // 20 at height 100 has a 3.5 px rim and gives 16.5. The clamp covers radii smaller than the rim.
  const float ir = std::max(0.0f, radius - (inner.x0 - r.x0));
  fill(c, roundRectShape(inner, ir),
       verticalGradient(inner.y0, inner.y1,
                        {{0.0f, lighten(base, 0.35f)}, {0.5f, base}, {1.0f, darken(base, 0.25f)}}),
       area);
  // Glass sheen over the upper half.
  const Rect sheen{inner.x0 + inner.width() * 0.04f, inner.y0 + inner.height() * 0.05f, inner.x1 - inner.width() * 0.04f,
                   inner.y0 + inner.height() * 0.5f};
  fill(c, roundRectShape(sheen, std::max(0.0f, ir - inner.height() * 0.05f)),
       verticalGradient(sheen.y0, sheen.y1, {{0.0f, withAlpha(kWhite, 0.55f)}, {1.0f, withAlpha(kWhite, 0.06f)}}), area);
  // Thin light line along the lower edge reads as a bevel.
  stroke(c, roundRectShape(inner.inset(0.5f), std::max(0.0f, ir - 0.5f)), 1.2f,
         verticalGradient(inner.y0, inner.y1, {{0.0f, withAlpha(kWhite, 0.0f)}, {0.7f, withAlpha(kWhite, 0.0f)},
                                              {1.0f, withAlpha(lighten(base, 0.6f), 0.7f)}}),
         area);
}

void metalFrame(Canvas& c, const Rect& r, float radius, float width, const std::vector<Stop>& metal) {
  const Rect area = r.inset(-4);
  const float h = width * 0.5f;
  const Rect mid = r.inset(h);
  // The absolute distance to the centre line minus half the width turns an outline into a ring.
  // With width 10, a point on the edge of r lies 5 outside mid and a point 10 px further in lies 5
  // inside it; both give 0, so the band stays within r.
  const Sdf band = [mid, radius, h](Vec2 p) { return std::fabs(sdRoundRect(p, mid, std::max(0.0f, radius - h))) - h; };
  softShadow(c, band, {0, 1.5f}, 2.0f, {0, 0, 0, 0.35f}, area);
  fill(c, band, linearGradient({r.x0, r.y0}, {r.x0 + r.width() * 0.35f, r.y1}, metal), area);
  // The last stop is read for both edge lines, so metal must not be empty.
  stroke(c, roundRectShape(r, radius), 1.0f, withAlpha(darken(metal.back().colour, 0.4f), 0.8f), area);
  stroke(c, roundRectShape(r.inset(width), std::max(0.0f, radius - width)), 1.0f,
         withAlpha(darken(metal.back().colour, 0.4f), 0.8f), area);
}

void recessedWell(Canvas& c, const Rect& r, float radius, Rgba base) {
  const Sdf well = roundRectShape(r, radius);
  const Rect area = r.inset(-3);
  // Dark at the top and lighter below, the reverse of a raised plate, so the surface reads as
  // sunk.
  fill(c, well, verticalGradient(r.y0, r.y1, {{0.0f, darken(base, 0.35f)}, {1.0f, base}}), area);
  // Shadow cast by the upper lip onto the floor of the well.
  const Sdf lip = [well, r](Vec2 p) { return -(well(p + Vec2{0, -std::max(2.0f, r.height() * 0.08f)})); };
  // max intersects the well with the outside of a copy moved down by 8% of the height, at least 2
  // px. What remains is a strip under the upper edge, 4 px deep for a well 50 px high.
  fill(c, [&](Vec2 p) { return std::max(well(p), lip(p)); }, withAlpha(kBlack, 0.35f), area);
  stroke(c, well, 1.2f, verticalGradient(r.y0, r.y1, {{0.0f, withAlpha(kBlack, 0.5f)}, {1.0f, withAlpha(kWhite, 0.35f)}}),
         area);
}

// The shape holds pts by reference, so it must not outlive this call.
void drawStar(Canvas& c, Vec2 centre, float outer, float inner, const Shader& shader, float rotation) {
  const std::vector<Vec2> pts = starPoints(centre, outer, inner, 5, rotation);
  fill(c, [&pts](Vec2 p) { return sdPolygon(p, pts); }, shader, rectAround(centre, outer * 2 + 4, outer * 2 + 4));
}

void drawCoin(Canvas& c, Vec2 centre, float radius) {
  const Rect area = rectAround(centre, radius * 2 + 8, radius * 2 + 8);
  softShadow(c, [&](Vec2 p) { return sdCircle(p, centre, radius); }, {0, radius * 0.08f}, radius * 0.12f + 1,
             {0, 0, 0, 0.4f}, area);
  fill(c, [&](Vec2 p) { return sdCircle(p, centre, radius); },
       linearGradient(centre - Vec2{radius, radius}, centre + Vec2{radius, radius}, goldStops()), area);
  // The face covers 78% of the radius and leaves the rest as rim. Its gradient runs the opposite
  // way to the rim's, light at the lower right, which makes the face look sunk inside a raised
  // edge.
  fill(c, [&](Vec2 p) { return sdCircle(p, centre, radius * 0.78f); },
       linearGradient(centre + Vec2{radius, radius}, centre - Vec2{radius, radius},
                      {{0.0f, hex(0xfff0a0)}, {0.5f, hex(0xe9ae2c)}, {1.0f, hex(0xb37a10)}}),
       area);
  // Embossed star: a dark copy offset down, then the bright face.
  drawStar(c, centre + Vec2{0, radius * 0.1f}, radius * 0.52f, radius * 0.23f, solid(withAlpha(hex(0x7a4d05), 0.75f)));
  drawStar(c, centre + Vec2{0, radius * 0.03f}, radius * 0.5f, radius * 0.22f,
           linearGradient(centre - Vec2{0, radius * 0.5f}, centre + Vec2{0, radius * 0.5f},
                          {{0.0f, hex(0xffffff)}, {1.0f, hex(0xffd860)}}));
  stroke(c, [&](Vec2 p) { return sdCircle(p, centre, radius * 0.78f); }, radius * 0.05f + 0.5f, withAlpha(hex(0x7a4d05), 0.6f),
         area);
  // Specular glint on the rim.
  fill(c, [&](Vec2 p) { return sdCircle(p, centre + Vec2{-radius * 0.45f, -radius * 0.5f}, radius * 0.16f); },
       radialGradient(centre + Vec2{-radius * 0.45f, -radius * 0.5f}, radius * 0.16f,
                      {{0.0f, withAlpha(kWhite, 0.9f)}, {1.0f, withAlpha(kWhite, 0.0f)}}),
       area);
}

void drawSparkle(Canvas& c, Vec2 centre, float size, Rgba colour) {
  const Rect area = rectAround(centre, size * 2 + 4, size * 2 + 4);
  const float w = size * 0.18f;
  const Sdf shape = [centre, size, w](Vec2 p) {
    // Folding the position into one quadrant lets two diamond tests serve all four points. Both
    // tests divide by size, so it must not be zero.
    const Vec2 q = vabs(p - centre);
    // Concave four-point star: two thin diamonds.
    const float a = (q.x / w + q.y / size) - 1;
    const float b = (q.x / size + q.y / w) - 1;
    // The smaller value joins the two diamonds. It is a plain ratio, -1 at the centre, so it is
    // scaled by the narrow half-width to approximate pixels: size 100 gives w = 18 and -12.6 at
    // the centre.
    return std::min(a, b) * w * 0.7f;
  };
  softShadow(c, [&](Vec2 p) { return sdCircle(p, centre, size * 0.35f); }, {0, 0}, size * 0.35f, scaleAlpha(colour, 0.5f),
             area);
  fill(c, shape, colour, area);
}

void drawRays(Canvas& c, Vec2 centre, int count, float radius, Rgba colour, float rotation) {
  const float step = 2 * kPi / count;
  fill(c,
       [=](Vec2 p) {
         const Vec2 d = p - centre;
         float a = std::atan2(d.y, d.x) - rotation;
         // fmod keeps the sign of its input, so fifty full turns are added to make the angle
         // positive; for a whole count this leaves the phase unchanged. Subtracting half a step
         // puts zero in the middle of a wedge. With count 12 a step is 30 degrees, of which the
         // middle 15 are lit.
         a = std::fmod(a + 100 * kPi, step) - step * 0.5f;
         const float r = length(d);
         // Distance to the wedge's edge, in pixels at that radius.
         return (std::fabs(a) - step * 0.25f) * std::max(r, 1.0f);
       },
       [=](Vec2 p) {
         // The wedges themselves have no outer end; this linear fade, clamped to zero from radius
         // outwards, is what stops the rays.
         const float t = length(p - centre) / radius;
         return scaleAlpha(colour, clamp01(1 - t));
       });
}

void drawIcon(Canvas& c, Icon icon, Vec2 centre, float size, Rgba colour) {
  const float s = size * 0.5f;
  const float lw = std::max(1.5f, size * 0.1f);
  const Rect area = rectAround(centre, size + 8, size + 8);
  // Each case assigns a shape that copies its captures, because locals such as tri and on are gone
  // by the time it is drawn below. A new Icon value needs its own case, or shape stays unset.
  Sdf shape;
  switch (icon) {
    case Icon::Play: {
      std::vector<Vec2> tri{{centre.x - s * 0.55f, centre.y - s * 0.75f}, {centre.x + s * 0.8f, centre.y},
                            {centre.x - s * 0.55f, centre.y + s * 0.75f}};
      // Subtracting a pixel from the distance grows the triangle by that much and rounds its
      // corners.
      shape = [tri](Vec2 p) { return sdPolygon(p, tri) - 1.0f; };
      break;
    }
    case Icon::Plus:
      shape = [=](Vec2 p) {
        return std::min(sdRoundBox(p, centre, {s * 0.8f, lw * 0.7f}, lw * 0.5f),
                        sdRoundBox(p, centre, {lw * 0.7f, s * 0.8f}, lw * 0.5f));
      };
      break;
    case Icon::Coins:
      shape = [=](Vec2 p) {
        float d = 1e9f;
        for (int i = 0; i < 3; ++i) {
          // Coins stack upwards from the lowest. At size 40 the centres are 7.6 px apart and each
          // coin is 6.4 px tall, leaving a 1.2 px gap that keeps them separate.
          const Vec2 cc = centre + Vec2{-s * 0.15f, s * 0.45f - i * s * 0.38f};
          d = std::min(d, sdRoundBox(p, cc, {s * 0.55f, s * 0.16f}, s * 0.15f));
        }
        const float plus = std::min(sdRoundBox(p, centre + Vec2{s * 0.62f, -s * 0.55f}, {s * 0.32f, lw * 0.5f}, lw * 0.3f),
                                    sdRoundBox(p, centre + Vec2{s * 0.62f, -s * 0.55f}, {lw * 0.5f, s * 0.32f}, lw * 0.3f));
        return std::min(d, plus);
      };
      break;
    case Icon::Video:
      shape = [=](Vec2 p) {
        const float body = sdRoundBox(p, centre + Vec2{-s * 0.2f, 0}, {s * 0.55f, s * 0.45f}, s * 0.12f);
        std::vector<Vec2> lens{{centre.x + s * 0.4f, centre.y - s * 0.05f}, {centre.x + s * 0.9f, centre.y - s * 0.4f},
                               {centre.x + s * 0.9f, centre.y + s * 0.4f}, {centre.x + s * 0.4f, centre.y + s * 0.05f}};
        std::vector<Vec2> tri{{centre.x - s * 0.38f, centre.y - s * 0.25f}, {centre.x + s * 0.05f, centre.y},
                              {centre.x - s * 0.38f, centre.y + s * 0.25f}};
        // Camera body and lens are joined first, then the play triangle is cut out, so the
        // background shows through it.
        return opSubtract(std::min(body, sdPolygon(p, lens)), sdPolygon(p, tri));
      };
      break;
    case Icon::SoundOn:
    case Icon::SoundOff: {
      const bool on = icon == Icon::SoundOn;
      shape = [=](Vec2 p) {
        std::vector<Vec2> spk{{centre.x - s * 0.85f, centre.y - s * 0.28f}, {centre.x - s * 0.45f, centre.y - s * 0.28f},
                              {centre.x - s * 0.05f, centre.y - s * 0.7f},  {centre.x - s * 0.05f, centre.y + s * 0.7f},
                              {centre.x - s * 0.45f, centre.y + s * 0.28f}, {centre.x - s * 0.85f, centre.y + s * 0.28f}};
        float d = sdPolygon(p, spk) - 0.8f;
        if (on) {
          for (int i = 0; i < 2; ++i) {
            const float r = s * (0.35f + 0.35f * i);
            const Vec2 q = p - (centre + Vec2{-s * 0.1f, 0});
            const float arc = std::fabs(length(q) - r) - lw * 0.5f;
            const float cone = std::fabs(std::atan2(q.y, q.x)) - 0.75f;
            // cone is an angle beyond 0.75 radians, about 43 degrees, either side of rightwards;
            // multiplying by the length turns it into pixels comparable with arc. max then keeps
            // just the part of the ring facing away from the speaker.
            d = std::min(d, std::max(arc, cone * length(q)));
          }
        } else {
          const Vec2 x0 = centre + Vec2{s * 0.5f, 0};
          d = std::min(d, sdSegment(p, x0 + Vec2{-s * 0.3f, -s * 0.3f}, x0 + Vec2{s * 0.3f, s * 0.3f}, lw * 0.55f));
          d = std::min(d, sdSegment(p, x0 + Vec2{-s * 0.3f, s * 0.3f}, x0 + Vec2{s * 0.3f, -s * 0.3f}, lw * 0.55f));
        }
        return d;
      };
      break;
    }
    case Icon::Table:
      shape = [=](Vec2 p) {
        // Taking the absolute distance hollows the box into an outline; the loop adds three rows,
        // each a short dash and a longer line.
        const float frame = std::fabs(sdRoundBox(p, centre, {s * 0.8f, s * 0.8f}, s * 0.15f)) - lw * 0.45f;
        float d = frame;
        for (int i = 0; i < 3; ++i) {
          const float y = centre.y - s * 0.4f + i * s * 0.4f;
          d = std::min(d, sdSegment(p, {centre.x - s * 0.45f, y}, {centre.x - s * 0.3f, y}, lw * 0.5f));
          d = std::min(d, sdSegment(p, {centre.x - s * 0.05f, y}, {centre.x + s * 0.45f, y}, lw * 0.45f));
        }
        return d;
      };
      break;
    case Icon::Exit:
      shape = [=](Vec2 p) {
        // Open door frame with an arrow leaving it.
        const float door = std::fabs(sdRoundBox(p, centre + Vec2{-s * 0.3f, 0}, {s * 0.45f, s * 0.8f}, s * 0.08f)) - lw * 0.45f;
        // The gap is centred on the door's right edge, at 0.15 s, so subtracting it opens that
        // side and the arrow can pass through without touching the frame.
        const float gap = sdRoundBox(p, centre + Vec2{s * 0.15f, 0}, {s * 0.2f, s * 0.35f}, 0);
        float d = opSubtract(door, gap);
        d = std::min(d, sdSegment(p, centre + Vec2{-s * 0.25f, 0}, centre + Vec2{s * 0.75f, 0}, lw * 0.5f));
        d = std::min(d, sdSegment(p, centre + Vec2{s * 0.85f, 0}, centre + Vec2{s * 0.5f, -s * 0.32f}, lw * 0.5f));
        d = std::min(d, sdSegment(p, centre + Vec2{s * 0.85f, 0}, centre + Vec2{s * 0.5f, s * 0.32f}, lw * 0.5f));
        return d;
      };
      break;
    case Icon::Close:
      shape = [=](Vec2 p) {
        return std::min(sdSegment(p, centre + Vec2{-s * 0.6f, -s * 0.6f}, centre + Vec2{s * 0.6f, s * 0.6f}, lw * 0.75f),
                        sdSegment(p, centre + Vec2{-s * 0.6f, s * 0.6f}, centre + Vec2{s * 0.6f, -s * 0.6f}, lw * 0.75f));
      };
      break;
  }
  // Shadow and icon share one shape, so they cannot drift apart; the shadow must come first to lie
  // underneath.
  softShadow(c, shape, {0, size * 0.05f + 0.5f}, size * 0.06f + 0.8f, {0, 0, 0, 0.45f}, area);
  fill(c, shape, colour, area);
}

}  // namespace artgen
