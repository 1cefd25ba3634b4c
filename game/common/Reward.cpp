/*
 * Turns a finished-video report into coins in two steps. Credit checks for no report itself, so
 * callers pay only after TakeFinished has returned true.
 */
#include "game/common/Reward.hpp"

#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/Coins.hpp"
#include "game/common/GsData.hpp"
#include "game/common/Stored.hpp"
#include "game/common/States.hpp"

namespace reward {

bool TakeFinished() {
  if (MediationAdsInfo::MediationAds_Flow == board::kRewardedShowOk) {
    MediationAdsInfo::MediationAds_Flow = "";
    return true;
  }
  // With both reports waiting, this one stays for the next call.
  if (AdInfo::IsVideoShowed == board::kShowOk) {
    AdInfo::IsVideoShowed = "";
    return true;
  }
  return false;
}

void Credit() {
  GsData::MyCoins = AddCoins(GsData::MyCoins, kCoins);
  stored::StoreCoins();
}

}  // namespace reward
