// The two cabinet backgrounds (480 x 854, one pixel per design unit). Pins,
// lamps, partitions and balls are sprites, so only their sockets are drawn.
// Machine 16 is royal blue with gold and starbursts; machine 15 is plum with
// rose gold and a diamond lattice.

#include <string>

#include "art.hpp"
#include "layout.hpp"
#include "text.hpp"
#include "widgets.hpp"

namespace artgen {

namespace {

using layout::imgY;

// The trim stops are shared by every metal edge of the cabinet, and drawGridBoard takes the last
// one as its edge colour, so the list must not be empty. The machine number also steers the layout
// lookups and seeds the ornament scatter.
struct CabinetTheme {
  int machine;
  Rgba bodyTop, bodyBottom;
  Rgba fieldTop, fieldBottom, fieldGlow;
  Rgba plate;
  std::vector<Stop> trim;
  Rgba accent;
};

// Values fill the struct by position, so they must keep the order of its fields. Any number other
// than 16 gets the plum theme with machine set to 15, and the drawing steps read the number from
// the theme: themeFor(7) gives exactly machine 15's cabinet.
CabinetTheme themeFor(int machine) {
  if (machine == 16) {
    return {16,
            hex(0x1b2a78), hex(0x0a1240),
            hex(0x1d3fa8), hex(0x0b1a5c), hex(0x4fa3ff),
            hex(0x0a1038),
            goldStops(),
            hex(0xffd24a)};
  }
  return {15,
          hex(0x4a1670), hex(0x1e0734),
          hex(0x6a2296), hex(0x2a0a4a), hex(0xff7ad0),
          hex(0x1f0833),
          roseGoldStops(),
          hex(0x5ff2e0)};
}

// Playfield plus lane, open at the bottom, with the big curve top right that
// turns a launched ball into the field.
float fieldOutline(Vec2 p) {
  // Distances are negative inside. The rectangle runs 80 units past the field's bottom so that its
  // lower corners, rounded by 56, fall below the cut. The max with p.y - bottom then slices it off
  // straight, which leaves only the two upper corners round.
  const float top = imgY(layout::kTopBarBottom);
  const float bottom = imgY(layout::kFieldBottom);
  const Rect r{layout::kFieldLeft, top, layout::kLaneRight, bottom + 80};
  return std::max(sdRoundRect(p, r, 56), p.y - bottom);
}

// A constant distance of -100 puts every point deep inside the shape, so the gradient covers the
// whole canvas without a soft edge.
void drawBody(Canvas& c, const CabinetTheme& t) {
  fill(c, [](Vec2) { return -100.0f; }, verticalGradient(0, 854, {{0.0f, t.bodyTop}, {1.0f, t.bodyBottom}}));
  // Side lighting: the cabinet is brighter in the middle.
  fill(c, [](Vec2) { return -100.0f; },
       linearGradient({0, 0}, {480, 0}, {{0.0f, withAlpha(kBlack, 0.35f)}, {0.5f, withAlpha(kBlack, 0.0f)},
                                         {1.0f, withAlpha(kBlack, 0.35f)}}));
}

void drawFieldDecoration(Canvas& c, const CabinetTheme& t) {
  const Vec2 board = layout::toImage(layout::kBoardCentre);
  const Sdf field = fieldOutline;
  fill(c, field, verticalGradient(imgY(790), imgY(175), {{0.0f, t.fieldTop}, {1.0f, t.fieldBottom}}));
  fill(c, field, radialGradient(board, 260, {{0.0f, withAlpha(t.fieldGlow, 0.45f)}, {1.0f, withAlpha(t.fieldGlow, 0.0f)}}));
  // Seeded by the machine number, so each machine has its own scatter. All ornaments draw from
  // this one sequence, so an added, removed or reordered call moves every ornament after it.
  Rng rng(static_cast<unsigned>(t.machine));
  if (t.machine == 16) {
    // The rays get a canvas of their own because they run past the field and could not be erased
    // from c without taking the body behind them too. Both canvases take the current art scale,
    // which drawCanvas requires to be equal.
    Canvas rays(480, 854);
    drawRays(rays, board, 24, 420, withAlpha(kWhite, 0.10f), 0.07f);
    // Keep the rays inside the field.
    const float unit = 1 / rays.scale();
    // The loop runs over real pixels while the outline is in design units, so each pixel's centre
    // is converted first. At scale 2, pixel 101 tests the point (101 + 0.5) / 2 = 50.75.
    for (int y = 0; y < rays.pixelHeight(); ++y)
      for (int x = 0; x < rays.pixelWidth(); ++x)
        if (field(Vec2{x + 0.5f, y + 0.5f} * unit) > 0) rays.setPremultiplied(x, y, kClear);
    c.drawCanvas(rays, 0, 0);
    for (int i = 0; i < 38; ++i) {
      const Vec2 p{rng.range(20, 420), rng.range(imgY(770), imgY(340))};
      // A point too near the board is dropped, not drawn again elsewhere, so 38 is an upper limit.
      // The test comes before the size and opacity are drawn, so changing the radius also
      // reshuffles the later sparkles.
      if (length(p - board) < 150) continue;
      drawSparkle(c, p, rng.range(2.5f, 6.0f), withAlpha(hex(0xfff2b0), rng.range(0.25f, 0.6f)));
    }
  } else {
    // Diamond lattice, brighter towards the board.
    fill(c,
         [field](Vec2 p) {
           // The fold runs from -18 to 18 and is zero once every 36 units: x + 0.6y = 54 gives 18
           // - 18 = 0, on a line, while 34 gives 16, well off it. It measures along a slanted sum,
           // not at right angles to the line, so the 0.8 below gives lines about 1.4 units wide.
           const float u = std::fmod(std::fabs(p.x + p.y * 0.6f), 36.0f) - 18;
           // The 2000 keeps the difference positive over the whole canvas, where it can fall to
           // about -512. Without it fabs would mirror the pattern along the line x = 0.6y. The sum
           // above needs no such shift.
           const float v = std::fmod(std::fabs(p.x - p.y * 0.6f + 2000), 36.0f) - 18;
           // The min joins the two sets of lines, and the max with the field's distance clips them
           // to the playfield.
           return std::max(field(p), std::min(std::fabs(u), std::fabs(v)) - 0.8f);
         },
         [board](Vec2 p) { return withAlpha(hex(0xffc2ec), 0.16f * clamp01(1.2f - length(p - board) / 380)); });
    for (int i = 0; i < 26; ++i) {
      const Vec2 p{rng.range(20, 420), rng.range(imgY(770), imgY(340))};
      // These rings keep 160 units from the board's centre; as with the sparkles, a rejected point
      // is lost.
      if (length(p - board) < 160) continue;
      const float r = rng.range(3.0f, 9.0f);
      stroke(c, [p, r](Vec2 q) { return sdCircle(q, p, r); }, 1.2f, withAlpha(t.accent, rng.range(0.15f, 0.35f)));
    }
  }
}

void drawRails(Canvas& c, const CabinetTheme& t) {
  // Outer rail along the field outline.
  stroke(c, [](Vec2 p) { return fieldOutline(p) - 3; }, 7, linearGradient({0, 64}, {160, 680}, t.trim));
  stroke(c, [](Vec2 p) { return fieldOutline(p) + 0.5f; }, 1.2f, withAlpha(kBlack, 0.5f));
  // Wall between the field and the launch lane, from where the curve begins
  // down to the bottom of the pin field: the last pocket and its small lamp
  // sit partly under the lane, so the wall must stop above them.
  const float top = imgY(layout::kLaneCurveBottom);
  const float bottom = imgY(layout::kPinFieldBottom - 6);
  // The extra 4 on both the centre and the half height cancel at the upper end and add up at the
  // lower one, so the wall runs from top to bottom + 8. The corner radius equals the half width of
  // 5.5, which makes both ends semicircles.
  const Sdf wall = [top, bottom](Vec2 p) {
    return sdRoundBox(p, {437.5f, (top + bottom) * 0.5f + 4}, {5.5f, (bottom - top) * 0.5f + 4}, 5.5f);
  };
  softShadow(c, wall, {2, 2}, 3, withAlpha(kBlack, 0.5f));
  fill(c, wall, linearGradient({432, 0}, {443, 0}, t.trim));
  // The lane itself: a darker channel with guide lines.
  const Rect lane{layout::kLaneLeft + 2, top + 10, layout::kLaneRight - 2, imgY(layout::kReturnFloor + 46)};
  // The channel ends 46 units above the return floor, the height at which drawReturnChannel starts
  // its trough, so the two meet. Its shade starts from nothing at the top and hides where the lane
  // begins.
  fill(c, roundRectShape(lane, 6), verticalGradient(lane.y0, lane.y1, {{0.0f, withAlpha(kBlack, 0.0f)}, {0.3f, withAlpha(kBlack, 0.3f)}, {1.0f, withAlpha(kBlack, 0.4f)}}));
  for (float x : {452.0f, 467.0f})
    fill(c, [=](Vec2 p) { return sdSegment(p, {x, top + 30}, {x, lane.y1 - 10}, 0.6f); }, withAlpha(t.accent, 0.25f));
  // Marquee bulbs along the top rail.
  for (int i = 0; i < 13; ++i) {
    const Vec2 p{40.0f + i * 30.0f, imgY(layout::kTopBarBottom) + 9};
    // The thirteenth bulb sits at 40 + 12 * 30 = 400 and still passes, as the test is strict. The
    // limit takes effect once the count or the spacing grows, and keeps bulbs off the big curve.
    if (p.x > 400) break;
    softShadow(c, [p](Vec2 q) { return sdCircle(q, p, 3); }, {0, 0}, 4, withAlpha(t.accent, 0.5f));
    fill(c, [p](Vec2 q) { return sdCircle(q, p, 2.6f); }, radialGradient(p - Vec2{0.8f, 0.8f}, 3.2f, {{0.0f, kWhite}, {1.0f, t.accent}}));
  }
}

// Machine 16's board is the shape its collider has (layout::board16Outline): balls meet its
// drawn edge and slide off the gable.
void drawGridBoard(Canvas& c, const CabinetTheme& t, Vec2 centre) {
  std::vector<Vec2> outline;
  // The outline is given around the board's centre with y pointing up, while image y points down,
  // hence the minus sign. Without it the gable would hang below the board.
  for (Vec2 v : layout::board16Outline()) outline.push_back({centre.x + v.x, centre.y - v.y});
  const Sdf plate = [outline](Vec2 p) { return sdPolygon(p, outline); };
  // The square reaches 4 units beyond the gable's peak, measured from the centre to each side. It
  // is handed to each drawing call here and also sets the slant of the trim gradient.
  const float extent = 2 * layout::kBoard16Peak + 8;
  const Rect area = rectAround(centre, extent, extent);
  const float top = centre.y - layout::kBoard16Peak, bottom = centre.y + layout::kBoard16Half;
  softShadow(c, plate, {0, 6}, 10, withAlpha(kBlack, 0.55f), area);
  fill(c, plate, verticalGradient(top, bottom, {{0.0f, lighten(t.plate, 0.12f)}, {1.0f, t.plate}}), area);
  const float width = 6, h = width * 0.5f;
  // This turns the plate into a ring lying wholly inside its edge. With h = 3, a distance of 0 or
  // -6 gives 0 and -3 gives -3, so the metal covers the outer 6 units and the board's drawn
  // outline stays where the collider is.
  const Sdf band = [plate, h](Vec2 p) { return std::fabs(plate(p) + h) - h; };
  softShadow(c, band, {0, 1.5f}, 2.0f, withAlpha(kBlack, 0.35f), area);
  fill(c, band, linearGradient({area.x0, area.y0}, {area.x0 + area.width() * 0.35f, area.y1}, t.trim), area);
  const Rgba edge = withAlpha(darken(t.trim.back().colour, 0.4f), 0.8f);
  stroke(c, plate, 1.0f, edge, area);
  // Adding the band's width moves the contour to its inner side, so the metal has a dark line on
  // both edges.
  stroke(c, [plate, width](Vec2 p) { return plate(p) + width; }, 1.0f, edge, area);
}

void drawLampBoard(Canvas& c, const CabinetTheme& t) {
  const Vec2 centre = layout::toImage(layout::kBoardCentre);
  const bool grid = t.machine == 16;
  // For machine 16 this is only the square below the gable; drawGridBoard takes its shape from the
  // outline, and the square serves to place the corner stars.
  const float w = grid ? 2 * layout::kBoard16Half : 164;
  const float h = grid ? 2 * layout::kBoard16Half : 252;
  const Rect plate = rectAround(centre, w, h);
  if (grid) {
    drawGridBoard(c, t, centre);
  } else {
    softShadow(c, roundRectShape(plate, 24), {0, 6}, 10, withAlpha(kBlack, 0.55f));
    fill(c, roundRectShape(plate, 24), verticalGradient(plate.y0, plate.y1, {{0.0f, lighten(t.plate, 0.12f)}, {1.0f, t.plate}}));
    metalFrame(c, plate, 24, 6, t.trim);
  }
  const float lamp = layout::boardLampSize(t.machine);
  // Lamps are numbered from 1, one for each pocket. Both kinds of socket are one unit larger than
  // the lamp on each side, so a dark rim stays visible around the sprite.
  for (int n = 1; n <= layout::pocketCount(t.machine); ++n) {
    const Vec2 p = layout::toImage(layout::boardLamp(t.machine, n));
    if (grid) {
      recessedWell(c, rectAround(p, lamp + 2, lamp + 2), 10, hex(0x060a24));
    } else {
      const Sdf socket = [p, lamp](Vec2 q) { return sdCircle(q, p, lamp * 0.5f + 1); };
      fill(c, socket, radialGradient(p - Vec2{0, 6}, lamp * 0.7f, {{0.0f, hex(0x12041f)}, {1.0f, hex(0x2d0f45)}}));
      stroke(c, socket, 1.5f, verticalGradient(p.y - lamp * 0.5f, p.y + lamp * 0.5f, {{0.0f, withAlpha(kBlack, 0.6f)}, {1.0f, withAlpha(kWhite, 0.3f)}}));
    }
  }
  // Corner ornaments differ per machine.
  for (int i = 0; i < 4; ++i) {
    // The lowest bit of i picks left or right and the next one top or bottom: 0 is top left, 1 top
    // right, 2 bottom left and 3 bottom right.
    Vec2 corner{i % 2 ? plate.x1 - 3 : plate.x0 + 3, i / 2 ? plate.y1 - 3 : plate.y0 + 3};
    if (grid) {
      // The middle of a 45-degree chamfer lies half its size in from both sides, so a chamfer of
      // 20 puts the lower stars 11 units in. The upper ones use a plain inset of 3.
      const float inset = i / 2 ? layout::kBoard16Chamfer * 0.5f + 1 : 3;
      corner = {i % 2 ? plate.x1 - inset : plate.x0 + inset, i / 2 ? plate.y1 - inset : plate.y0 + 3};
      drawStar(c, corner, 13, 5.5f, linearGradient(corner - Vec2{0, 13}, corner + Vec2{0, 13}, t.trim));
    } else {
      const std::vector<Vec2> diamond{{corner.x, corner.y - 12}, {corner.x + 8, corner.y}, {corner.x, corner.y + 12}, {corner.x - 8, corner.y}};
      fill(c, [diamond](Vec2 q) { return sdPolygon(q, diamond); }, linearGradient(corner - Vec2{8, 12}, corner + Vec2{8, 12}, t.trim));
      fill(c, [corner](Vec2 q) { return sdCircle(q, corner, 2.5f); }, t.accent);
    }
  }
}

void drawPocketRow(Canvas& c, const CabinetTheme& t) {
  const int count = layout::pocketCount(t.machine);
  const float pitch = layout::pocketPitch(t.machine);
  const float floorY = imgY(layout::kPocketFloor);
  const float topY = imgY(layout::kPocketFloor + layout::kPartitionHeight + 6);
  // Small lamp sockets above the pockets.
  for (int n = 1; n <= count; ++n) {
    const Vec2 p{layout::pocketX(t.machine, n), imgY(layout::kSmallLampY)};
    fill(c, [p](Vec2 q) { return sdCircle(q, p, 10); }, hex(0x05061a, 0.85f));
    stroke(c, [p](Vec2 q) { return sdCircle(q, p, 10.5f); }, 1.6f, linearGradient(p - Vec2{10, 10}, p + Vec2{10, 10}, t.trim));
  }
  // Cups: a darker band with rounded bottoms behind each ball.
  const Rect band{layout::kFieldLeft + 3, topY, layout::pocketX(t.machine, count) + pitch * 0.5f, floorY};
  // The band ends half a pitch past the last pocket's centre, so its width follows the pocket
  // count and not the field's right edge.
  fill(c, roundRectShape(band, 4), verticalGradient(band.y0, band.y1, {{0.0f, withAlpha(kBlack, 0.0f)}, {1.0f, withAlpha(kBlack, 0.45f)}}));
  for (int n = 1; n <= count; ++n) {
    const float x = layout::pocketX(t.machine, n);
    // Each cup stops 3 units short of its share of the pitch, which leaves 6 units between
    // neighbours.
    const Rect cup{x - pitch * 0.5f + 3, floorY - 26, x + pitch * 0.5f - 3, floorY};
    fill(c, roundRectShape(cup, 8), verticalGradient(cup.y0, cup.y1, {{0.0f, withAlpha(t.fieldGlow, 0.0f)}, {1.0f, withAlpha(t.fieldGlow, 0.35f)}}));
  }
  // Pocket floor rail.
  fill(c, [&](Vec2 p) { return sdRoundBox(p, {(band.x0 + band.x1) * 0.5f, floorY + 2}, {band.width() * 0.5f, 2}, 1.5f); },
       verticalGradient(floorY, floorY + 4, t.trim));
  // Numbers under the pockets.
  TextStyle s;
  s.size = 11;
  s.weight = Weight::Bold;
  s.colour = hex(0xfff6d8);
  s.outline = 1.5f;
  s.outlineColour = withAlpha(kBlack, 0.7f);
  for (int n = 1; n <= count; ++n) {
    TextRenderer::shared().draw(c, std::to_string(n), {layout::pocketX(t.machine, n), floorY + 13}, s);
  }
}

void drawReturnChannel(Canvas& c, const CabinetTheme& t) {
  const float floorY = imgY(layout::kReturnFloor);
  const Rect trough{layout::kFieldLeft + 3, imgY(layout::kReturnFloor + 46), layout::kLaneRight - 3, floorY};
  fill(c, roundRectShape(trough, 6), verticalGradient(trough.y0, trough.y1, {{0.0f, withAlpha(kBlack, 0.2f)}, {1.0f, withAlpha(kBlack, 0.55f)}}));
  // Chevrons show the balls' way to the launcher.
  for (int i = 0; i < 12; ++i) {
    const float x = 40.0f + i * 34.0f;
    const float y = floorY - 22;
    // The two strokes meet at (x + 3, y), so the chevron points right. Opacity climbs from 0.18 to
    // 0.18 + 11 * 0.02 = 0.40, which leads the eye towards the launcher.
    fill(c, [=](Vec2 p) { return std::min(sdSegment(p, {x - 4, y - 6}, {x + 3, y}, 1.6f), sdSegment(p, {x + 3, y}, {x - 4, y + 6}, 1.6f)); },
         withAlpha(t.accent, 0.18f + 0.02f * i));
  }
}

void drawPanel(Canvas& c, const CabinetTheme& t) {
  const float top = imgY(layout::kFieldBottom);
  // Everything below the field's bottom edge counts as inside. The rail follows the field's closed
  // outline, so it also runs along that edge, and this fill covers it there.
  fill(c, [top](Vec2 p) { return top - p.y; },
       verticalGradient(top, 854, {{0.0f, lighten(t.bodyTop, 0.08f)}, {0.15f, t.bodyTop}, {1.0f, t.bodyBottom}}));
  fill(c, [top](Vec2 p) { return std::fabs(p.y - top - 2.5f) - 2.5f; }, verticalGradient(top, top + 5, t.trim));
  const layout::PanelButton buttons[] = {layout::kStart, layout::kBet, layout::kFreeCoins,
                                         layout::kSound, layout::kPayTable, layout::kExit};
  for (const auto& b : buttons) {
    recessedWell(c, rectAround(layout::toImage(b.centre), b.w + 8, b.h + 8), 17, darken(t.bodyBottom, 0.3f));
  }
  const Vec2 gauge = layout::toImage(layout::kGauge.centre);
  recessedWell(c, rectAround(gauge, layout::kGauge.w + 8, layout::kGauge.h + 6), 16, darken(t.bodyBottom, 0.3f));
  const Vec2 fire = layout::toImage(layout::kFire.centre);
  // Only the centre comes from the layout; the radius of 60 is fixed here, in the gradients below
  // as well.
  const Sdf socket = [fire](Vec2 p) { return sdCircle(p, fire, 60); };
  fill(c, socket, radialGradient(fire, 60, {{0.0f, darken(t.bodyBottom, 0.5f)}, {1.0f, darken(t.bodyBottom, 0.2f)}}));
  stroke(c, socket, 3, linearGradient(fire - Vec2{60, 60}, fire + Vec2{60, 60}, t.trim));
  // Screws in the panel corners.
  for (Vec2 p : {Vec2{12, top + 14}, Vec2{300, top + 14}, Vec2{12, 842}, Vec2{300, 842}}) {
    fill(c, [p](Vec2 q) { return sdCircle(q, p, 4); }, linearGradient(p - Vec2{4, 4}, p + Vec2{4, 4}, silverStops()));
    fill(c, [p](Vec2 q) { return sdSegment(q, p - Vec2{2.5f, -2.5f}, p + Vec2{2.5f, -2.5f}, 0.6f); }, withAlpha(kBlack, 0.6f));
  }
}

void drawTopStrip(Canvas& c, const CabinetTheme& t) {
  const float bottom = imgY(layout::kTopBarBottom);
  fill(c, [bottom](Vec2 p) { return p.y - bottom; }, verticalGradient(0, bottom, {{0.0f, darken(t.bodyTop, 0.3f)}, {1.0f, darken(t.bodyTop, 0.55f)}}));
}

}  // namespace

// Later steps paint over earlier ones, so the order matters. The board hides the ornaments under
// it, the rails cover the ragged sides of the pockets and the trough, and the panel and top strip
// come last to cut off the rail where it leaves the field.
Canvas drawCabinet(int machine) {
  const CabinetTheme t = themeFor(machine);
  Canvas c(480, 854);
  drawBody(c, t);
  drawFieldDecoration(c, t);
  drawReturnChannel(c, t);
  drawPocketRow(c, t);
  drawLampBoard(c, t);
  drawRails(c, t);
  drawPanel(c, t);
  drawTopStrip(c, t);
  return c;
}

void addCabinetArt(ArtList& out) {
  // Nothing is drawn at registration. The canvas is made when the item's function runs, at the art
  // scale set by then.
  out.push_back({"Machine/cabinet16_bg.png", [] { return drawCabinet(16); }});
  out.push_back({"Machine/cabinet15_bg.png", [] { return drawCabinet(15); }});
}

}  // namespace artgen
