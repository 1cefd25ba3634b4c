// The page's home-screen icons: the loading screen's emblem on its night-sky background,
// drawn at each icon's own size rather than scaled up from the 160 px logo. Not game textures:
// they go to the web page and the desktop window (artgen --icons assets/Icons).

#include "art.hpp"
#include "widgets.hpp"

namespace artgen {

namespace {

Canvas appIcon(int size) {
  Canvas c(size, size);
  const float k = size / 512.0f;  // designed at 512 x 512
  const Vec2 o{256 * k, 256 * k};
  const Sdf everywhere = [](Vec2) { return -1e4f; };
  // Full bleed, for launchers that cut their own shape: the emblem keeps to the middle 80%
  // (ring radius 173 of 512), the part every mask shows.
  fill(c, everywhere,
       verticalGradient(0, 512 * k, {{0.0f, hex(0x0b0f3d)}, {0.5f, hex(0x2a1470)}, {1.0f, hex(0x0b0f3d)}}));
  drawRays(c, o, 20, 400 * k, withAlpha(hex(0xb8c8ff), 0.10f));
  fill(c, everywhere,
       radialGradient(o, 300 * k, {{0.0f, withAlpha(hex(0x7ab8ff), 0.4f)}, {1.0f, withAlpha(hex(0x7ab8ff), 0.0f)}}));

  const float e = 2.4f * k;  // the emblem's 160 px design, enlarged
  softShadow(c, [o, e](Vec2 p) { return sdCircle(p, o, 70 * e); }, Vec2{0, 4} * e, 6 * e, withAlpha(kBlack, 0.5f));
  fill(c, [o, e](Vec2 p) { return sdCircle(p, o, 72 * e); },
       linearGradient(o - Vec2{70, 70} * e, o + Vec2{70, 70} * e, goldStops()));
  fill(c, [o, e](Vec2 p) { return sdCircle(p, o, 62 * e); },
       radialGradient(o - Vec2{0, 20} * e, 80 * e, {{0.0f, hex(0x3f6fe8)}, {1.0f, hex(0x0d1650)}}));
  drawRays(c, o, 12, 62 * e, withAlpha(kWhite, 0.14f));
  for (int i = 0; i < 10; ++i) {
    const Vec2 p = o + rotate({0, -50}, 2 * kPi * i / 10) * e;
    fill(c, [p, e](Vec2 q) { return sdCircle(q, p, 3.5f * e); },
         linearGradient(p - Vec2{3, 3} * e, p + Vec2{3, 3} * e, goldStops()));
  }
  const Canvas ball = drawBall(e * 64 / 36);
  const Vec2 corner = o + Vec2{-32, -34} * e;
  c.drawCanvas(ball, static_cast<int>(corner.x + 0.5f), static_cast<int>(corner.y + 0.5f));
  drawStar(c, o + Vec2{0, 38} * e, 14 * e, 6 * e,
           linearGradient(o + Vec2{0, 24} * e, o + Vec2{0, 52} * e, goldStops()));
  const Vec2 sheen = o + Vec2{0, -42} * e;
  fill(c, [sheen, e](Vec2 p) { return sdRoundBox(p, sheen, Vec2{36, 10} * e, 10 * e); },
       verticalGradient(sheen.y - 10 * e, sheen.y + 10 * e,
                        {{0.0f, withAlpha(kWhite, 0.35f)}, {1.0f, withAlpha(kWhite, 0.0f)}}));
  return c;
}

}  // namespace

void addWebIcons(ArtList& out) {
  out.push_back({"icon-192.png", [] { return appIcon(192); }});
  out.push_back({"icon-512.png", [] { return appIcon(512); }});
}

}  // namespace artgen
