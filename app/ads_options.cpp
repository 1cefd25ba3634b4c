/*
 * Hands the --ads text and seed to the house SDKs' run settings.
 */
#include "app/ads_options.hpp"

#include "ads/sdk/HouseSettings.hpp"

namespace app {

void ApplyAdsOptions(const CommandLine& cl, unsigned seed) {
  ads::sdk::SetHouseRunOptions({cl.Value("--ads"), seed});
}

}  // namespace app
