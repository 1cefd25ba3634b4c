/*
 * Moves the coin balance, the ad counter and the sound switches from GsData to the preferences,
 * saving after each group. Only the sound switches are also read back here; RestoreSound fills
 * GsData first and then passes the result to the mixer through ApplySound.
 */
#include "game/common/Stored.hpp"

#include <string>

#include "engine/audio.hpp"
#include "engine/log.hpp"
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

namespace {

// True means off. A stored 2 gives a warning and false, so a damaged value cannot silence the
// game.
bool ReadSwitch(const char* key) {
  if (!eng::Prefs::HasKey(key)) return false;
  int v = eng::Prefs::GetInt(key, 0);
  if (v == 0 || v == 1) return v == 1;
  eng::LogWarning(std::string("PREFS: '") + key + "' is " + std::to_string(v) +
                  ", not 0 or 1; the sound stays on");
  return false;
}

}  // namespace

void StoreSound() {
  eng::Prefs::SetInt(PrefKeys::SoundOff, GsData::IsSoundOff ? 1 : 0);
  eng::Prefs::SetInt(PrefKeys::MusicOff, GsData::IsMusicOff ? 1 : 0);
  eng::Prefs::SetInt(PrefKeys::EffectsOff, GsData::IsEffectsOff ? 1 : 0);
  eng::Prefs::Save();
}

// Writes nothing to the preferences, so an odd stored value remains until StoreSound runs.
void RestoreSound() {
  GsData::IsSoundOff = ReadSwitch(PrefKeys::SoundOff);
  GsData::IsMusicOff = ReadSwitch(PrefKeys::MusicOff);
  GsData::IsEffectsOff = ReadSwitch(PrefKeys::EffectsOff);
  auto word = [](bool off) { return off ? "off" : "on"; };
  eng::DebugInfo(std::string("SOUND: all ") + word(GsData::IsSoundOff) + ", music " +
               word(GsData::IsMusicOff) + ", effects " + word(GsData::IsEffectsOff));
  ApplySound();
}

// Reads GsData only, so it must run after a switch changes for the change to be heard. Music and
// effects are muted by level, independently of the global pause.
void ApplySound() {
  eng::Audio::SetPaused(GsData::IsSoundOff);
  eng::Audio::SetLevel(eng::SoundKind::Music, GsData::IsMusicOff ? 0.0f : 1.0f);
  eng::Audio::SetLevel(eng::SoundKind::Effect, GsData::IsEffectsOff ? 0.0f : 1.0f);
}

}  // namespace stored
