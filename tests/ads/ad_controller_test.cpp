/*
 * Checks how AdController links the ad SDK to the string fields of AdInfo, with scripted ads in
 * place of real ones. Commands go in by writing a field and running a frame, in which the
 * controller polls the board and calls the SDK. Events come back the other way: a test fires them,
 * often from another thread, and the board changes only when the next frame runs the work handed
 * to the main thread. That is why a Frames call stands between nearly every cause and its check.
 * Load counts include the first request made after initialisation, so a size of 2 means one
 * reload.
 */
#include "tests/ads/AdsFixture.hpp"
#include "game/common/States.hpp"

namespace ads_test {
namespace {

using ads::AdController;

// The handler fires on another thread, and the check before the next frame proves that it only
// queued the requests. The comparison then skips the first two calls, which were already matched
// exactly.
TEST_F(AdsTest, InitialisationHandsOverToTheMainThreadThenRequestsInOrder) {
  eng::World::Create("AdController")->AddComponent<AdController>();
  Frames(1);
  EXPECT_EQ(net->log->Get(), (std::vector<std::string>{"ios pause", "initialize"}));
  OnOtherThread([&] { net->initHandler(); });
  EXPECT_EQ(Count("load interstitial"), 0) << "nothing is requested off the main thread";
  Frames(1);
  auto calls = net->log->Get();
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 2, calls.end()),
            (std::vector<std::string>{"run on main thread", "load app open", "load interstitial",
                                      "load rewarded", "load rewarded interstitial"}));
  EXPECT_EQ(Count("create banner"), 0) << "the banner waits for the board's Load";
}

// All four fields are written before a single frame, and plain strings keep no record of which was
// written first, so the order of the calls is the controller's own polling order.
TEST_F(AdsTest, PollOrderAndOneBannerCommandPerFrame) {
  auto* c = StartedController();
  auto inter = net->FillInterstitial();
  auto video = net->FillRewarded();
  auto rewInter = net->FillRewardedInterstitial();
  Frames(1);
  // Dropping the calls made by start-up and loading lets the exact comparison below see one
  // frame's work only.
  net->log->calls.clear();
  AdInfo::Rew_IsAdInterstitial = board::kShow;
  AdInfo::IsAdInterstitial = board::kShow;
  AdInfo::IsVideoLoaded = board::kShow;
  AdInfo::BannerCmd = board::kLoad;
  Frames(1);
  EXPECT_EQ(net->log->Get(),
            (std::vector<std::string>{"show rewarded interstitial", "show interstitial",
                                      "show rewarded", "create banner", "load banner"}));
  EXPECT_EQ(AdInfo::BannerCmd, "");

  // "Load" is carried out and cleared, so a "Show" written in the same frame waits.
  AdInfo::BannerCmd = board::kShow;
  Frames(1);
  EXPECT_EQ(Count("show banner"), 1);
  AdInfo::BannerCmd = board::kHide;
  Frames(1);
  EXPECT_EQ(Count("hide banner"), 1);
  AdInfo::BannerCmd = board::kDestroy;
  Frames(1);
  EXPECT_EQ(Count("destroy banner"), 1);
  EXPECT_EQ(c->banner(), nullptr);
  // A command the controller does not know is neither carried out nor cleared, even after three
  // polls.
  AdInfo::BannerCmd = board::kUnknown;
  Frames(3);
  EXPECT_EQ(AdInfo::BannerCmd, "Unknown") << "an unknown command stays on the board";
}

// Covers the commands that find no banner: Hide is cleared without an SDK call, and Show falls
// back to create and load. The Load that follows then meets an existing banner, which has to be
// destroyed first, hence one destroy and two creates.
TEST_F(AdsTest, BannerCommandsWithoutABanner) {
  StartedController();
  AdInfo::BannerCmd = board::kHide;
  Frames(1);
  EXPECT_EQ(AdInfo::BannerCmd, "");
  EXPECT_EQ(Count("hide banner"), 0);
  AdInfo::BannerCmd = board::kShow;
  Frames(1);
  EXPECT_EQ(Count("create banner"), 1) << "Show with no banner creates and loads one";
  EXPECT_EQ(Count("load banner"), 1);
  EXPECT_EQ(Count("show banner"), 0);
  AdInfo::BannerCmd = board::kLoad;
  Frames(1);
  EXPECT_EQ(Count("destroy banner"), 1) << "each Load replaces the banner";
  EXPECT_EQ(Count("create banner"), 2);
}

TEST_F(AdsTest, BannerEventsReachTheBoard) {
  StartedController();
  AdInfo::BannerCmd = board::kLoad;
  Frames(1);
  OnOtherThread([&] { net->banners.back()->loaded.Fire(); });
  EXPECT_EQ(AdInfo::IsHandleAdLoaded, "");
  Frames(1);
  EXPECT_EQ(AdInfo::IsHandleAdLoaded, "Yes");
  // This event is fired on the test's own thread, and its result replaces the earlier Yes after a
  // frame as well.
  net->banners.back()->loadFailed.Fire(AdError{3, "No fill."});
  Frames(1);
  EXPECT_EQ(AdInfo::IsHandleAdLoaded, "Failed");
  EXPECT_TRUE(log->Has("HandleFailedToReceiveAd event received "));
}

// One ad format for the readiness test. The field pointer serves twice: it is the board entry to
// watch, and its address tells the test which kind of ad to fill.
struct ReadyCase {
  const char* name;
  std::string* field;
  const char* logLine;  // nullptr: no log
};

class ReadinessReport : public AdsTest, public ::testing::WithParamInterface<ReadyCase> {};

// Readiness takes two frames, one to run the load callback and one for the poll that writes Yes.
// The report is tied to the field's value: while it reads Yes nothing is logged again, and
// overwriting it brings a second report for the same ad.
TEST_P(ReadinessReport, YesOncePerShowableAdAndAgainAfterTheFieldChanges) {
  const ReadyCase& rc = GetParam();
  StartedController();
  std::string* field = rc.field;
  bool interstitial = field == &AdInfo::IsAdInterstitial;
  if (interstitial) net->FillInterstitial(); else net->FillRewarded();
  EXPECT_EQ(*field, "") << "the load's result is handed to the main thread first";
  Frames(1);  // the load callback
  Frames(1);  // the poll
  EXPECT_EQ(*field, "Yes");
  // Five more polls with the field still at Yes must leave the log count at one.
  Frames(5);
  if (rc.logLine) {
    EXPECT_EQ(log->Count(rc.logLine), 1);
  }
  *field = "Closed";
  Frames(1);
  EXPECT_EQ(*field, "Yes");
  if (rc.logLine) {
    EXPECT_EQ(log->Count(rc.logLine), 2);
  }
}

// The video case has no log line, so only its field is checked. The lambda turns each case's name
// into the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(
    Formats, ReadinessReport,
    ::testing::Values(
        ReadyCase{"interstitial", &AdInfo::IsAdInterstitial, "HandleInterstitialLoaded event received."},
        ReadyCase{"video", &AdInfo::IsVideoLoaded, nullptr}),
    [](const auto& c) { return std::string(c.param.name); });

// The ads are made unshowable right after the fill, before any frame can poll them. The second
// half separates two conditions: the ad is showable again but destroyed, and that alone must keep
// the field empty.
TEST_F(AdsTest, NotShowableAdsAreNeverReported) {
  auto* c = StartedController();
  auto inter = net->FillInterstitial();
  inter->showable = false;
  auto video = net->FillRewarded();
  video->showable = false;
  Frames(3);
  EXPECT_EQ(AdInfo::IsAdInterstitial, "");
  EXPECT_EQ(AdInfo::IsVideoLoaded, "");
  // A reload destroys the held interstitial; the handle still names it and must not read as
  // showable.
  inter->showable = true;
  c->RequestInterstitial();
  Frames(2);
  EXPECT_TRUE(inter->destroyed);
  // The reload is never filled, so nothing has replaced the handle and it still points to the
  // destroyed ad.
  EXPECT_EQ(c->interstitialAd, inter);
  EXPECT_EQ(AdInfo::IsAdInterstitial, "");
}

// Follows one interstitial through its whole life: show, opened, closed, reload and ready again.
// The hook on the show reads the board at that very moment, since checks made after the frame
// could not tell whether the fields were cleared before or after the SDK call.
TEST_F(AdsTest, InterstitialShowConsumesTheCommandAndClearsFirst) {
  StartedController();
  auto inter = net->FillInterstitial();
  Frames(2);
  // Starting from a value the board does not use here keeps a hook that never ran from passing as
  // a cleared field.
  std::string closeAtShow = "unset", fieldAtShow = "unset";
  // A Closed left over from an earlier ad must not be taken for the end of this one, so the show
  // has to wipe it.
  AdInfo::IsAdInterstitial_Close = board::kClosed;
  AdInfo::IsAdInterstitial = board::kShow;
  inter->onShow = [&] {
    fieldAtShow = AdInfo::IsAdInterstitial;
    closeAtShow = AdInfo::IsAdInterstitial_Close;
  };
  Frames(1);
  EXPECT_TRUE(inter->shown);
  EXPECT_EQ(fieldAtShow, "") << "cleared before the show";
  EXPECT_EQ(closeAtShow, "");
  EXPECT_EQ(AdInfo::IsAdInterstitial, "");
  EXPECT_EQ(AdInfo::IsAdInterstitial_Close, "");
  EXPECT_TRUE(log->Has("Showing interstitial ad."));

  OnOtherThread([&] { inter->events.opened.Fire(); });
  Frames(1);
  EXPECT_EQ(AdInfo::IsAdInterstitial, "Opened");
  OnOtherThread([&] { inter->events.closed.Fire(); });
  EXPECT_EQ(AdInfo::IsAdInterstitial_Close, "") << "the board is written on the main thread only";
  Frames(1);
  EXPECT_EQ(AdInfo::IsAdInterstitial_Close, "Closed");
  EXPECT_EQ(AdInfo::IsAdInterstitial, "Closed");
  EXPECT_EQ(net->interstitialLoads.size(), 2u) << "a close reloads";
  EXPECT_TRUE(inter->destroyed);
  Frames(2);
  EXPECT_EQ(AdInfo::IsAdInterstitial, "Closed") << "until the next interstitial has loaded";
  net->FillInterstitial();
  Frames(2);
  EXPECT_EQ(AdInfo::IsAdInterstitial, "Yes");
}

// With no ad filled, each command is still cleared after one frame, so it cannot trigger a late
// show once an ad arrives. The old reward mark in IsVideoShowed is wiped too.
TEST_F(AdsTest, ShowCommandsWithNothingToShowAreConsumed) {
  StartedController();
  AdInfo::IsAdInterstitial = board::kShow;
  AdInfo::IsVideoLoaded = board::kShow;
  AdInfo::IsVideoShowed = board::kShowOk;
  Frames(1);
  EXPECT_EQ(AdInfo::IsAdInterstitial, "");
  EXPECT_EQ(AdInfo::IsVideoLoaded, "");
  EXPECT_EQ(AdInfo::IsVideoShowed, "");
  // The assertion comes first because the loop below would check nothing, and so pass, if the line
  // were absent.
  ASSERT_TRUE(log->Has("Interstitial ad is not ready yet."));
  for (const auto& l : log->Lines())
    if (l.text == "Interstitial ad is not ready yet.") {
      EXPECT_EQ(l.level, eng::LogLevel::Error);
    }
  Frames(3);
  EXPECT_EQ(AdInfo::IsAdInterstitial_Close, "") << "no Closed follows";
}

// An ad that fails to open is replaced by a new load, as after a close, but the board gets neither
// a Closed nor a reward. A caller waiting on those fields learns nothing from this failure.
TEST_F(AdsTest, FailuresToOpenReloadWithoutBoardReports) {
  StartedController();
  auto inter = net->FillInterstitial();
  auto video = net->FillRewarded();
  Frames(2);
  AdInfo::IsAdInterstitial = board::kShow;
  AdInfo::IsVideoLoaded = board::kShow;
  // The shows happen in this frame, so the failures fired next belong to ads already asked to
  // open.
  Frames(1);
  inter->events.failedToOpen.Fire(AdError{2, "display"});
  video->events.failedToOpen.Fire(AdError{2, "display"});
  Frames(1);
  EXPECT_EQ(net->interstitialLoads.size(), 2u);
  EXPECT_EQ(net->rewardedLoads.size(), 2u);
  EXPECT_EQ(AdInfo::IsAdInterstitial_Close, "");
  EXPECT_EQ(AdInfo::IsVideoShowed, "");
  EXPECT_TRUE(log->Has("Interstitial ad failed to open full screen content with error : display"));
  EXPECT_TRUE(log->Has("Rewarded ad failed to open full screen content with error : display"));
}

// Half a minute of frames passes with each format still at its first request. Rew_IsHandleAdLoaded
// reports the failure on the board, while IsAdInterstitial simply stays empty.
TEST_F(AdsTest, FailedLoadsAreNeverRetried) {
  StartedController();
  net->Fail(net->interstitialLoads, "No fill.");
  net->Fail(net->rewardedLoads, "No fill.");
  net->Fail(net->rewardedInterstitialLoads, "No fill.");
  Seconds(30);
  EXPECT_EQ(net->interstitialLoads.size(), 1u);
  EXPECT_EQ(net->rewardedLoads.size(), 1u);
  EXPECT_EQ(net->rewardedInterstitialLoads.size(), 1u);
  EXPECT_TRUE(log->Has("Interstitial ad failed to load with error: No fill."));
  EXPECT_TRUE(log->Has("Rewarded ad failed to load with error: No fill."));
  EXPECT_EQ(AdInfo::Rew_IsHandleAdLoaded, "Failed");
  EXPECT_EQ(AdInfo::IsAdInterstitial, "");
}

// The two rewarded formats reload at different moments. The video goes from 1 load to 2 only at
// its close; the rewarded interstitial loads at the reward and again at the close, so it goes 1,
// 2, 3.
TEST_F(AdsTest, RewardThenCloseRequestsOneLoadForVideoTwoForRewardedInterstitial) {
  StartedController();
  auto video = net->FillRewarded();
  auto rewInter = net->FillRewardedInterstitial();
  Frames(2);
  EXPECT_EQ(AdInfo::Rew_IsHandleAdLoaded, "Yes");
  AdInfo::IsVideoLoaded = board::kShow;
  AdInfo::Rew_IsAdInterstitial = board::kShow;
  // Unlike the plain interstitial, this format still has the old close mark on the board while its
  // show runs, and the hook below records that.
  AdInfo::Rew_IsAdInterstitial_Close = board::kClose;
  std::string rewCloseAtShow;
  rewInter->onShow = [&] { rewCloseAtShow = AdInfo::Rew_IsAdInterstitial_Close; };
  Frames(1);
  EXPECT_EQ(rewCloseAtShow, "Close") << "the rewarded interstitial clears after its show";
  EXPECT_EQ(AdInfo::Rew_IsAdInterstitial_Close, "");
  OnOtherThread([&] {
    video->Reward(500);
    rewInter->Reward(5);
  });
  Frames(1);
  EXPECT_EQ(AdInfo::IsVideoShowed, "Show_Ok");
  EXPECT_EQ(AdInfo::Rew_IsAdInterstitial_Showed, "Show_Ok");
  EXPECT_TRUE(log->Has("Rewarded ad rewarded the user. Type: coins, amount: 500."));
  EXPECT_EQ(net->rewardedLoads.size(), 1u) << "the video's reload waits for the close";
  EXPECT_EQ(net->rewardedInterstitialLoads.size(), 2u);
  OnOtherThread([&] {
    video->events.closed.Fire();
    rewInter->events.closed.Fire();
  });
  Frames(1);
  EXPECT_EQ(net->rewardedLoads.size(), 2u);
  EXPECT_EQ(net->rewardedInterstitialLoads.size(), 3u);
  EXPECT_EQ(AdInfo::Rew_IsAdInterstitial_Close, "Close");
  // The close must not report the reward a second time.
  EXPECT_EQ(log->Count("Rewarded ad rewarded the user. Type: coins, amount: 500."), 1);
}

// One configuration of unit ids. The expected value holds for all the formats that are trimmed,
// not just the interstitial, and is left empty in test mode, where the ids come from the settings
// instead.
struct UnitCase {
  const char* name;
  bool testMode;
  std::string configured;
  std::string expectedInterstitial;
};

class UnitChoice : public AdsTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitChoice, TrimmedConfiguredOrTestUnitsAndAppOpenAsConfigured) {
  const UnitCase& uc = GetParam();
  // The ids are overwritten after AddComponent, which fills them from the settings, and before the
  // first frame, so every request made later uses the case's values.
  auto* c = eng::World::Create("AdController")->AddComponent<AdController>();
  c->IsTestMode = uc.testMode;
  c->androidInterstitial = c->androidBanner = c->androidRewardedVideo =
      c->Rew_androidInterstitial = c->android_OpenAds = uc.configured;
  Frames(1);
  net->initHandler();
  Frames(1);
  // Banners are loaded only on command, so without this step there would be no banner unit to
  // compare.
  AdInfo::BannerCmd = board::kLoad;
  Frames(1);
  const ads::AdsSettings& s = ads::AdsSettings::Get();
  auto expect = [&](const std::string& testUnit) {
    return uc.testMode ? testUnit : uc.expectedInterstitial;
  };
  EXPECT_EQ(net->interstitialLoads.at(0).unit, expect(s.test.interstitial));
  EXPECT_EQ(net->rewardedLoads.at(0).unit, expect(s.test.rewarded));
  EXPECT_EQ(net->rewardedInterstitialLoads.at(0).unit, expect(s.test.rewardedInterstitial));
  EXPECT_EQ(net->bannerUnits.at(0), expect(s.test.banner));
  // The app-open id is passed on exactly as configured: the blanks around unit-b stay, and test
  // mode still uses unit-c with its spaces.
  EXPECT_EQ(net->appOpenLoads.at(0).unit, uc.configured) << "neither trimmed nor replaced";
  if (uc.testMode) {
    EXPECT_EQ(s.test.interstitial.size(), 38u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitChoice,
    ::testing::Values(UnitCase{"plain", false, "unit-a", "unit-a"},
                      UnitCase{"blanks", false, " \tunit-b \n", "unit-b"},
                      UnitCase{"test_mode", true, " unit-c ", ""}),
    [](const auto& c) { return std::string(c.param.name); });

// No frame runs here, so the empty ids are filled and the instance pointer is set while
// AddComponent is still at work.
TEST_F(AdsTest, SettingsFillWhatTheTemplateLeftEmpty) {
  auto* c = eng::World::Create("AdController")->AddComponent<AdController>();
  const ads::AdsSettings& s = ads::AdsSettings::Get();
  EXPECT_FALSE(s.android.interstitial.empty());
  EXPECT_EQ(c->androidInterstitial, s.android.interstitial);
  EXPECT_EQ(c->android_OpenAds, s.android.appOpen);
  EXPECT_EQ(c->Ios_ID, s.iosAppId);
  EXPECT_EQ(AdController::instance, c);
}

// The browser build loads from units of its own, one for every format (a missing one would
// load an empty unit there); the desktop loads from the Android ones.
TEST_F(AdsTest, TheBrowserBuildHasUnitsOfItsOwn) {
  const ads::AdsSettings& s = ads::AdsSettings::Get();
  const std::pair<std::string, std::string> formats[] = {
      {s.web.banner, s.android.banner},
      {s.web.interstitial, s.android.interstitial},
      {s.web.rewarded, s.android.rewarded},
      {s.web.rewardedInterstitial, s.android.rewardedInterstitial},
      {s.web.appOpen, s.android.appOpen}};
  for (const auto& [web, android] : formats) {
    EXPECT_FALSE(web.empty());
    EXPECT_NE(web, android);
  }
  // Comparing addresses proves that this is the Android set itself and not a copy with equal
  // values.
  EXPECT_EQ(&s.PlatformUnits(), &s.android);
}

// A load can finish after its controller has been destroyed. The request is copied beforehand so
// that its callback can still be called, and it is given a valid ad and no error, which would
// normally be logged as loaded.
TEST_F(AdsTest, CallbacksAfterTheControllerIsGoneDoNothing) {
  auto* c = StartedController();
  auto pending = net->interstitialLoads.back();
  eng::World::Destroy(&c->gameObject());
  // The frame lets the destruction take effect before the late callback arrives.
  Frames(1);
  OnOtherThread([&] { pending.callback(std::make_shared<ScriptedInterstitial>(net->log, "x"), std::nullopt); });
  Frames(2);
  EXPECT_FALSE(log->Has("Interstitial ad loaded."));
  EXPECT_EQ(AdController::instance, nullptr);
}

}  // namespace
}  // namespace ads_test
