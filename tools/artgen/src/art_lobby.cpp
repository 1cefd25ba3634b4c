// Lobby: background, the two machine cards (a live thumbnail of each
// cabinet, no text), generic buttons, the coin icon and the title plate.

#include "art.hpp"
#include "compose.hpp"
#include "widgets.hpp"

namespace artgen {

namespace {

// Paints the lobby's images, each on its own canvas and from back to front. The cards differ from
// the other pieces in that their picture is not drawn here: the whole machine is composed at full
// size, shrunk and framed, so a change to the cabinet art shows up in them too. Background
// ornaments come from a fixed seed, which keeps their places the same from run to run.
Canvas lobbyBackground() {
  Canvas c(480, 854);
  fill(c, [](Vec2) { return -100.0f; },
       verticalGradient(0, 854, {{0.0f, hex(0x2a0f6b)}, {0.45f, hex(0x1a1f8a)}, {1.0f, hex(0x080a33)}}));
  drawRays(c, {240, 150}, 18, 700, withAlpha(hex(0xc9b8ff), 0.12f), 0.1f);
  fill(c, [](Vec2) { return -100.0f; },
       radialGradient({240, 170}, 330, {{0.0f, withAlpha(hex(0xffd6ff), 0.35f)}, {1.0f, withAlpha(hex(0xffd6ff), 0.0f)}}));
  // Stage floor the machine cards stand on.
  fill(c, [](Vec2 p) { return sdCircle(p, {240, 1480}, 880); },
       verticalGradient(600, 854, {{0.0f, hex(0x3b1a8f)}, {1.0f, hex(0x0c0630)}}));
  // The circle's highest point is 1480 - 880 = 600, and at the canvas sides it has dropped only to
  // about 633, so it reads as a gently curved floor edge.
  stroke(c, [](Vec2 p) { return sdCircle(p, {240, 1480}, 880); }, 3, linearGradient({0, 600}, {480, 640}, goldStops()));
  // Sparkles and tumbling objects draw from this one sequence, so changing the number of sparkles
  // also moves the coins and balls.
  Rng rng(7);
  for (int i = 0; i < 46; ++i) {
    const Vec2 p{rng.range(10, 470), rng.range(10, 620)};
    drawSparkle(c, p, rng.range(2.0f, 7.0f), withAlpha(hex(0xfff4c8), rng.range(0.3f, 0.8f)));
  }
  // Coins and balls tumbling at the sides frame the middle.
  const Canvas ball = drawBall();
  for (int i = 0; i < 8; ++i) {
    const bool left = i % 2 == 0;
    const Vec2 p{left ? rng.range(18, 60) : rng.range(420, 462), rng.range(250, 700)};
    // Sides alternate with every step and the kind of object with every second one. Steps 0, 1, 4
    // and 5 are coins, the rest balls, so each side gets two of both.
    if (i % 4 < 2) {
      drawCoin(c, p, rng.range(10, 16));
    } else {
      const int size = static_cast<int>(rng.range(18, 30));
      // Resizing starts from the same full ball each time, so no copy suffers from an earlier
      // reduction.
      const Canvas b = ball.resized(size, size);
      c.drawCanvas(b, static_cast<int>(p.x) - size / 2, static_cast<int>(p.y) - size / 2);
    }
  }
  return c;
}

// Anything but 16 gets the plum colours, yet the number itself is passed on to composeMachine.
Canvas machineCard(int machine) {
  Canvas c(200, 280);
  const bool blue = machine == 16;
  const Rect r{4, 4, 196, 274};
  const Rgba base = blue ? hex(0x1d3fa8) : hex(0x7a2aa8);
  const auto trim = blue ? goldStops() : roseGoldStops();
  softShadow(c, roundRectShape(r, 20), {0, 4}, 5, withAlpha(kBlack, 0.55f));
  fill(c, roundRectShape(r, 20), verticalGradient(4, 274, {{0.0f, lighten(base, 0.25f)}, {1.0f, darken(base, 0.45f)}}));
  drawRays(c, {100, 120}, 16, 190, withAlpha(kWhite, 0.08f));
  // Thumbnail of the real cabinet, lamps lit in a winning pose.
  Canvas machineShot = composeMachine(machine);
  const int tw = 132;
  const int th = 235;
  // 132 x 235 keeps the cabinet's proportions: 132 * 854 / 480 is 234.9.
  const Canvas thumb = machineShot.resized(tw, th);
  const Rect shot{100.0f - tw / 2.0f, 16, 100.0f + tw / 2.0f, 16.0f + th};
  softShadow(c, roundRectShape(shot, 6), {0, 3}, 4, withAlpha(kBlack, 0.6f));
  c.drawCanvas(thumb, static_cast<int>(shot.x0), static_cast<int>(shot.y0));
  // Round the thumbnail's corners by painting the card colour over them.
  metalFrame(c, shot.inset(-5), 10, 6, trim);
  // The outer frame comes after the rays and the thumbnail, so it covers whatever reaches the
  // card's edge.
  metalFrame(c, r, 20, 6, trim);
  // Ornaments at the foot: stars on 16, diamonds on 15.
  for (int i = 0; i < 3; ++i) {
    // Centres at 70, 100 and 130 are symmetrical on the 200 px card.
    const Vec2 p{70.0f + i * 30, 263};
    if (blue) {
      drawStar(c, p, 7, 3, linearGradient(p - Vec2{0, 7}, p + Vec2{0, 7}, goldStops()));
    } else {
      const std::vector<Vec2> d{{p.x, p.y - 7}, {p.x + 5, p.y}, {p.x, p.y + 7}, {p.x - 5, p.y}};
      fill(c, [d](Vec2 q) { return sdPolygon(q, d); }, linearGradient(p - Vec2{5, 7}, p + Vec2{5, 7}, roseGoldStops()));
    }
  }
  return c;
}

Canvas wideButton() {
  Canvas c(300, 64);
  glossyPlate(c, {4, 3, 296, 58}, 26, hex(0xf29a12));
  // Traces the same rectangle and radius as the plate. The two must change together or the pale
  // line leaves the edge.
  stroke(c, roundRectShape({4, 3, 296, 58}, 26), 1.5f, withAlpha(hex(0xfff0b0), 0.6f));
  return c;
}

Canvas smallButton() {
  Canvas c(140, 52);
  glossyPlate(c, {3, 3, 137, 47}, 20, hex(0x7b3fe0));
  return c;
}

Canvas coinIcon() {
  Canvas c(40, 40);
  drawCoin(c, {20, 19.5f}, 17.5f);
  return c;
}

Canvas titlePlate() {
  Canvas c(440, 110);
  const Rect r{6, 6, 434, 102};
  softShadow(c, roundRectShape(r, 30), {0, 4}, 5, withAlpha(kBlack, 0.55f));
  fill(c, roundRectShape(r, 30), verticalGradient(r.y0, r.y1, {{0.0f, hex(0xe8283a)}, {0.55f, hex(0xa80f22)}, {1.0f, hex(0x5e0613)}}));
  metalFrame(c, r, 30, 7, goldStops());
  // Leaves the inner plate between x = 22 and x = 418, well clear of the 7 px frame.
  const Rect inner = r.inset(16);
  fill(c, roundRectShape(inner, 18), verticalGradient(inner.y0, inner.y1, {{0.0f, hex(0x3a0410)}, {1.0f, hex(0x6a0a1c)}}));
  stroke(c, roundRectShape(inner, 18), 1.5f, withAlpha(hex(0xffd24a), 0.6f));
  fill(c, roundRectShape({inner.x0 + 10, inner.y0 + 3, inner.x1 - 10, inner.y0 + 22}, 10),
       verticalGradient(inner.y0, inner.y0 + 22, {{0.0f, withAlpha(kWhite, 0.25f)}, {1.0f, withAlpha(kWhite, 0.0f)}}));
  // Marquee bulbs in the frame.
  const float perimeterY[2] = {r.y0 + 3.5f, r.y1 - 3.5f};
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 14; ++i) {
      // The row runs from x = 48 to x = 392.5 and so leaves almost equal space at both ends.
      const Vec2 p{48.0f + i * 26.5f, perimeterY[row]};
      softShadow(c, [p](Vec2 q) { return sdCircle(q, p, 3); }, {0, 0}, 4, withAlpha(hex(0xfff2a0), 0.7f));
      fill(c, [p](Vec2 q) { return sdCircle(q, p, 2.8f); }, radialGradient(p - Vec2{0.8f, 0.8f}, 3.5f, {{0.0f, kWhite}, {1.0f, hex(0xffd24a)}}));
    }
  }
  // The stars are centred on the left and right edges of the inner plate, halfway down the outer
  // one.
  for (float x : {22.0f, 418.0f}) drawStar(c, {x, 54}, 14, 6, linearGradient({x, 40}, {x, 68}, goldStops()));
  return c;
}

}  // namespace

// Cards need a small wrapper to fix the machine number. The other functions take no arguments and
// are stored directly.
void addLobbyArt(ArtList& out) {
  out.push_back({"Lobby/lobby_bg.png", lobbyBackground});
  out.push_back({"Lobby/card16.png", [] { return machineCard(16); }});
  out.push_back({"Lobby/card15.png", [] { return machineCard(15); }});
  out.push_back({"Lobby/btn_wide.png", wideButton});
  out.push_back({"Lobby/btn_small.png", smallButton});
  out.push_back({"Lobby/coin_icon.png", coinIcon});
  out.push_back({"Lobby/title_plate.png", titlePlate});
}

}  // namespace artgen
