/*
 * Turns pointer events into FireBall codes: 1 down, 2 up, 3 exit. The pressed flag is static, so
 * all buttons share one press.
 */
#include "game/common/MyUIButton.hpp"

#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "game/common/BtnFireInfo.hpp"

bool MyUIButton::pointerDown = false;

void MyUIButton::OnPointerDown() {
  eng::DebugInfo(gameObject().name() + " Down");
  pointerDown = true;
  UIButtonDown::FireBall = 1;
}

void MyUIButton::OnPointerExit() {
  eng::DebugInfo(gameObject().name() + "Exit");
  pointerDown = false;
  UIButtonDown::FireBall = 3;
}

void MyUIButton::OnPointerUp() {
  // After an exit the release is ignored, so FireBall is not changed from 3 to 2 here.
  if (!pointerDown) return;
  pointerDown = false;
  UIButtonDown::FireBall = 2;
  eng::DebugInfo(gameObject().name() + " Up");
}

ENG_COMPONENT(MyUIButton);
