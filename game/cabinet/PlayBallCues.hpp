#pragma once
// The controller's side of the cabinet's cues (included by PlayBall.hpp, first of its parts:
// it calls none of the others): when to teach the launch, when a result gets its banner, and
// Start brought back by a reward. The cues are the template's field Cs_Cues, as required as
// every other object the controller speaks to.
#include <algorithm>
#include <cstdint>

#include "game/cabinet/PlayCues.hpp"
#include "game/cabinet/PlayFeel.hpp"
#include "game/common/GsData.hpp"
#include "game/common/States.hpp"

// The ball is on the launcher once it stands where ReadyFire puts it (459, 186) or where the
// first ball of a play puts itself (458, 186).
template <class Traits>
bool PlayBall<Traits>::BallOnLauncher() const {
  if (Fire_inx < 0 || Fire_inx >= kBalls || !JS_Ball[Fire_inx]) return false;
  eng::Vec3 p = JS_Ball[Fire_inx]->gameObject().position();
  return p.x > 456 && p.x < 461 && p.y > 184 && p.y < 188;
}

template <class Traits>
void PlayBall<Traits>::UpdateLaunchHint() {
  Cs_Cues->SetLaunchHint(!Launched_ && S::Play_Pa == PlayState::Play && BallOnLauncher());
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
void PlayBall<Traits>::CueFirstLine() {
  Cs_Cues->FirstLine();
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

// Departs from the play's rules on purpose: after "not enough coins" the rules keep Start
// hidden until the machine is left, even when a reward then pays for the bet. At rest, with the
// bet covered again, Start comes back; during a play the end of the play shows it anyway.
template <class Traits>
void PlayBall<Traits>::ShowStartAfterReward() {
  const bool atRest = AtRest(S::Play_Pa);
  if (atRest && MyBTN_Start && !MyBTN_Start->activeSelf() && GsData::MyCoins >= TotalBet)
    MyBTN_Start->SetActive(true);
}
