#pragma once
// The counters the game keeps between runs, written with their key and saved at once: a run
// that is killed after a credit or a stake must come back with the same balance.
namespace stored {

/// Writes GsData::MyCoins under PrefKeys::Credit and saves the file.
void StoreCoins();
/// Writes GsData::Ads_Cnt under PrefKeys::AdsCnt and saves the file.
void StoreAdsCount();

}  // namespace stored
