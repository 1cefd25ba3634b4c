#pragma once
// The counters the game keeps between runs, written with their key and saved at once: a run
// that is killed after a credit or a stake must come back with the same balance.
namespace stored {

/// Writes GsData::MyCoins under PrefKeys::Credit and saves the file.
void StoreCoins();
/// Writes GsData::Ads_Cnt under PrefKeys::AdsCnt and saves the file.
void StoreAdsCount();
/// Writes the three sound switches of GsData under their keys and saves the file.
void StoreSound();
/// Reads them back (a missing key is on; a value other than 0 or 1 is on, with one warning and
/// stored over at the next save) and hands them to the mixer.
void RestoreSound();
/// Hands GsData's sound switches to the mixer: the global pause and the two levels.
void ApplySound();

}  // namespace stored
