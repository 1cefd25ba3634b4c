/*
 * Drives the mediation ads controller against a scripted SDK whose events the tests fire by hand.
 * A fired event takes effect when a later frame runs, even if it came from another thread, so a
 * test fires, runs frames, and then checks the load and show counts, the controller's flags, the
 * static MediationAds_Flow board and the log. Loading begins only once the SDK reports that it is
 * initialised, which is why tests about later behaviour start from a shared helper that gets past
 * that point. The outcomes of single events are kept as rows of a table run through one
 * parameterised test.
 */
#include "ads/Ads.hpp"
#include "tests/ads/AdsFixture.hpp"
#include "game/common/States.hpp"

namespace ads_test {
namespace {

class MediationTest : public AdsTest {
 protected:
  ads::MediationAds* Initialised() {
    auto* m = StartedMediation();
    // Both formats make their first load in response to this event, so a test that starts here
    // already has a load count of 1 for each, not 0.
    med->initialized.Fire(MediationConfiguration{true});
    Frames(1);
    return m;
  }
};

TEST_F(MediationTest, AdsPublishesTheControllerWithItsSettings) {
  eng::World::Create("AdsRoot")->AddComponent<ads::Ads>();
  ASSERT_NE(::Ads::MyMediationAds, nullptr) << "set before any frame";
  Frames(1);
  const ads::AdsSettings& s = ads::AdsSettings::Get();
  EXPECT_EQ(med->appKey, s.mediationAppKey);
  EXPECT_EQ(med->rewardedUnits, std::vector<std::string>{s.mediationRewardedUnit});
  EXPECT_EQ(med->interstitialUnits, std::vector<std::string>{s.mediationInterstitialUnit});
  // Only the lengths are checked, so a cut or empty setting fails while another value of the same
  // length passes.
  EXPECT_EQ(s.mediationAppKey.size(), 9u);
  EXPECT_EQ(s.mediationRewardedUnit.size(), 16u);
  // Exactly one handler per event: a second subscription would run each reaction twice.
  EXPECT_EQ(med->rewarded->loaded.size(), 1u);
  EXPECT_EQ(med->interstitial->infoChanged.size(), 1u);
}

TEST_F(MediationTest, NoLoadBeforeInitialisationSucceeds) {
  StartedMediation();
  EXPECT_EQ(med->initializeCalls, 1);
  EXPECT_EQ(med->rewarded->loads + med->interstitial->loads, 0);
  // The false in the configuration only turns ad quality off, as the log line below shows. Both
  // formats still load.
  OnOtherThread([&] { med->initialized.Fire(MediationConfiguration{false}); });
  Frames(1);
  EXPECT_EQ(med->rewarded->loads, 1);
  EXPECT_EQ(med->interstitial->loads, 1);
  EXPECT_TRUE(log->Has("Ad quality: disabled"));
}

TEST_F(MediationTest, InitialisationFailureLogsAndStaysUnloaded) {
  auto* m = StartedMediation();
  med->initializationFailed.Fire(MediationError{1, std::nullopt});
  Frames(2);
  EXPECT_TRUE(log->Has("Mediation SDK initialisation failed."));
  EXPECT_TRUE(log->Has(""));
  EXPECT_EQ(med->rewarded->loads, 0);
  m->ShowRewardedAd();
  EXPECT_TRUE(log->Has("獎勵式廣告 Is Not Ready!!"));
  EXPECT_FALSE(m->_isRewardedAdLoaded);
}

// One SDK event and the state expected one frame after it. A flow of "nothing" means the event
// leaves the board alone, and reloads counts only the loads the event itself causes.
struct EventCase {
  const char* name;
  bool rewarded;
  std::function<void(ScriptedMediation&)> fire;
  bool flagAfter;  // starting from a loaded ad
  std::string flow;
  int reloads;
  const char* logLine;
};

class MediationEvent : public MediationTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(MediationEvent, FlagBoardAndReload) {
  const EventCase& ec = GetParam();
  auto* m = Initialised();
  med->rewarded->loaded.Fire();
  med->interstitial->loaded.Fire();
  Frames(1);
  ASSERT_TRUE(m->_isRewardedAdLoaded && m->_isInterstitialAdLoaded);
  // Initialisation has already made one load, so only the difference from this count shows a
  // reload.
  int before = ec.rewarded ? med->rewarded->loads : med->interstitial->loads;
  // The board is static and outlives a single step, so it gets a known value here. Otherwise a row
  // expecting "nothing" could not tell an untouched board from an old report.
  MediationAdsInfo::MediationAds_Flow = board::kNothing;
  // The handler must wait for the main thread: the board is still unchanged after this call and
  // changes only in the frame that follows.
  OnOtherThread([&] { ec.fire(*med); });
  EXPECT_EQ(MediationAdsInfo::MediationAds_Flow, "nothing") << "main thread only";
  Frames(1);
  EXPECT_EQ(ec.rewarded ? m->_isRewardedAdLoaded : m->_isInterstitialAdLoaded, ec.flagAfter);
  EXPECT_EQ(MediationAdsInfo::MediationAds_Flow, ec.flow);
  EXPECT_EQ((ec.rewarded ? med->rewarded->loads : med->interstitial->loads) - before, ec.reloads);
  EXPECT_TRUE(log->Has(ec.logLine)) << ec.logLine;
}

MediationError DisplayError() { return MediationError{-23, "broken"}; }

// The two formats report success at different moments: rewarded when the reward is earned,
// interstitial when the ad closes. For int_closed the flag stays true from the earlier load, the
// board reads Interstitial_ShowOk and loads go from 1 to 2. Only the displayed and load-failed
// rows end with the flag false.
INSTANTIATE_TEST_SUITE_P(
    Events, MediationEvent,
    ::testing::Values(
        EventCase{"rew_displayed", true, [](auto& s) { s.rewarded->displayed.Fire(); }, false,
                  "nothing", 0, "獎勵式廣告開始顯示"},
        EventCase{"rew_display_failed", true,
                  [](auto& s) { s.rewarded->displayFailed.Fire(DisplayError()); }, true,
                  "Rewarded_ShowError", 1, "獎勵式廣告顯示失敗. 錯誤碼: -23, 錯誤訊息: broken"},
        EventCase{"rew_reward", true,
                  [](auto& s) { s.rewarded->rewardEarned.Fire(MediationReward{"coins", 1}); },
                  true, "Rewarded_ShowOk", 1, "玩家獲得獎勵！"},
        EventCase{"rew_closed", true, [](auto& s) { s.rewarded->closed.Fire(); }, true,
                  "nothing", 0, "獎勵式廣告已關閉"},
        EventCase{"rew_clicked", true, [](auto& s) { s.rewarded->clicked.Fire(); }, true,
                  "nothing", 0, "玩家點擊了獎勵式廣告"},
        EventCase{"int_displayed", false, [](auto& s) { s.interstitial->displayed.Fire(); },
                  false, "Interstitial_ShowIng", 0, "插頁式廣告開始顯示"},
        EventCase{"int_display_failed", false,
                  [](auto& s) { s.interstitial->displayFailed.Fire(DisplayError()); }, true,
                  "Interstitial_ShowError", 1, "插頁式廣告顯示失敗. 錯誤碼: -23, 錯誤訊息: broken"},
        EventCase{"int_closed", false, [](auto& s) { s.interstitial->closed.Fire(); }, true,
                  "Interstitial_ShowOk", 1, "插頁式廣告已關閉"},
        EventCase{"int_load_failed", false,
                  [](auto& s) { s.interstitial->loadFailed.Fire(MediationError{204, "No fill."}); },
                  false, "nothing", 0, "插頁式廣告載入失敗！"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(MediationTest, LoadedLogsTheReadyQueryAfterSettingTheFlag) {
  Initialised();
  // Only the interstitial is made ready, although both formats get a loaded event. The True and
  // False in the log therefore come from the SDK's own answer and not from the flag.
  med->interstitial->ready = true;
  med->interstitial->loaded.Fire();
  med->rewarded->loaded.Fire();
  Frames(1);
  EXPECT_TRUE(log->Has("插頁式廣告狀態:True"));
  EXPECT_TRUE(log->Has("獎勵式廣告狀態:False"));
}

// Each failure starts its own 5 second wait, and the wait does not grow. In the first round the
// count is 1 from initialisation, still 1 after 4.9 s, and 2 once 5.1 s have passed; the third
// round ends at 4.
TEST_F(MediationTest, RewardedLoadFailureRetriesEveryFiveSeconds) {
  auto* m = Initialised();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    OnOtherThread([&] { med->rewarded->loadFailed.Fire(MediationError{204, "No fill."}); });
    Frames(1);
    EXPECT_EQ(log->Count("將在 5 秒後透過協程重試..."), attempt);
    Seconds(4.9f);
    EXPECT_EQ(med->rewarded->loads, attempt) << "not before 5 s";
    Seconds(0.2f);
    EXPECT_EQ(med->rewarded->loads, attempt + 1);
    EXPECT_EQ(log->Count("協程等待結束，開始重試載入廣告。"), attempt);
  }
  EXPECT_EQ(log->Count("獎勵式廣告載入失敗. 錯誤碼: 204, 錯誤訊息: No fill."), 3);
  // The count of 3 above guarantees that this loop finds lines to check. Searching from position 0
  // makes the match a prefix test.
  for (const auto& l : log->Lines())
    if (l.text.rfind("獎勵式廣告載入失敗", 0) == 0) {
      EXPECT_EQ(l.level, eng::LogLevel::Error);
    }
  med->rewarded->loaded.Fire();
  Frames(1);
  EXPECT_TRUE(m->_isRewardedAdLoaded);
}

TEST_F(MediationTest, ShowsOnlyWhatTheSdkCallsReady) {
  auto* m = Initialised();
  // The flags are forced on while the SDK still says not ready, so a show that trusted the flags
  // alone would be counted below.
  m->_isInterstitialAdLoaded = m->_isRewardedAdLoaded = true;
  m->ShowAd();
  m->ShowRewardedAd();
  EXPECT_EQ(med->interstitial->shows + med->rewarded->shows, 0);
  EXPECT_EQ(MediationAdsInfo::MediationAds_Flow, "nothing") << "nothing reported";
  EXPECT_TRUE(log->Has("獎勵式廣告 Is Not Ready!!"));
  med->interstitial->ready = med->rewarded->ready = true;
  m->ShowAd();
  m->ShowRewardedAd();
  EXPECT_EQ(med->interstitial->shows, 1);
  EXPECT_EQ(med->rewarded->shows, 1);
  // Separates the two queries: with the flag cleared and the SDK still ready, IsReady turns false
  // while IsReadyShow stays true.
  m->_isRewardedAdLoaded = false;
  EXPECT_FALSE(m->IsReady()) << "the flag, not the SDK";
  EXPECT_TRUE(m->IsReadyShow());
}

TEST_F(MediationTest, RewardedClosedWithoutRewardIsNotReloaded) {
  auto* m = Initialised();
  med->rewarded->loaded.Fire();
  Frames(1);
  // No reward event comes between these two. Displayed clears the flag, closed does not set it
  // again, and the load count stays at the 1 made by initialisation.
  med->rewarded->displayed.Fire();
  med->rewarded->closed.Fire();
  Frames(1);
  EXPECT_FALSE(m->_isRewardedAdLoaded);
  EXPECT_EQ(med->rewarded->loads, 1);
}

}  // namespace
}  // namespace ads_test
