#pragma once
// The Auto switch, an addition to the rules (included by PlayBall.hpp). Off on every new
// machine, so the rules' input is untouched until the player asks. While on, each ball the
// rules put on the launcher is launched at once, as a release at the gauge's power of the
// player's last launch would be (the rules' bonus is drawn as for that release). It needs a
// launch of the player's own first, and any press of Fire, Exit or Auto ends it; so does a
// ball that falls back, or the same weak launch would go on falling back. The launch itself is
// the launcher's (AutoLaunch, PlayBallLauncher.hpp); this part calls nothing of the others.
#include <string>

#include "engine/log.hpp"
#include "engine/ui.hpp"

template <class Traits>
void PlayBall<Traits>::BTN_Auto() {
  SetAuto(!Auto_ && Launched_, "Auto");
}

template <class Traits>
void PlayBall<Traits>::SetAuto(bool on, const char* why) {
  if (on == Auto_) return;
  Auto_ = on;
  eng::LogInfo(std::string("AUTO: ") + (on ? "on" : "off") + " (" + why + ")");
  ShowAuto();
}

template <class Traits>
void PlayBall<Traits>::ShowAuto() {
  if (Txt_AutoOn) Txt_AutoOn->SetActive(Auto_);
  if (Txt_AutoOff) Txt_AutoOff->SetActive(!Auto_);
  if (auto* b = MyBTN_Auto ? MyBTN_Auto->template GetComponent<eng::Button>() : nullptr)
    b->interactable = Launched_;
}

