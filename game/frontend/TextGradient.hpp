#pragma once
// Colours a label's glyph vertices by height: bottomColor at the lowest vertex, topColor at the
// highest, blended channel by channel (alpha included) in 8-bit steps.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/registry.hpp"
#include "engine/ui.hpp"

/// A colour of four 8-bit channels; templates write it as [r, g, b, a], each 0 to 255.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32&) const = default;
  eng::Color ToColor() const;
  static Color32 From(eng::Color c);
};
void ReadField(Color32& out, const nlohmann::json& j, eng::LoadContext& ctx);

class TextGradient : public eng::MeshModifier {
 public:
  Color32 topColor{255, 255, 255, 255};
  Color32 bottomColor{0, 0, 0, 255};

  /// When every vertex stands at one height (a single row of equally tall glyphs, or one
  /// glyph's edge) there is no blend to make; such a mesh takes topColor throughout.
  void ModifyMesh(std::vector<eng::UiVertex>& vertices) override;
  /// The 8-bit colour at blend factor t (clamped to 0..1), truncated toward zero.
  Color32 ColorAt(float t) const;
};
