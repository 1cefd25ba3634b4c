#pragma once
// The play controller's frame and state machine: its set-up, its work at every frame, one play
// from Start to the counted win, and the balance it pays into, with the free coins of a video
// (included by PlayBall.hpp, last of its parts: it calls the others, and none of them calls it).
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/world.hpp"
#include "game/cabinet/CabinetSounds.hpp"
#include "game/cabinet/CabinetTexts.hpp"
#include "game/cabinet/Gauge.hpp"
#include "game/cabinet/LampMark.hpp"
#include "game/cabinet/LampNumber.hpp"
#include "game/cabinet/Playfield.hpp"
#include "game/common/AdChoice.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/Coins.hpp"
#include "game/common/GsData.hpp"
#include "game/common/Reward.hpp"
#include "game/common/Stored.hpp"
#include "game/common/States.hpp"

template <class Traits>
void PlayBall<Traits>::Start() {
  Sound_Eft = gameObject().template AddComponent<eng::AudioSource>();
  Sound_Eft->rolloff = "linear";
  ShowPowerTexture = std::make_shared<eng::Texture>(gauge::kWidth, gauge::kHeight);
  ShowCoins();
  Txt_MyBet->text = std::to_string(TotalBet);
  Txt_MyWin->text = cabinet_texts::PleaseBet();
  ChangePA(Traits::kFirstState);
  Init_SmallLight();
  Fire_inx = 0;
  TotalWin = 0;
  SetupRules();
  for (int i = 0; i < S::kLamps; ++i) {
    LampNumber::Attach(S::Link_Light[i], i + 1);
    LampMark::Attach(S::Link_Light[i], LampMark::Kind::Board);
  }
  for (const eng::TemplateRef* part : {&BallSource, &Small_LightSource})
    for (const std::string& path : eng::World::TexturesOf(part->path))
      PartTextures.push_back(eng::Texture::Load(path));
  LaBar_position = LaBart->position();
  AdInfo::BannerCmd = board::kHide;
  ShowSoundButton();
  ShowAuto();
}

template <class Traits>
void PlayBall<Traits>::Update() {
  HandleFireFlags();
  AutoLaunch();
  const bool oneLine = OneLineOnly();
  RulesEveryFrame();
  if (!oneLine && OneLineOnly()) Cs_Cues->FirstLine();  // a second line pays, says the cue
  StateStep();
  UpdateLaunchHint();
  CreditRewards();
  KeepBannerHidden();
  HandleBack();  // last: it may leave the machine
}

// The bottom of the screen is the panel's (Sound, Pay Table, Exit, the fire button) while a
// machine is up. A banner asked back meanwhile (the return to the foreground does so once its
// app-open ad is over) stays hidden; leaving for the lobby asks for it again. The ad components
// stand in the starting scene, so they update before any machine: a request they write is seen
// here before the ad network controller's next poll.
template <class Traits>
void PlayBall<Traits>::KeepBannerHidden() {
  if (AdInfo::BannerCmd == board::kShow && !gameObject().destroying()) AdInfo::BannerCmd = "";
}

template <class Traits>
void PlayBall<Traits>::StateStep() {
  const PlayState pa = S::Play_Pa;
  if (pa == PlayState::Init0) StepInit0();
  else if (pa == PlayState::Init) StepInit();
  else if (pa == PlayState::GoPlay1) StepGoPlay1();
  else if (pa == PlayState::WaitNext) StepWaitNext();
  else if (pa == PlayState::AdsShow) StepAdsShow();
  else if (pa == PlayState::WaitAD) StepWaitAD();
  else if (pa == PlayState::ShowWin) {
    StepShowWin();
    if (DelayTime_Chk(3)) {
      if (Sound_Eft) {
        Sound_Eft->SetClip(cabinet_sounds::kWinPaid);
        Sound_Eft->Play();
      }
      ChangePA(PlayState::ShowWinAdd);
    }
  } else if (pa == PlayState::ShowWinAdd) StepShowWinAdd();
  else if (pa == PlayState::Over) StepOver();
}

template <class Traits>
void PlayBall<Traits>::BTN_Start() {
  MyBTN_Start->SetActive(false);
  if (GsData::MyCoins < TotalBet) {
    Txt_MyWin->text = cabinet_texts::NotEnoughCoins();
    CueNotEnoughCoins();
    return;
  }
  // The lamps and balls are made before the stake is taken: a play that cannot be set up
  // (a ball template that fails to build) must not cost the player a coin.
  Init_SmallLight();
  Init_Ball();
  Cs_Cues->ClearResult();
  GsData::MyCoins -= TotalBet;
  stored::StoreCoins();
  ShowCoins();
  ReStart_Ball();
  Fire_inx = 0;
  Playing_ = true;
  play_feel::Playing(true);
  EnterPlay();
  if (auto* b = MyBTN_Bet->template GetComponent<eng::Button>()) b->interactable = false;
}

template <class Traits>
eng::Vec3 PlayBall<Traits>::BallPosition(int i) const {
  return {Traits::BallX(i), playfield::kWaitingRowY, playfield::kBallZ};
}

template <class Traits>
void PlayBall<Traits>::Init_Ball() {
  for (int i = 0; i < kBalls; ++i) {
    if (Ball[i]) eng::World::Destroy(Ball[i]);
    eng::GameObject* b = eng::World::Instantiate(BallSource.path);
    b->SetName("Ball_" + std::to_string(i));
    b->SetPosition(BallPosition(i));
    // The shared ball template carries body, collider and look; the ball body that knows this
    // machine's lamps is attached here when the template leaves it out.
    BallT* body = b->template GetComponent<BallT>();
    if (!body) body = b->template AddComponent<BallT>();
    Ball[i] = b;
    JS_Ball[i] = body;
  }
}

template <class Traits>
void PlayBall<Traits>::ReStart_Ball() {
  eng::Physics::SetGravity({0, -110});
  Wall_Down->SetActive(false);
  for (int i = 0; i < kBalls; ++i)
    if (JS_Ball[i]) JS_Ball[i]->ReSetBall(i);
  AfterReStartBall();
  Txt_MyWin->text = "";
}

template <class Traits>
void PlayBall<Traits>::StepWaitNext() {
  if (!DelayTime_Chk(1) || Fire_inx < 1) return;
  BallT* last = JS_Ball[Fire_inx - 1];
  if (!last) return;
  eng::Vec3 b = last->gameObject().position();
  if (playfield::FellBack(b)) {
    Fire_inx -= 1;
    ++FallBack_cnt;
    Cs_Cues->FellBack();
    SetAuto(false, "a ball fell back");
    last->ReadyFire();
    ChangePA(PlayState::Play);
    return;
  }
  // A ball that settled at once in a pocket right of kFieldX never passes the test of the way
  // down; its settling readies the next ball too, or the play would stall.
  bool onItsWay = playfield::OnItsWay(b) || last->IsWallDown > 0;
  if (Fire_inx <= kBalls - 1 && onItsWay) {
    JS_Ball[Fire_inx]->ReadyFire();
    ChangePA(PlayState::Play);
  }
  if (!LastBallsAtRest()) return;
  CheckWin();
  DelayTime_Zero();
  ChangePA(PlayState::AdsShow);
  WaitUI->SetActive(true);
}

// Only the last three balls decide: the play has settled once they are all at rest.
template <class Traits>
bool PlayBall<Traits>::LastBallsAtRest() const {
  for (int i = kBalls - 3; i < kBalls; ++i)
    if (!JS_Ball[i] || JS_Ball[i]->IsWallDown <= 0) return false;
  return true;
}

template <class Traits>
bool PlayBall<Traits>::ShowAds() {
  return ad_choice::ShowInterstitial(Ads_mode);
}

template <class Traits>
void PlayBall<Traits>::StepAdsShow() {
  if (!DelayTime_Chk(2)) return;
  WaitUI->SetActive(false);
  if (ShowAds()) {
    AdWaitStart_ = eng::Time::time();
    ChangePA(PlayState::WaitAD);
  } else {
    ChangePA(TotalWin > 0 ? PlayState::ShowWin : PlayState::Over);
  }
}

template <class Traits>
void PlayBall<Traits>::StepWaitAD() {
  const std::string& flow = MediationAdsInfo::MediationAds_Flow;
  bool ended = flow == "Interstitial_ShowOk" || flow == "Interstitial_ShowError" ||
               AdInfo::IsAdInterstitial_Close == board::kClosed;
  if (!ended) {
    if (eng::Time::time() <= AdWaitStart_ + kAdWaitLimit) return;
    eng::LogWarning("Pa_WaitAD: no end report from the interstitial after 31 s; going on");
  }
  EndOfAdvert();
}

template <class Traits>
void PlayBall<Traits>::EndOfAdvert() {
  MediationAdsInfo::MediationAds_Flow = "";
  AdInfo::IsAdInterstitial_Close = "";
  ChangePA(TotalWin > 0 ? PlayState::ShowWin : PlayState::Over);
}

template <class Traits>
void PlayBall<Traits>::StepShowWinAdd() {
  StepShowWin();
  if (TotalWin <= 0) {
    ChangePA(PlayState::Over);
    if (Sound_Eft) Sound_Eft->Stop();
    return;
  }
  GsData::MyCoins = AddCoins(GsData::MyCoins, 10);
  ShowCoins();
  TotalWin -= 10;
  CueCounted();
}

template <class Traits>
void PlayBall<Traits>::StepOver() {
  ChangePA(PlayState::Init);
  Playing_ = false;
  play_feel::Playing(false);
  OnPlayOver();
  MyBTN_Start->SetActive(true);
  if (auto* b = MyBTN_Bet->template GetComponent<eng::Button>()) b->interactable = true;
  stored::StoreCoins();
}

// The run ends cleanly with this machine up: pays what the play owes, once.
template <class Traits>
void PlayBall<Traits>::OnApplicationQuit() {
  Settle();
}

// A clean end in the middle of a play pays what the rules already owe and no more:
//  - a play whose last balls are at rest is settled, scored or not yet: its win is paid in
//    full, rounded up to the banner's steps of 10 as the banner would count it, from the
//    advert's wait through the banner's count;
//  - a bonus already won and still being counted in is paid to the end (SettleBonus);
//  - a finished video's report still waiting is paid, as the next frame would;
//  - balls still on their way (and the free-light roulette before them) win nothing yet: the
//    stake is forfeit, as when the player leaves the machine.
// Then the balance is stored, if anything was paid. What is paid is taken off the play, so
// nothing pays twice.
template <class Traits>
void PlayBall<Traits>::Settle() {
  CreditRewards();
  if (S::Play_Pa == PlayState::WaitNext && LastBallsAtRest()) {
    CheckWin();
    ChangePA(PlayState::AdsShow);
  }
  const PlayState pa = S::Play_Pa;
  const bool settled = IsScoredPlayState(pa);
  const bool bannerPays = settled && TotalWin > 0;
  int64_t owed = bannerPays ? (int64_t{TotalWin} + 9) / 10 * 10 : 0;
  owed += SettleBonus(bannerPays);
  if (bannerPays || owed > 0) TotalWin = 0;
  if (owed > 0) {
    GsData::MyCoins = AddCoins(GsData::MyCoins, static_cast<int32_t>(std::min<int64_t>(owed, INT32_MAX)));
    ShowCoins();
    eng::LogInfo("PLAY: the run ends in " + std::string(StateName(pa)) + "; the play's " + std::to_string(owed) +
                 " coins are credited");
  }
  if (settled) {
    WaitUI->SetActive(false);
    if (Sound_Eft) Sound_Eft->Stop();
    ChangePA(PlayState::Over);
    StepOver();  // stores the balance
  } else if (owed > 0) {
    // Only what this settling paid is stored: a machine started on its own (a --scene run)
    // never read the stored balance and must not write its default over it.
    stored::StoreCoins();
  }
}

// The free coins: a rewarded video asked for here, paid below once its report is in.
template <class Traits>
void PlayBall<Traits>::BTN_FreeCoins() {
  if (!ad_choice::ShowRewarded(Ads_mode)) ShowTip(cabinet_texts::NoVideo(), cabinet_texts::Ok());
  Ads::Ads_mode = board::kCoins;
}

template <class Traits>
void PlayBall<Traits>::CreditRewards() {
  while (reward::TakeFinished()) CreditReward();
}

template <class Traits>
void PlayBall<Traits>::CreditReward() {
  reward::Credit();
  ShowCoins();
  ShowTip(cabinet_texts::RewardText(), cabinet_texts::RewardOk());
  ShowStartAfterReward();
}

template <class Traits>
void PlayBall<Traits>::ShowTip(const std::string& text, const std::string& ok) {
  Tip->SetActive(true);
  Cs_Tip->SetText(text, "", "", ok, "Nothing");
}

template <class Traits>
void PlayBall<Traits>::ShowCoins() {
  Txt_MyCoins->text = std::to_string(GsData::MyCoins);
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
