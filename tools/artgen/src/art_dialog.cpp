// Message dialog: the panel behind the message and its button plate.

#include "art.hpp"
#include "widgets.hpp"

namespace artgen {

namespace {

// Draws the dialog's two images. The panel is stacked from shadow and body through sheen and frame
// to the inset and stars, while the button is a single glossy plate.
Canvas dialogPanel() {
  Canvas c(420, 300);
  const Rect r{6, 5, 414, 292};
  softShadow(c, roundRectShape(r, 28), {0, 4}, 5, withAlpha(kBlack, 0.6f));
  fill(c, roundRectShape(r, 28), verticalGradient(r.y0, r.y1, {{0.0f, hex(0x2a4bc0)}, {0.4f, hex(0x172f8a)}, {1.0f, hex(0x0b1550)}}));
  fill(c, roundRectShape(r, 28), radialGradient({210, 20}, 260, {{0.0f, withAlpha(kWhite, 0.2f)}, {1.0f, withAlpha(kWhite, 0.0f)}}));
  metalFrame(c, r, 28, 7, goldStops());
  // Inset where the message text sits.
  recessedWell(c, {30, 34, 390, 198}, 16, hex(0x081040, 0.8f));
  for (float x : {185.0f, 210.0f, 235.0f}) {
    // The middle star is larger than its neighbours. Comparing floats is exact here, because x
    // holds the very literals listed in the loop.
    const float s = x == 210.0f ? 9.0f : 6.5f;
    drawStar(c, {x, 22}, s, s * 0.45f, linearGradient({x, 22 - s}, {x, 22 + s}, goldStops()));
  }
  return c;
}

Canvas dialogButton() {
  Canvas c(120, 56);
  glossyPlate(c, {3, 3, 117, 51}, 20, hex(0x27b845));
  return c;
}

}  // namespace

void addDialogArt(ArtList& out) {
  out.push_back({"Dialog/dialog_panel.png", dialogPanel});
  out.push_back({"Dialog/dialog_btn.png", dialogButton});
}

}  // namespace artgen
