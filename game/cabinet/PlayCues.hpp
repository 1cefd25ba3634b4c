#pragma once
// What the cabinet tells a player beyond the rules' own texts: how to launch, why a press did
// nothing, that a ball fell back, and a banner for the result of a play with the win counted
// in at a pace the eye can follow. The words are the language files' (the template's labels
// carry them); the controller only says what happened. Nothing here touches the play: the
// balance, the rules' timings and the rules' message line stay the controller's.
#include <cstdint>

#include "engine/audio.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

class PlayCues : public eng::Component {
 public:
  /// How long a short word (no ball ready, fell back) stays, in seconds of game time.
  static constexpr float kWordSeconds = 1.6f;
  /// The loss banner's time on the field.
  static constexpr float kLossSeconds = 3.0f;
  /// The win banner's time after its count has reached the win.
  static constexpr float kWinHoldSeconds = 3.0f;
  /// One step of the banner's count; a win is counted in at most kCountSteps steps.
  static constexpr float kCountStepSeconds = 0.06f;
  static constexpr int32_t kCountSteps = 25;

  // Template fields: the hint strip and its words, the two banners.
  eng::ObjectRef Hint, Hint_Launch, Hint_NoBall, Hint_PressStart, Hint_FellBack;
  eng::ObjectRef Banner_Win, Banner_Lose;
  eng::Ref<eng::Label> Txt_WinCoins;

  void Start() override;
  void Update() override;

  /// Shown while a ball waits on the launcher and the player has never launched on this machine.
  void SetLaunchHint(bool shown);
  /// The fire button went down with no ball to launch; `atRest` when no play is running.
  void NoBallReady(bool atRest);
  void FellBack();
  /// The result's moment: a banner with the win, at 0 until CountIn.
  void ShowWin(int32_t coins);
  /// The banner counts the win in from 0, with a tick per step, as the balance takes it.
  void CountIn();
  void ShowLoss();
  /// A new play: the last result's banner goes.
  void ClearResult();

  /// What the banner's count shows now (tests and screenshots read it).
  int32_t shownCoins() const { return shown_; }

 private:
  void ShowWord(const eng::ObjectRef& word);
  void ShowOnly(const eng::ObjectRef& word);
  void StepCount();

  eng::AudioSource* tick_ = nullptr;
  bool launchHint_ = false;
  float wordUntil_ = -1;
  float bannerUntil_ = -1;
  float nextStep_ = 0;
  bool counting_ = false;
  int32_t target_ = 0, shown_ = 0, step_ = 1;
};
