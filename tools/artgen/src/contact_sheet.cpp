/*
 * Tiles finished canvases into boards for looking over and writes them out as PNG files. The board
 * is made at the present art scale and the items are copied in with drawCanvas, which expects
 * equal scales, so the items must have been drawn at the scale still set.
 */
#include "contact_sheet.hpp"

#include <cmath>

#include "art.hpp"
#include "compose.hpp"
#include "layout.hpp"
#include "png_writer.hpp"

namespace artgen {

namespace {

Canvas upscaled(const Canvas& src, int factor) {
  // Keeping the source's scale lets the enlarged copy share a board with unscaled items. With
  // factor 4, output columns 0 to 3 all read source column 0, giving hard blocks without
  // smoothing.
  Canvas out(src.width() * factor, src.height() * factor, src.scale());
  for (int y = 0; y < out.pixelHeight(); ++y)
    for (int x = 0; x < out.pixelWidth(); ++x) out.setPremultiplied(x, y, src.premultiplied(x / factor, y / factor));
  return out;
}

// Packs sprites left to right on a checkerboard so transparency shows.
Canvas gallery(const std::vector<Canvas>& items, int width) {
  int x = 8;
  int y = 8;
  int rowH = 0;
  std::vector<std::pair<int, int>> spots;
  for (const Canvas& item : items) {
    // The right margin counts: at width 1000 a 120-unit item still fits at x = 872, but wraps at
    // 873.
    if (x + item.width() + 8 > width) {
      x = 8;
      y += rowH + 8;
      rowH = 0;
    }
    spots.emplace_back(x, y);
    x += item.width() + 8;
    rowH = std::max(rowH, item.height());
  }
  // The height is known only once every item has a spot, hence the separate drawing pass below.
  Canvas c(width, y + rowH + 8);
  for (int py = 0; py < c.pixelHeight(); ++py)
    for (int px = 0; px < c.pixelWidth(); ++px) {
      const float v = ((px / 8 + py / 8) % 2) ? 0.55f : 0.45f;
      c.setPremultiplied(px, py, {v, v, v, 1});
    }
  for (size_t i = 0; i < items.size(); ++i) c.drawCanvas(items[i], spots[i].first, spots[i].second);
  return c;
}

}  // namespace

void writeGallery(const std::string& dir, const std::string& name, const std::vector<Canvas>& items, int width) {
  writePng(gallery(items, width), dir + "/" + name);
}

Canvas upscaledForReview(const Canvas& c, int factor) { return upscaled(c, factor); }

void writeContactSheets(const std::string& dir) {
  writePng(composeMachine(16), dir + "/sheet_machine16.png");
  writePng(composeMachine(15), dir + "/sheet_machine15.png");
}

}  // namespace artgen
