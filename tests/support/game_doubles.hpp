#pragma once
// What every game test starts from: the run-wide state of a fresh start, written once (a new
// piece of run-wide state is added here and every suite resets it), and the one stand-in for
// the mediation controller.
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/AppOpenAds.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "game/common/MediationAdsContract.hpp"

namespace testing_support {

/// The balance, language, sound, ad board, fire-button input and app-open hook as a new run
/// finds them.
inline void ResetRunState() {
  GsData::ResetForNewRun();
  AdInfo::ResetForNewRun();
  MediationAdsInfo::ResetForNewRun();
  BtnFireInfo::Clear();
  Ads::Ads_mode.clear();
  Ads::MyMediationAds = nullptr;
  AppOpenAds::Detach();
}

/// A mediation controller whose readiness the test sets and whose show calls it counts.
struct FakeMediation : MediationAdsContract {
  int interstitials = 0;
  int rewarded = 0;
  void ShowAd() override { ++interstitials; }
  void ShowRewardedAd() override { ++rewarded; }
};

}  // namespace testing_support
