#pragma once
// Publishes a button's pointer events as UIButtonDown::FireBall.
#include "engine/object.hpp"

class MyUIButton : public eng::Component {
 public:
  static bool pointerDown;

  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnPointerExit() override;
};
