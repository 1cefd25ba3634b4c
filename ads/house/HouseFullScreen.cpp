#include "ads/house/HouseFullScreen.hpp"

#include <memory>
#include <utility>

#include "ads/house/HouseAdOverlay.hpp"
#include "ads/house/HouseLooks.hpp"
#include "ads/house/HouseStats.hpp"
#include "engine/render.hpp"

namespace ads::sdk {

void LoadFullScreen(HouseRuntime& runtime, const HouseUnit& unit,
                    std::function<void(HouseLoad)> done) {
  std::weak_ptr<HouseRuntime> weak = runtime.weak_from_this();
  runtime.After(runtime.settings().Of(unit.kind).delay, [weak, unit, done = std::move(done)] {
    auto rt = weak.lock();
    if (!rt) return;
    const HouseFormat& f = rt->settings().Of(unit.kind);
    HouseLoad outcome = HouseLoad::Loaded;
    if (unit.needsId && unit.id.empty())
      outcome = HouseLoad::NoUnit;
    else if (!unit.test && rt->Roll(f.failure))
      outcome = HouseLoad::Failed;
    else if (!rt->Roll(unit.test && f.fill > 0 ? 1.0f : f.fill))
      outcome = HouseLoad::NoFill;
    // The creative is decoded now, as an ad network fetches it with the ad, not in the frame
    // that shows it: that frame ends a play, and the pictures' decoding took 50 ms of it on a
    // slow phone. They are held until the show: a screen left meanwhile lets go of what
    // nothing holds.
    if (outcome == HouseLoad::Loaded)
      rt->loadedPictures(unit.kind) = HouseAdOverlay::LoadPictures(LookOf(unit.kind, unit.test));
    done(outcome);
  });
}

bool ShowFullScreen(HouseRuntime& runtime, const HouseUnit& unit, std::function<void()> completed,
                    std::function<void()> closed) {
  const HouseFormat& format = runtime.settings().Of(unit.kind);
  if (runtime.Roll(format.displayFailure)) return false;
  HouseStats::CountShown(unit.kind);
  std::weak_ptr<HouseRuntime> weak = runtime.weak_from_this();
  auto onCompleted = [weak, completed = std::move(completed)] {
    auto r = weak.lock();
    if (r && completed) r->Deliver(completed);
  };
  auto onClosed = [weak, closed = std::move(closed)](bool) {
    if (auto r = weak.lock()) r->Deliver(closed);
  };
  HouseAdOverlay::Open(LookOf(unit.kind, unit.test), format.duration, onCompleted, onClosed);
  runtime.loadedPictures(unit.kind).clear();  // the overlay holds them now
  return true;
}

}  // namespace ads::sdk
