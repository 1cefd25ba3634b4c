#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mask.hpp"
#include "paint.hpp"

struct _TTF_Font;

namespace artgen {

enum class Weight { Regular, Bold };
enum class Align { Left, Centre, Right };

struct TextStyle {
  int size = 24;
  Weight weight = Weight::Bold;
  Rgba colour = kWhite;
  // When set, replaces `colour` with a top-to-bottom ramp over the cap height.
  std::vector<Stop> gradient;
  float outline = 0;
  Rgba outlineColour = kBlack;
  Vec2 shadowOffset{0, 2};
  int shadowBlur = 0;
  Rgba shadowColour = kClear;
};

// Renders UTF-8 text with SDL_ttf into coverage masks and paints them with
// outline, shadow and gradient. Anchor y is the middle of the cap height so
// labels of different scripts line up on a row.
class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  static TextRenderer& shared();

  // In design units, as the text is set on a canvas of that scale.
  float width(const std::string& utf8, int size, Weight weight, float scale = 1);
  void draw(Canvas& c, const std::string& utf8, Vec2 anchor, const TextStyle& style, Align align = Align::Centre);
  // Like draw, but shrinks the size until the widest line fits.
  void drawFitted(Canvas& c, const std::string& utf8, Vec2 anchor, TextStyle style, float maxWidth,
                  Align align = Align::Centre);

 private:
  _TTF_Font* font(int size, Weight weight);
  Mask render(const std::string& line, int size, Weight weight, int& ascent);
  std::map<std::pair<int, Weight>, _TTF_Font*> fonts_;
};

}  // namespace artgen
