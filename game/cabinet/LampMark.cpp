/*
 * Attach hangs a hidden child sprite on the lamp and gives the lamp a component that drives it.
 * Each Update works out the wanted mark from the lamp sprite's enabled flag and colour, and
 * touches the child only when the result changes.
 */
#include "game/cabinet/LampMark.hpp"

#include "engine/registry.hpp"
#include "engine/world.hpp"

void LampMark::Attach(const eng::ObjectRef& lamp, Kind kind) {
  if (!lamp || lamp->GetComponent<LampMark>()) return;
  auto* sprite = lamp->GetComponent<eng::Sprite>();
  if (!sprite) return;
  eng::GameObject* child = eng::World::Create(lamp->name() + "_Mark", lamp.get());
  child->SetLocalPosition({0, 0, -0.5f});  // just in front of the lamp
  auto* look = child->AddComponent<eng::Sprite>();
  look->size = sprite->drawnSize();
  child->SetActive(false);
  auto* mark = lamp->AddComponent<LampMark>();
  mark->kind_ = kind;
  mark->mark_ = child;
  mark->lampSprite_ = sprite;
  mark->markSprite_ = look;
}

const char* LampMark::MarkFor(Kind kind, eng::Color c) {
  if (c.a <= 0) return "";
  // White has all three channels above 0.5, so it counts as neither red nor green and wears no
  // mark.
  const bool red = c.r > 0.5f && c.g < 0.5f && c.b < 0.5f;
  const bool green = c.g > 0.5f && c.r < 0.5f && c.b < 0.5f;
  if (kind == Kind::Board) return red ? kLineMark : green ? kNextMark : "";
  return green ? kFreeMark : "";
}

// A board lamp preloads two marks, a small lamp one, since red gives it none.
void LampMark::Start() {
  if (!eng::Renderer::picturesSeen()) {
    enabled = false;
    return;
  }
  // A mark is worn by a red or a green lamp.
  for (eng::Color c : {eng::Color{1, 0, 0, 1}, eng::Color{0, 1, 0, 1}})
    if (const char* mark = MarkFor(kind_, c); *mark) marks_.push_back(eng::Texture::Load(mark));
}

void LampMark::Update() {
  if (!mark_) return;
  const char* want = lampSprite_->enabled ? MarkFor(kind_, lampSprite_->color) : "";
  if (want != shown_) {  // one of the four constants: compared by address
    // With no mark wanted the old texture stays; the child is hidden below instead.
    if (*want) markSprite_->texture = eng::Texture::Load(want);
    shown_ = want;
  }
  const bool on = *shown_ != '\0';
  if (mark_->activeSelf() != on) mark_->SetActive(on);
}

ENG_COMPONENT(LampMark);
