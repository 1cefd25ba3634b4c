#pragma once
// What the command line asks of the house-ad SDKs: --ads on|off|flaky, and the run's seed for
// their dice. Applied before the first SDK is made.
#include "app/options.hpp"

namespace app {

/// `seed` is the run's seed (0 when it has none).
void ApplyAdsOptions(const Options& o, unsigned seed);

}  // namespace app
