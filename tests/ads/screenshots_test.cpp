// Pictures of each house ad on screen, for looking at, not for checking: run by hand with
//   ads_tests --gtest_also_run_disabled_tests --gtest_filter='*Screenshots*'
// and ADS_SHOTS set to a folder.
#include <cstdlib>

#include "ads/house/HouseAdNetwork.hpp"
#include "ads/house/HouseMediation.hpp"
#include "engine/render.hpp"
#include "tests/ads/AdsFixture.hpp"
#include "game/common/States.hpp"

namespace ads_test {
namespace {

class AdsScreenshots : public HouseAdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ads::sdk::HouseSettings s;
    s.initDelay = 0.1f;
    for (auto& f : s.formats) f = {0.2f, 1.0f, 0.0f, 0.0f, 5.0f};
    InstallHouse(s);
    eng::Renderer::SetDrawEveryFrame(true);
  }
  void TearDown() override {
    eng::Renderer::SetDrawEveryFrame(false);
    HouseAdsTest::TearDown();
  }
  void Shot(const std::string& name) {
    const char* dir = std::getenv("ADS_SHOTS");
    eng::Renderer::DrawFrame();
    ASSERT_TRUE(eng::Renderer::Screenshot(std::string(dir ? dir : "/tmp") + "/" + name + ".png"));
  }
};

TEST_F(AdsScreenshots, DISABLED_EveryKind) {
  // A game screen to draw the ads over.
  eng::GameObject* bg = eng::World::Create("Backdrop");
  bg->SetPosition({240, 427, 10});
  auto* sprite = bg->AddComponent<eng::Sprite>();
  sprite->texture = eng::Texture::Load("Textures/Lobby/lobby_bg");
  sprite->size = {480, 854};
  eng::World::Create("Ads")->AddComponent<ads::AdController>();
  Run(1.0f);
  ads::AppOpenAdManager::Instance().ShowAdIfAvailable();
  Run(1.0f);
  Shot("ad_app_open");
  Run(5.0f);
  AdInfo::IsAdInterstitial = board::kShow;
  Run(1.0f);
  Shot("ad_interstitial");
  Run(5.0f);
  AdInfo::IsVideoLoaded = board::kShow;
  Run(1.0f);
  Shot("ad_rewarded");
  Run(15.0f);
  AdInfo::BannerCmd = board::kLoad;
  Run(1.0f);
  Shot("ad_banner");
}

}  // namespace
}  // namespace ads_test
