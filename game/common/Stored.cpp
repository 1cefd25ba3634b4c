/*
 * Copies a counter from GsData into the preferences and saves at once, so callers must update
 * GsData first.
 */
#include "game/common/Stored.hpp"

#include "engine/prefs.hpp"
#include "game/common/GsData.hpp"
#include "game/common/PrefKeys.hpp"

namespace stored {

void StoreCoins() {
  eng::Prefs::SetInt(PrefKeys::Credit, GsData::MyCoins);
  eng::Prefs::Save();
}

void StoreAdsCount() {
  eng::Prefs::SetInt(PrefKeys::AdsCnt, GsData::Ads_Cnt);
  eng::Prefs::Save();
}

}  // namespace stored
