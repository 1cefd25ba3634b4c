/*
 * Answers the ad SDK's calls from inside the process. The full-screen kinds share the Load
 * template, which turns the outcome of LoadFullScreen into an ad object or an error and passes it
 * on through the runtime's Deliver; a banner is a view object that does its own loading. The
 * runtime is held weakly, so delayed steps lock it again and drop their callback if it has gone.
 */
#include "ads/house/HouseAdNetwork.hpp"

#include "ads/house/HouseBannerView.hpp"
#include "ads/house/HouseFullScreenAd.hpp"
#include "ads/house/HouseFullScreen.hpp"
#include "ads/house/HouseLooks.hpp"
#include "engine/app.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"

namespace ads::sdk {

const char* AppStateName(AppState state) {
  return state == AppState::Foreground ? "Foreground" : "Background";
}

HouseAdNetwork::HouseAdNetwork(std::weak_ptr<HouseRuntime> runtime)
    : runtime_(std::move(runtime)) {}

// The desktop has nothing to pause; the engine already stops game time in the background.
void HouseAdNetwork::SetiOSAppPauseOnBackground(bool) {}

// If the runtime is gone, either now or when initDelay ends, onComplete is never called.
void HouseAdNetwork::Initialize(std::function<void()> onComplete) {
  auto rt = runtime_.lock();
  if (!rt) return;
  std::weak_ptr<HouseRuntime> weak = runtime_;
  rt->After(rt->settings().initDelay, [weak, onComplete] {
    if (auto live = weak.lock()) live->Deliver(onComplete);
  });
}

void HouseAdNetwork::RunOnMainThread(std::function<void()> action) {
  eng::World::RunOnMainThread(std::move(action));
}

AdSize HouseAdNetwork::FullWidthAnchoredAdaptiveSize() { return {eng::Screen::kWidth, 50}; }

std::shared_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                         AdPosition position) {
  return std::make_shared<HouseBannerView>(runtime_, unitId, size, position);
}

// Concrete is the house class to build, Ad the SDK type the callback receives. Ad is deduced from
// the callback, so callers name only Concrete.
template <class Concrete, class Ad>
void HouseAdNetwork::Load(HouseKind kind, const std::string& unitId, LoadCallback<Ad> callback) {
  auto runtime = runtime_.lock();
  if (!runtime) return;
  HouseUnit unit{kind, unitId, IsTestUnit(unitId), true};
  std::weak_ptr<HouseRuntime> weak = runtime_;
  // The outcome comes after this call has returned, so the unit and callback are captured by
  // value.
  LoadFullScreen(*runtime, unit, [weak, unit, callback](HouseLoad outcome) {
    auto rt = weak.lock();
    if (!rt) return;
    // Each case sets one of the two: NoFill leaves the ad null with error code 3, Loaded gives an
    // ad and no error.
    std::shared_ptr<Ad> ad;
    std::optional<AdError> error;
    switch (outcome) {
      case HouseLoad::NoUnit: error = AdError{1, "Invalid request: no ad unit."}; break;
      case HouseLoad::Failed: error = AdError{0, "Internal error."}; break;
      case HouseLoad::NoFill: error = AdError{3, "No fill."}; break;
      case HouseLoad::Loaded: ad = std::make_shared<Concrete>(weak, unit); break;
    }
    rt->Deliver([callback, ad, error] { callback(ad, error); });
  });
}

void HouseAdNetwork::LoadInterstitial(const std::string& unitId, const AdRequest&,
                                      LoadCallback<InterstitialAd> callback) {
  Load<HouseInterstitial>(HouseKind::Interstitial, unitId, std::move(callback));
}

void HouseAdNetwork::LoadRewarded(const std::string& unitId, const AdRequest&,
                                  LoadCallback<RewardedAd> callback) {
  Load<HouseRewarded>(HouseKind::Rewarded, unitId, std::move(callback));
}

void HouseAdNetwork::LoadRewardedInterstitial(const std::string& unitId, const AdRequest&,
                                              LoadCallback<RewardedInterstitialAd> callback) {
  Load<HouseRewardedInterstitial>(HouseKind::RewardedInterstitial, unitId, std::move(callback));
}

void HouseAdNetwork::LoadAppOpen(const std::string& unitId, const AdRequest&,
                                 LoadCallback<AppOpenAd> callback) {
  Load<HouseAppOpen>(HouseKind::AppOpen, unitId, std::move(callback));
}

// Returns the platform's own id, the one RemoveAppStateListener expects. The state is copied into
// the delivery, so the listener gets the state of that event even if the app has changed again
// since.
int HouseAdNetwork::AddAppStateListener(std::function<void(AppState)> listener) {
  std::weak_ptr<HouseRuntime> weak = runtime_;
  // The engine raises the event when the window is minimised or restored (it loses or regains
  // focus) and on the mobile background / foreground events.
  return eng::Platform::AddAppStateListener([weak, listener](bool foreground) {
    AppState state = foreground ? AppState::Foreground : AppState::Background;
    if (auto rt = weak.lock()) rt->Deliver([listener, state] { listener(state); });
  });
}

void HouseAdNetwork::RemoveAppStateListener(int id) { eng::Platform::RemoveAppStateListener(id); }

}  // namespace ads::sdk
