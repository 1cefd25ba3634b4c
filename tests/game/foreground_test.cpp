// A machine on screen with the real ad components over the house SDKs: the window losing the
// focus, or the app going to the background, and coming back must leave the panel answering.
#include <functional>
#include <memory>

#include "ads/AppOpenAdManager.hpp"
#include "ads/house/HouseAdNetwork.hpp"
#include "ads/house/HouseMediation.hpp"
#include "ads/house/HouseRuntime.hpp"
#include "ads/sdk/SdkProvider.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/GsData.hpp"
#include "tests/game/machine16_fixture.hpp"
#include "tests/support/window_events.hpp"
#include "game/common/States.hpp"

namespace {

using namespace testing_support;

class ForegroundTest : public Machine16Test {
 protected:
  void SetUp() override {
    Machine16Test::SetUp();
    ads::AppOpenAdManager::ResetForNewRun();
    ads::sdk::HouseSettings s;
    s.initDelay = 0.1f;
    for (auto& f : s.formats) f = {0.1f, 1.0f, 0.0f, 0.0f, 1.0f};
    s.Of(ads::sdk::HouseKind::AppOpen).fill = 0;  // no app-open ad: the banner is asked back at once
    runtime_ = std::make_shared<ads::sdk::HouseRuntime>(s, ads::sdk::HouseDelivery::Lockstep);
    ads::sdk::InstallAdNetwork(std::make_shared<ads::sdk::HouseAdNetwork>(runtime_));
    ads::sdk::InstallMediation(std::make_shared<ads::sdk::HouseMediation>(runtime_));
    eng::World::Instantiate("Prefabs/Ads");
    Run(0.5f);
    AdInfo::BannerCmd = board::kLoad;  // as the loading screen leaves for the lobby
    Run(0.5f);
    ASSERT_TRUE(BannerUp());
  }
  void TearDown() override {
    Machine16Test::TearDown();
    ads::sdk::InstallAdNetwork(nullptr);
    ads::sdk::InstallMediation(nullptr);
    ads::AppOpenAdManager::ResetForNewRun();
    runtime_.reset();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      runtime_->Flush();
    }
  }
  void EnterMachine() {
    AdInfo::BannerCmd = board::kHide;  // as the lobby's play button does
    OpenMachine();
    Run(0.2f);
  }
  static bool BannerUp() { return eng::World::Find("HouseBanner") != nullptr; }
  /// A mouse click at a design point, through the window system's events.
  void ClickAt(eng::Vec2 design) {
    eng::Vec2 p = WindowPointOf(design);
    PushMouseButton(p, true);
    PushMouseButton(p, false);
    Run(0.1f);
  }
  void ClickCentre(const std::string& name) {
    eng::GameObject* o = eng::World::Find(name);
    ASSERT_NE(o, nullptr) << name;
    ClickAt(o->position().xy());
  }
  std::shared_ptr<ads::sdk::HouseRuntime> runtime_;
};

TEST_F(ForegroundTest, ThePanelStillAnswersAfterAnotherWindowOrTheBackground) {
  struct Case {
    const char* what;
    std::function<void()> away, back;
    bool appOpenFlow;
  };
  const Case cases[] = {
      {"a click into another window", [] { PushWindowEvent(WindowChange::FocusLost); },
       [] { PushWindowEvent(WindowChange::FocusGained); }, false},
      {"minimised and restored",
       [] {
         PushWindowEvent(WindowChange::FocusLost);
         PushWindowEvent(WindowChange::Minimized);
       },
       [] {
         PushWindowEvent(WindowChange::Restored);
         PushWindowEvent(WindowChange::FocusGained);
       },
       true},
      {"the phone's background", [] { PushAppWillEnterBackground(); },
       [] { PushAppDidEnterForeground(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnterMachine();
    ASSERT_FALSE(BannerUp());
    eng::LogCapture log;
    c.away();
    Run(0.5f);
    c.back();
    Run(1.0f);
    EXPECT_EQ(log.HasFragment("OnAppStateChanged"), c.appOpenFlow);
    EXPECT_FALSE(BannerUp());

    bool soundOff = GsData::IsSoundOff;
    ClickCentre("MyBTN_SoundOff");
    EXPECT_NE(GsData::IsSoundOff, soundOff);
    ClickCentre("MyBTN_PayTable");
    EXPECT_TRUE(ctl->PayTableUI_En->activeSelf());
    ClickCentre("BTN_Close_En");
    EXPECT_FALSE(ctl->PayTableUI_En->activeSelf());
    log.Clear();
    ClickAt({425, 40});  // the lower part of the fire button
    EXPECT_TRUE(log.Has("Down"));
    ClickCentre("MyBTN_Exit");
    EXPECT_EQ(eng::World::Find("PinBallGame_16"), nullptr);
    ASSERT_NE(eng::World::Find("GameMenu"), nullptr);
    Run(0.3f);
    EXPECT_TRUE(BannerUp());  // the lobby has its banner back
    eng::World::Destroy(eng::World::Find("GameMenu"));
    Run(0.1f);
  }
}

}  // namespace
