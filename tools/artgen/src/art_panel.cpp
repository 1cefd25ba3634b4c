// Cabinet panel: the six glossy buttons (captions are engine labels, so only
// an icon at the left), the round fire button and the top bar strip.

#include <map>
#include <stdexcept>

#include "art.hpp"
#include "widgets.hpp"

namespace artgen {

namespace {
struct ButtonLook {
  Rgba colour;
  Icon icon;
};

// These keys serve both as the argument of drawPanelButton and as the file names in addPanelArt,
// which walks the same map, so an entry added here is drawn and registered without further edits.
// The local static is built on the first call, so it does not depend on initialisation order
// between source files.
const std::map<std::string, ButtonLook>& buttonLooks() {
  static const std::map<std::string, ButtonLook> looks{
      {"btn_start", {hex(0x27b845), Icon::Play}},     {"btn_bet", {hex(0xf08c12), Icon::Plus}},
      {"btn_freecoins", {hex(0xd2337f), Icon::Video}}, {"btn_sound_on", {hex(0x2f7fe0), Icon::SoundOn}},
      {"btn_sound_off", {hex(0x66758c), Icon::SoundOff}}, {"btn_paytable", {hex(0x139c9c), Icon::Table}},
      {"btn_exit", {hex(0xd63a3a), Icon::Exit}},
  };
  return looks;
}
}  // namespace

Canvas drawPanelButton(const std::string& name) {
  const auto it = buttonLooks().find(name);
  // A name without an entry stops with an exception instead of yielding a plate in a default
  // colour.
  if (it == buttonLooks().end()) throw std::invalid_argument("unknown button " + name);
  Canvas c(90, 60);
  const Rect r{3, 2, 87, 55};
  glossyPlate(c, r, 14, it->second.colour);
  // Icon badge at the left keeps the middle free for the caption.
  const Vec2 badge{19, 28.5f};
  fill(c, [badge](Vec2 p) { return sdCircle(p, badge, 11); }, withAlpha(darken(it->second.colour, 0.45f), 0.55f));
  drawIcon(c, it->second.icon, badge, 15);
  return c;
}

Canvas drawFireButton() {
  Canvas c(110, 110);
  const Vec2 o{55, 54};
  softShadow(c, [o](Vec2 p) { return sdCircle(p, o, 51); }, {0, 2.5f}, 3, {0, 0, 0, 0.5f});
  // Discs are painted from large to small and each covers the middle of the last: gold to radius
  // 52, dark red to 44, dome to 42. The 2-pixel difference between the last two stays visible as a
  // dark groove.
  fill(c, [o](Vec2 p) { return sdCircle(p, o, 52); }, linearGradient({10, 5}, {90, 105}, goldStops()));
  stroke(c, [o](Vec2 p) { return sdCircle(p, o, 52); }, 1.2f, hex(0x6b4305));
  fill(c, [o](Vec2 p) { return sdCircle(p, o, 44); }, hex(0x5a0a10));
  const Sdf dome = [o](Vec2 p) { return sdCircle(p, o, 42); };
  fill(c, dome, radialGradient(o + Vec2{-8, -12}, 58, {{0.0f, hex(0xff8066)}, {0.45f, hex(0xe8262b)}, {1.0f, hex(0x7a0710)}}));
  // Concentric ridge reads as a pressable cap.
  stroke(c, [o](Vec2 p) { return sdCircle(p, o, 33); }, 1.5f, withAlpha(hex(0x7a0710), 0.45f));
  // The highlight spans y from o.y - 34 to o.y - 10, the same range as its gradient, so it has
  // faded to nothing at its lower edge.
  fill(c, [o](Vec2 p) { return sdRoundBox(p, o + Vec2{0, -22}, {26, 12}, 12); },
       verticalGradient(o.y - 34, o.y - 10, {{0.0f, withAlpha(kWhite, 0.75f)}, {1.0f, withAlpha(kWhite, 0.0f)}}));
  // Upward chevrons: the ball goes up the lane.
  for (int i = 0; i < 2; ++i) {
    const float y = o.y + 6 + i * 12;
    // Taking the smaller of the two distances joins both strokes into one shape. Two separate
    // fills would blend twice where they meet and leave a brighter tip.
    fill(c, [=](Vec2 p) {
      return std::min(sdSegment(p, {o.x - 12, y + 6}, {o.x, y - 5}, 3), sdSegment(p, {o.x, y - 5}, {o.x + 12, y + 6}, 3));
    }, withAlpha(kWhite, 0.85f - i * 0.3f));
  }
  return c;
}

Canvas drawTopBar() {
  Canvas c(480, 64);
  // The distance is negative for y between 0 and 64 and ignores x, so the strip runs the full
  // width. The gold line (58 to 63) and the top highlight (0 to 2) work the same way.
  fill(c, [](Vec2 p) { return std::fabs(p.y - 32) - 32; },
       verticalGradient(0, 64, {{0.0f, hex(0x23264f)}, {0.6f, hex(0x12142e)}, {1.0f, hex(0x0a0b1d)}}));
  fill(c, [](Vec2 p) { return std::fabs(p.y - 60.5f) - 2.5f; }, linearGradient({0, 58}, {0, 63}, goldStops()));
  fill(c, [](Vec2 p) { return std::fabs(p.y - 1) - 1; }, withAlpha(kWhite, 0.18f));
  const Rect slots[3] = {{8, 11, 178, 51}, {186, 11, 302, 51}, {310, 11, 472, 51}};
  for (int i = 0; i < 3; ++i) {
    recessedWell(c, slots[i], 12, hex(0x05060f));
    // The outline sits 1.5 outside the well, and its radius grows by the same amount, 12 to 13.5,
    // to keep the corners concentric.
    stroke(c, roundRectShape(slots[i].inset(-1.5f), 13.5f), 1.5f, withAlpha(hex(0xd9a93a), 0.7f));
    const Vec2 ic{slots[i].x0 + 18, 31};
    if (i == 0) {
      drawCoin(c, ic, 11);
    } else if (i == 1) {
      fill(c, [ic](Vec2 p) { return sdCircle(p, ic, 11); }, linearGradient(ic - Vec2{11, 11}, ic + Vec2{11, 11}, silverStops()));
      fill(c, [ic](Vec2 p) { return sdCircle(p, ic, 7.5f); }, hex(0x2f7fe0));
      drawIcon(c, Icon::Plus, ic, 10);
    } else {
      drawStar(c, ic, 12, 5.5f, linearGradient(ic - Vec2{0, 12}, ic + Vec2{0, 12}, goldStops()));
    }
  }
  return c;
}

void addPanelArt(ArtList& out) {
  for (const auto& [name, look] : buttonLooks()) {
    // The closure is stored and run later, so it owns a copy of the name. A plain local is
    // captured because C++17 does not allow a lambda to capture a structured binding.
    const std::string n = name;
    out.push_back({"Machine/" + n + ".png", [n] { return drawPanelButton(n); }});
  }
  out.push_back({"Machine/btn_fire.png", drawFireButton});
  out.push_back({"Machine/topbar.png", drawTopBar});
}

}  // namespace artgen
