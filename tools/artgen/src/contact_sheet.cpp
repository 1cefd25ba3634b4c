#include "contact_sheet.hpp"

#include <cmath>

#include "art.hpp"
#include "layout.hpp"
#include "png_writer.hpp"

namespace artgen {

namespace {

// Draws a sprite the way the game would: scaled to its design size, centred,
// colour multiplied by a tint whose alpha is the sprite's opacity.
void place(Canvas& c, const Canvas& sprite, Vec2 design, float w, float h, Rgba tint = kWhite) {
  Canvas s = sprite.resized(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
  s.tint(tint);
  const Vec2 p = layout::toImage(design);
  c.drawCanvas(s, static_cast<int>(std::lround(p.x - w * 0.5f)), static_cast<int>(std::lround(p.y - h * 0.5f)), tint.a);
}

Canvas machineSheet(int machine) {
  Canvas c = drawCabinet(machine);
  const Canvas pin = drawPin();
  const Canvas ball = drawBall();
  const Canvas partition = drawPartition();
  const Canvas smallLamp = drawSmallLamp();
  // Staggered pins around the lamp board.
  for (int row = 0; row < 15; ++row) {
    const float y = 750 - row * 28.0f;
    for (int col = 0; col < 16; ++col) {
      const float x = 24 + col * 26.0f + (row % 2 ? 13 : 0);
      if (x > 420) continue;
      const bool onBoard = std::fabs(x - 215) < 132 && std::fabs(y - 560) < 132;
      if (onBoard || y < layout::kPinFieldBottom) continue;
      place(c, pin, {x, y}, 8, 8);
    }
  }
  const int count = layout::pocketCount(machine);
  const float pitch = layout::pocketPitch(machine);
  for (int n = 0; n <= count; ++n) {
    const float x = layout::pocketX(machine, 1) + pitch * (n - 0.5f);
    place(c, partition, {x, layout::kPocketFloor + 15}, 4, 30);
  }
  const Canvas floor = drawFloor();
  for (float x = 16; x < 480; x += 32) place(c, floor, {x, layout::kReturnFloor - 2}, 32, 4);
  // A few settled balls with their lamps lit, one marked, one line.
  for (int n = 1; n <= count; ++n) {
    const bool lit = (n % 3 != 0);
    place(c, smallLamp, {layout::pocketX(machine, n), layout::kSmallLampY}, 18, 18,
          lit ? kWhite : Rgba{1, 1, 1, 0});
    if (lit) place(c, ball, {layout::pocketX(machine, n), layout::kPocketBallY}, 18, 18);
    const Canvas lamp = machine == 16 ? drawLink16(n) : drawBoard15(n);
    const float size = layout::boardLampSize(machine);
    Rgba tint = kWhite;
    if (!lit) tint = {1, 1, 1, 0};
    if (n <= (machine == 16 ? 4 : 3)) tint = {1, 0, 0, 1};
    if (n == 6) tint = {0, 1, 0, 1};
    place(c, lamp, layout::boardLamp(machine, n), size, size, tint);
  }
  place(c, ball, layout::kLauncher, 18, 18);
  place(c, ball, {300, 700}, 18, 18);
  place(c, ball, {120, 420}, 18, 18);
  place(c, drawTopBar(), {240, 822}, 480, 64);
  const std::pair<const char*, layout::PanelButton> buttons[] = {
      {"btn_start", layout::kStart},       {"btn_bet", layout::kBet},         {"btn_freecoins", layout::kFreeCoins},
      {"btn_sound_on", layout::kSound},    {"btn_paytable", layout::kPayTable}, {"btn_exit", layout::kExit}};
  for (const auto& [name, b] : buttons) place(c, drawPanelButton(name), b.centre, b.w, b.h);
  place(c, drawGauge(false), layout::kGauge.centre, layout::kGauge.w, layout::kGauge.h);
  place(c, drawFireButton(), layout::kFire.centre, layout::kFire.w, layout::kFire.h);
  place(c, drawPlunger(), layout::kPlunger.centre, layout::kPlunger.w, layout::kPlunger.h);
  return c;
}

Canvas upscaled(const Canvas& src, int factor) {
  Canvas out(src.width() * factor, src.height() * factor);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.setPremultiplied(x, y, src.premultiplied(x / factor, y / factor));
  return out;
}

// Packs sprites left to right on a checkerboard so transparency shows.
Canvas gallery(const std::vector<Canvas>& items, int width) {
  int x = 8;
  int y = 8;
  int rowH = 0;
  std::vector<std::pair<int, int>> spots;
  for (const Canvas& item : items) {
    if (x + item.width() + 8 > width) {
      x = 8;
      y += rowH + 8;
      rowH = 0;
    }
    spots.emplace_back(x, y);
    x += item.width() + 8;
    rowH = std::max(rowH, item.height());
  }
  Canvas c(width, y + rowH + 8);
  for (int py = 0; py < c.height(); ++py)
    for (int px = 0; px < c.width(); ++px) {
      const float v = ((px / 8 + py / 8) % 2) ? 0.55f : 0.45f;
      c.setPremultiplied(px, py, {v, v, v, 1});
    }
  for (size_t i = 0; i < items.size(); ++i) c.drawCanvas(items[i], spots[i].first, spots[i].second);
  return c;
}

}  // namespace

void writeGallery(const std::string& dir, const std::string& name, const std::vector<Canvas>& items, int width) {
  writePng(gallery(items, width), dir + "/" + name);
}

Canvas upscaledForReview(const Canvas& c, int factor) { return upscaled(c, factor); }

void writeContactSheets(const std::string& dir) {
  writePng(machineSheet(16), dir + "/sheet_machine16.png");
  writePng(machineSheet(15), dir + "/sheet_machine15.png");
}

}  // namespace artgen
