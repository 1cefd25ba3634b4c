/*
 * Holds the single app-open ad and steps NowShowStep as it is loaded, shown and closed. LoadAd
 * drops the old ad and requests a new one, OnLoaded stores it with its load time, and the closed
 * and failed events call LoadAd again. Callbacks go through OnMain, which queues them for the main
 * thread and discards those from before a reset.
 */
#include "ads/AppOpenAdManager.hpp"

#include <tuple>

#include "ads/sdk/SdkProvider.hpp"
#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace ads {
namespace {
constexpr double kFreshHours = 4.0;
}

AppOpenAdManager::AppOpenAdManager() : utcNow(eng::Platform::UtcNowSeconds) {}

AppOpenAdManager& AppOpenAdManager::Instance() {
  static AppOpenAdManager instance;
  return instance;
}

// The assignment also resets the counter, so the next number is worked out first and put back
// afterwards. Going from 0 to 1 makes each callback wrapped under 0 fail the comparison in OnMain.
void AppOpenAdManager::ResetForNewRun() {
  AppOpenAdManager& m = Instance();
  unsigned generation = m.generation_ + 1;
  m = AppOpenAdManager();
  m.generation_ = generation;
}

// The manager outlives everything, so the hand-over to the main thread needs no liveness check,
// only one against callbacks of a run that tests have since wiped.
template <class... Args, class F>
std::function<void(Args...)> AppOpenAdManager::OnMain(F fn) {
  unsigned generation = generation_;
  return [generation, fn](Args... args) {
    eng::World::RunOnMainThread([generation, fn, saved = std::make_tuple(args...)] {
      if (Instance().generation_ == generation) std::apply(fn, saved);
    });
  };
}

// Age counts from the end of the load. At 14,340 seconds it is about 3.98 hours and the ad is
// usable; at 14,400 it is exactly 4.0 and no longer is.
bool AppOpenAdManager::IsAdAvailable() const {
  if (!appOpenAd_) return false;
  double hours = static_cast<double>(utcNow() - loadTime_) / 3600.0;
  return hours < kFreshHours;
}

void AppOpenAdManager::LoadAd(const std::string& unitId) {
  eng::DebugInfo("Loading the app open ad.00");
  if (appOpenAd_) {
    appOpenAd_->Destroy();
    appOpenAd_.reset();
  }
  eng::DebugInfo("Loading the app open ad.01");
  // Remembered for the reloads after a show. Those pass AD_UNIT_ID itself, a self-assignment that
  // std::string handles.
  AD_UNIT_ID = unitId;
  sdk::AdNetwork()->LoadAppOpen(
      AD_UNIT_ID, sdk::AdRequest{},
      OnMain<std::shared_ptr<sdk::AppOpenAd>, std::optional<sdk::AdError>>(
          [](auto ad, auto error) { Instance().OnLoaded(ad, error); }));
}

void AppOpenAdManager::OnLoaded(const std::shared_ptr<sdk::AppOpenAd>& ad,
                                std::optional<sdk::AdError> error) {
  if (error || !ad) {
    NowShowStep = 999;
    eng::DebugError("app open ad failed to load an ad with error : " +
                    (error ? error->message : std::string()));
    return;
  }
  eng::DebugInfo("App open ad loaded with response : " + ad->ResponseInfo().value_or(""));
  appOpenAd_ = ad;
  loadTime_ = utcNow();
  RegisterEventHandlers(ad);
}

void AppOpenAdManager::RegisterEventHandlers(const std::shared_ptr<sdk::AppOpenAd>& ad) {
  auto& ev = ad->events;
  ev.paid.Subscribe(OnMain<sdk::AdValue>([](const sdk::AdValue& v) {
    eng::DebugInfo("App open ad paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
  }));
  ev.impression.Subscribe(OnMain<>([] { eng::DebugInfo("App open ad recorded an impression."); }));
  ev.clicked.Subscribe(OnMain<>([] { eng::DebugInfo("App open ad was clicked."); }));
  ev.opened.Subscribe(OnMain<>([] {
    eng::DebugInfo("App open ad full screen content opened.");
    Instance().NowShowStep = 2;
  }));
  ev.closed.Subscribe(OnMain<>([] {
    AppOpenAdManager& m = Instance();
    // Set before the reload. If that load fails too, OnLoaded overwrites the 3 with 999.
    m.NowShowStep = 3;
    eng::DebugInfo("App open ad full screen content closed.");
    m.LoadAd(m.AD_UNIT_ID);
  }));
  ev.failedToOpen.Subscribe(OnMain<sdk::AdError>([](const sdk::AdError& e) {
    AppOpenAdManager& m = Instance();
    m.NowShowStep = 4;
    eng::DebugError("App open ad failed to open full screen content with error : " + e.message);
    m.LoadAd(m.AD_UNIT_ID);
  }));
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (appOpenAd_ && appOpenAd_->CanShowAd() && IsAdAvailable()) {
    // Set ahead of Show, so that the 2 written by the opened event cannot be overwritten by this
    // 1.
    NowShowStep = 1;
    eng::DebugInfo("Showing app open ad.");
    appOpenAd_->Show();
    return;
  }
  eng::DebugError("App open ad is not ready yet.");
  NowShowStep = 99;
}

}  // namespace ads
