/*
 * Runs the hint strip and the result banners from timers that Update checks against game time.
 * Both end times use -1 for "not running". A short word takes the strip over from the launch hint,
 * which returns when the word expires if it is still wanted. A win goes through ShowWin, then
 * CountIn, then one StepCount after another, and the hold time starts only when the count reaches
 * its target.
 */
#include "game/cabinet/PlayCues.hpp"

#include <algorithm>
#include <string>

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace {

void SetShown(const eng::ObjectRef& o, bool shown) {
  if (o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

void PlayCues::Start() {
  tick_ = gameObject().AddComponent<eng::AudioSource>();
  tick_->rolloff = "linear";
  tick_->SetClip("Sounds/coin_tick");
}

void PlayCues::Update() {
  const float now = eng::Time::time();
  if (wordUntil_ >= 0 && now > wordUntil_) {
    wordUntil_ = -1;
    // SetLaunchHint only records its flag while a word is up, so the strip has to be brought in
    // line with that flag here.
    if (launchHint_) ShowOnly(Hint_Launch);
    else SetShown(Hint, false);
  }
  // At most one step runs per frame and the next is timed from now, so a slow frame delays the
  // count instead of making it jump.
  if (counting_ && shown_ < target_ && now >= nextStep_) StepCount();
  if (bannerUntil_ >= 0 && now > bannerUntil_ && (!counting_ || shown_ >= target_)) ClearResult();
}

void PlayCues::SetLaunchHint(bool shown) {
  if (shown == launchHint_) return;
  launchHint_ = shown;
  if (wordUntil_ >= 0) return;  // a word on show keeps the strip until its time is up
  if (shown) ShowOnly(Hint_Launch);
  else SetShown(Hint, false);
}

void PlayCues::NoBallReady(bool atRest) { ShowWord(atRest ? Hint_PressStart : Hint_NoBall); }

void PlayCues::FellBack() { ShowWord(Hint_FellBack); }

void PlayCues::ShowWord(const eng::ObjectRef& word) {
  ShowOnly(word);
  wordUntil_ = eng::Time::time() + kWordSeconds;
}

void PlayCues::ShowOnly(const eng::ObjectRef& word) {
  for (const eng::ObjectRef* w : {&Hint_Launch, &Hint_NoBall, &Hint_PressStart, &Hint_FellBack})
    SetShown(*w, w->get() == word.get());
  SetShown(Hint, true);
}

void PlayCues::ShowWin(int32_t coins) {
  SetShown(Banner_Lose, false);
  SetShown(Banner_Win, true);
  target_ = std::max<int32_t>(coins, 0);
  shown_ = 0;
  // Division rounded up, and never below 1. For 130 coins the step is (130 + 24) / 25 = 6: 21
  // steps reach 126, and the 22nd is cut to 130.
  step_ = std::max<int32_t>(1, (target_ + kCountSteps - 1) / kCountSteps);
  Txt_WinCoins->text = "+0";
  counting_ = false;
  bannerUntil_ = -1;  // up until the count has run and been held
}

void PlayCues::CountIn() {
  // The counting flag stays set after the count ends, until the result is cleared or replaced, so
  // a repeated call cannot restart the count or extend the hold.
  if (counting_ || !Banner_Win->activeSelf()) return;
  counting_ = true;
  nextStep_ = eng::Time::time();
  // A win of 0 never reaches StepCount, so its hold has to start here or the banner would stay up.
  if (shown_ >= target_) bannerUntil_ = eng::Time::time() + kWinHoldSeconds;
}

void PlayCues::StepCount() {
  shown_ = std::min(target_, shown_ + step_);
  Txt_WinCoins->text = "+" + std::to_string(shown_);
  if (tick_) tick_->Play();
  nextStep_ = eng::Time::time() + kCountStepSeconds;
  if (shown_ >= target_) bannerUntil_ = eng::Time::time() + kWinHoldSeconds;
}

void PlayCues::ShowLoss() {
  SetShown(Banner_Win, false);
  SetShown(Banner_Lose, true);
  target_ = shown_ = 0;
  counting_ = false;
  bannerUntil_ = eng::Time::time() + kLossSeconds;
}

void PlayCues::ClearResult() {
  SetShown(Banner_Win, false);
  SetShown(Banner_Lose, false);
  bannerUntil_ = -1;
  target_ = shown_ = 0;
  counting_ = false;
}

// The strip, its words and the banners are all the template's: one left out fails at load.
ENG_COMPONENT(PlayCues, eng::Field("Hint", &PlayCues::Hint).required(),
              eng::Field("Hint_Launch", &PlayCues::Hint_Launch).required(),
              eng::Field("Hint_NoBall", &PlayCues::Hint_NoBall).required(),
              eng::Field("Hint_PressStart", &PlayCues::Hint_PressStart).required(),
              eng::Field("Hint_FellBack", &PlayCues::Hint_FellBack).required(),
              eng::Field("Banner_Win", &PlayCues::Banner_Win).required(),
              eng::Field("Banner_Lose", &PlayCues::Banner_Lose).required(),
              eng::Field("Txt_WinCoins", &PlayCues::Txt_WinCoins).required());
