#pragma once
// The launcher: holding time -> power, gauge and plunger, release -> launch
// (included by PlayBall.hpp).
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "game/cabinet/CabinetSounds.hpp"
#include "game/cabinet/Gauge.hpp"

template <class Traits>
void PlayBall<Traits>::BTN_Fire_Down() {
  BTN_FIRE_SW = true;
  FirePower = 0;
  if (S::Play_Pa != PlayState::Play && Cues_) {
    // At rest the answer is Start, when there is one to press (not enough coins hides it).
    const bool atRest = AtRest(S::Play_Pa);
    if (!atRest) Cues_->NoBallReady(false);
    else if (MyBTN_Start->activeSelf()) Cues_->NoBallReady(true);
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
  Wall_Down->SetActive(true);
  if (Fire_inx >= kBalls || !JS_Ball[Fire_inx]) return;
  AutoPower_ = FirePower;
  if (FirePower >= 15) FirePower += static_cast<float>(eng::Random::Range(0, 20));
  int32_t power = static_cast<int32_t>(FirePower * 3 + 40);
  JS_Ball[Fire_inx]->Ball_Fire(power);
  play_feel::Buzz(play_feel::kLaunchBuzzMs);
  ++Launch_cnt;
  if (!Launched_) {
    Launched_ = true;
    ShowAuto();  // Auto has a launch to repeat now
  }
  DelayTime_Zero();
  ChangePA(PlayState::WaitNext);
  Fire_inx += 1;
}
