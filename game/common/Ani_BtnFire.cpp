/*
 * Turns pointer events and the space bar into the shared fire-button flags. The flags are only
 * raised here, never lowered, so each press or release stays pending until its consumer clears it.
 */
#include "game/common/Ani_BtnFire.hpp"

#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/common/BtnFireInfo.hpp"

bool BtnFireInfo::Down = false;
bool BtnFireInfo::Up = false;
bool BtnFireInfo::Exit = false;
float BtnFireInfo::timer = 0;
int UIButtonDown::FireBall = 0;

void Ani_BtnFire::OnPointerDown() {
  eng::DebugInfo("Down");
  BtnFireInfo::Down = true;
  DownState = false;
}

void Ani_BtnFire::OnPointerUp() {
  eng::DebugInfo("Up");
  BtnFireInfo::Up = true;
  DownState = false;
}

void Ani_BtnFire::OnPointerExit() {
  eng::DebugInfo("Exit");
  DownState = false;
  BtnFireInfo::Exit = true;
}

void Ani_BtnFire::Update() {
  using Key = eng::Input::Key;
  // The keys go through the pointer handlers, so the consumer cannot tell the two apart.
  if (eng::Input::GetKeyDown(Key::Space)) OnPointerDown();
  if (eng::Input::GetKeyUp(Key::Space)) OnPointerUp();
  if (auto* button = gameObject().GetComponent<eng::Button>())
    button->heldByKey = eng::Input::GetKey(Key::Space);
  BtnFireInfo::timer = DownState ? BtnFireInfo::timer + eng::Time::deltaTime() : 0.0f;
}

ENG_COMPONENT(Ani_BtnFire, eng::Field("DownState", &Ani_BtnFire::DownState));
