#pragma once
// Where the design area sits on the glass. The window (a phone's whole screen, a desktop window
// of any shape) is the glass; the design area is the largest rectangle of the view's shape that
// fits inside the glass's safe area (clear of notches, rounded corners and system bars), in
// whole output pixels and centred there. What lies outside it belongs to the picture that
// covers the whole view (a screen's backdrop, a dimming overlay), drawn out to the glass's
// edges. Every coordinate of the game stays in design units; only drawing and pointer mapping
// see this placement.
#include "engine/math.hpp"

namespace eng::internal {

/// How far each edge of the glass is covered, in output pixels.
struct Insets {
  float top = 0, right = 0, bottom = 0, left = 0;
};

struct ViewPlacement {
  int outputW = 0, outputH = 0;  ///< the glass, in output pixels
  int viewW = 0, viewH = 0;      ///< design units shown: from the design's top-left corner
  int x = 0, y = 0, w = 0, h = 0;  ///< the design area on the glass, output pixels, y down

  /// Output pixels (y down, anywhere on the glass) to design units (y up, outside the design
  /// area beyond 0 .. width / height).
  Vec2 ToDesign(float px, float py) const;
  /// Design units (y up) to output pixels (y down).
  Vec2 ToOutput(Vec2 design) const;
  /// Whether an output point lies on the design area.
  bool Contains(float px, float py) const;
  /// Output pixels per design unit, across and down (equal to within a pixel's rounding).
  float scaleX() const { return viewW > 0 ? static_cast<float>(w) / static_cast<float>(viewW) : 1; }
  float scaleY() const { return viewH > 0 ? static_cast<float>(h) / static_cast<float>(viewH) : 1; }
  bool fillsGlass() const { return x == 0 && y == 0 && w == outputW && h == outputH; }
  bool operator==(const ViewPlacement&) const = default;
};

/// The placement for a glass of that size, a view of that many design units and those insets
/// (insets that leave no room are ignored: the design area then fits the whole glass).
ViewPlacement PlaceView(int outputW, int outputH, int viewW, int viewH, Insets safe);

/// The placement for the window as it is now and the view Platform::SetScreen chose.
ViewPlacement CurrentView();
void SetViewSize(int viewW, int viewH);

}  // namespace eng::internal
