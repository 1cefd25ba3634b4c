#pragma once
// What the cabinet tells a player beyond the rules' own texts: how to launch, why a press did
// nothing, that a ball fell back, that one line pays nothing yet, the way on when the balance
// is short of the bet, and a banner for the result of a play: named for what it pays (the bet
// back is not a win), bigger for a bigger win, up from the moment the win is known and
// counted in step by step with the balance. The words are the language files' (the
// template's labels carry them); the controller only says what happened. Nothing here touches
// the play: the balance, the rules' timings and the rules' message line stay the controller's.
#include <cstdint>
#include <string>

#include "engine/audio.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

class PlayCues : public eng::Component {
 public:
  /// How long a short word (no ball ready, fell back) stays, in seconds of game time.
  static constexpr float kWordSeconds = 1.6f;
  /// The word for a first line: longer, it explains a rule.
  static constexpr float kFirstLineSeconds = 3.0f;
  /// The legend of the lamps at a machine's first play, in a strip of its own over the field.
  static constexpr float kLegendSeconds = 8.0f;
  /// The loss banner's time on the field.
  static constexpr float kLossSeconds = 3.0f;
  /// The win banner's time after its count has reached the win.
  static constexpr float kWinHoldSeconds = 3.0f;
  /// The biggest tier's title changes colour this often.
  static constexpr float kPulseSeconds = 0.25f;

  /// What a result pays, by its multiple of the bet: the bet back, a win, a big win (5 times
  /// the bet and more), a super win (24 times and more).
  enum class Tier { BetBack, Win, Big, Super };
  static Tier TierOf(int32_t coins, int32_t bet);

  // Template fields: the hint strip and its words, the two banners, their labels, and the
  // words the code puts into labels and into the dialog (hidden labels under "Words").
  eng::ObjectRef Hint, Hint_Launch, Hint_NoBall, Hint_PressStart, Hint_FellBack, Hint_FirstLine,
      Hint_NoCoins, Hint_NoCoinsLowerBet, Legend_Strip;
  eng::ObjectRef Banner_Win, Banner_Lose;
  eng::Ref<eng::Label> Txt_WinTitle, Txt_WinCoins, Txt_LoseSub;
  eng::Ref<eng::Label> Word_BetBack, Word_Win, Word_BigWin, Word_SuperWin, Word_TryAgain,
      Word_OneLine, Word_AskLeave, Word_Leave, Word_Stay;

  void Start() override;
  void Update() override;

  /// Shown while a ball waits on the launcher and the player has never launched on this machine.
  void SetLaunchHint(bool shown);
  /// The fire button went down with no ball to launch; `atRest` when no play is running.
  void NoBallReady(bool atRest);
  void FellBack();
  /// The play's first line: it pays only with a second.
  void FirstLine();
  /// What the green lamps mean, at the first play on a machine.
  void Legend();
  /// Start was refused for want of coins: the way on stays in view until the next Start
  /// (`lowerBet`: leaving the machine brings the bet back to one the balance covers).
  void NotEnoughCoins(bool lowerBet);
  /// The result's moment, as soon as the play is scored: a banner named for what `coins`
  /// pays at `bet`, its count at 0.
  void ShowWin(int32_t coins, int32_t bet);
  /// The balance has taken `credited` coins of the win so far: the banner shows as much.
  void Counted(int32_t credited);
  /// No win; `oneLine` when a single line was made (it pays nothing alone).
  void ShowLoss(bool oneLine);
  /// A new play: the last result's banner goes.
  void ClearResult();

  /// The question before leaving a play, with its bet, and the dialog's two captions.
  std::string LeaveQuestion(int32_t bet) const;
  const std::string& LeaveCaption() const { return Word_Leave->text; }
  const std::string& StayCaption() const { return Word_Stay->text; }

  /// What the banner's count shows now (tests and screenshots read it).
  int32_t shownCoins() const { return shown_; }
  Tier tier() const { return tier_; }

 private:
  void ShowWord(const eng::ObjectRef& word, float seconds = kWordSeconds);
  void ShowOnly(const eng::ObjectRef& word);
  void HideStrip();
  void Pulse();

  eng::AudioSource* tick_ = nullptr;
  bool launchHint_ = false;
  eng::ObjectRef standing_;  // a word that stays until the next Start (the way on)
  float wordUntil_ = -1;
  float bannerUntil_ = -1;
  float nextPulse_ = -1;
  float legendUntil_ = -1;
  bool pulseOn_ = false;
  Tier tier_ = Tier::Win;
  eng::Color titleColour_{};
  int32_t target_ = 0, shown_ = 0;
};
