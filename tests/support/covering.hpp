#pragma once
// Whether a button laid over a picture hides the picture's words: the light pixels of the
// picture's texture under the button's rectangle.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"

namespace testing_support {

/// The object named `name` under `root`, active or not.
inline eng::GameObject* FindUnder(eng::GameObject* root, const std::string& name) {
  if (root->name() == name) return root;
  for (eng::GameObject* c : root->children())
    if (eng::GameObject* found = FindUnder(c, name)) return found;
  return nullptr;
}

/// Pixels of `picture`'s texture under `button` that are light enough to be lettering.
inline int LetteringUnder(eng::GameObject& picture, eng::GameObject& button) {
  auto* image = picture.GetComponent<eng::Image>();
  auto* over = button.GetComponent<eng::Image>();
  if (!image || !image->texture || !over) return -1;
  const eng::Texture& t = *image->texture;
  const eng::Vec2 at = picture.position().xy(), b = button.position().xy();
  const float sx = t.width() / image->size.x, sy = t.height() / image->size.y;
  auto px = [&](float x) { return static_cast<int>((x - (at.x - image->size.x / 2)) * sx); };
  auto py = [&](float y) { return static_cast<int>((y - (at.y - image->size.y / 2)) * sy); };
  int count = 0;
  for (int y = std::max(0, py(b.y - over->size.y / 2)); y < std::min(t.height(), py(b.y + over->size.y / 2)); ++y)
    for (int x = std::max(0, px(b.x - over->size.x / 2)); x < std::min(t.width(), px(b.x + over->size.x / 2)); ++x) {
      eng::Color c = t.GetPixel(x, y);
      if (c.a > 0.5f && std::min({c.r, c.g, c.b}) > 0.8f) ++count;
    }
  return count;
}

/// Lettering pixels under the Close button of a machine's pay table, per table: the Chinese
/// one first, then the English one (-1 where either object is missing).
inline std::pair<int, int> LetteringUnderPayTableClose(eng::GameObject* machine) {
  auto count = [machine](const std::string& suffix) {
    eng::GameObject* table = FindUnder(machine, "PayTableUI" + suffix);
    eng::GameObject* close = FindUnder(machine, "BTN_Close" + suffix);
    return table && close ? LetteringUnder(*table, *close) : -1;
  };
  return {count(""), count("_En")};
}

}  // namespace testing_support
