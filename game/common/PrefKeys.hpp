#pragma once
// Stored-preference keys. Every write under them is followed at once by Prefs::Save().

namespace PrefKeys {
/// GsData::MyCoins, integer.
inline constexpr const char* Credit = "ZorUzed02_Credit";
/// GsData::Ads_Cnt, integer.
inline constexpr const char* AdsCnt = "Ads_cnt";
/// GsData::IsSoundOff, IsMusicOff, IsEffectsOff: integers, 1 off, 0 on.
inline constexpr const char* SoundOff = "Sound_Off";
inline constexpr const char* MusicOff = "Music_Off";
inline constexpr const char* EffectsOff = "Effects_Off";
}  // namespace PrefKeys
