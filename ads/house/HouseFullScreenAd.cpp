/*
 * Shows a loaded full-screen ad at most once and turns the result into the ad's events. Each event
 * goes through the runtime's Deliver, in lambdas that hold the ad so that it outlives them.
 */
#include "ads/house/HouseFullScreenAd.hpp"

#include "ads/house/HouseFullScreen.hpp"
#include "game/common/Reward.hpp"

namespace ads::sdk {

template <class Base>
void HouseFullScreenAd<Base>::Present(std::function<void(const AdReward&)> onReward) {
  auto rt = runtime_.lock();
  if (!rt) return;
  auto self = this->shared_from_this();
  if (!CanShowAd()) {
    rt->Deliver([self] {
      self->events.failedToOpen.Fire(AdError{1, "The ad has already been shown or destroyed."});
    });
    return;
  }
  // Set before the dice are rolled, so an ad that fails to display is used up too.
  shown_ = true;
  std::function<void()> completed;
  if (onReward)
    completed = [onReward = std::move(onReward)] {
      onReward(AdReward{"coins", static_cast<double>(reward::kCoins)});
    };
  if (!ShowFullScreen(*rt, unit_, completed, [self] { self->events.closed.Fire(); })) {
    rt->Deliver([self] {
      self->events.failedToOpen.Fire(AdError{2, "The house ad could not be displayed."});
    });
    return;
  }
  rt->Deliver([self] {
    self->events.opened.Fire();
    self->events.impression.Fire();
    self->events.paid.Fire(AdValue{1200, "USD"});
  });
}

// Present is defined in this file, so the four bases are instantiated here for the linker to find.
template class HouseFullScreenAd<InterstitialAd>;
template class HouseFullScreenAd<AppOpenAd>;
template class HouseFullScreenAd<RewardedAd>;
template class HouseFullScreenAd<RewardedInterstitialAd>;

}  // namespace ads::sdk
