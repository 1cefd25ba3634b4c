/*
 * Plays the ad network inside the process: a request becomes a delayed task on the shared
 * HouseRuntime, and its outcome goes back through Deliver. Load is the common path of the four
 * full-screen formats, which differ only in the kind and the concrete ad class they pass. The
 * runtime is held weakly, so once its owner lets it go, requests and pending tasks end without
 * calling back.
 */
#include "ads/sdk/HouseAdNetwork.hpp"

#include "ads/sdk/HouseBannerView.hpp"
#include "ads/sdk/HouseFullScreenAd.hpp"
#include "ads/sdk/HouseLooks.hpp"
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

void HouseAdNetwork::Initialize(std::function<void()> onComplete) {
  auto rt = runtime_.lock();
  if (!rt) return;
  // A strong capture would let a task waiting in the runtime keep that same runtime alive.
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

// The outcome is decided when the delay ends, not when the load is asked for, so the chances in
// force at that moment count.
template <class Concrete, class Ad>
void HouseAdNetwork::Load(HouseKind kind, const std::string& unitId, LoadCallback<Ad> callback) {
  auto runtime = runtime_.lock();
  if (!runtime) return;
  std::weak_ptr<HouseRuntime> weak = runtime_;
  runtime->After(runtime->settings().Of(kind).delay, [weak, kind, unitId, callback] {
    auto rt = weak.lock();
    if (!rt) return;
    const HouseFormat& f = rt->settings().Of(kind);
    bool test = IsTestUnit(unitId);
    std::shared_ptr<Ad> ad;
    std::optional<AdError> error;
    // An empty unit fails before any chance is rolled; then comes the failure roll, which test
    // units skip, and then the fill roll. With failure 0.1 and fill 0.8, an ordinary unit loads
    // about 0.9 x 0.8 = 72% of the time. A test unit rolls with 1.0 instead, unless the fill is 0,
    // which is kept.
    if (unitId.empty())
      error = AdError{1, "Invalid request: no ad unit."};
    else if (!test && rt->Roll(f.failure))
      error = AdError{0, "Internal error."};
    else if (!rt->Roll(test && f.fill > 0 ? 1.0f : f.fill))
      error = AdError{3, "No fill."};
    else
      ad = std::make_shared<Concrete>(weak, kind, unitId);
    // Exactly one of ad and error is set by now; both are captured by value because they are
    // locals of this task.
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

int HouseAdNetwork::AddAppStateListener(std::function<void(AppState)> listener) {
  // The platform holds the listener and may outlive the runtime; an event that comes after that is
  // dropped.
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
