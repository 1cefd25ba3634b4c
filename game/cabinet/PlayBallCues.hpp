#pragma once
// The controller's side of the cabinet's cues (included by PlayBall.hpp): when to teach the
// launch, when a result gets its banner, and Start brought back by a reward. The cues sit in
// the machine's own tree as the object "PlayCues"; a machine without one plays as before.
#include "game/cabinet/PlayCues.hpp"

template <class Traits>
void PlayBall<Traits>::FindCues() {
  if (eng::GameObject* o = gameObject().FindInTree("PlayCues"))
    Cues_ = o->template GetComponent<PlayCues>();
}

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
  if (Cues_) Cues_->SetLaunchHint(!Launched_ && S::Play_Pa == "PA_Play" && BallOnLauncher());
}

template <class Traits>
void PlayBall<Traits>::CueState(const std::string& from, const std::string& to) {
  if (to == "PA_ShowWin") play_feel::Buzz(play_feel::kWinBuzzMs);
  if (!Cues_) return;
  if (to == "PA_ShowWin") Cues_->ShowWin(TotalWin);
  else if (to == "PA_ShowWinAdd") Cues_->CountIn();
  // A play that ends without counting a win in goes straight from the settlement to the end.
  else if (to == "PA_Over" && from != "PA_ShowWinAdd") Cues_->ShowLoss();
}

// Departs from the play's rules on purpose: after "not enough coins" the rules keep Start
// hidden until the machine is left, even when a reward then pays for the bet. At rest, with the
// bet covered again, Start comes back; during a play the end of the play shows it anyway.
template <class Traits>
void PlayBall<Traits>::ShowStartAfterReward() {
  const bool atRest = S::Play_Pa == "PA_Init" || S::Play_Pa == "PA_Init0";
  if (atRest && MyBTN_Start && !MyBTN_Start->activeSelf() && GsData::MyCoins >= TotalBet)
    MyBTN_Start->SetActive(true);
}
