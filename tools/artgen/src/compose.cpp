/*
 * Builds a still picture of a machine by drawing each sprite once and stamping it onto the cabinet
 * at positions taken from the layout. Every stamp goes through placeSprite, which resizes, tints
 * and converts coordinates. Later stamps cover earlier ones, so the order of calls sets what lies
 * in front.
 */
#include "compose.hpp"

#include <cmath>
#include <utility>

#include "art.hpp"
#include "layout.hpp"

namespace artgen {

void placeSprite(Canvas& c, const Canvas& sprite, Vec2 design, float w, float h, Rgba tint) {
  Canvas s = sprite.resized(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
  s.tint(tint);
  const Vec2 p = layout::toImage(design);
  // Canvas::tint leaves alpha untouched, so the tint's alpha is passed separately as opacity. At 0
  // the sprite leaves no mark.
  c.drawCanvas(s, static_cast<int>(std::lround(p.x - w * 0.5f)), static_cast<int>(std::lround(p.y - h * 0.5f)), tint.a);
}

Canvas composeMachine(int machine) {
  Canvas c = drawCabinet(machine);
  const Canvas pin = drawPin();
  const Canvas ball = drawBall();
  const Canvas partition = drawPartition();
  const Canvas smallLamp = drawSmallLamp();
  // Staggered pins around the lamp board.
  for (int row = 0; row < 15; ++row) {
    const float y = 750 - row * 28.0f;
    for (int col = 0; col < 16; ++col) {
      // Odd rows shift by 13, half the 26 spacing. Their last pin would land at 427 and is dropped
      // by the limit of 420.
      const float x = 24 + col * 26.0f + (row % 2 ? 13 : 0);
      if (x > 420) continue;
      const bool onBoard = std::fabs(x - 215) < 132 && std::fabs(y - 560) < 132;
      if (onBoard || y < layout::kPinFieldBottom) continue;
      placeSprite(c, pin, {x, y}, 8, 8);
    }
  }
  const int count = layout::pocketCount(machine);
  const float pitch = layout::pocketPitch(machine);
  // One more partition than pockets: n = 0 stands half a pitch left of pocket 1, and n = count
  // half a pitch right of the last.
  for (int n = 0; n <= count; ++n) {
    const float x = layout::pocketX(machine, 1) + pitch * (n - 0.5f);
    placeSprite(c, partition, {x, layout::kPocketFloor + 15}, 4, 30);
  }
  const Canvas floor = drawFloor();
  // Fifteen tiles centred at 16, 48 and so on to 464 cover the width from 0 to 480.
  for (float x = 16; x < 480; x += 32) placeSprite(c, floor, {x, layout::kReturnFloor - 2}, 32, 4);
  // A few settled balls with their lamps lit, one marked, one line.
  for (int n = 1; n <= count; ++n) {
    const bool lit = (n % 3 != 0);
    placeSprite(c, smallLamp, {layout::pocketX(machine, n), layout::kSmallLampY}, 18, 18,
          lit ? kWhite : Rgba{1, 1, 1, 0});
    if (lit) placeSprite(c, ball, {layout::pocketX(machine, n), layout::kPocketBallY}, 18, 18);
    const Canvas lamp = machine == 16 ? drawLink16(n) : drawBoard15(n);
    const float size = layout::boardLampSize(machine);
    Rgba tint = kWhite;
    // Later rules override earlier ones. Lamp 6 is divisible by 3 and first becomes invisible,
    // then ends up green; lamp 3 likewise ends up red.
    if (!lit) tint = {1, 1, 1, 0};
    if (n <= (machine == 16 ? 4 : 3)) tint = {1, 0, 0, 1};
    if (n == 6) tint = {0, 1, 0, 1};
    placeSprite(c, lamp, layout::boardLamp(machine, n), size, size, tint);
  }
  placeSprite(c, ball, layout::kLauncher, 18, 18);
  placeSprite(c, ball, {300, 700}, 18, 18);
  placeSprite(c, ball, {120, 420}, 18, 18);
  placeSprite(c, drawTopBar(), {240, 822}, 480, 64);
  const std::pair<const char*, layout::PanelButton> buttons[] = {
      {"btn_start", layout::kStart},       {"btn_bet", layout::kBet},         {"btn_freecoins", layout::kFreeCoins},
      {"btn_sound_on", layout::kSound},    {"btn_paytable", layout::kPayTable}, {"btn_exit", layout::kExit}};
  for (const auto& [name, b] : buttons) placeSprite(c, drawPanelButton(name), b.centre, b.w, b.h);
  placeSprite(c, drawGauge(false), layout::kGauge.centre, layout::kGauge.w, layout::kGauge.h);
  placeSprite(c, drawFireButton(), layout::kFire.centre, layout::kFire.w, layout::kFire.h);
  placeSprite(c, drawPlunger(), layout::kPlunger.centre, layout::kPlunger.w, layout::kPlunger.h);
  return c;
}

}  // namespace artgen
