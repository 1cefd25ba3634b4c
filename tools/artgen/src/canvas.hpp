#pragma once

#include <vector>

#include "color.hpp"

namespace artgen {

// The pixels each unit of the art's design is painted at, for every canvas made while it is
// set: the art is designed in the game's design units and can be painted at any density
// (artgen --scale). Shapes, gradients and text are evaluated at the pixels' own size, so a
// canvas at scale 2 is a sharper picture, not a stretched one.
void setArtScale(float pixelsPerUnit);
float artScale();

// Float RGBA raster. Pixels are stored premultiplied so that compositing and
// down-sampling stay correct at soft edges; the PNG writer converts back.
// Sizes and places are in design units; pixel access is in the canvas's own pixels.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height);  // at the present artScale()
  Canvas(int width, int height, float scale);

  int width() const { return width_; }
  int height() const { return height_; }
  float scale() const { return scale_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < pixelWidth_ && y < pixelHeight_; }

  // Source-over blend of a straight colour scaled by coverage, at a pixel.
  void blend(int x, int y, Rgba colour, float coverage);
  // Premultiplied pixel access.
  Rgba premultiplied(int x, int y) const { return pixels_[index(x, y)]; }
  void setPremultiplied(int x, int y, Rgba c) { pixels_[index(x, y)] = c; }
  Rgba straight(int x, int y) const;

  // Source-over of another canvas of the same scale with its top-left at (dx, dy) units.
  void drawCanvas(const Canvas& src, int dx, int dy, float opacity = 1.0f);
  // Area-averaging resize to width x height units, used to shrink large renders into thumbnails.
  Canvas resized(int width, int height) const;
  // Multiplies every pixel's colour (not alpha) by a straight colour.
  void tint(Rgba colour);

 private:
  int index(int x, int y) const { return y * pixelWidth_ + x; }
  int width_ = 0;
  int height_ = 0;
  float scale_ = 1;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace artgen
