/*
 * Turns UTF-8 text into coverage masks with SDL_ttf and paints them as shadow, outline and body.
 * Layout is in design units, but fonts are opened and masks built in canvas pixels, so sizes are
 * multiplied by the scale on the way in and measurements divided by it on the way out. Opened
 * fonts stay cached in the renderer until it is destroyed.
 */
#include "text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "font_locator.hpp"

namespace artgen {

namespace {
std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> lines;
  std::stringstream in(s);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  // Empty text still counts as one line. A single trailing newline adds none, while a blank line
  // in the middle keeps its height.
  if (lines.empty()) lines.emplace_back();
  return lines;
}
}  // namespace

TextRenderer::TextRenderer() {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
  // Fonts must be closed before TTF_Quit shuts the library down.
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

TextRenderer& TextRenderer::shared() {
  static TextRenderer renderer;
  return renderer;
}

TTF_Font* TextRenderer::font(int size, Weight weight) {
  // The size is in pixels, already scaled, so size 20 at scale 2 shares an entry with size 40 at
  // scale 1. The cache owns the font; callers must not close it.
  const auto key = std::make_pair(size, weight);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const FontFace face = locateFont(weight == Weight::Bold);
  TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
  if (!f) throw std::runtime_error("cannot open font " + face.file + ": " + TTF_GetError());
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_[key] = f;
  return f;
}

Mask TextRenderer::render(const std::string& line, int size, Weight weight, int& ascent) {
  TTF_Font* f = font(size, weight);
  ascent = TTF_FontAscent(f);
  // SDL_ttf reports an error for zero-width text, so an empty line gets a blank mask one pixel
  // wide. The ascent is set before this return because draw uses it either way.
  if (line.empty()) return Mask(1, TTF_FontHeight(f));
  SDL_Surface* raw = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!raw) throw std::runtime_error(std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
  // RGBA32 puts alpha in byte 3 on any byte order, which the loop below relies on. Only alpha is
  // kept; colour comes later from the shader.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  Mask m(s->w, s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) m.set(x, y, row[x * 4 + 3] / 255.0f);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return m;
}

namespace {
// A size in design units as the canvas's pixels count it.
int pixelsOf(float units, float scale) { return static_cast<int>(std::lround(units * scale)); }
}  // namespace

float TextRenderer::width(const std::string& utf8, int size, Weight weight, float scale) {
  float best = 0;
  for (const std::string& line : splitLines(utf8)) {
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font(pixelsOf(static_cast<float>(size), scale), weight), line.c_str(), &w, &h);
    best = std::max(best, static_cast<float>(w) / scale);
  }
  return best;
}

// The glyphs are set at the canvas's own pixels (the font's size times its scale), so text
// painted at scale 2 is hinted and rasterised at twice the size, not stretched.
void TextRenderer::draw(Canvas& c, const std::string& utf8, Vec2 anchor, const TextStyle& style, Align align) {
  const float k = c.scale();
  const std::vector<std::string> lines = splitLines(utf8);
  const float lineGap = style.size * 1.3f;
  const float capMiddle = style.size * 0.36f;
  // Centres the block of lines on the anchor: three lines at size 20 are 26 apart, so the first
  // sits 26 above it.
  float y = anchor.y - lineGap * (static_cast<float>(lines.size()) - 1) * 0.5f;
  for (const std::string& line : lines) {
    int ascentPixels = 0;
    const Mask glyphs = render(line, pixelsOf(static_cast<float>(style.size), k), style.weight, ascentPixels);
    const float ascent = static_cast<float>(ascentPixels) / k;
    const int margin = static_cast<int>(style.outline) + style.shadowBlur + 2;
    // Neither dilating nor blurring enlarges a mask, so the room is added first. Alignment below
    // uses the unpadded width, and the origin steps back by the margin, so padding doesn't move
    // the text.
    const Mask body = glyphs.padded(pixelsOf(static_cast<float>(margin), k));
    float left = anchor.x;
    if (align == Align::Centre) left -= static_cast<float>(glyphs.width()) / k * 0.5f;
    if (align == Align::Right) left -= static_cast<float>(glyphs.width()) / k;
    // Puts the baseline 0.36 of the size below y, 7.2 units at size 20, so that capitals and
    // digits rather than the whole font box look centred on the anchor.
    const float top = y - (ascent - capMiddle);
    const Vec2 origin{left - static_cast<float>(margin), top - static_cast<float>(margin)};
    const Mask outer = style.outline > 0 ? body.dilated(style.outline * k) : body;
    if (style.shadowColour.a > 0) {
      // The shadow is made from the outlined shape and painted first, then the outline, then the
      // body; another order would cover the letters.
      drawMask(c, outer.blurred(pixelsOf(static_cast<float>(style.shadowBlur), k)), origin + style.shadowOffset,
               solid(style.shadowColour));
    }
    if (style.outline > 0) drawMask(c, outer, origin, solid(style.outlineColour));
    if (!style.gradient.empty()) {
      // The ramp runs from 0.74 of the size above the baseline down to it; descenders below keep
      // the last colour.
      const float capTop = top + ascent - style.size * 0.74f;
      drawMask(c, body, origin, verticalGradient(capTop, top + ascent, style.gradient));
    } else {
      drawMask(c, body, origin, solid(style.colour));
    }
    y += lineGap;
  }
}

void TextRenderer::drawFitted(Canvas& c, const std::string& utf8, Vec2 anchor, TextStyle style, float maxWidth,
                              Align align) {
  // The outline adds to both sides and doesn't shrink: with outline 3 and maxWidth 100, the text
  // itself may be 94 wide. Shrinking stops at size 8, where the text may still be too wide.
  // `style` is a copy, so the caller's size stays unchanged.
  while (style.size > 8 && width(utf8, style.size, style.weight, c.scale()) + 2 * style.outline > maxWidth)
    --style.size;
  draw(c, utf8, anchor, style, align);
}

}  // namespace artgen
