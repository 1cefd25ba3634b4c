/*
 * Passes the ads mode and seed on for HouseSettings::Load to read.
 */
#include "app/ads_options.hpp"

#include "ads/house/HouseSettings.hpp"

namespace app {

void ApplyAdsOptions(const Options& o, unsigned seed) {
  ads::sdk::SetHouseRunOptions({o.ads, seed});
}

}  // namespace app
