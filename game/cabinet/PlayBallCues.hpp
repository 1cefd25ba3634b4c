#pragma once
// The controller's side of the cabinet's cues (included by PlayBall.hpp): when to teach the
// launch, when a result gets its banner, and Start brought back by a reward. The cues sit in
// the machine's own tree as the object "PlayCues"; a machine without one plays as before.
#include "game/cabinet/PlayCues.hpp"
#include "game/cabinet/Playfield.hpp"

template <class Traits>
void PlayBall<Traits>::FindCues() {
  if (eng::GameObject* o = gameObject().FindInTree("PlayCues"))
    Cues_ = o->template GetComponent<PlayCues>();
}

// The ball is on the launcher once it stands where ReadyFire puts it or where the first ball of
// a play puts itself.
template <class Traits>
bool PlayBall<Traits>::BallOnLauncher() const {
  if (Fire_inx < 0 || Fire_inx >= kBalls || !JS_Ball[Fire_inx]) return false;
  return playfield::OnLauncher(JS_Ball[Fire_inx]->gameObject().position());
}

template <class Traits>
void PlayBall<Traits>::UpdateLaunchHint() {
  if (Cues_) Cues_->SetLaunchHint(!Launched_ && S::Play_Pa == PlayState::Play && BallOnLauncher());
}

// The result is told when the play is scored (the last balls at rest), not after the wait and
// the advert: the banner names it and then counts in step with the balance (CueCounted).
template <class Traits>
void PlayBall<Traits>::CueState(PlayState from, PlayState to) {
  if (to == PlayState::ShowWin) play_feel::Buzz(play_feel::kWinBuzzMs);
  if (!Cues_ || to != PlayState::AdsShow || from == PlayState::AdsShow) return;
  CueWin_ = TotalWin;
  if (TotalWin > 0) Cues_->ShowWin(TotalWin, TotalBet);
  else Cues_->ShowLoss(OneLineOnly());
}

template <class Traits>
void PlayBall<Traits>::CueCounted() {
  if (Cues_) Cues_->Counted(CueWin_ - std::max<int32_t>(TotalWin, 0));
}

template <class Traits>
void PlayBall<Traits>::CueFirstLine() {
  if (Cues_) Cues_->FirstLine();
}

template <class Traits>
void PlayBall<Traits>::CueLegend() {
  if (Cues_ && !LegendShown_) Cues_->Legend();
  LegendShown_ = true;
}

// Start refused for want of coins: the rules' short message stays, and the way on stays in
// view beside it. Leaving brings the bet back to 10, which a balance of 10 or more covers.
template <class Traits>
void PlayBall<Traits>::CueNotEnoughCoins() {
  if (Cues_) Cues_->NotEnoughCoins(GsData::MyCoins >= 10 && TotalBet > 10);
}

// Departs from the rules on purpose: Exit in the middle of a play would forfeit the stake
// without a word, so the player is asked first, in the dialog. At rest Exit leaves at once.
template <class Traits>
void PlayBall<Traits>::AskBeforeLeaving() {
  if (!Cues_) return LeaveForLobby();
  Cs_Tip->Ask(Cues_->LeaveQuestion(TotalBet), Cues_->StayCaption(), Cues_->LeaveCaption(),
              [this] { LeaveForLobby(); });
}

// Back (Escape, the phone's back gesture) is Exit; in an open pay table it closes the table
// (an open message dialog answers its own Back with NO).
template <class Traits>
void PlayBall<Traits>::HandleBack() {
  using Key = eng::Input::Key;
  eng::ObjectRef& table = GsData::LanguageMode != 0 ? PayTableUI_En : PayTableUI;
  if (table->activeInHierarchy()) {
    if (eng::Input::GetKeyDownInModal(Key::Escape) && !Tip->activeInHierarchy()) BTN_PayTableUI();
    return;
  }
  if (eng::Input::GetKeyDown(Key::Escape)) BTN_Exit();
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
