// The house SDKs through the real controllers: loads take their delay of game time, events
// arrive on the worker thread, shown ads are overlays on screen.
#include <atomic>
#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "ads/Ads.hpp"
#include "ads/house/HouseAdLink.hpp"
#include "ads/house/HouseAdNetwork.hpp"
#include "ads/house/HouseAdOverlay.hpp"
#include "ads/house/HouseLooks.hpp"
#include "ads/house/HouseBannerView.hpp"
#include "ads/house/HouseMediation.hpp"
#include "ads/house/HouseStats.hpp"
#include "engine/ui.hpp"
#include "tests/ads/AdsFixture.hpp"
#include "game/common/States.hpp"

namespace ads_test {
namespace {

using ads::sdk::HouseAdOverlay;
using ads::sdk::HouseDelivery;
using ads::sdk::HouseKind;
using ads::sdk::HouseRuntime;
using ads::sdk::HouseSettings;

class HouseSdkTest : public HouseAdsTest {
 protected:
  void Install(float fill, float displayFailure = 0,
               HouseDelivery delivery = HouseDelivery::Lockstep) {
    HouseSettings s;
    s.initDelay = 0.1f;
    for (auto& f : s.formats) {
      f.delay = 0.5f;
      f.fill = fill;
      f.failure = 0;
      f.displayFailure = displayFailure;
      f.duration = 2.0f;
    }
    InstallHouse(s, delivery);
    ads::sdk::HouseStats::Reset();
  }
};

TEST_F(HouseSdkTest, InterstitialLoadsAfterItsDelayShowsAndClosesByItself) {
  Install(1.0f);
  eng::World::Create("Ads")->AddComponent<ads::AdController>();
  Run(0.5f);
  EXPECT_EQ(AdInfo::IsAdInterstitial, "") << "not before the delay";
  Run(0.3f);
  EXPECT_EQ(AdInfo::IsAdInterstitial, "Yes");
  AdInfo::IsAdInterstitial = board::kShow;
  Run(0.1f);
  HouseAdOverlay* overlay = HouseAdOverlay::Current();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(AdInfo::IsAdInterstitial, "Opened");
  EXPECT_FALSE(eng::World::Find("HouseAd_Close")) << "the close button waits for the countdown";
  Run(2.1f);
  EXPECT_EQ(HouseAdOverlay::Current(), nullptr) << "headless closes at the end of the countdown";
  EXPECT_EQ(AdInfo::IsAdInterstitial_Close, "Closed");
  EXPECT_EQ(ads::sdk::HouseStats::Shown(HouseKind::Interstitial), 1);
  Run(0.7f);
  EXPECT_EQ(AdInfo::IsAdInterstitial, "Yes") << "reloaded after the close";
}

TEST_F(HouseSdkTest, RewardedVideoRewardsOnlyWhenRunToTheEnd) {
  Install(1.0f);
  eng::World::Create("Ads")->AddComponent<ads::AdController>();
  Run(1.0f);
  ASSERT_EQ(AdInfo::IsVideoLoaded, "Yes");
  AdInfo::IsVideoLoaded = board::kShow;
  Run(0.5f);
  ASSERT_TRUE(eng::World::Find("HouseAd_Skip"));
  eng::ClickObject("HouseAd_Skip");
  Run(0.2f);
  EXPECT_EQ(HouseAdOverlay::Current(), nullptr);
  EXPECT_EQ(AdInfo::IsVideoShowed, "") << "skipped: no reward";
  Run(0.7f);
  ASSERT_EQ(AdInfo::IsVideoLoaded, "Yes");
  AdInfo::IsVideoLoaded = board::kShow;
  Run(2.5f);
  EXPECT_EQ(AdInfo::IsVideoShowed, "Show_Ok");
}

// A rewarded video plays: its bar fills with the countdown, from empty to full, and its gems
// move while it runs.
TEST_F(HouseSdkTest, RewardedVideoRunsItsProgressBarAndArtWithTheCountdown) {
  Install(1.0f);
  eng::World::Create("Ads")->AddComponent<ads::AdController>();
  Run(1.0f);
  ASSERT_EQ(AdInfo::IsVideoLoaded, "Yes");
  AdInfo::IsVideoLoaded = board::kShow;
  Run(0.1f);
  HouseAdOverlay* overlay = HouseAdOverlay::Current();
  ASSERT_NE(overlay, nullptr);
  auto* fill = eng::World::Find("HouseAd_ProgressFill")->GetComponent<eng::Image>();
  eng::GameObject* gem = eng::World::Find("HouseAd_Gem");
  ASSERT_NE(gem, nullptr);
  const float track = eng::World::Find("HouseAd_Progress")->GetComponent<eng::Image>()->size.x;
  const float left = eng::World::Find("HouseAd_Progress")->position().x - track / 2;
  float lastWidth = -1;
  eng::Vec3 lastGem = gem->position();
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    float shown = 1 - overlay->remaining() / 2.0f;
    EXPECT_NEAR(fill->size.x, track * shown, 1.0f);
    EXPECT_NEAR(fill->gameObject().position().x - fill->size.x / 2, left, 0.01f);  // fills from the left
    EXPECT_GT(fill->size.x, lastWidth);
    if (step > 0) EXPECT_NE(gem->position(), lastGem);
    lastWidth = fill->size.x;
    lastGem = gem->position();
    Run(0.4f);
  }
  Run(0.5f);  // the countdown ends: a full bar, and the headless ad closes
  EXPECT_EQ(HouseAdOverlay::Current(), nullptr);
  EXPECT_EQ(AdInfo::IsVideoShowed, "Show_Ok");
}

// Each house ad's call to action opens our store page from the link settings, through the
// address gate, and the ad stays on screen; an address the gate refuses is not opened.
TEST_F(HouseSdkTest, CallToActionOpensTheStorePageAndTheAdGoesOn) {
  Install(1.0f);
  eng::World::Create("Ads")->AddComponent<ads::AdController>();
  Run(0.2f);
  AdInfo::BannerCmd = board::kLoad;
  Run(1.0f);
  const std::string opened = "PLATFORM: open https://example.com/pachinko/more-games";
  struct Case {
    const char* what;
    std::string* board;
    const char* cta;
  } cases[] = {
      {"interstitial", &AdInfo::IsAdInterstitial, "HouseAd_Cta"},
      {"rewarded video", &AdInfo::IsVideoLoaded, "HouseAd_Cta"},
      {"banner", nullptr, "HouseBanner_Cta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.board) {
      ASSERT_EQ(*c.board, "Yes");
      *c.board = "Show";
      Run(0.1f);
    }
    log->Clear();
    ASSERT_TRUE(eng::ClickObject(c.cta));
    Run(0.1f);
    EXPECT_TRUE(log->Has(opened));
    if (c.board) {
      EXPECT_NE(HouseAdOverlay::Current(), nullptr) << "the ad goes on";
      Run(2.5f);
      Run(1.0f);  // closed and reloaded
    }
  }
  // The link takes only what the gate lets through.
  eng::GameObject* cta = eng::World::Find("HouseBanner_Cta");
  cta->GetComponent<ads::sdk::HouseAdLink>()->url = "javascript:alert(1)";
  log->Clear();
  eng::ClickObject("HouseBanner_Cta");
  Run(0.1f);
  EXPECT_FALSE(log->HasFragment("PLATFORM: open"));
  EXPECT_TRUE(log->HasFragment("was not opened"));
}

// Every kind's title stays clear of the close and skip buttons in the top right corner.
TEST_F(HouseSdkTest, AdTitlesStayClearOfTheCornerButtons) {
  using ads::sdk::LookOf;
  for (int k = 0; k < ads::sdk::kHouseKinds; ++k) {
    auto kind = static_cast<HouseKind>(k);
    SCOPED_TRACE(ads::sdk::HouseKindKey(kind));
    HouseAdOverlay* overlay = HouseAdOverlay::Open(LookOf(kind, false), 2.0f, {}, {});
    Frames(1);
    float right = 0;
    for (const auto& v : eng::World::Find("HouseAd_Title")->GetComponent<eng::Label>()->BuildMesh())
      right = std::max(right, v.position.x);
    float corner = eng::Screen::kWidth;
    for (const char* name : {"HouseAd_Skip", "HouseAd_Close"})
      if (eng::GameObject* o = eng::World::Find(name))
        corner = std::min(corner, o->position().x - o->GetComponent<eng::Image>()->size.x / 2);
    corner = std::min(corner, eng::Screen::kWidth / 2.0f + 200 - 24);  // the close button's place
    EXPECT_GT(right, 0);
    EXPECT_LT(right, corner);
    overlay->Close();
    Frames(1);
  }
}

TEST_F(HouseSdkTest, MediationRewardedThroughTheBoard) {
  Install(1.0f);
  eng::World::Create("AdsRoot")->AddComponent<ads::Ads>();
  Run(1.0f);
  ASSERT_TRUE(::Ads::MediationRewardedLoaded());
  ::Ads::ShowMediationRewarded();
  Run(0.1f);
  EXPECT_FALSE(::Ads::MediationRewardedLoaded());
  Run(2.2f);
  EXPECT_EQ(MediationAdsInfo::MediationAds_Flow, "Rewarded_ShowOk");
  Run(0.7f);
  EXPECT_TRUE(::Ads::MediationRewardedLoaded()) << "reloaded at the reward";
}

TEST_F(HouseSdkTest, NoFillKeepsEverythingUnloaded) {
  Install(0.0f);
  eng::World::Create("Ads")->AddComponent<ads::AdController>();
  eng::World::Create("AdsRoot")->AddComponent<ads::Ads>();
  Run(2.0f);
  EXPECT_EQ(AdInfo::IsAdInterstitial, "");
  EXPECT_EQ(AdInfo::IsVideoLoaded, "");
  EXPECT_FALSE(::Ads::MediationInterstitialLoaded());
  EXPECT_EQ(ads::AppOpenAdManager::Instance().NowShowStep, 999);
  EXPECT_TRUE(log->HasFragment("No fill."));
}

TEST_F(HouseSdkTest, DisplayFailureEndsTheMediationInterstitialWait) {
  Install(1.0f, 1.0f);
  eng::World::Create("AdsRoot")->AddComponent<ads::Ads>();
  Run(1.0f);
  ASSERT_TRUE(::Ads::MediationInterstitialLoaded());
  ::Ads::ShowMediationInterstitial();
  Run(0.1f);
  EXPECT_EQ(MediationAdsInfo::MediationAds_Flow, "Interstitial_ShowError");
  EXPECT_EQ(HouseAdOverlay::Current(), nullptr);
}

TEST_F(HouseSdkTest, BannerIsAFullWidthStripAtTheBottom) {
  Install(1.0f);
  auto* c = eng::World::Create("Ads")->AddComponent<ads::AdController>();
  Run(0.2f);
  AdInfo::BannerCmd = board::kLoad;
  Run(0.7f);
  EXPECT_EQ(AdInfo::IsHandleAdLoaded, "Yes");
  auto* banner = dynamic_cast<ads::sdk::HouseBannerView*>(c->banner().get());
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(banner->strip(), nullptr);
  auto* image = banner->strip()->GetComponent<eng::Image>();
  EXPECT_EQ(image->size.x, 480);
  EXPECT_EQ(image->size.y, 50);
  EXPECT_EQ(banner->strip()->position().y, 25);
  AdInfo::BannerCmd = board::kHide;
  Run(0.1f);
  EXPECT_FALSE(banner->strip()->activeSelf());
  AdInfo::BannerCmd = board::kShow;
  Run(0.1f);
  EXPECT_TRUE(banner->strip()->activeSelf());
  EXPECT_EQ(ads::sdk::HouseStats::Shown(HouseKind::Banner), 2);
}

// Hands one job to the worker from its Update on a given frame, as a shown ad does mid-frame;
// the job hands a note back to the main thread, which writes down the frame it arrived in.
struct MidFrameDelivery : eng::Component {
  std::shared_ptr<HouseRuntime> runtime;
  long long onFrame = 0;
  bool slowFrame = false, slowWorker = false;
  long long arrived = 0;
  void Update() override {
    if (eng::Time::frameCount() != onFrame) return;
    bool slow = slowWorker;
    long long* out = &arrived;
    runtime->Deliver([slow, out] {
      if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(30));
      eng::World::RunOnMainThread([out] { *out = eng::Time::frameCount(); });
    });
    // The rest of the frame takes long enough for a free worker to finish meanwhile.
    if (slowFrame) std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
};

// The headless worker, and the browser build's Flush that stands in for it, hand over at the
// same frames.
constexpr HouseDelivery kFlushedDeliveries[] = {HouseDelivery::Lockstep, HouseDelivery::InFlush};
const char* NameOf(HouseDelivery d) { return d == HouseDelivery::InFlush ? "in flush" : "lockstep"; }

TEST_F(HouseSdkTest, FlushedDeliveriesReachTheMainThreadOnTheNextFrameHoweverTheThreadsRun) {
  struct Case {
    const char* what;
    bool slowFrame, slowWorker;
  };
  for (HouseDelivery delivery : kFlushedDeliveries) {
    Install(1.0f, 0, delivery);
    for (Case c : {Case{"slow frame", true, false}, Case{"slow worker", false, true},
                   Case{"both quick", false, false}}) {
      auto* d = eng::World::Create("Deliverer")->AddComponent<MidFrameDelivery>();
      d->runtime = runtime;
      d->onFrame = eng::Time::frameCount() + 2;
      d->slowFrame = c.slowFrame;
      d->slowWorker = c.slowWorker;
      Run(0.1f);
      EXPECT_EQ(d->arrived, d->onFrame + 1) << c.what << ", " << NameOf(delivery);
      eng::World::Destroy(&d->gameObject());
    }
  }
}

TEST_F(HouseSdkTest, FlushedDeliveriesWaitForTheFrameLoop) {
  for (HouseDelivery delivery : kFlushedDeliveries) {
    Install(1.0f, 0, delivery);
    std::atomic<bool> ran{false};
    runtime->Deliver([&ran] { ran = true; });
    Frames(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // time enough for a free worker
    EXPECT_FALSE(ran) << "ran between frames without being flushed, " << NameOf(delivery);
    runtime->Flush();
    EXPECT_TRUE(ran) << NameOf(delivery);
  }
}

// Without a worker, what a delivered job delivers in turn still runs before Flush returns, in
// order, and on the thread that flushes (the browser's only one).
TEST_F(HouseSdkTest, InFlushRunsChainedDeliveriesOnTheFlushingThread) {
  Install(1.0f, 0, HouseDelivery::InFlush);
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  auto note = [&](int step) {
    order.push_back(step);
    threads.push_back(std::this_thread::get_id());
  };
  runtime->Deliver([&] {
    note(1);
    runtime->Deliver([&] { note(3); });
  });
  runtime->Deliver([&] { note(2); });
  runtime->Flush();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  for (std::thread::id t : threads) EXPECT_EQ(t, std::this_thread::get_id());
}

TEST_F(HouseSdkTest, WindowedWorkerDeliversOnItsOwn) {
  InstallHouse(HouseSettings{}, HouseDelivery::RealTime);
  std::promise<void> ran;
  runtime->Deliver([&ran] { ran.set_value(); });
  // Nobody flushes: the worker must get to it by itself (the bound only stops a hang).
  EXPECT_EQ(ran.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

// The dice a runtime made from the settings file would roll, under a run's options.
std::vector<bool> DiceOf(ads::sdk::HouseRunOptions run) {
  ads::sdk::SetHouseRunOptions(run);
  HouseRuntime rt(HouseSettings::Load(), HouseDelivery::Lockstep);
  ads::sdk::SetHouseRunOptions({});
  std::vector<bool> rolls;
  for (int i = 0; i < 64; ++i) rolls.push_back(rt.Roll(0.5f));
  return rolls;
}

TEST_F(HouseSdkTest, TheRunSeedSeedsTheDice) {
  EXPECT_EQ(DiceOf({"flaky", 4}), DiceOf({"flaky", 4}));
  EXPECT_NE(DiceOf({"flaky", 4}), DiceOf({"flaky", 5}));
  EXPECT_NE(DiceOf({"flaky", 4}), DiceOf({"flaky", 0}));
  EXPECT_EQ(DiceOf({"flaky", 0}), DiceOf({"on", 0})) << "unseeded: the settings' seed alone";
}

TEST(HouseSettingsTest, ModesOverlayTheFormats) {
  nlohmann::json doc = {
      {"house", {{"formats", {{"interstitial", {{"delay", 2.0}, {"fill", 0.9}, {"duration", 5}}}}}}},
      {"modes", {{"off", {{"all_formats", {{"fill", 0.0}}}, {"mediation_init_failure", 1.0}}}}}};
  HouseSettings plain = HouseSettings::FromJson(doc, "");
  HouseSettings off = HouseSettings::FromJson(doc, "off");
  HouseSettings unknown = HouseSettings::FromJson(doc, "sideways");
  EXPECT_FLOAT_EQ(plain.Of(HouseKind::Interstitial).fill, 0.9f);
  EXPECT_FLOAT_EQ(off.Of(HouseKind::Interstitial).fill, 0.0f);
  EXPECT_FLOAT_EQ(off.Of(HouseKind::Interstitial).delay, 2.0f);
  EXPECT_FLOAT_EQ(off.Of(HouseKind::Banner).fill, 0.0f);
  EXPECT_FLOAT_EQ(off.mediationInitFailure, 1.0f);
  EXPECT_FLOAT_EQ(unknown.Of(HouseKind::Interstitial).fill, 0.9f);
}

// Every number of the settings has a range; what is out of it (or no number) is one warning
// and its default, so no ad stays on screen past half a minute whatever the file says.
TEST(HouseSettingsTest, NumbersOutOfRangeAreOneWarningEachAndTheirDefault) {
  const HouseSettings defaults;
  struct Case {
    nlohmann::json house;
    const char* warning;  // "" when the value is taken
  } cases[] = {
      {{{"formats", {{"interstitial", {{"duration", 1e30}}}}}},
       "ADS: Settings/ads.json: 'house.formats.interstitial.duration' is 1e+30, not a number from 0 "
       "to 30; using 5"},
      {{{"formats", {{"interstitial", {{"duration", 1e6}}}}}},
       "ADS: Settings/ads.json: 'house.formats.interstitial.duration' is 1000000.0, not a number "
       "from 0 to 30; using 5"},
      {{{"formats", {{"interstitial", {{"duration", -1}}}}}},
       "ADS: Settings/ads.json: 'house.formats.interstitial.duration' is -1, not a number from 0 to "
       "30; using 5"},
      {{{"formats", {{"interstitial", {{"duration", "5"}}}}}},
       "ADS: Settings/ads.json: 'house.formats.interstitial.duration' is \"5\", not a number from 0 "
       "to 30; using 5"},
      {{{"formats", {{"interstitial", {{"duration", 30}}}}}}, ""},
      {{{"formats", {{"interstitial", {{"delay", 1e30}}}}}},
       "ADS: Settings/ads.json: 'house.formats.interstitial.delay' is 1e+30, not a number from 0 to "
       "60; using 1"},
      {{{"formats", {{"interstitial", {{"fill", 2}}}}}},
       "ADS: Settings/ads.json: 'house.formats.interstitial.fill' is 2, not a number from 0 to 1; "
       "using 1"},
      {{{"seed", -1}}, "ADS: Settings/ads.json: 'house.seed' is -1, not a whole number from 0 to "
                       "4294967295; using 1"},
      {{{"seed", 1.5}}, "ADS: Settings/ads.json: 'house.seed' is 1.5, not a whole number from 0 to "
                        "4294967295; using 1"},
      {{{"seed", 5000000000}}, "ADS: Settings/ads.json: 'house.seed' is 5000000000, not a whole "
                               "number from 0 to 4294967295; using 1"},
      {{{"init_delay", 1e9}}, "ADS: Settings/ads.json: 'house.init_delay' is 1000000000.0, not a "
                              "number from 0 to 60; using 0.5"},
      {{{"mediation_init_failure", nullptr}},
       "ADS: Settings/ads.json: 'house.mediation_init_failure' is null, not a number from 0 to 1; "
       "using 0"},
      {{{"all_formats", {{"failure", 7}}}},
       "ADS: Settings/ads.json: 'house.all_formats.failure' is 7, not a number from 0 to 1; using 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.house.dump());
    eng::LogCapture log;
    HouseSettings s = HouseSettings::FromJson({{"house", c.house}}, "");
    if (*c.warning) {
      EXPECT_EQ(log.Texts(), std::vector<std::string>{c.warning});
      EXPECT_EQ(s.seed, defaults.seed);
      EXPECT_EQ(s.initDelay, defaults.initDelay);
      EXPECT_EQ(s.mediationInitFailure, defaults.mediationInitFailure);
      for (int k = 0; k < ads::sdk::kHouseKinds; ++k) {
        const auto& f = s.formats[k];
        const auto& d = defaults.formats[k];
        EXPECT_EQ(std::vector<float>({f.delay, f.fill, f.failure, f.displayFailure, f.duration}),
                  std::vector<float>({d.delay, d.fill, d.failure, d.displayFailure, d.duration}));
      }
    } else {
      EXPECT_TRUE(log.Texts().empty());
      EXPECT_EQ(s.Of(HouseKind::Interstitial).duration, 30.0f);
    }
  }
}

// A mode's faults are named by the mode, and reported once even where they apply to every format.
TEST(HouseSettingsTest, AModesFaultsAreNamedByTheMode) {
  nlohmann::json doc = {{"modes", {{"flaky", {{"all_formats", {{"fill", 1e300}}}}}}}};
  eng::LogCapture log;
  HouseSettings s = HouseSettings::FromJson(doc, "flaky");
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"ADS: Settings/ads.json: "
                                                  "'modes.flaky.all_formats.fill' is 1e+300, not "
                                                  "a number from 0 to 1; using 1"});
  for (const auto& f : s.formats) EXPECT_EQ(f.fill, 1.0f);
}

}  // namespace
}  // namespace ads_test
