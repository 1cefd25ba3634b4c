#pragma once
// Stored-preference keys. Every write under them is followed at once by Prefs::Save().

namespace PrefKeys {
/// GsData::MyCoins, integer.
inline constexpr const char* Credit = "ZorUzed02_Credit";
/// GsData::Ads_Cnt, integer.
inline constexpr const char* AdsCnt = "Ads_cnt";
}  // namespace PrefKeys
