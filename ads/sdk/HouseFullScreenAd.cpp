/*
 * Shows a full-screen house ad and turns what happens on the overlay into events. Present refuses
 * a used ad, rolls for a display failure, then counts the show and opens the overlay. Outcomes go
 * through the runtime's Deliver, so no handler runs inside Present itself.
 */
#include "ads/sdk/HouseFullScreenAd.hpp"

#include "ads/sdk/HouseAdOverlay.hpp"
#include "ads/sdk/HouseLooks.hpp"
#include "ads/sdk/HouseStats.hpp"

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
  // Set before the roll, so an ad that fails to display is used up too.
  shown_ = true;
  const HouseFormat& format = rt->settings().Of(kind_);
  if (rt->Roll(format.displayFailure)) {
    rt->Deliver([self] {
      self->events.failedToOpen.Fire(AdError{2, "The house ad could not be displayed."});
    });
    return;
  }
  HouseStats::CountShown(kind_);
  std::weak_ptr<HouseRuntime> weak = rt;
  auto completed = [weak, onReward = std::move(onReward)] {
    auto r = weak.lock();
    if (r && onReward) r->Deliver([onReward] { onReward(AdReward{"coins", 500.0}); });
  };
  // Holds the ad strongly, so it lives until the overlay closes even if its owner has let go.
  auto closed = [weak, self](bool) {
    if (auto r = weak.lock()) r->Deliver([self] { self->events.closed.Fire(); });
  };
  HouseAdOverlay::Open(LookOf(kind_, IsTestUnit(unitId_)), format.duration, completed, closed);
  rt->Deliver([self] {
    self->events.opened.Fire();
    self->events.impression.Fire();
    self->events.paid.Fire(AdValue{1200, "USD"});
  });
}

// The template's body is in this source file, so each ad type used elsewhere must be instantiated
// here.
template class HouseFullScreenAd<InterstitialAd>;
template class HouseFullScreenAd<AppOpenAd>;
template class HouseFullScreenAd<RewardedAd>;
template class HouseFullScreenAd<RewardedInterstitialAd>;

}  // namespace ads::sdk
