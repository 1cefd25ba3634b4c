/*
 * Holds the run-wide statics, whose starting values stand twice: in the initialisers and in
 * ResetForNewRun. A changed default or a new field needs both, or a second run in one process
 * starts differently.
 */
#include "game/common/GsData.hpp"

int32_t GsData::MyCoins = kFirstStartCoins;
int32_t GsData::MyTickets = 1;
int32_t GsData::LanguageMode = 0;
bool GsData::ReShowCoins = false;
bool GsData::IsShowBonusGameUI = true;
int32_t GsData::BetMax = 100;
bool GsData::IsSoundOff = false;
bool GsData::IsMusicOff = false;
bool GsData::IsEffectsOff = false;
int32_t GsData::Ads_Cnt = 0;
int32_t GsData::Ads_mode = 0;

void GsData::ResetForNewRun() {
  MyCoins = kFirstStartCoins;
  MyTickets = 1;
  LanguageMode = 0;
  ReShowCoins = false;
  IsShowBonusGameUI = true;
  BetMax = 100;
  IsSoundOff = false;
  IsMusicOff = false;
  IsEffectsOff = false;
  Ads_Cnt = 0;
  Ads_mode = 0;
}
