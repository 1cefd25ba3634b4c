// Loading screen: background, the studio emblem and a spinner (both
// 160 x 160, the screen shows one of them).

#include "art.hpp"
#include "widgets.hpp"

namespace artgen {

namespace {

// Builds three independent images from gradients and distance shapes. Background and emblem are
// layered from back to front, with glows and shadows under the shapes they belong to. The spinner
// is a single still image whose dots grow and brighten around the ring, so any turning has to come
// from whoever displays it.
Canvas loadingBackground() {
  Canvas c(480, 854);
  fill(c, [](Vec2) { return -100.0f; },
       verticalGradient(0, 854, {{0.0f, hex(0x0b0f3d)}, {0.5f, hex(0x2a1470)}, {1.0f, hex(0x0b0f3d)}}));
  drawRays(c, {240, 400}, 20, 620, withAlpha(hex(0xb8c8ff), 0.10f));
  fill(c, [](Vec2) { return -100.0f; },
       radialGradient({240, 400}, 300, {{0.0f, withAlpha(hex(0x7ab8ff), 0.4f)}, {1.0f, withAlpha(hex(0x7ab8ff), 0.0f)}}));
  // Faint pin lattice hints at the game without competing with the emblem.
  for (int row = 0; row < 30; ++row) {
    for (int col = 0; col < 17; ++col) {
      // Odd rows move half a column, 14 px, which staggers the pins.
      const Vec2 p{12.0f + col * 28 + (row % 2 ? 14 : 0), 14.0f + row * 28};
      // No pin shows within 150 px of the emblem's centre and full strength is reached at 400 px.
      // At 275 px the fade is 0.5.
      const float fade = clamp01((length(p - Vec2{240, 400}) - 150) / 250);
      if (fade <= 0) continue;
      // The small rectangle confines each fill to the pin's surroundings, so up to 510 pins do not
      // each visit the whole canvas.
      fill(c, [p](Vec2 q) { return sdCircle(q, p, 2.2f); }, withAlpha(hex(0xffd24a), 0.22f * fade), rectAround(p, 8, 8));
    }
  }
  Rng rng(3);
  for (int i = 0; i < 30; ++i) {
    drawSparkle(c, {rng.range(10, 470), rng.range(10, 844)}, rng.range(2, 6), withAlpha(hex(0xfff4c8), rng.range(0.3f, 0.7f)));
  }
  return c;
}

Canvas logo() {
  Canvas c(160, 160);
  const Vec2 o{80, 80};
  softShadow(c, [o](Vec2 p) { return sdCircle(p, o, 70); }, {0, 4}, 6, withAlpha(kBlack, 0.5f));
  fill(c, [o](Vec2 p) { return sdCircle(p, o, 72); }, linearGradient({10, 10}, {150, 150}, goldStops()));
  fill(c, [o](Vec2 p) { return sdCircle(p, o, 62); }, radialGradient(o - Vec2{0, 20}, 80, {{0.0f, hex(0x3f6fe8)}, {1.0f, hex(0x0d1650)}}));
  drawRays(c, o, 12, 62, withAlpha(kWhite, 0.14f));
  // Star ring of pins around a big chrome ball.
  for (int i = 0; i < 10; ++i) {
    // Turns the point 50 px above the centre in steps of 36 degrees, so the first pin is at the
    // top.
    const Vec2 p = o + rotate({0, -50}, 2 * kPi * i / 10);
    fill(c, [p](Vec2 q) { return sdCircle(q, p, 3.5f); }, linearGradient(p - Vec2{3, 3}, p + Vec2{3, 3}, goldStops()));
  }
  const Canvas ball = drawBall().resized(64, 64);
  // 48 centres the 64 px ball across the 160 px image. 46 lifts it 2 px above the middle, towards
  // the highlight and away from the star below.
  c.drawCanvas(ball, 48, 46);
  drawStar(c, {80, 118}, 14, 6, linearGradient({80, 104}, {80, 132}, goldStops()));
  fill(c, [o](Vec2 p) { return sdRoundBox(p, o + Vec2{0, -42}, {36, 10}, 10); },
       verticalGradient(28, 48, {{0.0f, withAlpha(kWhite, 0.35f)}, {1.0f, withAlpha(kWhite, 0.0f)}}));
  return c;
}

Canvas spinner() {
  Canvas c(160, 160);
  const Vec2 o{80, 80};
  for (int i = 0; i < 12; ++i) {
    const Vec2 p = o + rotate({0, -56}, 2 * kPi * i / 12);
    // Dividing by 11, the last index, makes t run from exactly 0 to 1. Radius then goes from 6 to
    // 12 and opacity from 0.25 to 1.
    const float t = static_cast<float>(i) / 11;
    const float r = 6 + 6 * t;
    softShadow(c, [p, r](Vec2 q) { return sdCircle(q, p, r); }, {0, 0}, 5, withAlpha(hex(0xffd24a), 0.35f * t));
    fill(c, [p, r](Vec2 q) { return sdCircle(q, p, r); },
         radialGradient(p - Vec2{r * 0.3f, r * 0.3f}, r * 1.4f, {{0.0f, withAlpha(hex(0xfff6c8), 0.25f + 0.75f * t)}, {1.0f, withAlpha(hex(0xe0a020), 0.25f + 0.75f * t)}}));
  }
  return c;
}

}  // namespace

void addLoadingArt(ArtList& out) {
  out.push_back({"Loading/loading_bg.png", loadingBackground});
  out.push_back({"Loading/logo.png", logo});
  out.push_back({"Loading/spinner.png", spinner});
}

}  // namespace artgen
