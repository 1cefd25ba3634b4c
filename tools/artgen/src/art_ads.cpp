// House ads for the studio's own imaginary games. Each card names its kind in
// English and Chinese; the four cards differ in palette and illustration so a
// player can tell them apart at a glance. The top-right corner stays clear for
// the separate close button.

#include <string>

#include "art.hpp"
#include "text.hpp"
#include "widgets.hpp"

namespace artgen {

namespace {

// Draws the ad textures: four 400 x 640 cards, their buttons as separate pictures, a banner with
// its button, a gem, a sparkle and a close button. An AdCopy supplies a card's words and colours;
// adCard paints the common frame and calls the illustrator it is given, which works in the card's
// own pixel coordinates. drawCta and drawBannerCta serve both the full picture and the button-only
// texture, so the two stay alike. addAdsArt only registers the drawing functions; the pictures are
// made when the caller runs them.
struct AdCopy {
  std::string kindEn, kindZh;
  std::string titleEn, titleZh;
  std::string taglineEn, taglineZh;
  std::string ctaEn, ctaZh;
  // Adds the coin ribbon above the button in adCard.
  bool reward;
  // top and bottom form the card's gradient. Darkened, bottom also outlines the titles; lightened,
  // badge colours the Chinese title.
  Rgba top, bottom, ctaColour, badge;
};

TextStyle bold(int size, Rgba colour, float outline = 0, Rgba outlineColour = kBlack) {
  TextStyle s;
  s.size = size;
  s.weight = Weight::Bold;
  s.colour = colour;
  s.outline = outline;
  s.outlineColour = outlineColour;
  s.shadowColour = withAlpha(kBlack, 0.5f);
  s.shadowOffset = {0, 2};
  s.shadowBlur = 2;
  return s;
}

// Rotates the point back around the centre and measures it against an upright box at the origin.
// The lambda captures by value because it outlives this call.
Sdf rotatedBox(Vec2 centre, Vec2 half, float radius, float angle) {
  return [=](Vec2 p) { return sdRoundBox(rotate(p - centre, -angle), {0, 0}, half, radius); };
}

// Ellipse as a scaled circle; the scale keeps the value a distance bound.
Sdf ellipse(Vec2 centre, float rx, float ry, float angle = 0) {
  return [=](Vec2 p) {
    const Vec2 q = rotate(p - centre, -angle);
    // Scaling by the smaller radius understates distance along the longer axis. With radii 26 and
    // 70, a point 10 px past the long tip gives (80/70 - 1) * 26, about 3.7, so a band of equal
    // values is wider there. Both radii must be non-zero.
    const float k = std::min(rx, ry);
    return (length({q.x / rx, q.y / ry}) - 1) * k;
  };
}

void drawHeart(Canvas& c, Vec2 centre, float s, Rgba colour) {
  const std::vector<Vec2> tri{{centre.x - s * 0.95f, centre.y - s * 0.05f}, {centre.x + s * 0.95f, centre.y - s * 0.05f},
                              {centre.x, centre.y + s * 0.95f}};
  // The union of two circles and a triangle. It reaches s to each side (0.48 + 0.52), 0.82 s up
  // and 0.95 s down, so bounds of 3 s leave a margin.
  fill(c, [=](Vec2 p) {
    return std::min({sdCircle(p, centre + Vec2{-s * 0.48f, -s * 0.3f}, s * 0.52f), sdCircle(p, centre + Vec2{s * 0.48f, -s * 0.3f}, s * 0.52f),
                     sdPolygon(p, tri)});
  }, colour, rectAround(centre, s * 3, s * 3));
}

// Paints from back to front, so the order of the blocks is the stacking order. Positions are fixed
// card pixels that suit the art rectangle in adCard; moving that rectangle does not move the fish,
// pads or cards.
void koiIllustration(Canvas& c, const Rect& area) {
  fill(c, roundRectShape(area, 18), radialGradient(area.centre() - Vec2{0, 40}, 260, {{0.0f, hex(0x5fe0d0)}, {1.0f, hex(0x0b6f78)}}));
  for (int i = 0; i < 4; ++i) {
    const Vec2 o{120.0f + i * 60, 150.0f + (i % 2) * 140};
    stroke(c, ellipse(o, 34 + i * 6, 12 + i * 2), 1.5f, withAlpha(kWhite, 0.25f), area);
  }
  // Lily pads.
  for (auto [o, r] : {std::pair{Vec2{90, 300}, 36.0f}, std::pair{Vec2{320, 130}, 30.0f}, std::pair{Vec2{330, 320}, 24.0f}}) {
    const Sdf pad = [o, r](Vec2 p) {
      const Vec2 d = p - o;
      // Negative within 0.16 radians of the direction 0.6, which is the notch of the pad.
      // Multiplying by the length turns the angle into an approximate distance in pixels. At 30 px
      // out in the middle of the notch the result is 0.16 * 30 = 4.8, positive and so outside,
      // although the circle alone would count the point as inside.
      const float wedge = std::fabs(std::atan2(d.y, d.x) - 0.6f) - 0.16f;
      return std::max(sdCircle(p, o, r), -wedge * length(d));
    };
    softShadow(c, pad, {3, 5}, 4, withAlpha(kBlack, 0.3f), area);
    fill(c, pad, radialGradient(o - Vec2{r * 0.3f, r * 0.3f}, r * 1.3f, {{0.0f, hex(0x9be36b)}, {1.0f, hex(0x2f8a3a)}}), area);
  }
  // Two koi circling each other.
  for (int k = 0; k < 2; ++k) {
    const Vec2 o = k == 0 ? Vec2{170, 200} : Vec2{245, 255};
    // The two headings differ by 3.1 radians, almost half a turn, so the fish face opposite ways.
    const float a = k == 0 ? 0.5f : 3.6f;
    const Vec2 dir = rotate({1, 0}, a);
    // The fin starts 40 px behind the centre, inside the body's half length of 46, so the body
    // painted later covers the joint.
    const Vec2 tail = o - dir * 40;
    const std::vector<Vec2> fin{tail, tail - rotate(dir, 0.6f) * 28, tail - rotate(dir, -0.6f) * 28};
    softShadow(c, ellipse(o, 46, 17, a), {4, 8}, 6, withAlpha(kBlack, 0.3f), area);
    fill(c, [fin](Vec2 p) { return sdPolygon(p, fin); }, hex(0xff8a3d, 0.9f), area);
    fill(c, ellipse(o, 46, 17, a), linearGradient(o - dir * 46, o + dir * 46, {{0.0f, hex(0xff7a1a)}, {1.0f, hex(0xffb060)}}), area);
    fill(c, ellipse(o + dir * 8, 16, 10, a), withAlpha(kWhite, 0.9f), area);
    fill(c, ellipse(o - dir * 22, 10, 8, a + 0.4f), withAlpha(kWhite, 0.85f), area);
    // The eye sits 34 px forward and 7 px to one side, where the body is still about 11 px wide on
    // that side, so the 2.5 px dot stays within it.
    fill(c, [o, dir](Vec2 p) { return sdCircle(p, o + dir * 34 + rotate(dir, kPi / 2) * 7, 2.5f); }, hex(0x1a1a1a), area);
  }
  // Fanned cards: the solitaire part.
  for (int i = 0; i < 3; ++i) {
    const float ang = -0.35f + i * 0.3f;
    // Each centre swings around (200, 340) by the same angle that tilts the card, which makes the
    // fan. The angles are -0.35, -0.05 and 0.25.
    const Vec2 o = Vec2{200, 340} + rotate({0, -40}, ang);
    const Sdf card = rotatedBox(o, {30, 42}, 6, ang);
    softShadow(c, card, {2, 4}, 4, withAlpha(kBlack, 0.35f), area);
    fill(c, card, hex(0xfffdf6), area);
    stroke(c, card, 1.2f, hex(0xc8bfa8), area);
    drawHeart(c, o + rotate({0, 2}, ang), 11, i == 1 ? hex(0x2a2a2a) : hex(0xe0303a));
  }
}

void rocketIllustration(Canvas& c, const Rect& area) {
  fill(c, roundRectShape(area, 18), verticalGradient(area.y0, area.y1, {{0.0f, hex(0x3a1478)}, {0.55f, hex(0xff5a5f)}, {1.0f, hex(0xffc14d)}}));
  Rng rng(11);
  for (int i = 0; i < 25; ++i) drawSparkle(c, {rng.range(area.x0 + 10, area.x1 - 10), rng.range(area.y0 + 10, area.y0 + 150)}, rng.range(2, 5), withAlpha(kWhite, 0.7f));
  fill(c, [](Vec2 p) { return sdCircle(p, {310, 140}, 44); }, radialGradient({296, 126}, 60, {{0.0f, hex(0xffe0a8)}, {1.0f, hex(0xe07a3a)}}), area);
  stroke(c, ellipse({310, 140}, 70, 14, -0.3f), 4, withAlpha(hex(0xfff0d0), 0.8f), area);
  // Rocket.
  const float ang = 0.45f;
  const Vec2 o{170, 190};
  // up and side are the rocket's own axes. Its parts are placed along them, so changing ang turns
  // the whole rocket together; y grows downwards, hence the -1.
  const Vec2 up = rotate({0, -1}, ang);
  const Vec2 side = rotate({1, 0}, ang);
  // 62 px behind the centre is still inside the body's half length of 70, so the body painted
  // later hides where the flames begin.
  const Vec2 base = o - up * 62;
  for (int i = 0; i < 3; ++i) {
    // The flames are 70, 52 and 34 px long and each is centred half its length behind base, so
    // they share a starting point and the shorter, paler ones lie on top.
    const float len = 70.0f - i * 18;
    const Rgba col = i == 0 ? hex(0xffd23a, 0.8f) : (i == 1 ? hex(0xff8a2a, 0.9f) : hex(0xfff6d0));
    fill(c, ellipse(base - up * (len * 0.5f), 16.0f - i * 4, len * 0.5f, ang), col, area);
  }
  // s mirrors the fin to the other side. Subtracting 2 from the distance grows the triangle by 2
  // px and rounds its corners.
  for (float s : {-1.0f, 1.0f}) {
    const std::vector<Vec2> fin{o + side * (s * 20) - up * 20, o + side * (s * 46) - up * 66, o + side * (s * 18) - up * 56};
    fill(c, [fin](Vec2 p) { return sdPolygon(p, fin) - 2; }, hex(0xd81e3c), area);
  }
  const Sdf body = ellipse(o, 26, 70, ang);
  softShadow(c, body, {5, 6}, 6, withAlpha(kBlack, 0.3f), area);
  fill(c, body, linearGradient(o - side * 26, o + side * 26, {{0.0f, hex(0xffffff)}, {0.6f, hex(0xdfe4ee)}, {1.0f, hex(0x8d97ab)}}), area);
  // The larger of the two values is an intersection: the body's outline, kept only where a point
  // lies more than 40 px towards the nose. The cone thus follows the hull exactly.
  fill(c, [body, o, up](Vec2 p) { return std::max(body(p), -dot(p - o, up) + 40); }, hex(0xd81e3c), area);
  fill(c, [o, up](Vec2 p) { return sdCircle(p, o + up * 12, 13); }, hex(0x8d97ab), area);
  // A radius of 10 over the disc of 13 leaves a 3 px rim around the window.
  fill(c, [o, up](Vec2 p) { return sdCircle(p, o + up * 12, 10); }, radialGradient(o + up * 12 - Vec2{4, 4}, 14, {{0.0f, hex(0xb8f0ff)}, {1.0f, hex(0x2a7fd0)}}), area);
  // Noodle bowl at the bottom.
  const Vec2 b{250, 330};
  for (int i = 0; i < 5; ++i) {
    const float x = b.x - 40 + i * 20;
    // A strand 6 px wide whose middle sways by up to 5 px with height, cut to the 70 px above the
    // bowl's rim. x and b are captured by value, since each strand needs its own x.
    fill(c, [x, b](Vec2 p) {
      const float wave = std::sin((p.y - b.y) * 0.25f) * 5;
      return std::max(std::fabs(p.x - x - wave) - 3, std::max(p.y - b.y, b.y - 70 - p.y));
    }, hex(0xffe08a), area);
  }
  fill(c, [](Vec2 p) { return sdSegment(p, {300, 250}, {250, 320}, 3.5f); }, hex(0x8a4b22), area);
  fill(c, [](Vec2 p) { return sdSegment(p, {318, 258}, {262, 322}, 3.5f); }, hex(0xa65c2a), area);
  // Keeps only the half of the circle below b.y, where y is larger.
  const Sdf bowl = [b](Vec2 p) { return std::max(sdCircle(p, b, 66), b.y - p.y); };
  softShadow(c, bowl, {0, 6}, 6, withAlpha(kBlack, 0.3f), area);
  fill(c, bowl, linearGradient({b.x - 66, 0}, {b.x + 66, 0}, {{0.0f, hex(0xb8141e)}, {0.4f, hex(0xff4a4a)}, {1.0f, hex(0x8a0a12)}}), area);
  fill(c, [b](Vec2 p) { return std::max(std::fabs(p.y - b.y - 22) - 5, sdCircle(p, b, 66)); }, hex(0xffd24a), area);
  // Painted last so that the broth covers the bowl's straight upper edge and the lower ends of the
  // noodles.
  fill(c, ellipse(b, 66, 9), hex(0xffc85a), area);
}

// The trailer's first frame: the cave alone. The overlay plays the rest over it (gems that bob
// and twinkle, a progress bar that runs with the countdown), so nothing here may look like a
// still of them.
void gemIllustration(Canvas& c, const Rect& area) {
  fill(c, roundRectShape(area, 18), radialGradient(area.centre(), 240, {{0.0f, hex(0x5a2a9a)}, {1.0f, hex(0x12052a)}}));
  // Cave rocks.
  Rng rng(5);
  for (int i = 0; i < 9; ++i) {
    // Odd rocks hang from the top edge and even ones rise from the bottom, leaving the middle of
    // the cave open.
    const Vec2 p{rng.range(area.x0, area.x1), i % 2 ? area.y0 + rng.range(0, 40) : area.y1 - rng.range(0, 30)};
    fill(c, ellipse(p, rng.range(40, 70), rng.range(25, 45), rng.range(-0.5f, 0.5f)), hex(0x2a1448), area);
  }
}

// One gem in white and greys, tinted by the overlay for each colour; s = 40 in a 112 x 112 tile.
Canvas adGem() {
  Canvas c(112, 112);
  const Vec2 o{56, 60};
  const float s = 40;
  const Rect area{0, 0, 112, 112};
  const std::vector<Vec2> gem{{o.x - s * 0.6f, o.y - s * 0.35f}, {o.x - s * 0.3f, o.y - s * 0.7f}, {o.x + s * 0.3f, o.y - s * 0.7f},
                              {o.x + s * 0.6f, o.y - s * 0.35f}, {o.x, o.y + s * 0.7f}};
  const Sdf shape = [gem](Vec2 p) { return sdPolygon(p, gem); };
  // The gem covers x 32 to 80 and y 32 to 88 of the tile, so at least 24 px remain on every side
  // for the glow, whose blur is 14.
  softShadow(c, shape, {0, 0}, s * 0.35f, withAlpha(kWhite, 0.55f), area);
  fill(c, shape, linearGradient(o - Vec2{s, s}, o + Vec2{s, s}, {{0.0f, kWhite}, {0.5f, hex(0xd6d6d6)}, {1.0f, hex(0x6a6a6a)}}), area);
  // The top facet shares the outline's two upper corners, and its lower edge lies level with the
  // widest points. The two lines drawn next run from its lower corners to the bottom tip.
  const std::vector<Vec2> table{{o.x - s * 0.3f, o.y - s * 0.7f}, {o.x + s * 0.3f, o.y - s * 0.7f}, {o.x + s * 0.2f, o.y - s * 0.35f}, {o.x - s * 0.2f, o.y - s * 0.35f}};
  fill(c, [table](Vec2 p) { return sdPolygon(p, table); }, withAlpha(kWhite, 0.45f), area);
  fill(c, [o, s](Vec2 p) { return std::min(sdSegment(p, {o.x - s * 0.2f, o.y - s * 0.35f}, {o.x, o.y + s * 0.7f}, 0.7f),
                                           sdSegment(p, {o.x + s * 0.2f, o.y - s * 0.35f}, {o.x, o.y + s * 0.7f}, 0.7f)); },
       withAlpha(kWhite, 0.35f), area);
  return c;
}

Canvas adSparkle() {
  Canvas c(32, 32);
  drawSparkle(c, {16, 16}, 12, kWhite);
  return c;
}

void lanternIllustration(Canvas& c, const Rect& area) {
  fill(c, roundRectShape(area, 18), verticalGradient(area.y0, area.y1, {{0.0f, hex(0x0a0f3a)}, {0.7f, hex(0x25307a)}, {1.0f, hex(0x5a3a8a)}}));
  Rng rng(9);
  for (int i = 0; i < 40; ++i) {
    const Vec2 p{rng.range(area.x0 + 6, area.x1 - 6), rng.range(area.y0 + 6, area.y1 - 80)};
    // Bounds of a few pixels around the star spare each of the forty fills from covering the whole
    // picture.
    fill(c, [p](Vec2 q) { return sdCircle(q, p, 1.3f); }, withAlpha(kWhite, rng.range(0.4f, 0.9f)), rectAround(p, 6, 6));
  }
  // The second circle is shifted right and up by (16, -10), so cutting it out of the first leaves
  // a crescent open to the upper right.
  fill(c, [](Vec2 p) { return opSubtract(sdCircle(p, {310, 110}, 34), sdCircle(p, {326, 100}, 30)); }, hex(0xfff2c0), area);
  // Hills.
  fill(c, [area](Vec2 p) { return std::max(std::min(sdCircle(p, {80, 520}, 200), sdCircle(p, {340, 560}, 220)), sdRoundRect(p, area, 18)); },
       verticalGradient(320, area.y1, {{0.0f, hex(0x1a1448)}, {1.0f, hex(0x0a0822)}}), area);
  // spots and sizes are read with the same index, so a new lantern needs an entry in both and a
  // higher loop bound. Later entries are painted over earlier ones.
  const Vec2 spots[] = {{200, 210}, {120, 150}, {290, 200}, {90, 260}, {160, 300}, {250, 120}, {330, 280}};
  const float sizes[] = {40, 24, 30, 20, 16, 18, 14};
  for (int i = 0; i < 7; ++i) {
    const Vec2 o = spots[i];
    const float s = sizes[i];
    const std::vector<Vec2> body{{o.x - s * 0.55f, o.y - s * 0.75f}, {o.x + s * 0.55f, o.y - s * 0.75f}, {o.x + s * 0.4f, o.y + s * 0.75f},
                                 {o.x - s * 0.4f, o.y + s * 0.75f}};
    // Subtracting a share of s rounds the corners and enlarges the shape. For s = 40 the half
    // width is 22 at the top and 16 at the bottom, and 4.8 px are added all round.
    const Sdf shape = [body, s](Vec2 p) { return sdPolygon(p, body) - s * 0.12f; };
    softShadow(c, shape, {0, 0}, s * 0.8f, withAlpha(hex(0xffa030), 0.45f), area);
    fill(c, shape, verticalGradient(o.y - s, o.y + s, {{0.0f, hex(0xff6a2a)}, {0.6f, hex(0xffb040)}, {1.0f, hex(0xfff0a0)}}), area);
    // The ribs draw together towards the bottom, by a factor of 0.8, to suit the narrowing body.
    for (float f : {-0.2f, 0.2f})
      fill(c, [o, s, f](Vec2 p) { return sdSegment(p, {o.x + s * f, o.y - s * 0.8f}, {o.x + s * f * 0.8f, o.y + s * 0.8f}, 0.6f); },
           withAlpha(hex(0xa83a10), 0.5f), area);
  }
}

// A corner radius of half the height gives round ends, and the text gets the width less 8 px on
// either side.
void drawPill(Canvas& c, const Rect& r, Rgba colour, const std::string& text, int size) {
  fill(c, roundRectShape(r, r.height() * 0.5f), colour);
  stroke(c, roundRectShape(r, r.height() * 0.5f), 1.5f, withAlpha(kWhite, 0.7f));
  TextRenderer::shared().drawFitted(c, text, r.centre(), bold(size, kWhite), r.width() - 16);
}

// Both callers pass a 260 x 50 rectangle: the radius of 25 is half the height, and the text limit
// of 240 leaves 10 px at each end.
void drawCta(Canvas& c, const AdCopy& a, const Rect& cta) {
  glossyPlate(c, cta, 25, a.ctaColour);
  TextRenderer::shared().drawFitted(c, a.ctaEn + "  " + a.ctaZh, cta.centre() - Vec2{0, 1},
                                    bold(19, kWhite, 2, darken(a.ctaColour, 0.5f)), 240);
}

Canvas adCard(const AdCopy& a, void (*illustrate)(Canvas&, const Rect&)) {
  Canvas c(400, 640);
  const Rect r{4, 4, 396, 636};
  softShadow(c, roundRectShape(r, 26), {0, 3}, 4, withAlpha(kBlack, 0.6f));
  fill(c, roundRectShape(r, 26), verticalGradient(r.y0, r.y1, {{0.0f, a.top}, {1.0f, a.bottom}}));
  stroke(c, roundRectShape(r.inset(1), 25), 2, withAlpha(kWhite, 0.5f));
  // Kind badge, top left (the close button goes top right).
  drawPill(c, {18, 16, 300, 50}, a.badge, a.kindEn + "  ·  " + a.kindZh, 15);
  const Rect art{22, 64, 378, 384};
  softShadow(c, roundRectShape(art, 18), {0, 4}, 6, withAlpha(kBlack, 0.45f));
  // The illustration gets a blank canvas as large as the card, so its coordinates are the card's
  // and it is laid over at (0, 0) without a shift.
  Canvas pic(400, 640);
  illustrate(pic, art);
  c.drawCanvas(pic, 0, 0);
  // The frame follows the picture so that it lies over the picture's edge.
  stroke(c, roundRectShape(art, 18), 3, withAlpha(kWhite, 0.85f));
  TextRenderer& text = TextRenderer::shared();
  text.drawFitted(c, a.titleEn, {200, 418}, bold(32, kWhite, 3, darken(a.bottom, 0.5f)), 360);
  text.drawFitted(c, a.titleZh, {200, 458}, bold(22, lighten(a.badge, 0.55f), 2, darken(a.bottom, 0.5f)), 360);
  // A separate style, because the taglines want the regular weight while bold always sets the
  // heavy one.
  TextStyle tag = bold(15, withAlpha(kWhite, 0.92f));
  tag.weight = Weight::Regular;
  text.drawFitted(c, a.taglineEn + "\n" + a.taglineZh, {200, 502}, tag, 360);
  if (a.reward) {
    const Rect ribbon{110, 530, 290, 562};
    fill(c, roundRectShape(ribbon, 16), withAlpha(kBlack, 0.35f));
    // The coin covers x 115 to 141. The text is centred 12 px right of the ribbon's middle with a
    // limit of 140, so it starts at 142 at the earliest and clears the coin.
    drawCoin(c, {ribbon.x0 + 18, ribbon.centre().y}, 13);
    text.drawFitted(c, "+500 coins · 金幣", {ribbon.centre().x + 12, ribbon.centre().y}, bold(17, hex(0xffe070)), 140);
  }
  drawCta(c, a, {70, 572, 330, 622});
  return c;
}

// The card's button alone, with a margin for its shadow: the overlay lays it over the card's
// own as the button a player presses (and sees pressed).
Canvas adCta(const AdCopy& a) {
  // The card's 260 x 50 button plus 6 px on each side. To cover the card's own button at (70,
  // 572), this picture goes at (64, 566). Changing the size of either rectangle breaks the match.
  Canvas c(272, 62);
  drawCta(c, a, {6, 6, 266, 56});
  return c;
}

// Values follow the member order: eight strings, reward, then top, bottom, ctaColour and badge.
// Swapping two strings or two colours still compiles, so check the order when editing.
const AdCopy kAppOpen{"Advertisement", "廣告", "Koi Pond Solitaire", "錦鯉池接龍", "Calm card play by the water.", "水池邊的悠閒紙牌。",
                      "Play free", "免費玩", false, hex(0x1fa39a), hex(0x0a3f4a), hex(0xff7a1a), hex(0x0b6f78)};
const AdCopy kInterstitial{"Interstitial ad", "插頁廣告", "Rocket Noodle Chef", "火箭麵館", "Cook noodles on a space diner!",
                           "在太空餐館煮拉麵！", "Play free", "免費玩", false, hex(0xff6a3d), hex(0x5a1050), hex(0x2fb84a), hex(0xb8143c)};
const AdCopy kRewarded{"Rewarded video", "獎勵影片", "Gem Burrow", "寶石地洞", "Watch the trailer to the end", "看完預告即可領取獎勵",
                       "Install", "安裝", true, hex(0x4a1a8a), hex(0x12052a), hex(0xff3e9a), hex(0x8a2ad0)};
const AdCopy kRewardedInterstitial{"Rewarded interstitial", "獎勵插頁廣告", "Sky Lantern Drift", "天燈漂流",
                                   "Guide lanterns through the night.", "引導天燈飛越夜空。", "Install", "安裝", true,
                                   hex(0x25307a), hex(0x0a0f3a), hex(0xf29a12), hex(0xd0641a)};

void drawBannerCta(Canvas& c, const Rect& cta) {
  glossyPlate(c, cta, 15, hex(0xff7a1a), 0.6f);
  TextRenderer::shared().drawFitted(c, "Play 玩", cta.centre(), bold(14, kWhite), 80);
}

Canvas adBanner() {
  Canvas c(480, 50);
  // The shape limits only y, from 0 to 50, so the gradient fills the banner from edge to edge.
  fill(c, [](Vec2 p) { return std::fabs(p.y - 25) - 25; }, linearGradient({0, 0}, {480, 0}, {{0.0f, hex(0x0b6f78)}, {1.0f, hex(0x1fa39a)}}));
  fill(c, [](Vec2 p) { return std::fabs(p.y - 1) - 1; }, withAlpha(kWhite, 0.5f));
  drawPill(c, {6, 12, 68, 38}, hex(0xffb020), "Ad 廣告", 12);
  // Tiny koi badge.
  fill(c, ellipse({92, 25}, 14, 6, 0.3f), hex(0xff7a1a));
  fill(c, ellipse({95, 26}, 5, 3, 0.3f), kWhite);
  TextRenderer& text = TextRenderer::shared();
  // Left-aligned from x = 114 with a limit of 250, the title ends by 364, short of the button at
  // 380.
  text.drawFitted(c, "Koi Pond Solitaire · 錦鯉池接龍", {114, 25}, bold(17, kWhite, 1.5f, hex(0x06343a)), 250, Align::Left);
  drawBannerCta(c, {380, 9, 472, 41});
  return c;
}

Canvas adBannerCta() {
  // The banner's 92 x 32 button with 6 px around it; laid at (374, 3) it covers the one in the
  // banner.
  Canvas c(104, 44);
  drawBannerCta(c, {6, 6, 98, 38});
  return c;
}

Canvas adClose() {
  Canvas c(48, 48);
  const Vec2 o{24, 24};
  // A radius of 20 in a 48 px tile leaves 4 px around the disc for the shadow.
  softShadow(c, [o](Vec2 p) { return sdCircle(p, o, 20); }, {0, 1.5f}, 2.5f, withAlpha(kBlack, 0.5f));
  fill(c, [o](Vec2 p) { return sdCircle(p, o, 20); }, withAlpha(hex(0x101018), 0.8f));
  stroke(c, [o](Vec2 p) { return sdCircle(p, o, 19); }, 2.5f, withAlpha(kWhite, 0.9f));
  drawIcon(c, Icon::Close, o, 20);
  return c;
}

}  // namespace

// Card entries use lambdas to tie a copy to its illustrator, and need no captures because the
// copies are file-scope constants. Functions without parameters are registered directly. A new
// illustrator has to match adCard's function pointer type, so it cannot carry state.
void addAdsArt(ArtList& out) {
  out.push_back({"Ads/ad_app_open.png", [] { return adCard(kAppOpen, koiIllustration); }});
  out.push_back({"Ads/ad_interstitial.png", [] { return adCard(kInterstitial, rocketIllustration); }});
  out.push_back({"Ads/ad_rewarded.png", [] { return adCard(kRewarded, gemIllustration); }});
  out.push_back({"Ads/ad_rewarded_interstitial.png", [] { return adCard(kRewardedInterstitial, lanternIllustration); }});
  out.push_back({"Ads/ad_app_open_cta.png", [] { return adCta(kAppOpen); }});
  out.push_back({"Ads/ad_interstitial_cta.png", [] { return adCta(kInterstitial); }});
  out.push_back({"Ads/ad_rewarded_cta.png", [] { return adCta(kRewarded); }});
  out.push_back({"Ads/ad_rewarded_interstitial_cta.png", [] { return adCta(kRewardedInterstitial); }});
  out.push_back({"Ads/ad_gem.png", adGem});
  out.push_back({"Ads/ad_sparkle.png", adSparkle});
  out.push_back({"Ads/ad_banner.png", adBanner});
  out.push_back({"Ads/ad_banner_cta.png", adBannerCta});
  out.push_back({"Ads/ad_close.png", adClose});
}

}  // namespace artgen
