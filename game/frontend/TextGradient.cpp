/*
 * Gives a label's vertices a vertical colour gradient and reads its 8-bit colours from templates.
 * The mesh step finds the lowest and highest vertex, turns each height into a factor from 0 to 1,
 * blends in 8-bit channels and converts the result to the float colour a vertex holds.
 */
#include "game/frontend/TextGradient.hpp"

#include <algorithm>
#include <cmath>

ENG_COMPONENT(TextGradient, eng::Field("topColor", &TextGradient::topColor),
              eng::Field("bottomColor", &TextGradient::bottomColor));

namespace {

// The cast drops the fraction: from 0 to 255 at t = 0.5 gives 127.5, stored as 127. t must lie in
// 0 to 1 for the result to fit a byte; ColorAt clamps it first.
uint8_t Blend(uint8_t bottom, uint8_t top, float t) {
  float v = static_cast<float>(bottom) + t * (static_cast<float>(top) - static_cast<float>(bottom));
  return static_cast<uint8_t>(static_cast<int>(v));
}

// Vertex colours are floats; 8-bit values survive the round trip exactly (k / 255 * 255).
uint8_t ToByte(float f) {
  // Clamped before narrowing, so 1.5 becomes 255 instead of wrapping round.
  return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(f * 255.0f)), 0, 255));
}

}  // namespace

eng::Color Color32::ToColor() const {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color32 Color32::From(eng::Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void ReadField(Color32& out, const nlohmann::json& j, eng::LoadContext& ctx) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    ctx.Fail("expects [r, g, b] or [r, g, b, a], each 0 to 255");
  // Alpha starts at 255, so a three-channel colour is opaque.
  uint8_t ch[4] = {255, 255, 255, 255};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number_integer() || j[i].get<int>() < 0 || j[i].get<int>() > 255)
      ctx.Fail("colour channels are whole numbers from 0 to 255");
    ch[i] = static_cast<uint8_t>(j[i].get<int>());
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
}

Color32 TextGradient::ColorAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  return {Blend(bottomColor.r, topColor.r, t), Blend(bottomColor.g, topColor.g, t),
          Blend(bottomColor.b, topColor.b, t), Blend(bottomColor.a, topColor.a, t)};
}

void TextGradient::ModifyMesh(std::vector<eng::UiVertex>& vertices) {
  // With no vertices, lo and hi below would be end iterators and must not be read.
  if (vertices.empty()) return;
  auto [lo, hi] = std::minmax_element(vertices.begin(), vertices.end(),
                                      [](const auto& a, const auto& b) {
                                        return a.position.y < b.position.y;
                                      });
  float bottom = lo->position.y, top = hi->position.y;
  float span = top - bottom;
  for (eng::UiVertex& v : vertices) {
    // With heights from 10 to 30, a vertex at 15 gets t = 0.25. The test on span avoids dividing
    // zero by zero.
    float t = span > 0 ? (v.position.y - bottom) / span : 1.0f;
    v.color = ColorAt(t).ToColor();
  }
}
