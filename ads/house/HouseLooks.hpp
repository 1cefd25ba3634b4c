#pragma once
// How each kind of house ad looks on screen. The app-open ad takes the whole screen over an
// opaque backdrop in our brand teal; interstitials and videos darken the game behind the card.
#include "ads/house/HouseAdOverlay.hpp"
#include "ads/house/HouseSettings.hpp"

namespace ads::sdk {

OverlayLook LookOf(HouseKind kind, bool testAd);
/// Units the house network serves test ads on: they always fill and are marked "TEST AD".
bool IsTestUnit(const std::string& unitId);

}  // namespace ads::sdk
