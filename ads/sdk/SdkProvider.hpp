#pragma once
// Which SDKs the controllers talk to. By default our in-process house-ad SDKs, made on first
// use; a phone build installs the real ones, and tests install a scripted double.
#include <memory>

#include "ads/sdk/AdNetworkSdk.hpp"
#include "ads/sdk/MediationSdk.hpp"

namespace ads::sdk {

std::shared_ptr<AdNetworkSdk> AdNetwork();
std::shared_ptr<MediationSdk> Mediation();
/// nullptr goes back to the house SDK (made afresh on next use).
void InstallAdNetwork(std::shared_ptr<AdNetworkSdk> sdk);
void InstallMediation(std::shared_ptr<MediationSdk> sdk);
/// After every frame: where the house SDKs keep step with the frames (a headless run, a page)
/// they hand over what they delivered during it (HouseRuntime::Flush). Does nothing in a
/// window, where they deliver as they go, or while no house SDK is in use.
void FlushHouseAds();

}  // namespace ads::sdk
