#include "game/cabinet/PocketCount.hpp"

#include <algorithm>

#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/cabinet/CabinetTexts.hpp"

namespace pocket_count {

void Show(eng::GameObject& settled, int balls, eng::Vec2 at, float diameter) {
  if (!eng::Renderer::picturesSeen()) return;  // only to be seen: the simulator keeps none
  auto* label = settled.GetComponentInChildren<eng::Label>(true);
  if (!label) {
    eng::GameObject* o = eng::World::Create(settled.name() + "_Count", &settled);
    // A dark tag across the ball: white on the silver ball alone does not read.
    auto* tag = o->AddComponent<eng::Image>();
    tag->color = {0, 0, 0, 0.7f};
    tag->raycastTarget = false;
    label = o->AddComponent<eng::Label>();
    label->fontSize = std::max(eng::Label::kMinFitSize, static_cast<int>(diameter * 0.7f));
    label->fit = true;
    // The balls are made after the panel, so in hierarchy order the count would come over
    // the banners, the pay table and the dialog; a layer below theirs keeps it under them.
    tag->layer = label->layer = -1;
  }
  // A little wider than the ball, so that "×16" still fits at a size that reads.
  label->size = {diameter + 4, diameter};
  if (auto* tag = label->gameObject().GetComponent<eng::Image>()) tag->size = {diameter + 4, diameter * 0.8f};
  label->gameObject().SetLocalPosition({at.x, at.y, 0});
  label->text = cabinet_texts::PocketBalls(balls);
}

}  // namespace pocket_count
