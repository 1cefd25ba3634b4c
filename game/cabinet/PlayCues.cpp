/*
 * Runs the hint strip, the lamp legend and the result banners of a play. Callers report events;
 * each picks what to show and may set an end time, and Update compares those times with the game
 * clock, a negative time meaning that nothing is pending. The strip has three claims on it: a
 * timed word covers a standing one, and a standing one covers the launch hint. ShowWin opens a
 * win, Counted steps it up to the target and starts the closing delay, and ClearResult takes down
 * either banner.
 */
#include "game/cabinet/PlayCues.hpp"

#include <algorithm>
#include <string>

#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "game/cabinet/CabinetSounds.hpp"

namespace {

// Calls SetActive only on a real change, so showing what is already shown costs nothing.
void SetShown(const eng::ObjectRef& o, bool shown) {
  if (o->activeSelf() != shown) o->SetActive(shown);
}

// The banner's look per tier: the bet back plainer than a win, a big win larger and warmer,
// a super win larger still, its title pulsing.
struct TierLook {
  eng::Vec2 size;
  eng::Color panel;
  int titleSize;
};
TierLook LookOf(PlayCues::Tier t) {
  switch (t) {
    case PlayCues::Tier::BetBack: return {{340, 100}, {0.08f, 0.16f, 0.22f, 0.86f}, 28};
    case PlayCues::Tier::Win: return {{360, 104}, {0.3f, 0.02f, 0.22f, 0.88f}, 30};
    case PlayCues::Tier::Big: return {{400, 108}, {0.55f, 0.05f, 0.08f, 0.9f}, 36};
    case PlayCues::Tier::Super: return {{430, 112}, {0.62f, 0.28f, 0.0f, 0.92f}, 40};
  }
  // Reached only by a value outside the enum, which gets the plain win's look.
  return {{360, 104}, {0.3f, 0.02f, 0.22f, 0.88f}, 30};
}

}  // namespace

// Tests the highest multiple first, since a super win also passes the big win's test. At a bet of
// 10, 10 coins are the bet back, 11 to 49 a win, 50 to 239 big and 240 super. A bet of zero or
// less counts as the bet back.
PlayCues::Tier PlayCues::TierOf(int32_t coins, int32_t bet) {
  if (bet <= 0 || coins <= bet) return Tier::BetBack;
  // Multiplied in 64 bits: 24 times a bet of 100,000,000 is 2,400,000,000, past the 32-bit range.
  if (coins >= int64_t{24} * bet) return Tier::Super;
  if (coins >= int64_t{5} * bet) return Tier::Big;
  return Tier::Win;
}

void PlayCues::Start() {
  tick_ = gameObject().AddComponent<eng::AudioSource>();
  tick_->rolloff = "linear";
  tick_->SetClip(cabinet_sounds::kCoinTick);
  // Taken before a pulse can turn the title white; ShowWin and Pulse go back to this colour.
  titleColour_ = Txt_WinTitle->color;
}

void PlayCues::Update() {
  const float now = eng::Time::time();
  if (wordUntil_ >= 0 && now > wordUntil_) {
    wordUntil_ = -1;
    // The timed word is over, so the strip falls back to the next claim: the standing word, then
    // the launch hint, then nothing.
    if (standing_) ShowOnly(standing_);
    else if (launchHint_) ShowOnly(Hint_Launch);
    else HideStrip();
  }
  if (nextPulse_ >= 0 && now >= nextPulse_) Pulse();
  if (legendUntil_ >= 0 && now > legendUntil_) {
    legendUntil_ = -1;
    SetShown(Legend_Strip, false);
  }
  if (bannerUntil_ >= 0 && now > bannerUntil_) ClearResult();
}

void PlayCues::SetLaunchHint(bool shown) {
  if (shown == launchHint_) return;
  // Kept even when another word holds the strip, so that Update or ClearResult can bring the hint
  // up later.
  launchHint_ = shown;
  if (wordUntil_ >= 0 || standing_) return;  // a word on show keeps the strip
  if (shown) ShowOnly(Hint_Launch);
  else HideStrip();
}

void PlayCues::NoBallReady(bool atRest) { ShowWord(atRest ? Hint_PressStart : Hint_NoBall); }

void PlayCues::FellBack() { ShowWord(Hint_FellBack); }

void PlayCues::FirstLine() { ShowWord(Hint_FirstLine, kFirstLineSeconds); }

void PlayCues::Legend() {
  SetShown(Legend_Strip, true);
  legendUntil_ = eng::Time::time() + kLegendSeconds;
}

void PlayCues::NotEnoughCoins(bool lowerBet) {
  standing_ = lowerBet ? Hint_NoCoinsLowerBet : Hint_NoCoins;
  // Drops the timer of a short word still on show, as the standing word has no end time of its
  // own.
  wordUntil_ = -1;
  ShowOnly(standing_);
}

void PlayCues::ShowWord(const eng::ObjectRef& word, float seconds) {
  ShowOnly(word);
  wordUntil_ = eng::Time::time() + seconds;
}

// Exactly one word of the strip is left active, matched by object identity. A new hint word has to
// join this list, or it would stay up beside the others.
void PlayCues::ShowOnly(const eng::ObjectRef& word) {
  for (const eng::ObjectRef* w : {&Hint_Launch, &Hint_NoBall, &Hint_PressStart, &Hint_FellBack,
                                  &Hint_FirstLine, &Hint_NoCoins, &Hint_NoCoinsLowerBet})
    SetShown(*w, w->get() == word.get());
  SetShown(Hint, true);
}

// Only the strip itself goes; the word inside keeps its state until the next ShowOnly sorts the
// words again.
void PlayCues::HideStrip() { SetShown(Hint, false); }

void PlayCues::ShowWin(int32_t coins, int32_t bet) {
  SetShown(Banner_Lose, false);
  // A negative amount counts as 0, which also keeps the range of the clamp in Counted valid.
  target_ = std::max<int32_t>(coins, 0);
  shown_ = 0;
  tier_ = TierOf(target_, bet);
  const TierLook look = LookOf(tier_);
  if (auto* panel = Banner_Win->GetComponent<eng::Image>()) {
    panel->size = look.size;
    panel->color = look.panel;
  }
  const eng::Ref<eng::Label>* title = tier_ == Tier::BetBack ? &Word_BetBack
                                      : tier_ == Tier::Win   ? &Word_Win
                                      : tier_ == Tier::Big   ? &Word_BigWin
                                                             : &Word_SuperWin;
  Txt_WinTitle->text = (*title)->text;
  Txt_WinTitle->fontSize = look.titleSize;
  // The last super win may have ended on a white beat, so the title's own colour is put back.
  Txt_WinTitle->color = titleColour_;
  // The win is known: the banner says it whole until the balance starts taking it.
  Txt_WinCoins->text = "+" + std::to_string(target_);
  pulseOn_ = false;
  nextPulse_ = tier_ == Tier::Super ? eng::Time::time() + kPulseSeconds : -1;
  bannerUntil_ = -1;  // up until the balance has taken the win, and a while after
  SetShown(Banner_Win, true);
}

// Takes the running total, not a step. With a target of 50, Counted(20) shows +20, and Counted(60)
// is held at 50 and starts the closing delay. Once the target is reached further calls are
// ignored, so they neither tick nor extend the delay.
void PlayCues::Counted(int32_t credited) {
  if (!Banner_Win->activeSelf() || shown_ >= target_) return;
  shown_ = std::clamp<int32_t>(credited, 0, target_);
  Txt_WinCoins->text = "+" + std::to_string(shown_);
  if (tick_) tick_->Play();
  if (shown_ >= target_) bannerUntil_ = eng::Time::time() + kWinHoldSeconds;
}

void PlayCues::Pulse() {
  pulseOn_ = !pulseOn_;
  Txt_WinTitle->color = pulseOn_ ? eng::Color::White() : titleColour_;
  // Counted from now rather than from the missed moment, so a slow frame delays the beat instead
  // of causing a burst of them.
  nextPulse_ = eng::Time::time() + kPulseSeconds;
}

void PlayCues::ShowLoss(bool oneLine) {
  SetShown(Banner_Win, false);
  Txt_LoseSub->text = (oneLine ? Word_OneLine : Word_TryAgain)->text;
  SetShown(Banner_Lose, true);
  // With both at 0 a late Counted changes nothing, and shownCoins no longer reports the previous
  // win.
  target_ = shown_ = 0;
  nextPulse_ = -1;
  bannerUntil_ = eng::Time::time() + kLossSeconds;
}

// Serves both a new play and the end of a banner's time in Update. Safe to repeat, because every
// timer and count goes back to its idle value.
void PlayCues::ClearResult() {
  SetShown(Banner_Win, false);
  SetShown(Banner_Lose, false);
  bannerUntil_ = nextPulse_ = -1;
  target_ = shown_ = 0;
  if (standing_) {
    standing_ = {};
    // A timed word still running keeps the strip; when it ends, Update finds no standing word and
    // chooses between the launch hint and an empty strip.
    if (wordUntil_ < 0) {
      if (launchHint_) ShowOnly(Hint_Launch);
      else HideStrip();
    }
  }
}

// Puts the bet in place of the first {bet} in the label's text: with a bet of 30, "{bet}" becomes
// "30". A text without the mark comes back unchanged, and the label itself is not altered.
std::string PlayCues::LeaveQuestion(int32_t bet) const {
  std::string text = Word_AskLeave->text;
  const std::string mark = "{bet}";
  if (size_t at = text.find(mark); at != std::string::npos)
    text.replace(at, mark.size(), std::to_string(bet));
  return text;
}

// The strip, its words, the banners and the words are all the template's: one left out fails
// at load.
ENG_COMPONENT(PlayCues, eng::Field("Hint", &PlayCues::Hint).required(),
              eng::Field("Hint_Launch", &PlayCues::Hint_Launch).required(),
              eng::Field("Hint_NoBall", &PlayCues::Hint_NoBall).required(),
              eng::Field("Hint_PressStart", &PlayCues::Hint_PressStart).required(),
              eng::Field("Hint_FellBack", &PlayCues::Hint_FellBack).required(),
              eng::Field("Hint_FirstLine", &PlayCues::Hint_FirstLine).required(),
              eng::Field("Hint_NoCoins", &PlayCues::Hint_NoCoins).required(),
              eng::Field("Hint_NoCoinsLowerBet", &PlayCues::Hint_NoCoinsLowerBet).required(),
              eng::Field("Legend_Strip", &PlayCues::Legend_Strip).required(),
              eng::Field("Banner_Win", &PlayCues::Banner_Win).required(),
              eng::Field("Banner_Lose", &PlayCues::Banner_Lose).required(),
              eng::Field("Txt_WinTitle", &PlayCues::Txt_WinTitle).required(),
              eng::Field("Txt_WinCoins", &PlayCues::Txt_WinCoins).required(),
              eng::Field("Txt_LoseSub", &PlayCues::Txt_LoseSub).required(),
              eng::Field("Word_BetBack", &PlayCues::Word_BetBack).required(),
              eng::Field("Word_Win", &PlayCues::Word_Win).required(),
              eng::Field("Word_BigWin", &PlayCues::Word_BigWin).required(),
              eng::Field("Word_SuperWin", &PlayCues::Word_SuperWin).required(),
              eng::Field("Word_TryAgain", &PlayCues::Word_TryAgain).required(),
              eng::Field("Word_OneLine", &PlayCues::Word_OneLine).required(),
              eng::Field("Word_AskLeave", &PlayCues::Word_AskLeave).required(),
              eng::Field("Word_Leave", &PlayCues::Word_Leave).required(),
              eng::Field("Word_Stay", &PlayCues::Word_Stay).required());
