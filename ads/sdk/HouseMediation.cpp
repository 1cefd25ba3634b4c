/*
 * Plays the mediation service with house ads. A load waits out its delay on the runtime's timer,
 * rolls the dice and marks the ad ready; Show uses that readiness up and opens the overlay. Timers
 * and overlay callbacks hold the runtime weakly, so once it is gone they do nothing, and events
 * are handed to Deliver instead of being fired in place.
 */
#include "ads/sdk/HouseMediation.hpp"

#include <atomic>

#include "ads/sdk/HouseAdOverlay.hpp"
#include "ads/sdk/HouseLooks.hpp"
#include "ads/sdk/HouseStats.hpp"
#include "engine/render.hpp"

namespace ads::sdk {
namespace {

template <class Base>
class HouseMediationAd : public Base, public std::enable_shared_from_this<HouseMediationAd<Base>> {
 public:
  HouseMediationAd(std::weak_ptr<HouseRuntime> runtime, HouseKind kind, std::string unitId)
      : runtime_(std::move(runtime)), kind_(kind), unitId_(std::move(unitId)) {}

  void Load() override {
    auto rt = runtime_.lock();
    if (!rt) return;
    // The timer does not keep the ad alive: if its owner drops it during the delay, the load ends
    // without an event.
    std::weak_ptr<HouseMediationAd> weak = this->weak_from_this();
    rt->After(rt->settings().Of(kind_).delay, [weak] {
      if (auto self = weak.lock()) self->FinishLoad();
    });
  }

  bool IsReady() const override { return ready_; }

  void Show() override {
    auto rt = runtime_.lock();
    if (!rt) return;
    auto self = this->shared_from_this();
    if (!ready_) {
      rt->Deliver([self] { self->displayFailed.Fire(MediationError{-24, "Ad not ready."}); });
      return;
    }
    // One load allows one show. Cleared before the roll, so a display failure also needs a new
    // Load.
    ready_ = false;
    const HouseFormat& f = rt->settings().Of(kind_);
    if (rt->Roll(f.displayFailure)) {
      rt->Deliver([self] {
        self->displayFailed.Fire(MediationError{-23, "The house ad could not be displayed."});
      });
      return;
    }
    HouseStats::CountShown(kind_);
    std::weak_ptr<HouseRuntime> weak = rt;
    auto completed = [weak, self] {
      if (auto r = weak.lock()) r->Deliver([self] { self->Rewarded(); });
    };
    auto onClosed = [weak, self](bool) {
      if (auto r = weak.lock()) r->Deliver([self] { self->closed.Fire(); });
    };
    HouseAdOverlay::Open(LookOf(kind_, false), f.duration, completed, onClosed);
    rt->Deliver([self] { self->displayed.Fire(); });
  }

 private:
  void FinishLoad() {  // main thread, when the delay is over
    auto rt = runtime_.lock();
    if (!rt) return;
    const HouseFormat& f = rt->settings().Of(kind_);
    auto self = this->shared_from_this();
    // Failure is rolled first and fill only if that passes. With failure 0.1 and fill 0.8, 10% of
    // loads end in -1, 0.9 x 0.2 = 18% in 204, and 72% succeed.
    bool failed = rt->Roll(f.failure);
    if (failed || !rt->Roll(f.fill)) {
      MediationError error = failed ? MediationError{-1, "Internal error."}
                                    : MediationError{204, "No fill."};
      rt->Deliver([self, error] { self->loadFailed.Fire(error); });
      return;
    }
    // The creative is decoded now, as an ad network fetches it with the ad, not in the frame
    // that shows it: that frame ends a play, and the picture's decoding took 50 ms of it on a
    // slow phone. Once drawn it stays as a texture, so later shows decode nothing.
    eng::Texture::Load(LookOf(kind_, false).texture);
    // Set before `loaded` is delivered, so a handler that checks IsReady at once finds the ad
    // ready.
    ready_ = true;
    rt->Deliver([self] {
      self->loaded.Fire();
      self->infoChanged.Fire();
    });
  }

  void Rewarded() {
    // Only the rewarded base has rewardEarned, so the branch must be dropped at compile time for
    // interstitials; their completed overlay fires nothing.
    if constexpr (std::is_base_of_v<MediationRewardedAd, Base>)
      this->rewardEarned.Fire(MediationReward{"coins", 500});
  }

  std::weak_ptr<HouseRuntime> runtime_;
  HouseKind kind_;
  std::string unitId_;
  // Atomic because an event handler on the worker thread may ask IsReady while the main thread
  // changes it.
  std::atomic<bool> ready_{false};
};

}  // namespace

HouseMediation::HouseMediation(std::weak_ptr<HouseRuntime> runtime)
    : runtime_(std::move(runtime)) {}

void HouseMediation::Initialize(const std::string& appKey) {
  auto rt = runtime_.lock();
  if (!rt) return;
  // Works only while a shared_ptr owns this object; otherwise the weak pointer is empty and no
  // outcome is fired.
  std::weak_ptr<HouseMediation> weak = weak_from_this();
  rt->After(rt->settings().initDelay, [weak, appKey] {
    auto self = weak.lock();
    auto r = self ? self->runtime_.lock() : nullptr;
    if (!r) return;
    // An empty key is refused without a roll. Only that refusal carries a message, so handlers
    // must cope with an error that has none.
    bool refused = appKey.empty() || r->Roll(r->settings().mediationInitFailure);
    if (refused) {
      MediationError error{1, appKey.empty() ? std::optional<std::string>("No application key.")
                                             : std::optional<std::string>()};
      r->Deliver([self, error] { self->initializationFailed.Fire(error); });
    } else {
      r->Deliver([self] { self->initialized.Fire(MediationConfiguration{true}); });
    }
  });
}

std::shared_ptr<MediationRewardedAd> HouseMediation::CreateRewardedAd(const std::string& unitId) {
  return std::make_shared<HouseMediationAd<MediationRewardedAd>>(runtime_, HouseKind::MediationRewarded,
                                                                 unitId);
}

std::shared_ptr<MediationInterstitialAd> HouseMediation::CreateInterstitialAd(
    const std::string& unitId) {
  return std::make_shared<HouseMediationAd<MediationInterstitialAd>>(
      runtime_, HouseKind::MediationInterstitial, unitId);
}

}  // namespace ads::sdk
