/*
 * Fits a view of a given pixel size into the renderer's output, inside the safe area, and maps
 * points between output pixels and design units. CurrentView gathers the live sizes and insets and
 * hands them to PlaceView, which works from its arguments alone. The view size is the only state
 * kept here, so a placement held across a resize goes stale.
 */
#include "engine/internal/view.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/internal/backend.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render.hpp"

namespace eng::internal {
namespace {

struct ViewSize {
  int w = Screen::kWidth, h = Screen::kHeight;
};

ViewSize& Size() {
  static ViewSize s;
  return s;
}

}  // namespace

// Output y grows downwards and design y upwards, hence the flip: py == y, the view's top edge,
// gives Screen::kHeight.
Vec2 ViewPlacement::ToDesign(float px, float py) const {
  return {(px - static_cast<float>(x)) / scaleX(),
          Screen::kHeight - (py - static_cast<float>(y)) / scaleY()};
}

Vec2 ViewPlacement::ToOutput(Vec2 d) const {
  return {static_cast<float>(x) + d.x * scaleX(),
          static_cast<float>(y) + (Screen::kHeight - d.y) * scaleY()};
}

// The right and bottom edges are exclusive: with x = 100 and w = 800, 899 is inside and 900 is
// not.
bool ViewPlacement::Contains(float px, float py) const {
  return px >= static_cast<float>(x) && px < static_cast<float>(x + w) &&
         py >= static_cast<float>(y) && py < static_cast<float>(y + h);
}

ViewPlacement PlaceView(int outputW, int outputH, int viewW, int viewH, Insets safe) {
  ViewPlacement v;
  v.outputW = std::max(outputW, 0);
  v.outputH = std::max(outputH, 0);
  // At least 1, because the scale below divides by both.
  v.viewW = std::max(viewW, 1);
  v.viewH = std::max(viewH, 1);
  float left = std::max(safe.left, 0.0f), top = std::max(safe.top, 0.0f);
  float areaW = static_cast<float>(v.outputW) - left - std::max(safe.right, 0.0f);
  float areaH = static_cast<float>(v.outputH) - top - std::max(safe.bottom, 0.0f);
  if (areaW < 1 || areaH < 1) {  // nonsense insets: the whole glass
    left = top = 0;
    areaW = static_cast<float>(v.outputW);
    areaH = static_cast<float>(v.outputH);
  }
  // The smaller ratio wins: a 400x250 view in a 1000x500 area scales by 2, not 2.5, and leaves 100
  // pixels free on either side.
  float scale = std::min(areaW / static_cast<float>(v.viewW), areaH / static_cast<float>(v.viewH));
  // The exact fit is kept exact: a window of the view's own size (every headless run) is drawn
  // pixel for pixel, a window twice as large at twice the size.
  v.w = std::min(static_cast<int>(std::floor(static_cast<float>(v.viewW) * scale + 1e-3f)),
                 static_cast<int>(areaW));
  v.h = std::min(static_cast<int>(std::floor(static_cast<float>(v.viewH) * scale + 1e-3f)),
                 static_cast<int>(areaH));
  // Rounding the inset up keeps the view from starting under it: 10.5 starts at 11 or later.
  v.x = static_cast<int>(std::ceil(left)) + static_cast<int>(std::floor((areaW - static_cast<float>(v.w)) / 2));
  v.y = static_cast<int>(std::ceil(top)) + static_cast<int>(std::floor((areaH - static_cast<float>(v.h)) / 2));
  return v;
}

void SetViewSize(int viewW, int viewH) { Size() = {viewW, viewH}; }

ViewPlacement CurrentView() {
  // Without a renderer the output counts as the view's own size, and without a window the insets
  // stay zero.
  int ow = Size().w, oh = Size().h, ww = 0, wh = 0;
  if (SDL_Renderer* r = GetRenderer()) SDL_GetRendererOutputSize(r, &ow, &oh);
  Insets in;
  if (SDL_Window* win = GetWindow()) {
    SDL_GetWindowSize(win, &ww, &wh);
    // The insets come in window units; the glass is counted in output pixels.
    Insets units = SafeAreaInsets();
    float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1;
    in = {units.top * sy, units.right * sx, units.bottom * sy, units.left * sx};
  }
  return PlaceView(ow, oh, Size().w, Size().h, in);
}

}  // namespace eng::internal
