/*
 * Grows, blurs and pads coverage grids by building new ones, leaving the source untouched. Reads
 * outside a grid give 0 but writes are unchecked, and growing or blurring keeps the size, so a
 * caller pads first to leave room for the spread.
 */
#include "mask.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {

Mask Mask::dilated(float radius) const {
  Mask out(width_, height_);
  const int r = static_cast<int>(std::ceil(radius + 1));
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float best = 0;
      for (int dy = -r; dy <= r && best < 1; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
          const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
          // The weight falls from 1 to 0 across one pixel at the rim: for radius 2 it is 1 up to
          // distance 1.5, 0.5 at 2 and 0 from 2.5. Taking the largest product, not a sum, keeps
          // overlapping discs from exceeding full coverage.
          const float w = clamp01(radius + 0.5f - d);
          if (w <= 0) continue;
          best = std::max(best, at(x + dx, y + dy) * w);
        }
      }
      out.set(x, y, best);
    }
  }
  return out;
}

namespace {
void boxPass(const std::vector<float>& in, std::vector<float>& out, int w, int h, int r, bool horizontal) {
  const float norm = 1.0f / (2 * r + 1);
  const int n = horizontal ? w : h;
  const int lines = horizontal ? h : w;
  for (int l = 0; l < lines; ++l) {
    auto idx = [&](int i) { return horizontal ? l * w + i : i * w + l; };
    auto val = [&](int i) { return (i < 0 || i >= n) ? 0.0f : in[idx(i)]; };
    float sum = 0;
    for (int i = -r; i <= r; ++i) sum += val(i);
    for (int i = 0; i < n; ++i) {
      out[idx(i)] = sum * norm;
      // Slides the window from i to i + 1, so the cost doesn't grow with r. It still needs the
      // input at i - r after that output is written, so `in` and `out` must be different vectors.
      sum += val(i + r + 1) - val(i - r);
    }
  }
}
}  // namespace

Mask Mask::blurred(int radius) const {
  if (radius <= 0) return *this;
  Mask out = *this;
  std::vector<float> tmp(v_.size());
  // Radius 6 gives r = 3; three passes can then carry coverage up to 9 pixels each way.
  const int r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(out.v_, tmp, width_, height_, r, true);
    boxPass(tmp, out.v_, width_, height_, r, false);
  }
  return out;
}

Mask Mask::padded(int margin) const {
  Mask out(width_ + 2 * margin, height_ + 2 * margin);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.set(x + margin, y + margin, at(x, y));
  return out;
}

Mask alphaOf(const Canvas& c) {
  Mask m(c.pixelWidth(), c.pixelHeight());
  for (int y = 0; y < c.pixelHeight(); ++y)
    for (int x = 0; x < c.pixelWidth(); ++x) m.set(x, y, c.premultiplied(x, y).a);
  return m;
}

}  // namespace artgen
