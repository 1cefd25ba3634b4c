// Sprites that sit on the playfield: ball, pins, partitions, rails, lamps,
// gauge and plunger. Lamps are white and grey only: the game tints them.

#include <cstdio>

#include "art.hpp"
#include "text.hpp"
#include "widgets.hpp"

namespace artgen {

// The scale multiplies every measure in design units, on top of the art scale. The canvas rounds
// to whole units but the disc does not: the 512 icon asks for 64 * 2.4 = 153.6 units, gets a
// canvas of 154, and the disc's centre stays at 76.8.
Canvas drawBall(float scale) {
  const int size = static_cast<int>(36 * scale + 0.5f);
  Canvas c(size, size);
  const Vec2 o{18 * scale, 18 * scale};
  const float r = 17 * scale;
  const Sdf disc = [o, r](Vec2 p) { return sdCircle(p, o, r); };
  // Chrome: bright sky above a dark horizon band, warm floor bounce below.
  fill(c, disc,
       verticalGradient(1 * scale, 35 * scale,
                        {{0.0f, hex(0xf4f7fb)}, {0.38f, hex(0xb8c2d0)}, {0.5f, hex(0x4a5262)}, {0.62f, hex(0x7d8799)},
                         {1.0f, hex(0xd8dde6)}}));
  // This glow, and the glint below, sit up and to the left of the centre, so that the light seems
  // to come from there.
  fill(c, disc, radialGradient(o + Vec2{-5, -6} * scale, 22 * scale, {{0.0f, withAlpha(kWhite, 0.5f)}, {1.0f, withAlpha(kWhite, 0.0f)}}));
  // Darker limb gives the sphere its volume.
  fill(c, disc, radialGradient(o, r, {{0.0f, withAlpha(kBlack, 0.0f)}, {0.75f, withAlpha(kBlack, 0.0f)}, {1.0f, withAlpha(kBlack, 0.45f)}}));
  const Vec2 glint = o + Vec2{-5.5f, -6.5f} * scale;
  fill(c, [glint, scale](Vec2 p) { return sdCircle(p, glint, 4.2f * scale); },
       radialGradient(glint, 4.2f * scale, {{0.0f, withAlpha(kWhite, 1.0f)}, {1.0f, withAlpha(kWhite, 0.0f)}}));
  // A small solid core over the fading glint keeps the highlight crisp when the ball is shown
  // small.
  fill(c, [glint, scale](Vec2 p) { return sdCircle(p, glint, 1.8f * scale); }, kWhite);
  stroke(c, disc, 1.0f * scale, withAlpha(hex(0x2a303c), 0.7f));
  return c;
}

Canvas drawPin() {
  Canvas c(16, 16);
  const Vec2 o{8, 8};
  // The pin's radius of 6 leaves 2 units of canvas on each side, and the shadow's offset and blur
  // have to fit in that margin.
  softShadow(c, [o](Vec2 p) { return sdCircle(p, o, 5.5f); }, {0.8f, 1.2f}, 1.4f, {0, 0, 0, 0.5f});
  fill(c, [o](Vec2 p) { return sdCircle(p, o, 6.0f); },
       linearGradient({3, 3}, {13, 13}, {{0.0f, hex(0xfff4c0)}, {0.45f, hex(0xe0a933)}, {1.0f, hex(0x7a4f0a)}}));
  // The gradient runs the other way from the body's, light at the lower right, so the middle looks
  // dished inside a raised rim.
  fill(c, [o](Vec2 p) { return sdCircle(p, o, 3.2f); },
       linearGradient({12, 12}, {4, 4}, {{0.0f, hex(0xffe9a0)}, {1.0f, hex(0xb9821c)}}));
  fill(c, [](Vec2 p) { return sdCircle(p, {6.2f, 5.8f}, 1.3f); }, withAlpha(kWhite, 0.95f));
  stroke(c, [o](Vec2 p) { return sdCircle(p, o, 6.0f); }, 0.8f, withAlpha(hex(0x4a2f05), 0.8f));
  return c;
}

Canvas drawPartition() {
  Canvas c(8, 60);
  // The bar spans y from 2 to 60, so its foot touches the sprite's bottom edge while the top keeps
  // a small margin.
  const Sdf bar = [](Vec2 p) { return sdRoundBox(p, {4, 31}, {3.2f, 29}, 3.2f); };
  fill(c, bar, linearGradient({0.8f, 0}, {7.2f, 0}, silverStops()));
  stroke(c, bar, 0.8f, withAlpha(hex(0x30343e), 0.8f));
  fill(c, [](Vec2 p) { return sdRoundBox(p, {3.0f, 30}, {0.6f, 26}, 0.6f); }, withAlpha(kWhite, 0.7f));
  return c;
}

Canvas drawFloor() {
  // Tiles horizontally: nothing varies in x except rivets every 32 px.
  Canvas c(64, 8);
  // The distance depends on y alone, so the left and right edges stay fully opaque and no seam
  // shows between tiles.
  fill(c, [](Vec2 p) { return std::fabs(p.y - 4) - 4; },
       verticalGradient(0, 8, {{0.0f, hex(0xf6f8fc)}, {0.3f, hex(0xc3cad6)}, {0.55f, hex(0x7c8596)}, {1.0f, hex(0x3c4250)}}));
  // Rivets stand 16 units from either end, so the gap across a join, from 48 to 64 + 16 = 80, is
  // the same 32 as inside the tile.
  for (float x : {16.0f, 48.0f}) {
    fill(c, [x](Vec2 p) { return sdCircle(p, {x, 4.2f}, 1.6f); },
         linearGradient({x - 1.6f, 2.6f}, {x + 1.6f, 5.8f}, {{0.0f, hex(0xffffff)}, {1.0f, hex(0x59606e)}}));
  }
  fill(c, [](Vec2 p) { return std::fabs(p.y - 0.5f) - 0.5f; }, withAlpha(kWhite, 0.8f));
  return c;
}

Canvas drawSmallLamp() {
  Canvas c(36, 36);
  const Vec2 o{18, 18};
  // A white shadow without an offset works as a glow around the lamp. It is part of the sprite, so
  // the game's tint colours it too.
  softShadow(c, [o](Vec2 p) { return sdCircle(p, o, 14); }, {0, 0}, 3.5f, withAlpha(kWhite, 0.45f));
  fill(c, [o](Vec2 p) { return sdCircle(p, o, 13.5f); },
       radialGradient(o + Vec2{-3, -4}, 17, {{0.0f, hex(0xffffff)}, {0.55f, hex(0xeceff3)}, {1.0f, hex(0xaeb4bd)}}));
  stroke(c, [o](Vec2 p) { return sdCircle(p, o, 13.5f); }, 1.6f, hex(0x9aa0aa));
  fill(c, [o](Vec2 p) { return sdRoundBox(p, o + Vec2{-3.5f, -6}, {5, 2.6f}, 2.6f); }, withAlpha(kWhite, 0.9f));
  return c;
}

namespace {

// The white shadow lies just below the grey figures and makes them look pressed into the lamp.
TextStyle lampNumberStyle(int size) {
  TextStyle s;
  s.size = size;
  s.weight = Weight::Bold;
  s.gradient = {{0.0f, hex(0x7d838d)}, {1.0f, hex(0x4f555e)}};
  s.shadowColour = withAlpha(kWhite, 0.9f);
  s.shadowOffset = {0, 1.5f};
  return s;
}

// There is no padding: 7 gives "7" and 12 gives "12". The buffer holds seven characters and the
// terminator; snprintf cuts anything longer.
std::string twoDigits(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%d", n);
  return b;
}

}  // namespace

Canvas drawLink16(int lamp) {
  Canvas c(88, 88);
  const Rect body{5, 5, 83, 83};
  const Sdf outer = roundRectShape(body, 18);
  softShadow(c, outer, {0, 0}, 4, withAlpha(kWhite, 0.35f));
  fill(c, outer, verticalGradient(5, 83, {{0.0f, hex(0xf2f4f7)}, {1.0f, hex(0x9ea4ae)}}));
  const Rect face = body.inset(6);
  // Kept as a distance function because the facet band below is clipped with it: the max of the
  // two is negative only where a point lies in both the band and the face.
  const Sdf faceShape = roundRectShape(face, 13);
  fill(c, faceShape,
       radialGradient({36, 30}, 62, {{0.0f, hex(0xffffff)}, {0.5f, hex(0xf0f2f5)}, {1.0f, hex(0xc4c9d1)}}));
  stroke(c, faceShape, 1.2f, hex(0xa7adb7));
  // Jewel facets: faint diagonal bands.
  fill(c, [&](Vec2 p) { return std::max(faceShape(p), std::fabs((p.x + p.y) - 100) - 9); }, withAlpha(kWhite, 0.35f));
  fill(c, roundRectShape({15, 14, 73, 36}, 10),
       verticalGradient(14, 36, {{0.0f, withAlpha(kWhite, 0.95f)}, {1.0f, withAlpha(kWhite, 0.0f)}}));
  TextRenderer::shared().draw(c, twoDigits(lamp), {44, 46}, lampNumberStyle(34));
  return c;
}

Canvas drawBoard15(int lamp) {
  Canvas c(72, 72);
  const Vec2 o{36, 36};
  softShadow(c, [o](Vec2 p) { return sdCircle(p, o, 32); }, {0, 0}, 3.5f, withAlpha(kWhite, 0.35f));
  // Scalloped rim sets machine 15's lamps apart from machine 16's squares.
  const Sdf rim = [o](Vec2 p) {
    // The radius swings between 30.3 and 32.7, twelve times round. The count must stay a whole
    // number: atan2 jumps from pi to -pi on the left side, and only then does the cosine agree on
    // both sides of the jump.
    const Vec2 d = p - o;
    const float a = std::atan2(d.y, d.x);
    return length(d) - (31.5f + 1.2f * std::cos(a * 12));
  };
  fill(c, rim, verticalGradient(3, 69, {{0.0f, hex(0xf4f6f9)}, {1.0f, hex(0x979daa)}}));
  const Sdf face = [o](Vec2 p) { return sdCircle(p, o, 25); };
  fill(c, face, radialGradient({30, 28}, 34, {{0.0f, hex(0xffffff)}, {0.6f, hex(0xedf0f3)}, {1.0f, hex(0xbfc5ce)}}));
  stroke(c, face, 1.2f, hex(0xa3a9b4));
  fill(c, [](Vec2 p) { return sdRoundBox(p, {32, 21}, {15, 6}, 6); },
       verticalGradient(15, 27, {{0.0f, withAlpha(kWhite, 0.95f)}, {1.0f, withAlpha(kWhite, 0.0f)}}));
  TextRenderer::shared().draw(c, twoDigits(lamp), {36, 38}, lampNumberStyle(28));
  return c;
}

// Marks drawn over a tinted lamp, so that its state reads by shape as well as by colour (red and
// green are one grey to a red-green colour-blind eye): a solid frame for a lamp of a completed
// line, corner brackets for the lamp one short of a line, a star on the free lamp's small lamp.
// White with a dark edge, they read on red, green and white alike.
namespace {

// The dark edge goes down first, so the white fill covers whatever part of it lies inside the
// shape, and the mark keeps its full width.
void markPaint(Canvas& c, const Sdf& shape) {
  stroke(c, shape, 3.0f, withAlpha(hex(0x0a0c16), 0.85f));
  fill(c, shape, kWhite);
}

}  // namespace

Canvas drawLampMarkLine() {
  Canvas c(88, 88);
  // Taking the absolute value of the box's distance and subtracting 3.5 gives a frame 7 units
  // wide, centred on the box's edge. The box spans 9 to 79, so the frame runs from 5.5 to 82.5 and
  // stays within drawLink16's body of 5 to 83.
  markPaint(c, [](Vec2 p) { return std::fabs(sdRoundBox(p, {44, 44}, {35, 35}, 14)) - 3.5f; });
  return c;
}

Canvas drawLampMarkNext() {
  Canvas c(88, 88);
  const Sdf brackets = [](Vec2 p) {
    float d = 1e9f;
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        // The signs pick the corner, and subtracting along them points both arms towards the
        // middle. For sx = -1 the corner is at x = 10 and its arm ends at 10 + 16 = 26.
        const Vec2 corner{44 + sx * 34, 44 + sy * 34};
        d = std::min(d, sdSegment(p, corner, corner - Vec2{sx * 16, 0}, 3.2f));
        d = std::min(d, sdSegment(p, corner, corner - Vec2{0, sy * 16}, 3.2f));
      }
    return d;
  };
  markPaint(c, brackets);
  return c;
}

Canvas drawLampMarkFree() {
  Canvas c(36, 36);
  std::vector<Vec2> star;
  for (int k = 0; k < 10; ++k) {
    // Ten points, 36 degrees apart, alternate between the tips at 13 and the notches at 5.5. The
    // first angle is 90 degrees and the sine is subtracted because image y points down, so k = 0
    // lands at (18, 5), a tip pointing straight up.
    const float a = static_cast<float>(M_PI) * (0.5f + k / 5.0f);
    const float r = k % 2 ? 5.5f : 13.0f;
    star.push_back({18 + r * std::cos(a), 18 - r * std::sin(a)});
  }
  markPaint(c, [star](Vec2 p) { return sdPolygon(p, star); });
  return c;
}

// The two pictures share every outline and tick position and differ only in the coloured filling
// and the strength of the ticks, so rows of one line up with the same rows of the other.
Canvas drawGauge(bool full) {
  Canvas c(60, 150);
  const Rect frame{3, 3, 57, 147};
  fill(c, roundRectShape(frame, 14), linearGradient({3, 0}, {57, 0}, silverStops()));
  stroke(c, roundRectShape(frame, 14), 1.0f, hex(0x3a3f4a));
  const Rect tube{12, 12, 48, 138};
  const Sdf tubeShape = roundRectShape(tube, 9);
  fill(c, tubeShape, linearGradient({12, 0}, {48, 0}, {{0.0f, hex(0x0a0d18)}, {0.5f, hex(0x1f2640)}, {1.0f, hex(0x0a0d18)}}));
  if (full) {
    fill(c, roundRectShape(tube.inset(3), 6),
         verticalGradient(15, 135, {{0.0f, hex(0xff3b3b)}, {0.35f, hex(0xffb020)}, {0.65f, hex(0xffe84a)}, {1.0f, hex(0x3ee06a)}}));
    fill(c, roundRectShape({16, 16, 26, 134}, 5),
         linearGradient({16, 0}, {26, 0}, {{0.0f, withAlpha(kWhite, 0.1f)}, {0.5f, withAlpha(kWhite, 0.55f)}, {1.0f, withAlpha(kWhite, 0.1f)}}));
  }
  // Scale ticks on the glass.
  for (int i = 1; i < 10; ++i) {
    // The tube is 126 units high, so 12.6 is a tenth of it. The ticks go from 125.4 up to 24.6,
    // and both ends of the tube are left without one.
    const float y = 138 - i * 12.6f;
    // Every third tick starts at 32 instead of 36; all of them end at 44.
    const float half = (i % 3 == 0) ? 8 : 4;
    fill(c, [=](Vec2 p) { return sdSegment(p, {40 - half, y}, {44, y}, 0.7f); }, withAlpha(kWhite, full ? 0.55f : 0.35f));
  }
  fill(c, roundRectShape({15, 15, 45, 40}, 8),
       verticalGradient(15, 40, {{0.0f, withAlpha(kWhite, 0.4f)}, {1.0f, withAlpha(kWhite, 0.0f)}}));
  stroke(c, tubeShape, 1.2f, hex(0x0a0c12));
  return c;
}

Canvas drawPlunger() {
  Canvas c(24, 80);
  // Spring coils behind the rod.
  for (int i = 0; i < 9; ++i) {
    const float y = 24 + i * 6.2f;
    // The dark stroke is wider than the bright one drawn over it, 2.0 against 1.3, which leaves an
    // outline of 0.7 around each coil and keeps neighbours apart.
    fill(c, [y](Vec2 p) { return sdSegment(p, {3.5f, y + 2.5f}, {20.5f, y - 2.0f}, 2.0f); }, hex(0x2a2e38));
    fill(c, [y](Vec2 p) { return sdSegment(p, {3.5f, y + 2.5f}, {20.5f, y - 2.0f}, 1.3f); },
         linearGradient({3, 0}, {21, 0}, {{0.0f, hex(0x8a92a2)}, {0.45f, hex(0xffffff)}, {1.0f, hex(0x8a92a2)}}));
  }
  // The rod starts at y = 16 and the knob, painted after it, reaches down to 19, so the overlap
  // hides the rod's end.
  fill(c, [](Vec2 p) { return sdRoundBox(p, {12, 48}, {3, 32}, 1.5f); }, linearGradient({9, 0}, {15, 0}, silverStops()));
  // Knob that meets the ball.
  const Sdf knob = [](Vec2 p) { return sdRoundBox(p, {12, 10}, {11, 9}, 5); };
  fill(c, knob, verticalGradient(1, 19, {{0.0f, hex(0xff8a7a)}, {0.5f, hex(0xe02d2d)}, {1.0f, hex(0x7e0d14)}}));
  fill(c, [](Vec2 p) { return sdRoundBox(p, {12, 6}, {8, 3}, 3); }, withAlpha(kWhite, 0.55f));
  stroke(c, knob, 1.0f, hex(0x4a0509));
  return c;
}

void addMachinePartsArt(ArtList& out) {
  // Wrapped in a lambda because a default argument is lost when a function is stored by its
  // address, and draw is called without arguments.
  out.push_back({"Machine/ball.png", [] { return drawBall(); }});
  out.push_back({"Machine/pin.png", drawPin});
  out.push_back({"Machine/partition.png", drawPartition});
  out.push_back({"Machine/floor.png", drawFloor});
  out.push_back({"Machine/small_lamp.png", drawSmallLamp});
  out.push_back({"Machine/lamp_mark_line.png", drawLampMarkLine});
  out.push_back({"Machine/lamp_mark_next.png", drawLampMarkNext});
  out.push_back({"Machine/lamp_mark_free.png", drawLampMarkFree});
  for (int n = 1; n <= 16; ++n) {
    // The path is copied into the item's string, so this buffer may go away after each pass. The
    // number is padded here, unlike the one drawn on the lamp: link16_07.png.
    char name[64];
    std::snprintf(name, sizeof name, "Machine/link16_%02d.png", n);
    // The number must be captured by value, as the function runs long after the loop has ended.
    out.push_back({name, [n] { return drawLink16(n); }});
  }
  for (int n = 1; n <= 15; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "Machine/board15_%02d.png", n);
    out.push_back({name, [n] { return drawBoard15(n); }});
  }
  // The trailing false clears atAnyScale.
  out.push_back({"Machine/gauge_empty.png", [] { return drawGauge(false); }, false});
  out.push_back({"Machine/gauge_full.png", [] { return drawGauge(true); }, false});
  out.push_back({"Machine/plunger.png", drawPlunger});
}

}  // namespace artgen
