#pragma once
// The fire button's pointer handler. The space bar holds and releases the same button for a
// player at a keyboard.
#include "engine/object.hpp"

class Ani_BtnFire : public eng::Component {
 public:
  bool DownState = false;

  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnPointerExit() override;
  void Update() override;
};
