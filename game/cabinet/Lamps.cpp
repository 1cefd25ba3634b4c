/*
 * Reads and writes a lamp's tint and visibility through its sprite, with a UI image as fallback
 * for the colour only; an empty reference is skipped.
 */
#include "game/cabinet/Lamps.hpp"

#include "engine/render.hpp"
#include "engine/ui.hpp"

namespace lamps {
namespace {

eng::Sprite* SpriteOf(const eng::ObjectRef& lamp) {
  return lamp ? lamp->GetComponent<eng::Sprite>() : nullptr;
}

}  // namespace

void SetColor(const eng::ObjectRef& lamp, eng::Color c) {
  if (eng::Sprite* s = SpriteOf(lamp)) s->color = c;
  else if (lamp)
    if (auto* img = lamp->GetComponent<eng::Image>()) img->color = c;
}

eng::Color GetColor(const eng::ObjectRef& lamp) {
  if (eng::Sprite* s = SpriteOf(lamp)) return s->color;
  if (lamp)
    if (auto* img = lamp->GetComponent<eng::Image>()) return img->color;
  // An empty lamp, or one with neither sprite nor image, reads as transparent white.
  return kOff;
}

void SetAlpha(const eng::ObjectRef& lamp, float a) {
  eng::Color c = GetColor(lamp);
  c.a = a;
  SetColor(lamp, c);
}

// Works on sprites only: a lamp with just an image is left unchanged, and Shown reports false for
// it.
void Show(const eng::ObjectRef& lamp, bool shown) {
  if (eng::Sprite* s = SpriteOf(lamp)) s->enabled = shown;
}

bool Shown(const eng::ObjectRef& lamp) {
  eng::Sprite* s = SpriteOf(lamp);
  return s && s->enabled;
}

}  // namespace lamps
