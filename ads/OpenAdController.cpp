/*
 * Turns a return to the foreground into an app-open ad. Awake publishes the manager through the
 * AppOpenAds hooks and subscribes to app-state changes, which reach OnAppStateChanged through
 * OnMain. A foreground change hides the banner, sets IsNeedCkBanner and asks the manager for an
 * ad; Update then watches the manager's NowShowStep to decide when the banner is asked for again.
 */
#include "ads/OpenAdController.hpp"

#include "ads/AppOpenAdManager.hpp"
#include "ads/MainThread.hpp"
#include "ads/sdk/SdkProvider.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/AppOpenAds.hpp"
#include "game/common/States.hpp"

namespace ads {

void OpenAdController::Awake() {
  // The loading screen reaches the app-open manager through these hooks.
  AppOpenAds::IsAdAvailable = [] { return AppOpenAdManager::Instance().IsAdAvailable(); };
  AppOpenAds::ShowAdIfAvailable = [] { AppOpenAdManager::Instance().ShowAdIfAvailable(); };
  AppOpenAds::NowShowStep = [] { return AppOpenAdManager::Instance().NowShowStep; };
  sdk_ = sdk::AdNetwork();
  listener_ = sdk_->AddAppStateListener(OnMain<sdk::AppState>(
      eng::ObjectRef(&gameObject()), [this](sdk::AppState s) { OnAppStateChanged(s); }));
}

// The listener's lambda captures a raw `this`, so the subscription has to end with the component.
void OpenAdController::OnDestroy() {
  if (sdk_ && listener_) sdk_->RemoveAppStateListener(listener_);
  listener_ = 0;
  AppOpenAds::Detach();
}

void OpenAdController::OnAppStateChanged(sdk::AppState state) {
  AppOpenAdManager& manager = AppOpenAdManager::Instance();
  eng::DebugInfo("OnAppStateChanged :" + std::to_string(manager.NowShowStep));
  eng::DebugInfo(std::string("App State is ") + sdk::AppStateName(state));
  if (state != sdk::AppState::Foreground) return;
  AdInfo::BannerCmd = board::kHide;
  IsNeedCkBanner = true;
  manager.ShowAdIfAvailable();
}

void OpenAdController::Update() {
  // A step of 2 still waits, 3 brings the banner back. Clearing the flag limits this to one
  // command per return, not one per frame.
  if (IsNeedCkBanner && AppOpenAdManager::Instance().NowShowStep > 2) {
    IsNeedCkBanner = false;
    AdInfo::BannerCmd = board::kShow;
    eng::DebugInfo("AdInfo.BannerCmd = Show");
  }
}

ENG_COMPONENT(OpenAdController, eng::Field("IsTestMode", &OpenAdController::IsTestMode),
              eng::Field("android_OpenAds", &OpenAdController::android_OpenAds),
              eng::Field("ios_OpenAds", &OpenAdController::ios_OpenAds));

}  // namespace ads
