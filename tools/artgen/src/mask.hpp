#pragma once

#include <vector>

#include "canvas.hpp"

namespace artgen {

// Single-channel coverage grid: glyph alpha, shadows, outlines.
class Mask {
 public:
  Mask() = default;
  Mask(int width, int height) : width_(width), height_(height), v_(static_cast<size_t>(width) * height, 0.0f) {}

  int width() const { return width_; }
  int height() const { return height_; }
  float at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return v_[static_cast<size_t>(y) * width_ + x];
  }
  void set(int x, int y, float v) { v_[static_cast<size_t>(y) * width_ + x] = v; }

  // Grows coverage by a disc of the given radius (anti-aliased outline base).
  Mask dilated(float radius) const;
  // Three box passes approximate a gaussian of about the given radius.
  Mask blurred(int radius) const;
  // Copy with a margin of empty pixels on every side.
  Mask padded(int margin) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<float> v_;
};

// Alpha channel of a canvas.
Mask alphaOf(const Canvas& c);

}  // namespace artgen
