/*
 * Turns commands on the AdInfo board into ad SDK calls and writes the outcomes back as board
 * states. Awake settles the unit identifiers, Start initialises the SDK, and its completion
 * callback begins the first full-screen loads. Those formats then follow one cycle: request, keep
 * the handle and subscribe to its events on success, show when Update sees the command, and
 * request again once the ad closes or fails to open. The banner is created on a board command
 * instead. SDK results pass through OnMain, so they reach the controller on the main thread and
 * are dropped if its game object is gone.
 */
#include "ads/AdController.hpp"

#include <sstream>

#include "ads/AdsSettings.hpp"
#include "ads/AppOpenAdManager.hpp"
#include "ads/MainThread.hpp"
#include "ads/sdk/SdkProvider.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/States.hpp"

namespace ads {
namespace {

// Cuts blanks from both ends and keeps those inside. For "  ab \n" the first kept index is 2 and
// the last is 3, so the length is 3 - 2 + 1 = 2 and "ab" remains. A string of blanks alone gives
// "", which also keeps npos out of the subtraction.
std::string Trim(const std::string& s) {
  const char* blanks = " \t\n\r\f\v";
  size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A value already in the field wins; the setting only fills a field that is empty.
void Fill(std::string& field, const std::string& setting) {
  if (field.empty()) field = setting;
}

}  // namespace

AdController* AdController::instance = nullptr;

// Must run before any load, because the request methods read the identifiers and test units stored
// here. Publishing the instance replaces whichever controller was there before.
void AdController::Awake() {
  instance = this;
  const AdsSettings& s = AdsSettings::Get();
  // The fields the loads read are the Android ones; the browser build fills them with its own.
  const AdUnits& units = s.PlatformUnits();
  // The two switches are joined with OR, so the settings can turn test mode on but cannot turn it
  // off when the field already has it on.
  IsTestMode = IsTestMode || s.testMode;
  Fill(Android_ID, s.androidAppId);
  Fill(Ios_ID, s.iosAppId);
  Fill(androidInterstitial, units.interstitial);
  Fill(iosInterstitial, s.ios.interstitial);
  Fill(androidBanner, units.banner);
  Fill(iosBanner, s.ios.banner);
  Fill(androidRewardedVideo, units.rewarded);
  Fill(iosRewardedVideo, s.ios.rewarded);
  Fill(android_OpenAds, units.appOpen);
  Fill(ios_OpenAds, s.ios.appOpen);
  Fill(Rew_androidInterstitial, units.rewardedInterstitial);
  Fill(Rew_iosInterstitial, s.ios.rewardedInterstitial);
  testBanner_ = s.test.banner;
  testInterstitial_ = s.test.interstitial;
  testRewarded_ = s.test.rewarded;
  testRewardedInterstitial_ = s.test.rewardedInterstitial;
}

// The comparison matters when a newer controller has already taken the slot in its Awake:
// destroying the older one must not clear the newer one's pointer.
void AdController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AdController::Start() {
  // Stored before Initialize because the completion path ends in the request methods, which use
  // sdk_ without a null check.
  sdk_ = sdk::AdNetwork();
  sdk_->SetiOSAppPauseOnBackground(true);
  // The completion callback is handed to the SDK itself, so it carries a weak pointer. A shared
  // one could let the SDK keep itself alive through its own callback.
  std::weak_ptr<sdk::AdNetworkSdk> weakSdk = sdk_;
  eng::ObjectRef self(&gameObject());
  sdk_->Initialize([this, weakSdk, self] { HandleInitCompleteAction(weakSdk, self); });
}

// On the SDK's thread: touches nothing of the controller, only hands the rest to the main
// thread, where it runs if the controller is still there.
void AdController::HandleInitCompleteAction(const std::weak_ptr<sdk::AdNetworkSdk>& weakSdk,
                                            const eng::ObjectRef& self) {
  // If the SDK has been released by now, lock() yields null and the start-up loads are simply not
  // queued.
  if (auto s = weakSdk.lock())
    s->RunOnMainThread([this, self] {
      // Checked here and not before queueing, since the object may be destroyed between the SDK's
      // call and the frame that runs this job.
      if (self.get()) OnInitialized();
    });
}

// Starts four independent loads; none waits for another, and a failure of one does not hold up the
// rest. The app-open identifier goes to its manager directly, without passing through UnitFor, so
// test mode does not change it.
void AdController::OnInitialized() {
  AppOpenAdManager::Instance().LoadAd(android_OpenAds);
  RequestInterstitial();
  RequestRewardedAd();
  Request_Rewarded_Interstitial();
}

// Test mode ignores the configured identifier altogether. Otherwise blanks around it are removed,
// so a pasted " id " is requested as "id".
std::string AdController::UnitFor(const std::string& configured, const std::string& testUnit) const {
  return IsTestMode ? testUnit : Trim(configured);
}

// ---- The per-frame poll ----

void AdController::Update() {
  // The command field is cleared in the same frame, so one kShow gives one show attempt. The Close
  // and Showed fields are emptied too, so that results of an earlier show are not read as answers
  // to this one.
  if (AdInfo::Rew_IsAdInterstitial == board::kShow) {
    ShowRewardedInterstitialAd();
    AdInfo::Rew_IsAdInterstitial_Close = "";
    AdInfo::Rew_IsAdInterstitial = "";
    AdInfo::Rew_IsAdInterstitial_Showed = "";
  }
  // Command and readiness share the field IsAdInterstitial. The readiness check sits in the else
  // branch because it would otherwise write kYes in the very frame that consumes the command. If
  // no ad is ready, the field stays empty until a later frame finds one.
  if (AdInfo::IsAdInterstitial == board::kShow) {
    AdInfo::IsAdInterstitial_Close = "";
    AdInfo::IsAdInterstitial = "";
    ShowInterstitial();
  } else {
    CheckInterstitialLoaded();
  }
  // Works like the interstitial: IsVideoLoaded carries both the command and the readiness.
  // IsVideoShowed is emptied before the show, so a kShowOk seen afterwards belongs to this video.
  if (AdInfo::IsVideoLoaded == board::kShow) {
    AdInfo::IsVideoLoaded = "";
    AdInfo::IsVideoShowed = "";
    ShowRewardBasedVideo();
  } else {
    CheckRewardBasedVideo();
  }
  PollBannerCommand();
}

void AdController::PollBannerCommand() {
  // Each step clears the field, so at most one banner command is carried out per frame.
  if (AdInfo::BannerCmd == board::kLoad) {
    RequestBanner();
    AdInfo::BannerCmd = "";
  }
  if (AdInfo::BannerCmd == board::kShow) {
    ShowBanner();
    AdInfo::BannerCmd = "";
  }
  if (AdInfo::BannerCmd == board::kHide) {
    HideBanner();
    AdInfo::BannerCmd = "";
  }
  if (AdInfo::BannerCmd == board::kDestroy) {
    DestoryBanner();
    AdInfo::BannerCmd = "";
  }
}

// ---- Readiness ----

void AdController::CheckInterstitialLoaded() {
  // The comparison with kYes limits the write and the log line to the change of state; without it
  // the message would be logged in every frame while an ad is ready.
  if (interstitialAd && interstitialAd->CanShowAd() && AdInfo::IsAdInterstitial != board::kYes) {
    AdInfo::IsAdInterstitial = board::kYes;
    eng::DebugInfo("HandleInterstitialLoaded event received.");
  }
}

// The same edge test as for the interstitial, but silent. It polls the handle because the load
// callback stores the ad without touching the board.
void AdController::CheckRewardBasedVideo() {
  if (rewardedAd && rewardedAd->CanShowAd() && AdInfo::IsVideoLoaded != board::kYes)
    AdInfo::IsVideoLoaded = board::kYes;
}

// ---- Interstitial ----

void AdController::RequestInterstitial() {
  // The handle keeps naming the destroyed ad until the next load succeeds; the SDK then
  // reports it as not showable.
  if (interstitialAd) interstitialAd->Destroy();
  // Refers to the game object and not to this component; OnMain asks it before running the
  // handler, which is what makes capturing this workable in the lambdas below.
  eng::ObjectRef self(&gameObject());
  sdk_->LoadInterstitial(
      UnitFor(androidInterstitial, testInterstitial_), CreateAdRequest(),
      OnMain<std::shared_ptr<sdk::InterstitialAd>, std::optional<sdk::AdError>>(
          self, [this](auto ad, auto error) { OnInterstitialLoaded(ad, error); }));
}

// Both failure forms, an error or a null ad, return before the handle is touched, so
// interstitialAd changes on success alone.
void AdController::OnInterstitialLoaded(const std::shared_ptr<sdk::InterstitialAd>& ad,
                                        std::optional<sdk::AdError> error) {
  if (error) {
    eng::DebugInfo("Interstitial ad failed to load with error: " + error->message);
    return;
  }
  if (!ad) {
    eng::DebugInfo("Interstitial ad failed to load.");
    return;
  }
  eng::DebugInfo("Interstitial ad loaded.");
  // Each load delivers a new ad object with its own events, so the handlers are attached again for
  // every ad and not once for the controller.
  interstitialAd = ad;
  eng::ObjectRef self(&gameObject());
  // An ad that could not open is replaced at once. The board gets no closing state on this path;
  // the readiness poll announces the replacement when it can be shown.
  ad->events.failedToOpen.Subscribe(OnMain<sdk::AdError>(self, [this](const sdk::AdError& e) {
    eng::DebugError("Interstitial ad failed to open full screen content with error : " + e.message);
    RequestInterstitial();
  }));
  ad->events.opened.Subscribe(OnMain<>(self, [this] { HandleInterstitialOpened(); }));
  ad->events.closed.Subscribe(OnMain<>(self, [this] { HandleInterstitialClosed(); }));
}

// Returns whether Show was called, not whether the ad appeared. The actual opening or failure
// comes later through the events subscribed in OnInterstitialLoaded.
bool AdController::ShowInterstitial() {
  if (!interstitialAd || !interstitialAd->CanShowAd()) {
    eng::DebugError("Interstitial ad is not ready yet.");
    return false;
  }
  eng::DebugInfo("Showing interstitial ad.");
  interstitialAd->Show();
  return true;
}

void AdController::HandleInterstitialOpened() {
  AdInfo::IsAdInterstitial = board::kOpened;
  eng::DebugInfo("HandleInterstitialOpened event received");
}

// Replacing kOpened with kClosed tells the game that the ad has ended. Once the ad requested here
// is showable, CheckInterstitialLoaded turns IsAdInterstitial into kYes, while the separate Close
// field keeps its value until the next show command.
void AdController::HandleInterstitialClosed() {
  AdInfo::IsAdInterstitial_Close = board::kClosed;
  AdInfo::IsAdInterstitial = board::kClosed;
  eng::DebugInfo("HandleInterstitialClosed event received");
  RequestInterstitial();
}

// ---- Rewarded video ----

void AdController::RequestRewardedAd() {
  // The current handle stays in place during the load; OnRewardedLoaded replaces it when a new ad
  // arrives.
  eng::ObjectRef self(&gameObject());
  sdk_->LoadRewarded(UnitFor(androidRewardedVideo, testRewarded_), CreateAdRequest(),
                     OnMain<std::shared_ptr<sdk::RewardedAd>, std::optional<sdk::AdError>>(
                         self, [this](auto ad, auto error) { OnRewardedLoaded(ad, error); }));
}

// Keeps the ad and wires its events. Paid, impression, clicked and opened are only logged; closed
// and failedToOpen each start the next load, so a used ad gets a successor whether or not it was
// seen.
void AdController::OnRewardedLoaded(const std::shared_ptr<sdk::RewardedAd>& ad,
                                    std::optional<sdk::AdError> error) {
  if (error) {
    eng::DebugInfo("Rewarded ad failed to load with error: " + error->message);
    return;
  }
  if (!ad) {
    eng::DebugInfo("Rewarded ad failed to load.");
    return;
  }
  eng::DebugInfo("Rewarded ad loaded.");
  rewardedAd = ad;
  eng::ObjectRef self(&gameObject());
  auto& ev = ad->events;
  ev.paid.Subscribe(OnMain<sdk::AdValue>(self, [](const sdk::AdValue& v) {
    eng::DebugInfo("Rewarded ad paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
  }));
  ev.impression.Subscribe(
      OnMain<>(self, [] { eng::DebugInfo("Rewarded ad recorded an impression."); }));
  ev.clicked.Subscribe(OnMain<>(self, [] { eng::DebugInfo("Rewarded ad was clicked."); }));
  ev.opened.Subscribe(
      OnMain<>(self, [] { eng::DebugInfo("Rewarded ad full screen content opened."); }));
  ev.closed.Subscribe(OnMain<>(self, [this] {
    eng::DebugInfo("Rewarded ad full screen content closed.");
    RequestRewardedAd();
  }));
  ev.failedToOpen.Subscribe(OnMain<sdk::AdError>(self, [this](const sdk::AdError& e) {
    eng::DebugError("Rewarded ad failed to open full screen content with error : " + e.message);
    RequestRewardedAd();
  }));
}

// Without a showable ad the command ends here with no log and no answer, and IsVideoShowed stays
// empty as Update left it.
void AdController::ShowRewardBasedVideo() {
  if (!rewardedAd || !rewardedAd->CanShowAd()) return;
  eng::ObjectRef self(&gameObject());
  // The board hears of success from the reward callback, not from closing, so a video dismissed
  // before the reward leaves IsVideoShowed empty.
  rewardedAd->Show(OnMain<sdk::AdReward>(self, [](const sdk::AdReward& reward) {
    std::ostringstream amount;
    amount << reward.amount;
    eng::DebugInfo("Rewarded ad rewarded the user. Type: " + reward.type +
                   ", amount: " + amount.str() + ".");
    AdInfo::IsVideoShowed = board::kShowOk;
  }));
}

// ---- Rewarded interstitial ----

void AdController::Request_Rewarded_Interstitial() {
  // The result goes to the board as Rew_IsHandleAdLoaded, written by the load callback; there is
  // no per-frame readiness check for this format.
  eng::ObjectRef self(&gameObject());
  sdk_->LoadRewardedInterstitial(
      UnitFor(Rew_androidInterstitial, testRewardedInterstitial_), CreateAdRequest(),
      OnMain<std::shared_ptr<sdk::RewardedInterstitialAd>, std::optional<sdk::AdError>>(
          self, [this](auto ad, auto error) { OnRewardedInterstitialLoaded(ad, error); }));
}

void AdController::OnRewardedInterstitialLoaded(
    const std::shared_ptr<sdk::RewardedInterstitialAd>& ad,
    const std::optional<sdk::AdError>& error) {
  // An error and a missing ad count as the same failure. Unlike the other full-screen formats,
  // this one reports it on the board.
  if (error || !ad) {
    AdInfo::Rew_IsHandleAdLoaded = board::kFailed;
    return;
  }
  rewardedInterstitialAd_ = ad;
  AdInfo::Rew_IsHandleAdLoaded = board::kYes;
  eng::DebugInfo("Rewarded HandleAdLoaded event received.");
  eng::ObjectRef self(&gameObject());
  auto& ev = ad->events;
  ev.failedToOpen.Subscribe(
      OnMain<sdk::AdError>(self, [this](const sdk::AdError&) { HandleAdFailedToPresent(); }));
  ev.opened.Subscribe(OnMain<>(self, [this] { HandleAdDidOpened(); }));
  ev.closed.Subscribe(OnMain<>(self, [this] { HandleAdDidClosed(); }));
  ev.paid.Subscribe(OnMain<sdk::AdValue>(self, [this](const sdk::AdValue&) { HandlePaidEvent(); }));
}

void AdController::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd_) return;
  eng::ObjectRef self(&gameObject());
  rewardedInterstitialAd_->Show(OnMain<sdk::AdReward>(
      self, [this](const sdk::AdReward& reward) { userEarnedRewardCallback(reward); }));
}

// Only the fact of the reward matters: its type and amount are ignored, and kShowOk in the Showed
// field is what the game reads as earned.
void AdController::userEarnedRewardCallback(const sdk::AdReward&) {
  eng::DebugInfo("Reward the user");
  Request_Rewarded_Interstitial();
  AdInfo::Rew_IsAdInterstitial_Showed = board::kShowOk;
}

// Writes the same kClose as a normal closing, so a reader waiting for the end of the ad is
// released in both cases. Whether a reward was earned is told by the Showed field alone.
void AdController::HandleAdFailedToPresent() {
  eng::DebugInfo("Rewarded interstitial ad failed to open full screen content.");
  Request_Rewarded_Interstitial();
  AdInfo::Rew_IsAdInterstitial_Close = board::kClose;
}

void AdController::HandleAdDidClosed() {
  eng::DebugInfo("Rewarded interstitial ad full screen content closed.");
  Request_Rewarded_Interstitial();
  AdInfo::Rew_IsAdInterstitial_Close = board::kClose;
}

void AdController::HandleAdDidOpened() {
  eng::DebugInfo("Rewarded interstitial ad full screen content opened.");
}

void AdController::HandlePaidEvent() {
  eng::DebugInfo("Rewarded interstitial ad has received a paid event.");
}

// ---- Banner ----

void AdController::RequestBanner() {
  // The old view is destroyed first, so a repeated request does not leave two banners at the
  // bottom of the screen.
  if (bannerView_) bannerView_->Destroy();
  sdk::AdSize size = sdk_->FullWidthAnchoredAdaptiveSize();
  bannerView_ = sdk_->CreateBanner(UnitFor(androidBanner, testBanner_), size,
                                   sdk::AdPosition::Bottom);
  eng::ObjectRef self(&gameObject());
  // The handlers are attached before LoadAd, so that even a very quick result finds them in place.
  bannerView_->loaded.Subscribe(OnMain<>(self, [this] { HandleAdLoaded(); }));
  bannerView_->loadFailed.Subscribe(
      OnMain<sdk::AdError>(self, [this](const sdk::AdError&) { HandleAdFailedToLoad(); }));
  bannerView_->opened.Subscribe(OnMain<>(self, [this] { HandleAdOpened(); }));
  bannerView_->closed.Subscribe(OnMain<>(self, [this] { HandleAdClosed(); }));
  bannerView_->LoadAd(CreateAdRequest());
  eng::DebugInfo("Loading banner ad.");
}

// With no view yet, a show command becomes a request and returns without calling Show; the view
// exists from then on, and a later command takes the lower path.
void AdController::ShowBanner() {
  if (!bannerView_) {
    RequestBanner();
    return;
  }
  bannerView_->Show();
  eng::DebugInfo("ShowBanner()");
}

void AdController::HideBanner() {
  if (!bannerView_) return;
  bannerView_->Hide();
  eng::DebugInfo("HideBanner()");
}

// The reset matters as much as the Destroy: with a null view, hiding does nothing and the next
// ShowBanner builds a fresh banner instead of using a dead one.
void AdController::DestoryBanner() {
  if (!bannerView_) return;
  bannerView_->Destroy();
  bannerView_.reset();
}

// Together with HandleAdFailedToLoad this keeps IsHandleAdLoaded at the outcome of the latest
// banner load event, kYes or kFailed.
void AdController::HandleAdLoaded() {
  AdInfo::IsHandleAdLoaded = board::kYes;
  eng::DebugInfo("HandleAdLoaded event received.");
}

void AdController::HandleAdFailedToLoad() {
  AdInfo::IsHandleAdLoaded = board::kFailed;
  eng::DebugInfo("HandleFailedToReceiveAd event received ");
}

void AdController::HandleAdOpened() { eng::DebugInfo("HandleAdOpened event received"); }
void AdController::HandleAdClosed() { eng::DebugInfo("HandleAdClosed event received"); }

// Makes the switch and the identifiers settable by name from outside the code; Fill in Awake
// respects what was set. The test units are not listed and come from the settings alone.
ENG_COMPONENT(AdController, eng::Field("IsTestMode", &AdController::IsTestMode),
              eng::Field("Android_ID", &AdController::Android_ID),
              eng::Field("Ios_ID", &AdController::Ios_ID),
              eng::Field("androidInterstitial", &AdController::androidInterstitial),
              eng::Field("iosInterstitial", &AdController::iosInterstitial),
              eng::Field("androidBanner", &AdController::androidBanner),
              eng::Field("iosBanner", &AdController::iosBanner),
              eng::Field("androidRewardedVideo", &AdController::androidRewardedVideo),
              eng::Field("iosRewardedVideo", &AdController::iosRewardedVideo),
              eng::Field("android_OpenAds", &AdController::android_OpenAds),
              eng::Field("ios_OpenAds", &AdController::ios_OpenAds),
              eng::Field("Rew_androidInterstitial", &AdController::Rew_androidInterstitial),
              eng::Field("Rew_iosInterstitial", &AdController::Rew_iosInterstitial));

}  // namespace ads
