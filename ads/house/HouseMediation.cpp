/*
 * Serves mediation ads and the service's start-up on top of the shared runtime. Loading and
 * start-up wait out their delay on the runtime's timers, the dice decide, and the outcome goes to
 * Deliver as an event. An ad goes from Load to ready_ to one Show, after which it must be loaded
 * again. The runtime is held weakly, so once it is gone these calls return without an event.
 */
#include "ads/house/HouseMediation.hpp"

#include <atomic>

#include "ads/house/HouseFullScreen.hpp"
#include "game/common/Reward.hpp"

namespace ads::sdk {
namespace {

template <class Base>
class HouseMediationAd : public Base, public std::enable_shared_from_this<HouseMediationAd<Base>> {
 public:
  // Leaves test and needsId false: the dice always apply, and an empty id is no error.
  HouseMediationAd(std::weak_ptr<HouseRuntime> runtime, HouseKind kind, std::string unitId)
      : runtime_(std::move(runtime)), unit_{kind, std::move(unitId)} {}

  void Load() override {
    auto rt = runtime_.lock();
    if (!rt) return;
    // Weak, so a pending load does not keep a dropped ad alive; its outcome is then discarded.
    std::weak_ptr<HouseMediationAd> weak = this->weak_from_this();
    LoadFullScreen(*rt, unit_, [weak](HouseLoad outcome) {
      if (auto self = weak.lock()) self->FinishLoad(outcome);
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
    // Cleared before the dice are rolled, so a failed display also needs a new Load.
    ready_ = false;
    if (!ShowFullScreen(*rt, unit_, [self] { self->Rewarded(); }, [self] { self->closed.Fire(); })) {
      rt->Deliver([self] {
        self->displayFailed.Fire(MediationError{-23, "The house ad could not be displayed."});
      });
      return;
    }
    rt->Deliver([self] { self->displayed.Fire(); });
  }

 private:
  void FinishLoad(HouseLoad outcome) {  // main thread, when the load is decided
    auto rt = runtime_.lock();
    if (!rt) return;
    auto self = this->shared_from_this();
    if (outcome != HouseLoad::Loaded) {
      // NoUnit cannot come up, as needsId is false, so what is left here is NoFill.
      MediationError error = outcome == HouseLoad::Failed ? MediationError{-1, "Internal error."}
                                                          : MediationError{204, "No fill."};
      rt->Deliver([self, error] { self->loadFailed.Fire(error); });
      return;
    }
    // Set before loaded is delivered, so a handler on the worker thread can already find IsReady
    // true.
    ready_ = true;
    rt->Deliver([self] {
      self->loaded.Fire();
      self->infoChanged.Fire();
    });
  }

  void Rewarded() {
    // Compiled only for the rewarded base: the interstitial passes the same callback to the show,
    // and for it this does nothing.
    if constexpr (std::is_base_of_v<MediationRewardedAd, Base>)
      this->rewardEarned.Fire(MediationReward{"coins", reward::kCoins});
  }

  std::weak_ptr<HouseRuntime> runtime_;
  HouseUnit unit_;
  std::atomic<bool> ready_{false};
};

}  // namespace

HouseMediation::HouseMediation(std::weak_ptr<HouseRuntime> runtime)
    : runtime_(std::move(runtime)) {}

void HouseMediation::Initialize(const std::string& appKey) {
  auto rt = runtime_.lock();
  if (!rt) return;
  std::weak_ptr<HouseMediation> weak = weak_from_this();
  rt->After(rt->settings().initDelay, [weak, appKey] {
    auto self = weak.lock();
    auto r = self ? self->runtime_.lock() : nullptr;
    if (!r) return;
    // An empty key is refused without drawing from the dice.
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
