#pragma once
// The play controller shared by both machines: one play from Start to the counted win, the
// launcher and power gauge, and the panel buttons. Written once over the machine's traits:
//   kBalls, kFirstState, kPocketPitch, BallX(i), SmallLampPosition(i),
//   using Ball (the machine's ball body), using Open (its music and light component).
// A machine class derives from it and fills in its rules through the virtual hooks.
//
// One class, its members defined in parts that each call only the parts before them:
//   PlayBallCues.hpp      what the rules call: the state's change and timer, a small lamp,
//                         and what the player is told beside the rules (the cues)
//   PlayBallLauncher.hpp  the fire button: press, hold, release, launch; the Auto switch
//   PlayBallPanel.hpp     the panel's buttons and Back
//   PlayBallFlow.hpp      the machine's first frame and every frame, the play from Start to
//                         the counted win, and the balance with the free coins it pays
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "game/cabinet/MachineStatics.hpp"
#include "game/cabinet/PlayCues.hpp"
#include "game/cabinet/PlayFeel.hpp"
#include "game/common/Cs_MsgTip.hpp"

template <class Traits>
class PlayBall : public eng::Component, public MachineStatics<Traits> {
 protected:
  using S = MachineStatics<Traits>;
  using BallT = typename Traits::Ball;
  using OpenT = typename Traits::Open;
  static constexpr int kBalls = Traits::kBalls;

 public:
  /// The machine's traits, for the playfield tools that measure it.
  using Machine = Traits;

  PlayBall() = default;
  PlayBall(const PlayBall&) = delete;
  PlayBall& operator=(const PlayBall&) = delete;
  /// A machine left during a play lets the screen sleep again.
  ~PlayBall() override {
    if (Playing_) play_feel::Playing(false);
  }

  /// A play's interstitial wait gives up after this much game time without an end report:
  /// longer than any interstitial we serve (30 s at most), short enough that a lost report
  /// costs the player half a minute, not the play.
  static constexpr float kAdWaitLimit = 31.0f;

  // Template fields.
  std::array<eng::ObjectRef, kBalls> Ball{};
  eng::TemplateRef BallSource;
  std::array<BallT*, kBalls> JS_Ball{};
  eng::TemplateRef Small_LightSource;
  eng::ObjectRef Wall_Down;
  std::shared_ptr<eng::Texture> ShowPowerTexture;
  // What the balls and small lamps show, which every Start builds anew: kept decoded while the
  // machine is open, not decoded again in the frame that starts a play.
  std::vector<std::shared_ptr<eng::Texture>> PartTextures;
  std::array<std::shared_ptr<eng::Texture>, 2> PinBall_Power_Tx{};
  eng::ObjectRef PinBall_Power;
  int32_t Fire_inx = 0;
  float FirePower = 0;
  bool IsPowerAdd = false;
  eng::ObjectRef LaBart;
  eng::AudioSource* Sound_Eft = nullptr;
  eng::Ref<eng::Label> Txt_MyWin, Txt_MyCoins, Txt_MyBet;
  int32_t TotalBet = 10;
  int32_t TotalWin = 0;
  eng::ObjectRef Tip;
  eng::Ref<Cs_MsgTip> Cs_Tip;
  /// What the cabinet tells the player beside the rules (PlayCues.hpp).
  eng::Ref<PlayCues> Cs_Cues;
  eng::Vec3 LaBar_position;
  eng::ObjectRef MyBTN_SoundOff, MyBTN_Start, MyBTN_Bet;
  /// The Auto switch, an addition to the rules (PlayBallLauncher.hpp), with its two labels.
  eng::ObjectRef MyBTN_Auto, Txt_AutoOn, Txt_AutoOff;
  std::array<std::shared_ptr<eng::Texture>, 2> Tx_Sound{};
  bool BTN_FIRE_SW = false;
  eng::Ref<OpenT> Cs_Open;
  int32_t Ads_mode = 0;
  eng::ObjectRef PayTableUI, PayTableUI_En, WaitUI;
  float NowTimer = 0;

  // Counters for the playfield tools (simulator, benchmarks); no rule reads them.
  int64_t Launch_cnt = 0;
  int64_t FallBack_cnt = 0;

  void Start() override;
  void Update() override;
  /// The run ends cleanly with this machine up: pays what the play owes, once (see Settle).
  void OnApplicationQuit() override;

  // The state's change and timer, and a small lamp (PlayBallCues.hpp).
  void ChangePA(PlayState ToGo);
  void DelayTime_Zero();
  bool DelayTime_Chk(float _time) const;
  /// A new small lamp i from Small_LightSource, named, placed and parented to this machine.
  eng::GameObject* MakeSmallLamp(int i);

  // The play (PlayBallFlow.hpp).
  void BTN_Start();
  bool ShowAds();
  void Init_Ball();
  void ReStart_Ball();

  // Launcher.
  void BTN_Fire_Down();
  void BTN_Fire_Up() { DoBTN_Fire(); }
  void ShowPower();
  void DoBTN_Fire();
  /// The launch itself: the pockets' floors shut and the ball on the launcher leaves with
  /// `power`. A release adds the gauge's bonus before it and the play's next state after it;
  /// the playfield tools launch through it at exact powers. There must be a ball to launch.
  void LaunchBall(int32_t power);

  // Panel buttons.
  void BTN_FreeCoins();  // with the reward it pays (PlayBallFlow.hpp)
  void BTN_Bet();
  void BTN_Sound();
  void BTN_Exit();
  void BTN_PayTable();
  void BTN_PayTableUI();
  void BTN_Auto();
  bool autoOn() const { return Auto_; }

 protected:
  // The machine's rules.
  virtual void Init_SmallLight() = 0;
  virtual void CheckWin() = 0;
  /// Set-up after the first state is entered and the lamps are set up.
  virtual void SetupRules() {}
  /// Every frame, before the state step.
  virtual void RulesEveryFrame() {}
  /// State steps the machines do differently.
  virtual void StepInit() {}
  virtual void StepInit0() {}
  virtual void StepGoPlay1() {}
  virtual void StepShowWin() {}
  /// The play's first state after the stake is taken.
  virtual void EnterPlay() = 0;
  virtual void AfterReStartBall() {}
  virtual void OnPlayOver() {}
  /// At a clean end: the coins a bonus of the machine's own still owes beyond what the
  /// banner pays (`bannerPays`: the play is settled and its TotalWin will be counted in), and
  /// the bonus marked paid.
  virtual int32_t SettleBonus(bool /*bannerPays*/) { return 0; }
  /// The play has made one line, which pays nothing alone (machine 16's rules). Lines are
  /// only ever added during a play, so the frame that makes this true made its first line.
  virtual bool OneLineOnly() const { return false; }
  /// The first play on this machine: the cue says what the green lamps mean.
  void CueLegend();

 private:
  // The cues (PlayBallCues.hpp).
  bool BallOnLauncher() const;
  void UpdateLaunchHint();
  void CueState(PlayState from, PlayState to);
  void CueCounted();
  void CueNotEnoughCoins();

  // The fire button and the Auto switch (PlayBallLauncher.hpp).
  void HandleFireFlags();
  void GrowPower();
  void AutoLaunch();
  void SetAuto(bool on, const char* why);
  void ShowAuto();

  // The play and the balance (PlayBallFlow.hpp).
  void KeepBannerHidden();
  void StateStep();
  void StepWaitNext();
  void StepAdsShow();
  void StepWaitAD();
  void StepShowWinAdd();
  void StepOver();
  void EndOfAdvert();
  void Settle();
  bool LastBallsAtRest() const;
  void CreditRewards();
  void CreditReward();
  void ShowStartAfterReward();
  void ShowCoins();
  void ShowTip(const std::string& text, const std::string& ok);
  eng::Vec3 BallPosition(int i) const;

  // The panel (PlayBallPanel.hpp).
  void ShowSoundButton();
  void AskBeforeLeaving();
  void LeaveForLobby();
  void HandleBack();

  float AdWaitStart_ = 0;
  bool Playing_ = false;  // from Start until the play is over
  bool Launched_ = false;  // the player has launched a ball on this machine
  bool Auto_ = false;
  float AutoPower_ = 0;  // the gauge's power at the player's last launch, before the bonus
  int32_t CueWin_ = 0;     // the win the banner counts in
  bool LegendShown_ = false;
};

#include "game/cabinet/PlayBallCues.hpp"
#include "game/cabinet/PlayBallLauncher.hpp"
#include "game/cabinet/PlayBallPanel.hpp"
#include "game/cabinet/PlayBallFlow.hpp"

/// The template fields and button handlers every machine controller registers. Every object
/// the controller points at is required: a cabinet template that leaves one out fails at load
/// rather than playing with a dead button or a silent label.
#define CABINET_PLAYBALL_SPECS(T)                                                           \
  eng::Field("Ball", &T::Ball), eng::Field("BallSource", &T::BallSource).required(),       \
      eng::Field("Small_LightSource", &T::Small_LightSource).required(),                    \
      eng::Field("Wall_Down", &T::Wall_Down).required(),                                    \
      eng::Field("PinBall_Power_Tx", &T::PinBall_Power_Tx).required(),                      \
      eng::Field("PinBall_Power", &T::PinBall_Power).required(),                            \
      eng::Field("LaBart", &T::LaBart).required(),                                          \
      eng::Field("Txt_MyWin", &T::Txt_MyWin).required(),                                    \
      eng::Field("Txt_MyCoins", &T::Txt_MyCoins).required(),                                \
      eng::Field("Txt_MyBet", &T::Txt_MyBet).required(),                                    \
      eng::Field("TotalBet", &T::TotalBet), eng::Field("Tip", &T::Tip).required(),          \
      eng::Field("Cs_Tip", &T::Cs_Tip).required(),                                          \
      eng::Field("Cs_Cues", &T::Cs_Cues).required(),                                        \
      eng::Field("MyBTN_SoundOff", &T::MyBTN_SoundOff).required(),                          \
      eng::Field("MyBTN_Start", &T::MyBTN_Start).required(),                                \
      eng::Field("MyBTN_Bet", &T::MyBTN_Bet).required(),                                    \
      eng::Field("MyBTN_Auto", &T::MyBTN_Auto).required(),                                  \
      eng::Field("Txt_AutoOn", &T::Txt_AutoOn).required(),                                  \
      eng::Field("Txt_AutoOff", &T::Txt_AutoOff).required(),                                \
      eng::Field("Tx_Sound", &T::Tx_Sound).required(),                                      \
      eng::Field("Cs_Open", &T::Cs_Open).required(), eng::Field("Ads_mode", &T::Ads_mode),  \
      eng::Field("PayTableUI", &T::PayTableUI).required(),                                  \
      eng::Field("PayTableUI_En", &T::PayTableUI_En).required(),                            \
      eng::Field("WaitUI", &T::WaitUI).required(),                                          \
      eng::Method("BTN_Start", &T::BTN_Start), eng::Method("BTN_FreeCoins", &T::BTN_FreeCoins), \
      eng::Method("BTN_Bet", &T::BTN_Bet), eng::Method("BTN_Sound", &T::BTN_Sound),         \
      eng::Method("BTN_Exit", &T::BTN_Exit), eng::Method("BTN_PayTable", &T::BTN_PayTable), \
      eng::Method("BTN_PayTableUI", &T::BTN_PayTableUI),                                    \
      eng::Method("BTN_Auto", &T::BTN_Auto),                                                \
      eng::Method("BTN_Fire_Up", &T::BTN_Fire_Up)
