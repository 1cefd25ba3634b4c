#pragma once
// A headless world with the scripted SDKs installed, a clean board and app-open manager, and
// the log captured.
#include <memory>

#include "ads/AdController.hpp"
#include "ads/AdsSettings.hpp"
#include "ads/AppOpenAdManager.hpp"
#include "ads/MediationAds.hpp"
#include "ads/OpenAdController.hpp"
#include "ads/house/HouseAdNetwork.hpp"
#include "ads/house/HouseMediation.hpp"
#include "ads/sdk/SdkProvider.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "tests/ads/ScriptedSdk.hpp"
#include "tests/support/game_doubles.hpp"
#include "tests/support/headless.hpp"

namespace ads_test {

class AdsTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    testing_support::ResetRunState();
    ads::AppOpenAdManager::ResetForNewRun();
    net = std::make_shared<ScriptedAdNetwork>();
    med = std::make_shared<ScriptedMediation>();
    ads::sdk::InstallAdNetwork(net);
    ads::sdk::InstallMediation(med);
    log = std::make_unique<eng::LogCapture>();
  }
  void TearDown() override {
    log.reset();
    HeadlessTest::TearDown();
    ads::sdk::InstallAdNetwork(nullptr);
    ads::sdk::InstallMediation(nullptr);
    ads::AppOpenAdManager::ResetForNewRun();
  }

  /// An AdController whose SDK has initialised and asked for its first loads.
  ads::AdController* StartedController() {
    auto* c = eng::World::Create("AdController")->AddComponent<ads::AdController>();
    Frames(1);
    net->initHandler();
    Frames(1);
    return c;
  }

  ads::MediationAds* StartedMediation() {
    auto* m = eng::World::Create("Mediation")->AddComponent<ads::MediationAds>("abc", "rew", "int");
    Frames(1);
    return m;
  }

  int Count(const std::string& call) {
    int n = 0;
    for (const auto& c : net->log->Get()) n += c == call;
    return n;
  }

  std::shared_ptr<ScriptedAdNetwork> net;
  std::shared_ptr<ScriptedMediation> med;
  std::unique_ptr<eng::LogCapture> log;
};

/// The house SDKs in place of the scripted ones, sharing one worker runtime that keeps step
/// with the frames, as in a headless run of the game.
class HouseAdsTest : public AdsTest {
 protected:
  void InstallHouse(const ads::sdk::HouseSettings& s,
                    ads::sdk::HouseDelivery delivery = ads::sdk::HouseDelivery::Lockstep) {
    runtime = std::make_shared<ads::sdk::HouseRuntime>(s, delivery);
    ads::sdk::InstallAdNetwork(std::make_shared<ads::sdk::HouseAdNetwork>(runtime));
    ads::sdk::InstallMediation(std::make_shared<ads::sdk::HouseMediation>(runtime));
  }
  void TearDown() override {
    AdsTest::TearDown();
    runtime.reset();
  }
  /// Frames, letting the worker deliver between them as the game's headless loop does.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      runtime->Flush();
    }
  }
  std::shared_ptr<ads::sdk::HouseRuntime> runtime;
};

}  // namespace ads_test
