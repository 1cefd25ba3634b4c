/*
 * Runs one rewarded and one interstitial ad of the mediation SDK and reports their outcomes in
 * MediationAdsInfo::MediationAds_Flow, which both formats share, so the latest event wins. Start
 * creates both ad objects and then initialises the SDK; the completion event triggers the first
 * loads. Unlike AdController, which gets a new object per load, this class subscribes once and
 * calls Load on the same two objects again and again.
 */
#include "ads/MediationAds.hpp"

#include <sstream>

#include "ads/MainThread.hpp"
#include "ads/sdk/SdkProvider.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/States.hpp"

namespace ads {
namespace {

constexpr float kRewardedRetrySeconds = 5.0f;

// The message is optional: code 7 without one gives the text with 7 and nothing after the last
// colon.
std::string CodeAndMessage(const sdk::MediationError& e) {
  return "錯誤碼: " + std::to_string(e.code) + ", 錯誤訊息: " + e.message.value_or("");
}

}  // namespace

MediationAds::MediationAds(std::string appKey, std::string rewardedUnit,
                           std::string interstitialUnit)
    : Android_AppKey(std::move(appKey)),
      RewardedAdUnitId(std::move(rewardedUnit)),
      InterstitialAdUnitId(std::move(interstitialUnit)) {}

// The order is essential. The handlers must be attached before Initialize can report, and both ads
// must exist by then, because the completion handler dereferences them without a check.
void MediationAds::Start() {
  sdk_ = sdk::Mediation();
  eng::ObjectRef self(&gameObject());
  sdk_->initialized.Subscribe(OnMain<sdk::MediationConfiguration>(
      self, [this](const sdk::MediationConfiguration& c) { SdkInitializationCompletedEvent(c); }));
  sdk_->initializationFailed.Subscribe(OnMain<sdk::MediationError>(
      self, [this](const sdk::MediationError& e) { SdkInitializationFailedEvent(e); }));
  CreateRewardedAd(RewardedAdUnitId);
  CreateInterstitialAd();
  sdk_->Initialize(Android_AppKey);
}

// The handlers last as long as the ad object, so reloading needs no new subscriptions; calling
// this again would replace the object and wire the new one.
void MediationAds::CreateRewardedAd(const std::string& unitId) {
  rewardedAd_ = sdk_->CreateRewardedAd(unitId);
  eng::ObjectRef self(&gameObject());
  using Err = sdk::MediationError;
  auto& ad = *rewardedAd_;
  ad.loaded.Subscribe(OnMain<>(self, [this] { RewardedOnAdLoadedEvent(); }));
  ad.loadFailed.Subscribe(
      OnMain<Err>(self, [this](const Err& e) { RewardedOnAdLoadFailedEvent(e); }));
  ad.displayed.Subscribe(OnMain<>(self, [this] { RewardedOnAdDisplayedEvent(); }));
  ad.displayFailed.Subscribe(
      OnMain<Err>(self, [this](const Err& e) { RewardedOnAdDisplayFailedEvent(e); }));
  ad.rewardEarned.Subscribe(OnMain<sdk::MediationReward>(
      self, [this](const sdk::MediationReward&) { RewardedOnAdRewardedEvent(); }));
  ad.clicked.Subscribe(OnMain<>(self, [this] { RewardedOnAdClickedEvent(); }));
  ad.closed.Subscribe(OnMain<>(self, [this] { RewardedOnAdClosedEvent(); }));
  ad.infoChanged.Subscribe(OnMain<>(self, [this] { RewardedOnAdInfoChangedEvent(); }));
}

void MediationAds::CreateInterstitialAd() {
  interstitialAd_ = sdk_->CreateInterstitialAd(InterstitialAdUnitId);
  eng::ObjectRef self(&gameObject());
  using Err = sdk::MediationError;
  auto& ad = *interstitialAd_;
  ad.loaded.Subscribe(OnMain<>(self, [this] { InterstitialOnAdLoadedEvent(); }));
  ad.loadFailed.Subscribe(
      OnMain<Err>(self, [this](const Err& e) { InterstitialOnAdLoadFailedEvent(e); }));
  ad.displayed.Subscribe(OnMain<>(self, [this] { InterstitialOnAdDisplayedEvent(); }));
  ad.displayFailed.Subscribe(
      OnMain<Err>(self, [this](const Err& e) { InterstitialOnAdDisplayFailedEvent(e); }));
  ad.clicked.Subscribe(OnMain<>(self, [this] { InterstitialOnAdClickedEvent(); }));
  ad.closed.Subscribe(OnMain<>(self, [this] { InterstitialOnAdClosedEvent(); }));
  ad.infoChanged.Subscribe(OnMain<>(self, [this] { InterstitialOnAdInfoChangedEvent(); }));
}

// ---- Operations for the game ----

void MediationAds::ShowAd() {
  // When nothing is ready the call has no effect, and MediationAds_Flow keeps its old value, so a
  // caller should not wait for a change after every call.
  if (interstitialAd_ && interstitialAd_->IsReady()) interstitialAd_->Show();
}

// Readiness is asked of the SDK at this moment instead of being taken from _isRewardedAdLoaded. A
// refused show is only logged and does not reach the board.
void MediationAds::ShowRewardedAd() {
  if (rewardedAd_ && rewardedAd_->IsReady())
    rewardedAd_->Show();
  else
    eng::DebugInfo("獎勵式廣告 Is Not Ready!!");
}

// Lets a caller ask for another load, for instance after a failed one, since the interstitial's
// failure handler starts no retry of its own.
void MediationAds::LoadInterstitialAd() {
  if (interstitialAd_) interstitialAd_->Load();
}

// ---- Initialisation ----

void MediationAds::SdkInitializationCompletedEvent(const sdk::MediationConfiguration& config) {
  eng::DebugInfo("Mediation SDK initialised successfully.");
  eng::DebugInfo(std::string("Ad quality: ") + (config.adQualityEnabled ? "enabled" : "disabled"));
  rewardedAd_->Load();
  interstitialAd_->Load();
}

void MediationAds::SdkInitializationFailedEvent(const sdk::MediationError& error) {
  eng::DebugInfo("Mediation SDK initialisation failed.");
  eng::DebugInfo(error.message.value_or(""));
}

// ---- Rewarded video ----

void MediationAds::RewardedOnAdLoadedEvent() {
  eng::DebugInfo("獎勵式廣告載入成功！");
  _isRewardedAdLoaded = true;
  eng::DebugInfo(std::string("獎勵式廣告狀態:") + (rewardedAd_->IsReady() ? "True" : "False"));
}

// Each failure starts one delayed retry, and a failed retry arrives here again. With no connection
// this repeats at a fixed delay of 5 seconds plus the load time, without a limit on attempts.
void MediationAds::RewardedOnAdLoadFailedEvent(const sdk::MediationError& error) {
  eng::DebugError("獎勵式廣告載入失敗. " + CodeAndMessage(error));
  _isRewardedAdLoaded = false;
  StartRoutine(RetryRewardedLoad(kRewardedRetrySeconds));
}

eng::Routine MediationAds::RetryRewardedLoad(float delaySeconds) {
  // The stream prints 5.0f as "5", where std::to_string would give "5.000000".
  std::ostringstream seconds;
  seconds << delaySeconds;
  eng::DebugInfo("將在 " + seconds.str() + " 秒後透過協程重試...");
  // The delay is passed by value, so the coroutine keeps its own copy across this suspension.
  co_await eng::WaitForSeconds{delaySeconds};
  eng::DebugInfo("協程等待結束，開始重試載入廣告。");
  rewardedAd_->Load();
}

// The loaded flag falls as soon as the ad appears, because the loaded ad is now used up.
void MediationAds::RewardedOnAdDisplayedEvent() {
  eng::DebugInfo("獎勵式廣告開始顯示");
  _isRewardedAdLoaded = false;
}

void MediationAds::RewardedOnAdDisplayFailedEvent(const sdk::MediationError& error) {
  eng::DebugError("獎勵式廣告顯示失敗. " + CodeAndMessage(error));
  MediationAdsInfo::MediationAds_Flow = board::kRewardedShowError;
  rewardedAd_->Load();
}

// Success is published when the reward is earned, not when the ad closes; the closing handler only
// logs. The next load starts here too.
void MediationAds::RewardedOnAdRewardedEvent() {
  eng::DebugInfo("玩家獲得獎勵！");
  MediationAdsInfo::MediationAds_Flow = board::kRewardedShowOk;
  rewardedAd_->Load();
}

void MediationAds::RewardedOnAdClosedEvent() { eng::DebugInfo("獎勵式廣告已關閉"); }
void MediationAds::RewardedOnAdClickedEvent() { eng::DebugInfo("玩家點擊了獎勵式廣告"); }
void MediationAds::RewardedOnAdInfoChangedEvent() { eng::DebugInfo("獎勵式廣告資訊已更新"); }

// ---- Interstitial ----

void MediationAds::InterstitialOnAdLoadedEvent() {
  eng::DebugInfo("插頁式廣告載入成功！");
  _isInterstitialAdLoaded = true;
  eng::DebugInfo(std::string("插頁式廣告狀態:") + (interstitialAd_->IsReady() ? "True" : "False"));
}

void MediationAds::InterstitialOnAdLoadFailedEvent(const sdk::MediationError&) {
  eng::DebugInfo("插頁式廣告載入失敗！");
  _isInterstitialAdLoaded = false;
}

// The interstitial reports its start as well, so the flow goes from kInterstitialShowing to
// kInterstitialShowOk on closing. The rewarded ad publishes only its result.
void MediationAds::InterstitialOnAdDisplayedEvent() {
  eng::DebugInfo("插頁式廣告開始顯示");
  _isInterstitialAdLoaded = false;
  MediationAdsInfo::MediationAds_Flow = board::kInterstitialShowing;
}

void MediationAds::InterstitialOnAdDisplayFailedEvent(const sdk::MediationError& error) {
  eng::DebugError("插頁式廣告顯示失敗. " + CodeAndMessage(error));
  MediationAdsInfo::MediationAds_Flow = board::kInterstitialShowError;
  interstitialAd_->Load();
}

// There is no reward to wait for, so closing itself counts as success, and the next ad is loaded
// straight away.
void MediationAds::InterstitialOnAdClosedEvent() {
  eng::DebugInfo("插頁式廣告已關閉");
  MediationAdsInfo::MediationAds_Flow = board::kInterstitialShowOk;
  interstitialAd_->Load();
}

// Exposes by name the three identifiers that the constructor otherwise receives from Ads::Awake;
// Start reads them, so later changes do not affect ads already created.
ENG_COMPONENT(MediationAds, eng::Field("Android_AppKey", &MediationAds::Android_AppKey),
              eng::Field("RewardedAdUnitId", &MediationAds::RewardedAdUnitId),
              eng::Field("InterstitialAdUnitId", &MediationAds::InterstitialAdUnitId));

}  // namespace ads
