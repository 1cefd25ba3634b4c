// The loading screen: balance, language, the blinking label and the advertisement window.
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/GsData.hpp"
#include "game/common/AppOpenAds.hpp"
#include "game/frontend/Loading.hpp"
#include "tests/frontend/frontend_fixture.hpp"
#include "game/common/States.hpp"

namespace {

using eng::Prefs;
using eng::World;
using testing_support::FakeMediation;
using frontend_testing::FrontendTest;

// Drives the loading screen frame by frame, from its creation to the frame in which the lobby
// exists. A test first sets the stored balance, the language or the advertisement doubles, then
// opens the screen and counts frames. The wait advances in ticks: with nothing to show the lobby
// comes at tick 16, a running advertisement holds it back until its end is reported, and tick 101
// ends the wait in any case.
constexpr const char* kCredit = "ZorUzed02_Credit";

class LoadingScreen : public FrontendTest {
 protected:
  // Builds the screen without running a frame, so a caller can still look at it or prepare things
  // before its first update.
  Loading* Open() {
    World::Instantiate("Prefabs/Loading");
    return World::Find("Loading")->GetComponent<Loading>();
  }
  static bool LobbyUp() { return World::Find("GameMenu") != nullptr; }
  // Runs frames until the lobby appears; gives the number of frames it took (or -1).
  int FramesToHandOver(int maxFrames = 60 * 60) {
    // Counts from 1 and looks after each frame, so the result includes the frame that built the
    // lobby. The default limit of 3600 leaves room for the longest wait tested, 1920 frames.
    for (int i = 1; i <= maxFrames; ++i) {
      Frames(1);
      if (LobbyUp()) return i;
    }
    return -1;
  }
  // At 60 frames a second, 18 frames last 0.300 s, just too short, and 19 last 0.317 s.
  static constexpr int kFramesPerTick = 19;  // ticks are at least 0.31 s apart: 19 frames

  // An app-open manager double: `available` and `step` are read live.
  void AttachAppOpen(bool& available, int& step, int& shows) {
    // The hooks hold references to the caller's variables, so those must stay alive for as long as
    // frames run; the fixture's TearDown detaches the hooks.
    AppOpenAds::IsAdAvailable = [&available] { return available; };
    AppOpenAds::ShowAdIfAvailable = [&shows, &available] {
      ++shows;
      // Showing uses the advertisement up, so it isn't offered a second time.
      available = false;
    };
    AppOpenAds::NowShowStep = [&step] { return step; };
  }
};

TEST_F(LoadingScreen, FreshInstallStoresTheStartingBalance) {
  Open();
  Frames(1);
  EXPECT_EQ(GsData::MyCoins, 1000);
  Prefs::Open(prefsPath);  // read back what reached the file
  EXPECT_EQ(Prefs::GetInt(kCredit, -1), 1000);
}

// Balances below 100 are replaced by 1000 and saved: 99, 0 and -250 are raised, while 100 is kept
// and causes no write.
TEST_F(LoadingScreen, StoredBalance) {
  struct Case {
    int stored;
    int balance;
    bool written;
  } cases[] = {{99, 1000, true}, {100, 100, false}, {-250, 1000, true}, {0, 1000, true},
               {123456, 123456, false}};
  for (const auto& c : cases) {
    World::Reset();
    GsData::ResetForNewRun();
    Prefs::DeleteAll();
    Prefs::SetInt(kCredit, c.stored);
    Prefs::Save();
    Prefs::SetInt("marker", 1);  // unsaved: survives in the file only if the screen saves
    Open();
    Frames(1);
    EXPECT_EQ(GsData::MyCoins, c.balance) << c.stored;
    EXPECT_EQ(Prefs::GetInt(kCredit), c.balance) << c.stored;
    // Reopening drops unsaved values, so the checks on the balance in memory have to come before
    // this.
    Prefs::Open(prefsPath);
    EXPECT_EQ(Prefs::HasKey("marker"), c.written) << c.stored;
  }
}

TEST_F(LoadingScreen, LanguageModeFollowsTheDevice) {
  struct Case {
    const char* tag;
    int mode;
  } cases[] = {{"zh-TW", 0}, {"zh", 0}, {"zh-Hant-HK", 0}, {"zh-CN", 1}, {"en", 1}, {"fr-FR", 1}};
  for (const auto& c : cases) {
    World::Reset();
    // Neither of the two valid modes, so a value left from the previous case can't pass for a
    // result.
    GsData::LanguageMode = 7;
    eng::Platform::SetLanguageOverride(c.tag);
    Open();
    Frames(1);
    EXPECT_EQ(GsData::LanguageMode, c.mode) << c.tag;
  }
}

TEST_F(LoadingScreen, NothingToShowHandsOverAtTick16AfterTheBannerCommand) {
  Open();
  int frames = 0;
  while (!LobbyUp() && frames < 60 * 20) {
    // Checked before each frame, so the command may appear no earlier than the frame that brings
    // up the lobby.
    EXPECT_EQ(AdInfo::BannerCmd, "");
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(LobbyUp());
  EXPECT_EQ(AdInfo::BannerCmd, "Load");
  // 1 + 16 * 19 = 305 frames.
  EXPECT_EQ(frames, 1 + 16 * kFramesPerTick);  // the first frame starts the clock
  // The old screen may still exist in the frame of the handover; one frame later it must be gone.
  Frames(1);
  EXPECT_EQ(World::Find("Loading"), nullptr);
  EXPECT_EQ(World::FindAll("GameMenu").size(), 1u);
}

TEST_F(LoadingScreen, LabelBlinksShownFirst) {
  Loading* l = Open();
  eng::GameObject* label = l->Txt_Load.object();
  ASSERT_NE(label, nullptr);
  std::vector<bool> shown;
  int lastTick = 0;
  // 115 frames: one to start the clock and 19 for each of six ticks.
  for (int i = 0; i < 1 + 6 * kFramesPerTick; ++i) {
    Frames(1);
    if (l->Tcnt != lastTick) {
      EXPECT_EQ(l->Tcnt, lastTick + 1);  // never two ticks in one frame
      lastTick = l->Tcnt;
      shown.push_back(label->activeSelf());
      EXPECT_EQ(label->activeSelf(), l->Isshow);
    }
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(LoadingScreen, AppOpenReadyAtStartIsShownAndEndsTheWait) {
  bool available = true;
  int step = 1, shows = 0;
  AttachAppOpen(available, step, shows);
  Loading* l = Open();
  Frames(1);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(l->Pa, "ad_02");
  // About 31 ticks, well past the 16 at which an idle screen hands over, so it is the running
  // advertisement that holds the lobby back.
  Seconds(10);
  EXPECT_FALSE(LobbyUp());  // still on screen: step 2 or less
  step = 3;
  Frames(1);
  EXPECT_TRUE(LobbyUp());
  EXPECT_EQ(AdInfo::BannerCmd, "Load");
}

TEST_F(LoadingScreen, AppOpenThatNeverEndsIsGivenUpAtTick101) {
  bool available = true;
  int step = 2, shows = 0;
  AttachAppOpen(available, step, shows);
  Open();
  // 1 + 101 * 19 = 1920 frames, because the step stays at 2 and no end is ever seen.
  EXPECT_EQ(FramesToHandOver(), 1 + 101 * kFramesPerTick);
}

TEST_F(LoadingScreen, MediationInterstitialAtTick16AndItsEndReport) {
  FakeMediation m;
  m._isInterstitialAdLoaded = true;
  Ads::MyMediationAds = &m;
  // A close report already on the board before this advertisement starts; it must not count as its
  // end, and the handover must leave the field empty.
  AdInfo::IsAdInterstitial_Close = board::kClosed;
  Loading* l = Open();
  ASSERT_TRUE(RunUntil([&] { return l->Pa == "ad_03"; }, 20));
  EXPECT_EQ(l->Tcnt, 16);
  EXPECT_EQ(m.interstitials, 1);
  Seconds(3);
  EXPECT_FALSE(LobbyUp());
  for (const char* report : {"Interstitial_ShowIng", "Rewarded_ShowOk"}) {
    MediationAdsInfo::MediationAds_Flow = report;  // not an end of the interstitial
    Frames(1);
    EXPECT_FALSE(LobbyUp()) << report;
  }
  // A failure to show ends the wait too, or the player would sit through to tick 101 with nothing
  // on screen.
  MediationAdsInfo::MediationAds_Flow = board::kInterstitialShowError;
  Frames(1);
  EXPECT_TRUE(LobbyUp());
  // The report is taken off the board, so the lobby doesn't find it there.
  EXPECT_EQ(MediationAdsInfo::MediationAds_Flow, "");
  EXPECT_EQ(AdInfo::IsAdInterstitial_Close, "");
  EXPECT_EQ(m.interstitials, 1);
}

TEST_F(LoadingScreen, MediationInterstitialThatNeverEndsIsGivenUpAtTick101) {
  FakeMediation m;
  m._isInterstitialAdLoaded = true;
  Ads::MyMediationAds = &m;
  Open();
  EXPECT_EQ(FramesToHandOver(), 1 + 101 * kFramesPerTick);
}

TEST_F(LoadingScreen, AppOpenReadyAtTick16IsPreferredOverALoadedInterstitial) {
  FakeMediation m;
  m._isInterstitialAdLoaded = true;
  Ads::MyMediationAds = &m;
  bool available = false;
  int step = 1, shows = 0;
  AttachAppOpen(available, step, shows);
  Loading* l = Open();
  ASSERT_TRUE(RunUntil([&] { return l->Tcnt == 15; }, 20));
  // Tick 15 has just passed and the next is 19 frames away, so 18 frames stop right before tick
  // 16.
  Frames(kFramesPerTick - 1);
  available = true;  // becomes ready in the very frame of tick 16
  Frames(1);
  EXPECT_EQ(l->Tcnt, 16);
  EXPECT_EQ(l->Pa, "ad_02");
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(m.interstitials, 0);
}

}  // namespace
