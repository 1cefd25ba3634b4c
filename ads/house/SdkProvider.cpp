#include "ads/sdk/SdkProvider.hpp"

#include <mutex>

#include "ads/house/HouseAdNetwork.hpp"
#include "ads/house/HouseMediation.hpp"
#include "engine/app.hpp"

namespace ads::sdk {
namespace {

struct Installed {
  std::mutex mutex;
  // Shared by both house SDKs (one worker thread) and owned here alone, so it is only ever
  // released on the thread that installs or exits.
  std::shared_ptr<HouseRuntime> runtime;
  std::shared_ptr<AdNetworkSdk> network;
  std::shared_ptr<MediationSdk> mediation;

  std::shared_ptr<HouseRuntime> Runtime() {
    if (!runtime) {
      // Headless frames outrun the clock: the worker keeps step with them there. The browser
      // has no threads: the frame loop's Flush runs the deliveries.
#ifdef __EMSCRIPTEN__
      HouseDelivery delivery = HouseDelivery::InFlush;
#else
      HouseDelivery delivery =
          eng::App::headless() ? HouseDelivery::Lockstep : HouseDelivery::RealTime;
#endif
      runtime = std::make_shared<HouseRuntime>(HouseSettings::Load(), delivery);
    }
    return runtime;
  }
};

Installed& I() {
  static Installed installed;
  return installed;
}

}  // namespace

std::shared_ptr<AdNetworkSdk> AdNetwork() {
  std::lock_guard lock(I().mutex);
  if (!I().network) I().network = std::make_shared<HouseAdNetwork>(I().Runtime());
  return I().network;
}

std::shared_ptr<MediationSdk> Mediation() {
  std::lock_guard lock(I().mutex);
  if (!I().mediation) I().mediation = std::make_shared<HouseMediation>(I().Runtime());
  return I().mediation;
}

void InstallAdNetwork(std::shared_ptr<AdNetworkSdk> sdk) {
  std::lock_guard lock(I().mutex);
  I().network = std::move(sdk);
  if (!I().network && !I().mediation) I().runtime.reset();
}

void InstallMediation(std::shared_ptr<MediationSdk> sdk) {
  std::lock_guard lock(I().mutex);
  I().mediation = std::move(sdk);
  if (!I().network && !I().mediation) I().runtime.reset();
}

void FlushHouseAds() {
  std::shared_ptr<HouseRuntime> runtime;
  {
    std::lock_guard lock(I().mutex);
    runtime = I().runtime;
  }
  if (runtime && runtime->delivery() != HouseDelivery::RealTime) runtime->Flush();
}

}  // namespace ads::sdk
