#pragma once

#include <vector>

#include "color.hpp"

namespace artgen {

// Float RGBA raster. Pixels are stored premultiplied so that compositing and
// down-sampling stay correct at soft edges; the PNG writer converts back.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Source-over blend of a straight colour scaled by coverage.
  void blend(int x, int y, Rgba colour, float coverage);
  // Premultiplied pixel access.
  Rgba premultiplied(int x, int y) const { return pixels_[index(x, y)]; }
  void setPremultiplied(int x, int y, Rgba c) { pixels_[index(x, y)] = c; }
  Rgba straight(int x, int y) const;

  // Source-over of another canvas with its top-left at (dx, dy).
  void drawCanvas(const Canvas& src, int dx, int dy, float opacity = 1.0f);
  // Area-averaging resize, used to shrink large renders into thumbnails.
  Canvas resized(int width, int height) const;
  // Multiplies every pixel's colour (not alpha) by a straight colour.
  void tint(Rgba colour);

 private:
  int index(int x, int y) const { return y * width_ + x; }
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace artgen
