/*
 * Holds the shared strings through which the game and the advertising controllers exchange
 * commands and reports, and puts them back to their starting values for a new run.
 */
#include "game/common/AdInfo.hpp"
#include "game/common/States.hpp"

std::string AdInfo::IsAdInterstitial_Close;
std::string AdInfo::IsAdInterstitial;
std::string AdInfo::IsHandleAdLoaded;
std::string AdInfo::IsVideoLoaded;
std::string AdInfo::IsVideoShowed;
std::string AdInfo::BannerCmd;
std::string AdInfo::Rew_IsHandleAdLoaded;
std::string AdInfo::Rew_IsAdInterstitial_Close;
std::string AdInfo::Rew_IsAdInterstitial;
std::string AdInfo::Rew_IsAdInterstitial_Showed;

std::string MediationAdsInfo::MediationAds_Flow = board::kNothing;

void AdInfo::ResetForNewRun() {
  // The list is written out by hand: a field added to AdInfo but not here would carry its last
  // command or report into the next run.
  for (std::string* s : {&IsAdInterstitial_Close, &IsAdInterstitial, &IsHandleAdLoaded,
                         &IsVideoLoaded, &IsVideoShowed, &BannerCmd, &Rew_IsHandleAdLoaded,
                         &Rew_IsAdInterstitial_Close, &Rew_IsAdInterstitial,
                         &Rew_IsAdInterstitial_Showed})
    s->clear();
}

void MediationAdsInfo::ResetForNewRun() { MediationAds_Flow = board::kNothing; }
