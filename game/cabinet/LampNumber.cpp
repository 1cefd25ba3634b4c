#include "game/cabinet/LampNumber.hpp"

#include <algorithm>
#include <string>

#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"

void LampNumber::Attach(const eng::ObjectRef& lamp, int32_t number) {
  if (!lamp || lamp->GetComponent<LampNumber>()) return;
  auto* sprite = lamp->GetComponent<eng::Sprite>();
  if (!sprite) return;
  eng::GameObject* child = eng::World::Create(lamp->name() + "_Number", lamp.get());
  child->SetLocalPosition({0, 0, 0});
  auto* label = child->AddComponent<eng::Label>();
  label->text = std::to_string(number);
  // About the height of the painted number, which is near half the lamp.
  const eng::Vec2 size = sprite->drawnSize();
  // A 50 by 60 lamp gives 50 * 0.45 = 22.5, cut to 22; very small lamps get 10.
  label->fontSize = std::max(10, static_cast<int>(std::min(size.x, size.y) * 0.45f));
  label->size = size;
  label->outline = true;
  child->SetActive(false);
  lamp->AddComponent<LampNumber>()->number_ = child;
}

// A number only to be seen: a run that draws nothing (the simulator) keeps none up.
void LampNumber::Start() {
  if (!eng::Renderer::picturesSeen()) enabled = false;
}

void LampNumber::Update() {
  if (!number_) return;
  if (!sprite_) sprite_ = gameObject().GetComponent<eng::Sprite>();  // it stays with the lamp
  const eng::Sprite* sprite = sprite_;
  const bool tinted = sprite && (sprite->color.g < 0.5f || sprite->color.b < 0.5f);
  const bool shown = sprite && sprite->enabled && sprite->color.a > 0 && tinted;
  if (number_->activeSelf() != shown) number_->SetActive(shown);
}

bool LampNumber::numberShown() const { return number_ && number_->activeSelf(); }
ENG_COMPONENT(LampNumber);
