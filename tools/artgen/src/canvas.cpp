/*
 * Stores pictures as premultiplied floating-point colour and composites onto them. Callers size a
 * canvas in design units; its pixel count comes from a shared scale read at construction, so
 * setArtScale affects only canvases made afterwards. Blending takes straight colours and
 * multiplies them by their opacity, while canvas-to-canvas drawing and resizing work on the stored
 * values directly.
 */
#include "canvas.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artgen {

namespace {
float g_scale = 1;
// Halves round away from zero: 15 units at scale 1.5 are 22.5, which becomes 23.
int pixelsOf(int units, float scale) { return static_cast<int>(std::lround(static_cast<float>(units) * scale)); }
}  // namespace

void setArtScale(float pixelsPerUnit) { g_scale = pixelsPerUnit; }
float artScale() { return g_scale; }

Canvas::Canvas(int width, int height) : Canvas(width, height, g_scale) {}

Canvas::Canvas(int width, int height, float scale)
    : width_(width), height_(height), scale_(scale), pixelWidth_(pixelsOf(width, scale)),
      pixelHeight_(pixelsOf(height, scale)), pixels_(static_cast<size_t>(pixelWidth_) * pixelHeight_, kClear) {}

void Canvas::blend(int x, int y, Rgba colour, float coverage) {
  // Pixels off the canvas are ignored, so shapes may run over the edge.
  if (!contains(x, y)) return;
  const float a = clamp01(colour.a * coverage);
  if (a <= 0) return;
  Rgba& d = pixels_[index(x, y)];
  const float keep = 1 - a;
  // White at opacity 0.5 and coverage 0.5 gives a = 0.25, so over an empty pixel all four channels
  // become 0.25.
  d.r = colour.r * a + d.r * keep;
  d.g = colour.g * a + d.g * keep;
  d.b = colour.b * a + d.b * keep;
  d.a = a + d.a * keep;
}

Rgba Canvas::straight(int x, int y) const {
  const Rgba p = pixels_[index(x, y)];
  // Undoing the multiplication divides by alpha, so nearly empty pixels return clear instead.
  if (p.a <= 1e-6f) return kClear;
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::drawCanvas(const Canvas& src, int dx, int dy, float opacity) {
  // Offsets and pixel grids would not match otherwise. Exact comparison works because canvases
  // made under one setting hold the same value.
  if (src.scale_ != scale_) throw std::logic_error("drawCanvas: canvases of two scales");
  const int ox = pixelsOf(dx, scale_);
  const int oy = pixelsOf(dy, scale_);
  for (int y = 0; y < src.pixelHeight_; ++y) {
    for (int x = 0; x < src.pixelWidth_; ++x) {
      const int tx = x + ox;
      const int ty = y + oy;
      if (!contains(tx, ty)) continue;
      const Rgba s = src.premultiplied(x, y);
      const float a = s.a * opacity;
      if (a <= 0) continue;
      Rgba& d = pixels_[index(tx, ty)];
      const float keep = 1 - a;
      d.r = s.r * opacity + d.r * keep;
      d.g = s.g * opacity + d.g * keep;
      d.b = s.b * opacity + d.b * keep;
      d.a = a + d.a * keep;
    }
  }
}

Canvas Canvas::resized(int width, int height) const {
  Canvas out(width, height, scale_);
  const float sx = static_cast<float>(pixelWidth_) / out.pixelWidth_;
  const float sy = static_cast<float>(pixelHeight_) / out.pixelHeight_;
  for (int y = 0; y < out.pixelHeight_; ++y) {
    const float fy0 = y * sy;
    const float fy1 = (y + 1) * sy;
    for (int x = 0; x < out.pixelWidth_; ++x) {
      const float fx0 = x * sx;
      const float fx1 = (x + 1) * sx;
      Rgba acc{};
      float total = 0;
      for (int iy = static_cast<int>(fy0); iy < std::min(pixelHeight_, static_cast<int>(std::ceil(fy1))); ++iy) {
        // Each source pixel counts by the share of it that the output pixel covers. Shrinking 3
        // pixels to 2, the first output takes all of pixel 0 and half of pixel 1.
        const float wy = std::min(fy1, iy + 1.0f) - std::max(fy0, static_cast<float>(iy));
        for (int ix = static_cast<int>(fx0); ix < std::min(pixelWidth_, static_cast<int>(std::ceil(fx1))); ++ix) {
          const float wx = std::min(fx1, ix + 1.0f) - std::max(fx0, static_cast<float>(ix));
          const float w = wx * wy;
          const Rgba p = pixels_[index(ix, iy)];
          // Averaging premultiplied values keeps the colour of transparent pixels from bleeding
          // into the edges.
          acc.r += p.r * w;
          acc.g += p.g * w;
          acc.b += p.b * w;
          acc.a += p.a * w;
          total += w;
        }
      }
      if (total > 0) out.setPremultiplied(x, y, {acc.r / total, acc.g / total, acc.b / total, acc.a / total});
    }
  }
  return out;
}

// Alpha stays as it is, and the given colour's own alpha is not used.
void Canvas::tint(Rgba colour) {
  for (Rgba& p : pixels_) {
    p.r *= colour.r;
    p.g *= colour.g;
    p.b *= colour.b;
  }
}

}  // namespace artgen
