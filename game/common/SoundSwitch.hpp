#pragma once
// A button for one of the player's two sound settings, music or effects, on the lobby and on
// both machines: a press turns it over, hands it to the mixer and stores it with the balance.
// It shows the setting as it is, whichever screen changed it last: one of its two labels (on,
// off) is shown, and its picture is dimmed while the setting is off.
#include "engine/math.hpp"
#include "engine/object.hpp"

class SoundSwitch : public eng::Component {
 public:
  /// The music setting, else the effects one.
  bool music = false;
  eng::ObjectRef Txt_On, Txt_Off;

  void Awake() override;
  void Start() override { Show(); }
  void BTN_Toggle();
  void Show();

 private:
  bool& Off() const;
  eng::Color onColor_;
};
