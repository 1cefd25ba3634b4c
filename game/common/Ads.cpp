/*
 * Defines the mediation pointer, null at start, and an empty mode string.
 */
#include "game/common/Ads.hpp"

MediationAdsContract* Ads::MyMediationAds = nullptr;
std::string Ads::Ads_mode;
