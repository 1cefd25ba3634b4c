/*
 * Sets a text on a label, builds its mesh and passes only if the vertices' bounding rectangle lies
 * within the label's box and between the screen's left and right edges.
 */
#pragma once
// Whether a label's drawn glyphs stay inside its box and on the screen: the check for labels
// whose texts the play writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render.hpp"
#include "engine/ui.hpp"

namespace testing_support {

// The label keeps `text` after the call, and its object's position is taken as the centre of the
// box.
inline testing::AssertionResult DrawnInsideItsBox(eng::Label& label, const std::string& text) {
  label.text = text;
  const eng::Vec2 c = label.gameObject().position().xy(), half = {label.size.x / 2,
                                                                   label.size.y / 2};
  // Starting from the centre means a text without vertices collapses to that point.
  float left = c.x, right = c.x, bottom = c.y, top = c.y;
  for (const eng::UiVertex& v : label.BuildMesh()) {
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    bottom = std::min(bottom, v.position.y);
    top = std::max(top, v.position.y);
  }
  // A box 100 wide centred on x 60 thus accepts 9.5 to 110.5; the screen edges get no slack.
  const float slack = 0.5f;
  if (left < c.x - half.x - slack || right > c.x + half.x + slack ||
      bottom < c.y - half.y - slack || top > c.y + half.y + slack || left < 0 ||
      right > eng::Screen::kWidth)
    return testing::AssertionFailure()
           << label.gameObject().name() << " '" << text << "' drawn over x " << left << ".."
           << right << " y " << bottom << ".." << top << ", box " << label.size.x << " x "
           << label.size.y << " at " << c.x << ", " << c.y;
  return testing::AssertionSuccess();
}

}  // namespace testing_support
