#pragma once
// What the machine's rules and the other parts call on the controller (included by
// PlayBall.hpp, first of its parts: it calls none of the others): the play's state change and
// its timer, a small lamp made from the template, and what the cabinet tells the player beside
// the rules' own texts (how to launch, when a result gets its banner, the lamps' legend, the
// way on when the balance is short). The cues are the template's field Cs_Cues, as required
// as every other object the controller speaks to.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/log.hpp"
#include "engine/world.hpp"
#include "game/cabinet/LampMark.hpp"
#include "game/cabinet/PlayCues.hpp"
#include "game/cabinet/Playfield.hpp"
#include "game/cabinet/PlayFeel.hpp"
#include "game/common/GsData.hpp"
#include "game/common/States.hpp"

// The ball is on the launcher once it stands where ReadyFire puts it or where the first ball of
// a play puts itself.
template <class Traits>
bool PlayBall<Traits>::BallOnLauncher() const {
  if (Fire_inx < 0 || Fire_inx >= kBalls || !JS_Ball[Fire_inx]) return false;
  return playfield::OnLauncher(JS_Ball[Fire_inx]->gameObject().position());
}

template <class Traits>
void PlayBall<Traits>::UpdateLaunchHint() {
  Cs_Cues->SetLaunchHint(!Launched_ && S::Play_Pa == PlayState::Play && BallOnLauncher());
}

template <class Traits>
void PlayBall<Traits>::ChangePA(PlayState ToGo) {
  eng::DebugInfo(std::string(StateName(S::Play_Pa)) + "->" + std::string(StateName(ToGo)));
  const PlayState from = S::Play_Pa;
  S::Play_Pa = ToGo;
  CueState(from, ToGo);
}

template <class Traits>
void PlayBall<Traits>::DelayTime_Zero() {
  NowTimer = eng::Time::time();
}

template <class Traits>
bool PlayBall<Traits>::DelayTime_Chk(float _time) const {
  return eng::Time::time() > NowTimer + _time;
}

// The result is told when the play is scored (the last balls at rest), not after the wait and
// the advert: the banner names it and then counts in step with the balance (CueCounted).
template <class Traits>
void PlayBall<Traits>::CueState(PlayState from, PlayState to) {
  if (to == PlayState::ShowWin) play_feel::Buzz(play_feel::kWinBuzzMs);
  if (to != PlayState::AdsShow || from == PlayState::AdsShow) return;
  CueWin_ = TotalWin;
  if (TotalWin > 0) Cs_Cues->ShowWin(TotalWin, TotalBet);
  else Cs_Cues->ShowLoss(OneLineOnly());
}

template <class Traits>
void PlayBall<Traits>::CueCounted() {
  Cs_Cues->Counted(CueWin_ - std::max<int32_t>(TotalWin, 0));
}

template <class Traits>
void PlayBall<Traits>::CueLegend() {
  if (!LegendShown_) Cs_Cues->Legend();
  LegendShown_ = true;
}

// Start refused for want of coins: the rules' short message stays, and the way on stays in
// view beside it. Leaving brings the bet back to 10, which a balance of 10 or more covers.
template <class Traits>
void PlayBall<Traits>::CueNotEnoughCoins() {
  Cs_Cues->NotEnoughCoins(GsData::MyCoins >= 10 && TotalBet > 10);
}

template <class Traits>
eng::GameObject* PlayBall<Traits>::MakeSmallLamp(int i) {
  eng::GameObject* lamp = eng::World::Instantiate(Small_LightSource.path);
  lamp->SetName("Small_Light_" + std::to_string(i));
  lamp->SetPosition(Traits::SmallLampPosition(i));
  lamp->SetParent(&gameObject(), true);
  LampMark::Attach(lamp, LampMark::Kind::Small);
  return lamp;
}
