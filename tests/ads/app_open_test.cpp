/*
 * Checks AppOpenAdManager, a single shared instance that loads and shows app open ads, and
 * OpenAdController, which listens for app state changes and drives the banner around the ad.
 * NowShowStep records how far a load or show has come, and the controller brings the banner back
 * once the ad is over or could not be shown. Events are handed to the main thread, so a step
 * changes a frame after its event fires. A replaceable clock lets the tests age an ad without
 * waiting.
 */
#include "tests/ads/AdsFixture.hpp"

namespace ads_test {
namespace {

using ads::AppOpenAdManager;

class AppOpenTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // The lambda reads this fixture's own member, so each test must install it afresh. A test
    // moves time forward just by adding to now.
    AppOpenAdManager::Instance().utcNow = [this] { return now; };
  }
  // Returns an ad the manager already holds: the frame delivers the fill, and the ad's age counts
  // from the current value of now.
  std::shared_ptr<ScriptedAppOpen> Loaded() {
    AppOpenAdManager::Instance().LoadAd("unit-open");
    auto ad = net->FillAppOpen();
    Frames(1);
    return ad;
  }
  // The values seen here are 0 before any show, 1 show requested, 2 opened, 3 closed, 4 failed to
  // open, 99 nothing showable and 999 load failed.
  int Step() { return AppOpenAdManager::Instance().NowShowStep; }
  int64_t now = 1'700'000'000;
};

struct AgeCase {
  const char* name;
  int64_t ageSeconds;
  bool shown;
};

class Freshness : public AppOpenTest, public ::testing::WithParamInterface<AgeCase> {};

// The limit itself is excluded: 14340 seconds (3 h 59 min) is still shown, while exactly 14400
// seconds is refused and gives step 99.
TEST_P(Freshness, ShownOnlyWhenYoungerThanFourHours) {
  auto ad = Loaded();
  now += GetParam().ageSeconds;
  AppOpenAdManager& m = AppOpenAdManager::Instance();
  EXPECT_EQ(m.IsAdAvailable(), GetParam().shown);
  m.ShowAdIfAvailable();
  EXPECT_EQ(ad->shown, GetParam().shown);
  EXPECT_EQ(Step(), GetParam().shown ? 1 : 99);
  EXPECT_EQ(net->appOpenLoads.size(), 1u) << "a stale ad is not replaced";
}

INSTANTIATE_TEST_SUITE_P(Ages, Freshness,
                         ::testing::Values(AgeCase{"fresh", 0, true},
                                           AgeCase{"h3m59", 3 * 3600 + 59 * 60, true},
                                           AgeCase{"h4", 4 * 3600, false},
                                           AgeCase{"h5", 5 * 3600, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(AppOpenTest, NowShowStepThroughEveryValue) {
  AppOpenAdManager& m = AppOpenAdManager::Instance();
  EXPECT_EQ(Step(), 0);
  m.ShowAdIfAvailable();
  EXPECT_EQ(Step(), 99) << "nothing held";
  EXPECT_TRUE(log->Has("App open ad is not ready yet."));

  auto ad = Loaded();
  EXPECT_TRUE(log->Has("App open ad loaded with response : scripted"));
  m.ShowAdIfAvailable();
  EXPECT_EQ(Step(), 1);
  OnOtherThread([&] { ad->events.opened.Fire(); });
  EXPECT_EQ(Step(), 1) << "handed to the main thread first";
  Frames(1);
  EXPECT_EQ(Step(), 2);
  ad->events.closed.Fire();
  Frames(1);
  EXPECT_EQ(Step(), 3);
  EXPECT_EQ(net->appOpenLoads.size(), 2u) << "a close reloads the same unit";
  EXPECT_EQ(net->appOpenLoads.back().unit, "unit-open");
  EXPECT_FALSE(m.IsAdAvailable()) << "nothing held until the reload succeeds";
  Frames(3);
  EXPECT_EQ(Step(), 3) << "never reset";

  // Answers the reload that the close requested, so the failure to open below belongs to a new ad
  // and brings the loads to 3.
  auto second = net->FillAppOpen();
  Frames(1);
  EXPECT_TRUE(m.IsAdAvailable());
  m.ShowAdIfAvailable();
  second->events.failedToOpen.Fire(AdError{2, "display"});
  Frames(1);
  EXPECT_EQ(Step(), 4);
  EXPECT_EQ(net->appOpenLoads.size(), 3u);

  // Fails the third load, the one requested by the failed open.
  net->Fail(net->appOpenLoads, "No fill.");
  Frames(1);
  EXPECT_EQ(Step(), 999);
  EXPECT_TRUE(log->Has("app open ad failed to load an ad with error : No fill."));
  Seconds(10);
  EXPECT_EQ(net->appOpenLoads.size(), 3u) << "a failed load is not retried";
}

TEST_F(AppOpenTest, LoadDestroysTheHeldAd) {
  auto ad = Loaded();
  AppOpenAdManager::Instance().LoadAd("unit-open");
  EXPECT_TRUE(ad->destroyed);
  // The old ad is dropped as soon as a load is requested, so there is nothing to show until the
  // new load succeeds.
  EXPECT_EQ(AppOpenAdManager::Instance().heldAd(), nullptr);
}

TEST_F(AppOpenTest, ForegroundWithoutAnAdHidesThenAsksForTheBanner) {
  eng::World::Create("Open")->AddComponent<ads::OpenAdController>();
  Frames(1);
  OnOtherThread([&] { net->FireAppState(AppState::Foreground); });
  EXPECT_EQ(AdInfo::BannerCmd, "");
  Frames(1);
  EXPECT_EQ(Step(), 99);
  EXPECT_TRUE(log->Has("OnAppStateChanged :0"));
  EXPECT_TRUE(log->Has("App State is Foreground"));
  // The handler ran after this frame's per-frame check, so "Hide" stands until the next one.
  EXPECT_EQ(AdInfo::BannerCmd, "Hide");
  Frames(1);
  EXPECT_EQ(AdInfo::BannerCmd, "Show");
}

TEST_F(AppOpenTest, ForegroundWithAnAdAsksForTheBannerOnlyWhenItIsOver) {
  auto* ctl = eng::World::Create("Open")->AddComponent<ads::OpenAdController>();
  auto ad = Loaded();
  net->FireAppState(AppState::Foreground);
  Frames(1);
  EXPECT_TRUE(ad->shown);
  EXPECT_EQ(AdInfo::BannerCmd, "Hide");
  ad->events.opened.Fire();
  Frames(5);
  EXPECT_EQ(AdInfo::BannerCmd, "Hide");
  EXPECT_TRUE(ctl->IsNeedCkBanner);
  ad->events.closed.Fire();
  // The first frame delivers the close and the second runs the check that asks for the banner.
  Frames(2);
  EXPECT_EQ(AdInfo::BannerCmd, "Show");
  EXPECT_FALSE(ctl->IsNeedCkBanner);
}

TEST_F(AppOpenTest, BackgroundOnlyLogs) {
  eng::World::Create("Open")->AddComponent<ads::OpenAdController>();
  Loaded();
  net->FireAppState(AppState::Background);
  Frames(2);
  EXPECT_TRUE(log->Has("App State is Background"));
  EXPECT_EQ(AdInfo::BannerCmd, "");
  // An ad is held, so a show attempt would have moved the step to 1.
  EXPECT_EQ(Step(), 0);
}

TEST_F(AppOpenTest, ControllerStopsListeningWhenDestroyed) {
  auto* ctl = eng::World::Create("Open")->AddComponent<ads::OpenAdController>();
  EXPECT_EQ(net->appStateListeners.size(), 1u);
  eng::World::Destroy(&ctl->gameObject());
  // The listener goes away within this frame. If it stayed, a later state change would call into a
  // destroyed component.
  Frames(1);
  EXPECT_TRUE(net->appStateListeners.empty());
}

}  // namespace
}  // namespace ads_test
