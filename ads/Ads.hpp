#pragma once
// Starts the mediation controller on its own object and publishes it on the board as
// ::Ads::MyMediationAds, where the game finds it.
#include "engine/object.hpp"

namespace ads {

class MediationAds;

class Ads : public eng::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  MediationAds* mediation_ = nullptr;
};

}  // namespace ads
