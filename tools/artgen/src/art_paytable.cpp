// Pay-table panels (440 x 620) in English and Traditional Chinese. They are
// drawn from the same rule tables the game uses, so the pictures are the
// real payouts: machine 16 by completed lines, machine 15 by pattern.

#include <string>

#include "art.hpp"
#include "lamp_patterns.hpp"
#include "text.hpp"
#include "widgets.hpp"

namespace artgen {

namespace {

enum class Lang { En, Zh };

struct PanelLook {
  Rgba top, bottom, card;
  std::vector<Stop> trim;
  Rgba accent;
};

// Any number other than 16 gets the purple look, so a further machine would need its own branch
// here.
PanelLook lookFor(int machine) {
  if (machine == 16) return {hex(0x1d3fa8), hex(0x0a1446), hex(0x06103a, 0.75f), goldStops(), hex(0xffd24a)};
  return {hex(0x6a2296), hex(0x250843), hex(0x1a0630, 0.75f), roseGoldStops(), hex(0x5ff2e0)};
}

// Returned by value, so callers can adjust their copy: both tables reduce the outline to 2 for the
// rate figures.
TextStyle titleStyle(int size) {
  TextStyle s;
  s.size = size;
  s.weight = Weight::Bold;
  s.gradient = {{0.0f, hex(0xfffbe0)}, {0.5f, hex(0xffd54a)}, {1.0f, hex(0xd98a10)}};
  s.outline = 2.5f;
  s.outlineColour = hex(0x3a1c00);
  s.shadowColour = withAlpha(kBlack, 0.6f);
  s.shadowOffset = {0, 3};
  s.shadowBlur = 3;
  return s;
}

TextStyle plainStyle(int size, Rgba colour, Weight w = Weight::Bold) {
  TextStyle s;
  s.size = size;
  s.weight = w;
  s.colour = colour;
  s.shadowColour = withAlpha(kBlack, 0.55f);
  s.shadowOffset = {0, 1.5f};
  s.shadowBlur = 2;
  return s;
}

// All coordinates are fixed for a 440 x 620 canvas with its centre line at x = 220, so both tables
// must create their canvas at that size. The layers depend on order: shadow, body, sheen and metal
// edge first, then the ribbon, then the text on top.
void drawPanelFrame(Canvas& c, const PanelLook& look, const std::string& title, const std::string& subtitle) {
  const Rect r{4, 4, 436, 616};
  softShadow(c, roundRectShape(r, 26), {0, 3}, 4, withAlpha(kBlack, 0.6f));
  fill(c, roundRectShape(r, 26), verticalGradient(r.y0, r.y1, {{0.0f, look.top}, {1.0f, look.bottom}}));
  fill(c, roundRectShape(r, 26), radialGradient({220, 40}, 300, {{0.0f, withAlpha(kWhite, 0.18f)}, {1.0f, withAlpha(kWhite, 0.0f)}}));
  metalFrame(c, r, 26, 8, look.trim);
  // Title ribbon.
  const Rect ribbon{60, 18, 380, 66};
  glossyPlate(c, ribbon, 24, hex(0xb0141e));
  stroke(c, roundRectShape(ribbon, 24), 2, linearGradient({60, 18}, {160, 66}, look.trim));
  // The ribbon is 320 wide, so a limit of 300 keeps 10 pixels free on each side of a long title.
  TextRenderer::shared().drawFitted(c, title, {220, 42}, titleStyle(30), 300);
  TextRenderer::shared().drawFitted(c, subtitle, {220, 86}, plainStyle(16, lighten(look.accent, 0.3f)), 380);
}

// Lamp picture: red lamps complete the win, white are lit, dark are off.
enum class LampState { Off, Lit, Win };

void drawMiniLamp(Canvas& c, Vec2 centre, float size, LampState state, bool round) {
  // Each lambda has its own type, so both are wrapped in Sdf to give the conditional a common
  // type.
  const Sdf shape = round ? Sdf([=](Vec2 p) { return sdCircle(p, centre, size * 0.5f); })
                          : Sdf([=](Vec2 p) { return sdRoundBox(p, centre, {size * 0.5f, size * 0.5f}, size * 0.22f); });
  const Rect area = rectAround(centre, size + 6, size + 6);
  // Off lamps get a dark socket with a faint rim and return before the glow, so the code below has
  // only Win and Lit to tell apart.
  if (state == LampState::Off) {
    fill(c, shape, hex(0x000000, 0.45f), area);
    stroke(c, shape, 1, withAlpha(kWhite, 0.18f), area);
    return;
  }
  const Rgba base = state == LampState::Win ? hex(0xff2a2a) : hex(0xf2f4f8);
  softShadow(c, shape, {0, 0}, size * 0.25f, withAlpha(base, 0.5f), area);
  fill(c, shape, radialGradient(centre - Vec2{size * 0.2f, size * 0.25f}, size * 0.9f,
                                {{0.0f, lighten(base, 0.6f)}, {0.5f, base}, {1.0f, darken(base, 0.35f)}}),
       area);
  stroke(c, shape, 0.8f, darken(base, 0.5f), area);
}

void drawCard(Canvas& c, const Rect& r, const PanelLook& look) {
  fill(c, roundRectShape(r, 12), look.card);
  stroke(c, roundRectShape(r, 12), 1.2f, withAlpha(look.accent, 0.35f));
}

std::string linesLabel(int lines, Lang lang) {
  return lang == Lang::En ? std::to_string(lines) + " Lines" : std::to_string(lines) + " 連線";
}

// The sign goes before the number in English and after it in Chinese: 50 gives "×50" or "50 倍".
std::string rateLabel(int rate, Lang lang) {
  return lang == Lang::En ? "×" + std::to_string(rate) : std::to_string(rate) + " 倍";
}

Canvas paytable16(Lang lang) {
  const PanelLook look = lookFor(16);
  Canvas c(440, 620);
  const bool en = lang == Lang::En;
  drawPanelFrame(c, look, en ? "PAY TABLE" : "賠率表", en ? "16 Balls · Line Machine" : "16 球 · 連線機台");
  TextRenderer& text = TextRenderer::shared();
  const auto& rows = machine16Payouts();
  // The loop runs one step past the table, and that extra step draws the note card. Rows must not
  // be read before the check for i == rows.size().
  for (size_t i = 0; i <= rows.size(); ++i) {
    // Cards fill downwards, five to a column. For i = 7, col is 1 and row is 2, which puts the
    // card at x 224 to 420 and y 292 to 376. Two columns fit, so the table can hold at most nine
    // payouts beside the note; another would start a third column at x = 428 and run off the
    // panel.
    const int col = static_cast<int>(i) / 5;
    const int row = static_cast<int>(i) % 5;
    const Rect card{20.0f + col * 204, 108.0f + row * 92, 216.0f + col * 204, 192.0f + row * 92};
    drawCard(c, card, look);
    if (i == rows.size()) {
      // Last card: the rules that the table cannot show.
      const std::string note = en ? "1 line: no win\nWin = rate × bet\nFree lamp hit:\nbet paid back"
                                  : "1 條連線不派彩\n贏得金幣 = 倍數 × 押注\n免費燈命中：\n退還押注";
      text.drawFitted(c, note, card.centre(), plainStyle(14, hex(0xe8eeff), Weight::Regular), card.width() - 16);
      continue;
    }
    const LinePayout& p = rows[i];
    // The red lamps are computed from the example itself, so changing an example in the rule table
    // also changes the picture.
    const Grid16 win = lampsInLines(p.example);
    const float cell = 17;
    // Four cells of 17 make 68 pixels, which leaves 8 above and below in a card 84 high.
    const Vec2 origin{card.x0 + 14, card.y0 + (card.height() - cell * 4) * 0.5f};
    fill(c, roundRectShape({origin.x - 4, origin.y - 4, origin.x + cell * 4 + 4, origin.y + cell * 4 + 4}, 6), hex(0x02061e, 0.8f));
    for (int n = 1; n <= 16; ++n) {
      // Lamps are numbered from 1, left to right and then down, while the arrays start at 0. Lamp
      // 7 falls in column 2, row 1, so its centre is 42.5 right of and 25.5 below the origin.
      const Vec2 centre = origin + Vec2{((n - 1) % 4 + 0.5f) * cell, ((n - 1) / 4 + 0.5f) * cell};
      // Win is tested first because a lamp in a completed line is normally lit in the example as
      // well and must still show red.
      const LampState s = win[n - 1] ? LampState::Win : (p.example[n - 1] ? LampState::Lit : LampState::Off);
      drawMiniLamp(c, centre, cell - 3, s, false);
    }
    const float tx = origin.x + cell * 4 + 14;
    const float right = card.x1 - 10;
    std::string caption;
    if (p.lines == 5) caption = p.needsBothDiagonals ? (en ? "both diagonals" : "含兩條對角線") : (en ? "not both diagonals" : "非雙對角線");
    // A 4 x 4 grid has 4 rows, 4 columns and 2 diagonals, so ten lines means every lamp is lit.
    if (p.lines == 10) caption = en ? "all 16 lamps" : "全部 16 燈";
    // With a caption the label moves up 6 pixels, making room for the second line at 42 above the
    // rate at 64.
    const float labelY = caption.empty() ? card.y0 + 28 : card.y0 + 22;
    text.drawFitted(c, linesLabel(p.lines, lang), {tx, labelY}, plainStyle(17, kWhite), right - tx, Align::Left);
    if (!caption.empty()) {
      text.drawFitted(c, caption, {tx, card.y0 + 42}, plainStyle(12, lighten(look.accent, 0.4f), Weight::Regular), right - tx,
                      Align::Left);
    }
    // Rates of three or more digits start from a smaller size, as the text column is only 90
    // pixels wide.
    TextStyle rate = titleStyle(p.multiplier >= 100 ? 28 : 30);
    rate.outline = 2;
    text.drawFitted(c, rateLabel(p.multiplier, lang), {tx, card.y0 + 64}, rate, right - tx, Align::Left);
  }
  const std::string footer = en ? "Red lamps: completed lines. Lines pay once, when the play ends."
                                : "紅燈為完成的連線。每局結束時依連線數派彩一次。";
  text.drawFitted(c, footer, {220, 578}, plainStyle(13, hex(0xd8e2ff), Weight::Regular), 396);
  return c;
}

Canvas paytable15(Lang lang) {
  const PanelLook look = lookFor(15);
  Canvas c(440, 620);
  const bool en = lang == Lang::En;
  drawPanelFrame(c, look, en ? "PAY TABLE" : "賠率表", en ? "15 Balls · Pattern Machine" : "15 球 · 圖案機台");
  TextRenderer& text = TextRenderer::shared();
  const auto& patterns = machine15Patterns();
  for (size_t i = 0; i <= patterns.size(); ++i) {
    // Here cards fill across, four to a row. For i = 5, col is 1 and row is 1, giving x 121 to 216
    // and y 332 to 550. Two rows fit, so there is room for seven patterns and the note; an eighth
    // pattern would push the note below the panel.
    const int col = static_cast<int>(i) % 4;
    const int row = static_cast<int>(i) / 4;
    const Rect card{20.0f + col * 101, 106.0f + row * 226, 115.0f + col * 101, 324.0f + row * 226};
    drawCard(c, card, look);
    if (i == patterns.size()) {
      const std::string note = en ? "Light every\nred lamp of\na pattern.\n\nOnly the first\ncomplete\npattern pays:\nrate × bet"
                                  : "點亮圖案中\n所有紅燈\n\n只派付第一個\n完成的圖案\n\n贏得金幣 =\n倍數 × 押注";
      text.drawFitted(c, note, card.centre(), plainStyle(13, hex(0xf3e6ff), Weight::Regular), card.width() - 10);
      continue;
    }
    const Pattern15& p = patterns[i];
    text.drawFitted(c, en ? "Pattern " + std::to_string(p.row) : "圖案 " + std::to_string(p.row), {card.centre().x, card.y0 + 18},
                    plainStyle(14, kWhite), card.width() - 8);
    const float cell = 21;
    // The grid is three cells wide, so starting 1.5 cells left of the card's middle centres it.
    const Vec2 origin{card.centre().x - cell * 1.5f, card.y0 + 36};
    fill(c, roundRectShape({origin.x - 5, origin.y - 5, origin.x + cell * 3 + 5, origin.y + cell * 5 + 5}, 8), hex(0x0c0216, 0.85f));
    for (int n = 1; n <= 15; ++n) {
      // The added 0.5 moves from a cell's corner to its centre, which relies on column15 and row15
      // counting from 0.
      const Vec2 centre = origin + Vec2{(column15(n) + 0.5f) * cell, (row15(n) + 0.5f) * cell};
      bool in = false;
      // The pattern lists lamp numbers instead of holding one flag per lamp, so each position
      // searches the list. Lamps outside it are drawn Off; Lit is not used on this machine.
      for (int lamp : p.lamps) in = in || lamp == n;
      drawMiniLamp(c, centre, cell - 4, in ? LampState::Win : LampState::Off, true);
    }
    TextStyle rate = titleStyle(30);
    rate.outline = 2;
    text.drawFitted(c, rateLabel(p.rate, lang), {card.centre().x, card.y1 - 26}, rate, card.width() - 10);
  }
  const std::string footer = en ? "Patterns are tried in order 1 to 7 when the play ends."
                                : "每局結束時依圖案 1 至 7 的順序判定。";
  text.drawFitted(c, footer, {220, 580}, plainStyle(13, hex(0xf0dcff), Weight::Regular), 396);
  return c;
}

}  // namespace

void addPaytableArt(ArtList& out) {
  // The entries hold functions, so no panel is drawn while the list is being built.
  out.push_back({"Machine/paytable16_en.png", [] { return paytable16(Lang::En); }});
  out.push_back({"Machine/paytable16_zh.png", [] { return paytable16(Lang::Zh); }});
  out.push_back({"Machine/paytable15_en.png", [] { return paytable15(Lang::En); }});
  out.push_back({"Machine/paytable15_zh.png", [] { return paytable15(Lang::Zh); }});
}

}  // namespace artgen
