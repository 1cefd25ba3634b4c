#pragma once
// The launcher: the fire button's flags, holding time -> power, gauge and plunger, release ->
// launch, and the Auto switch that repeats a release
// (included by PlayBall.hpp after the state and cues part, the only one it calls).
#include <string>

#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/cabinet/CabinetSounds.hpp"
#include "game/cabinet/Gauge.hpp"
#include "game/common/BtnFireInfo.hpp"

// The flags the button raised since the last frame, in the order Down, Up, Exit.
template <class Traits>
void PlayBall<Traits>::HandleFireFlags() {
  if (BtnFireInfo::Down) {
    BtnFireInfo::Down = false;
    SetAuto(false, "Fire");
    BTN_Fire_Down();
  }
  if (BtnFireInfo::Up) {
    BtnFireInfo::Up = false;
    DoBTN_Fire();
    BTN_FIRE_SW = false;
  }
  if (BtnFireInfo::Exit) {
    BtnFireInfo::Exit = false;
    BTN_FIRE_SW = false;
  } else if (BTN_FIRE_SW) {
    GrowPower();
  }
}

template <class Traits>
void PlayBall<Traits>::BTN_Fire_Down() {
  BTN_FIRE_SW = true;
  FirePower = 0;
  if (S::Play_Pa != PlayState::Play) {
    // At rest the answer is Start, when there is one to press (not enough coins hides it).
    const bool atRest = AtRest(S::Play_Pa);
    if (!atRest) Cs_Cues->NoBallReady(false);
    else if (MyBTN_Start->activeSelf()) Cs_Cues->NoBallReady(true);
  }
  if (ShowPowerTexture && eng::Renderer::picturesSeen())
    gauge::CopyAll(*ShowPowerTexture, PinBall_Power_Tx[0].get());
}

template <class Traits>
void PlayBall<Traits>::GrowPower() {
  FirePower += 20.0f * eng::Time::deltaTime();
  if (FirePower > 20) {
    FirePower = 20;  // the frame that crosses the cap leaves the gauge as it was
    return;
  }
  ShowPower();
  if constexpr (requires { requires Traits::kLogGaugeRedraw; }) eng::DebugInfo("Show");
}

template <class Traits>
void PlayBall<Traits>::ShowPower() {
  if (ShowPowerTexture && eng::Renderer::picturesSeen()) {
    gauge::CopyRows(*ShowPowerTexture, PinBall_Power_Tx[1].get(), gauge::RowsFor(FirePower));
    gauge::ShowTexture(PinBall_Power, ShowPowerTexture);
  }
  eng::Vec3 p = LaBar_position;
  p.y = LaBar_position.y - 2 * FirePower;
  LaBart->SetPosition(p);
}

template <class Traits>
void PlayBall<Traits>::LaunchBall(int32_t power) {
  Wall_Down->SetActive(true);
  JS_Ball[Fire_inx]->Ball_Fire(power);
  ++Launch_cnt;
}

template <class Traits>
void PlayBall<Traits>::DoBTN_Fire() {
  // A release with no ball to launch stays silent: the launch sound would promise a ball.
  const bool ready = S::Play_Pa == PlayState::Play && Fire_inx < kBalls && JS_Ball[Fire_inx];
  if (Sound_Eft && ready) {
    Sound_Eft->SetClip(cabinet_sounds::kLaunch);
    Sound_Eft->Play();
  }
  IsPowerAdd = false;
  gauge::ShowTexture(PinBall_Power, PinBall_Power_Tx[0]);
  LaBart->SetPosition(LaBar_position);
  if (S::Play_Pa != PlayState::Play) return;
  if (!ready) {
    Wall_Down->SetActive(true);  // shut at every release in play, a ball to launch or not
    return;
  }
  AutoPower_ = FirePower;
  if (FirePower >= 15) FirePower += static_cast<float>(eng::Random::Range(0, 20));
  LaunchBall(static_cast<int32_t>(FirePower * 3 + 40));
  play_feel::Buzz(play_feel::kLaunchBuzzMs);
  if (!Launched_) {
    Launched_ = true;
    ShowAuto();  // Auto has a launch to repeat now
  }
  DelayTime_Zero();
  ChangePA(PlayState::WaitNext);
  Fire_inx += 1;
}

// The Auto switch, an addition to the rules. Off on every new machine, so the rules' input is
// untouched until the player asks. While on, each ball the rules put on the launcher is
// launched at once, as a release at the gauge's power of the player's last launch would be
// (the rules' bonus is drawn as for that release). It needs a launch of the player's own
// first, and any press of Fire, Exit or Auto ends it; so does a ball that falls back, or the
// same weak launch would go on falling back.
template <class Traits>
void PlayBall<Traits>::AutoLaunch() {
  if (!Auto_ || S::Play_Pa != PlayState::Play || !BallOnLauncher()) return;
  FirePower = AutoPower_;
  DoBTN_Fire();
}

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
