// The lobby: counter restore, the two machines, free coins and the crediting of rewards.
#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/GsData.hpp"
#include "game/common/LinkSettings.hpp"
#include "game/frontend/MyLobby.hpp"
#include "tests/frontend/frontend_fixture.hpp"
#include "tests/support/label_fit.hpp"
#include "game/common/States.hpp"

namespace {

using eng::Prefs;
using eng::World;
using testing_support::FakeMediation;
using frontend_testing::FrontendTest;

// Opens the lobby in a headless world and plays the parts around it: tests set the balance, stored
// values and advertisement reports, press buttons or run frames, then read labels, the shared ad
// fields and the saved preferences. Rewards and button presses meet in those shared fields: a
// press sets Ads_mode, and a waiting report is credited only once that mode is set. Open runs one
// frame, so the lobby it returns has already started.
class Lobby : public FrontendTest {
 protected:
  MyLobby* Open() {
    World::Instantiate("Prefabs/GameMenu");
    Frames(1);
    return World::Find("GameMenu")->GetComponent<MyLobby>();
  }
  static bool TipShown() { return World::Find("MsgTip") != nullptr; }
  static std::string Tip() { return LabelText("Tx_Note"); }
  // ASSERT_TRUE returns from the function it stands in and needs that to return void; a failed
  // press therefore ends this helper, not the calling test.
  static void CloseTip() {
    ASSERT_TRUE(eng::ClickObject("Btn_OK"));
  }
};

TEST_F(Lobby, StillLobbyIsNotDrawnAgain) {
  eng::Renderer::SetDrawEveryFrame(true);  // as a window draws
  Open();
  // The first frames after opening may still draw, so counting starts only after this second.
  Seconds(1);  // settles
  long long before = eng::Renderer::drawCount();
  Seconds(1);
  long long draws = eng::Renderer::drawCount() - before;
  // The switch is shared by the whole run, so it is turned back before the check.
  eng::Renderer::SetDrawEveryFrame(false);
  EXPECT_EQ(draws, 0);
}

TEST_F(Lobby, ShowsBalanceAndStoresAFreshCounter) {
  GsData::MyCoins = 4321;
  Open();
  EXPECT_EQ(LabelText("Txt_MyCoins"), "4321");
  // Rereads the file: the default of -1 would show that the counter was never stored, which a
  // default of 0 would hide.
  Prefs::Open(prefsPath);
  EXPECT_EQ(Prefs::GetInt("Ads_cnt", -1), 0);
}

// The loading screen builds the lobby from its Update, and the frame that follows draws it
// before the lobby's Start: the balance is on its label from the lobby's creation.
TEST_F(Lobby, BalanceIsRightBeforeTheFirstFrame) {
  GsData::MyCoins = 4321;
  // Instantiates directly, because Open would run the very frame this test must do without.
  World::Instantiate("Prefabs/GameMenu");
  EXPECT_EQ(LabelText("Txt_MyCoins"), "4321");
}

// Back (Escape, the phone's back) in the lobby asks before leaving; Back again answers NO.
TEST_F(Lobby, BackAsksBeforeLeavingAndBackAgainSaysNo) {
  Open();
  // Down and up both arrive before the next frame, so even a press shorter than a frame has to
  // count.
  eng::Input::KeyDown(eng::Input::Key::Escape);
  eng::Input::KeyUp(eng::Input::Key::Escape);
  Frames(1);
  ASSERT_TRUE(TipShown());
  EXPECT_FALSE(eng::Platform::quitRequested());
  eng::Input::KeyDown(eng::Input::Key::Escape);
  eng::Input::KeyUp(eng::Input::Key::Escape);
  Frames(1);
  EXPECT_FALSE(TipShown());
  // The second Back closed the question as NO; had it counted as a yes, a quit would be requested
  // here.
  EXPECT_FALSE(eng::Platform::quitRequested());
  EXPECT_TRUE(World::Find("GameMenu"));
}

// The largest balance stays inside its label.
TEST_F(Lobby, LargestBalanceFitsItsLabel) {
  GsData::MyCoins = 2147483647;
  Open();
  auto* balance = World::Find("Txt_MyCoins")->GetComponent<eng::Label>();
  EXPECT_EQ(balance->text, "2147483647");
  // The text alone would match even if the digits ran over the edge, so the drawn extent is
  // checked too.
  EXPECT_TRUE(testing_support::DrawnInsideItsBox(*balance, balance->text));
}

TEST_F(Lobby, RestoresTheStoredCounterEveryTime) {
  Prefs::SetInt("Ads_cnt", 2);
  eng::LogCapture log;
  Open();
  EXPECT_EQ(GsData::Ads_Cnt, 2);
  EXPECT_TRUE(log.Has("Ads_cnt:2"));
  // Changes only the value in memory; the stored 2 stays, and the second lobby must bring it back.
  GsData::Ads_Cnt = 0;
  World::Destroy(World::Find("GameMenu"));
  // Lets the destroyed lobby go before the next opens, so that Find can't return the old one.
  Frames(1);
  Open();
  EXPECT_EQ(GsData::Ads_Cnt, 2);
}

TEST_F(Lobby, FirstButtonOpensMachine16AndSecondMachine15) {
  struct Case {
    const char* button;
    const char* machine;
  } cases[] = {{"BTN_PlayPinBall_01", "Stub_Machine16"}, {"BTN_PlayPinBall_02", "Stub_Machine15"}};
  for (const auto& c : cases) {
    World::Reset();
    // Cleared for each round, otherwise the Hide of the first machine would satisfy the check for
    // the second.
    AdInfo::BannerCmd = "";
    Open();
    ASSERT_TRUE(Click(c.button));
    EXPECT_NE(World::Find(c.machine), nullptr) << c.button;
    EXPECT_EQ(World::Find("GameMenu"), nullptr) << c.button;
    EXPECT_EQ(AdInfo::BannerCmd, "Hide") << c.button;
    // Counts both machines together, so opening the right one along with the other fails as well.
    EXPECT_EQ(World::FindAll("Stub_Machine16").size() + World::FindAll("Stub_Machine15").size(), 1u);
  }
}

TEST_F(Lobby, RewardWaitsOnTheBoardUntilAFreeCoinsPress) {
  Open();
  MediationAdsInfo::MediationAds_Flow = board::kRewardedShowOk;
  AdInfo::IsVideoShowed = board::kShowOk;
  // Two seconds with both reports posted but no mode set: nothing may be credited or cleared.
  Seconds(2);
  EXPECT_EQ(GsData::MyCoins, 1000);
  EXPECT_EQ(MediationAdsInfo::MediationAds_Flow, "Rewarded_ShowOk");
  // Sets what a press on the free coins button sets, without asking for another video.
  Ads::Ads_mode = board::kCoins;
  Frames(1);
  // One report is credited per frame: 1000 + 500 = 1500 now, and 2000 after the next frame.
  EXPECT_EQ(GsData::MyCoins, 1500);
  EXPECT_EQ(MediationAdsInfo::MediationAds_Flow, "");  // the mediation report goes first
  EXPECT_EQ(AdInfo::IsVideoShowed, "Show_Ok");
  EXPECT_TRUE(TipShown());
  EXPECT_EQ(Tip(), "+ 500 \n\n$：1500");
  Frames(1);
  EXPECT_EQ(GsData::MyCoins, 2000);
  EXPECT_EQ(AdInfo::IsVideoShowed, "");
  EXPECT_EQ(Tip(), "+ 500 \n\n$：2000");  // the second replaces the first's text
  EXPECT_EQ(LabelText("Txt_MyCoins"), "2000");
  EXPECT_EQ(Prefs::GetInt("ZorUzed02_Credit"), 2000);
  Prefs::Open(prefsPath);
  EXPECT_EQ(Prefs::GetInt("ZorUzed02_Credit"), 2000);  // saved at once
  // Both reports are used up, so further frames must not pay again.
  Frames(5);
  EXPECT_EQ(GsData::MyCoins, 2000);
}

TEST_F(Lobby, RewardAtTheTopOfTheBalanceStopsAtTheLargestBalance) {
  // The reward of 500 would go 400 past the largest 32-bit value; the sum must stop there instead
  // of wrapping to a negative balance.
  GsData::MyCoins = INT32_MAX - 100;
  Open();
  Ads::Ads_mode = board::kCoins;
  MediationAdsInfo::MediationAds_Flow = board::kRewardedShowOk;
  Frames(1);
  EXPECT_EQ(GsData::MyCoins, INT32_MAX);
  Prefs::Open(prefsPath);  // what the next start reads
  EXPECT_EQ(Prefs::GetInt("ZorUzed02_Credit"), INT32_MAX);
}

TEST_F(Lobby, FreeCoinsAlternatesWhenBothSourcesAreReadyAndRestartsWithANewLobby) {
  FakeMediation m;
  m._isRewardedAdLoaded = true;
  Ads::MyMediationAds = &m;
  Open();
  std::vector<std::string> sources;
  for (int i = 0; i < 4; ++i) {
    // Set again in each round, because a press that uses this source leaves Show in the field.
    AdInfo::IsVideoLoaded = board::kYes;
    int before = m.rewarded;
    ASSERT_TRUE(Click("BTN_FreeCoins"));
    // Tells the source by its trace: either the double's counter rose, or the field now holds what
    // the press wrote into it.
    sources.push_back(m.rewarded > before ? "mediation" : AdInfo::IsVideoLoaded);
  }
  EXPECT_EQ(sources, (std::vector<std::string>{"mediation", "Show", "mediation", "Show"}));
  EXPECT_EQ(Ads::Ads_mode, "Coins");
  World::Destroy(World::Find("GameMenu"));
  Frames(1);
  Open();
  AdInfo::IsVideoLoaded = board::kYes;
  ASSERT_TRUE(Click("BTN_FreeCoins"));
  // Two of the four presses above went to the mediation service, and the press in the new lobby
  // makes three.
  EXPECT_EQ(m.rewarded, 3);  // a new lobby starts with the mediation service again
}

TEST_F(Lobby, FreeCoinsWithOneSourceUsesItEveryTime) {
  FakeMediation m;
  Ads::MyMediationAds = &m;
  MyLobby* lobby = Open();
  // Set after the lobby opened, so the lobby has to ask at each press instead of remembering the
  // answer from its start.
  m._isRewardedAdLoaded = true;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click("BTN_FreeCoins"));
  EXPECT_EQ(m.rewarded, 3);
  // With a single source ready the turn doesn't move, so the alternation isn't disturbed by such
  // presses.
  EXPECT_EQ(lobby->adsMode(), 0);
  m._isRewardedAdLoaded = false;
  for (int i = 0; i < 2; ++i) {
    AdInfo::IsVideoLoaded = board::kYes;
    ASSERT_TRUE(Click("BTN_FreeCoins"));
    EXPECT_EQ(AdInfo::IsVideoLoaded, "Show");
  }
  EXPECT_EQ(lobby->adsMode(), 0);
  EXPECT_FALSE(TipShown());
}

TEST_F(Lobby, FreeCoinsWithoutVideoSaysSoInTheCurrentLanguage) {
  struct Case {
    int mode;
    const char* text;
  } cases[] = {{1, "Sorry！No Ad Video. \n\nPlease try again later!"},
               {0, "目前無廣告!!\n\n並請開啟手機網路！"}};
  for (const auto& c : cases) {
    World::Reset();
    // Emptied so that the Coins expected below must come from this round's press.
    Ads::Ads_mode = "";
    GsData::LanguageMode = c.mode;
    Open();
    ASSERT_TRUE(Click("BTN_FreeCoins"));
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(Tip(), c.text);
    EXPECT_EQ(LabelText("Tx_OK"), "OK");
    // This message only informs, so OK is its one button; the GO and NO of a question must be
    // absent.
    EXPECT_FALSE(World::Find("Btn_GO"));
    EXPECT_FALSE(World::Find("Btn_NO"));
    // The mode is set even though no video was found, so a reward that is still waiting can be
    // credited after this press.
    EXPECT_EQ(Ads::Ads_mode, "Coins");
    EXPECT_EQ(GsData::MyCoins, 1000);
    CloseTip();
    Frames(1);
    EXPECT_FALSE(TipShown());
  }
}

TEST_F(Lobby, PolicyAndStorePagesOpenTheirWebAddresses) {
  eng::LogCapture log;
  Open();
  ASSERT_TRUE(Click("BTN_Policy"));
  ASSERT_TRUE(Click("BTN_MoreGame"));
  EXPECT_TRUE(log.Has("PLATFORM: open " + links::LinkSettings::Get().policy));
  EXPECT_TRUE(log.Has("PLATFORM: open " + links::LinkSettings::Get().store));
}

TEST_F(Lobby, CreditsOpenTheCreditsPageTheBuildMade) {
  eng::LogCapture log;
  Open();
  ASSERT_TRUE(Click("BTN_Credits"));
  // The logged address starts with a slash: the page is opened by its path on the device, not as a
  // web address.
  EXPECT_TRUE(log.HasFragment("PLATFORM: open /")) << "no page opened";
  EXPECT_TRUE(log.HasFragment("credits.html"));
  EXPECT_EQ(LabelText("Txt_Credits"), "Credits");
}

TEST_F(Lobby, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {{"https://example.com/a", true}, {"http://example.com/b", true},
               {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
               {"", false}, {"market://details?id=x", false}, {"HTTPS-ish://x", false}};
  for (const auto& c : cases) EXPECT_EQ(links::OpenWebAddress(c.url, "test"), c.opened) << c.url;
  auto s = links::LinkSettings::Parse(R"({"policy":"https://a","store":"https://b"})", "t");
  EXPECT_EQ(s.policy, "https://a");
  EXPECT_EQ(s.store, "https://b");
  // Starts after the good settings were parsed, so the message found can only come from the broken
  // text.
  eng::LogCapture log;
  EXPECT_EQ(links::LinkSettings::Parse("not json", "t").policy, "");
  EXPECT_TRUE(log.HasFragment("SETTINGS: t is not a JSON object"));
}

// Each value of the wrong type costs one error and leaves only its own address empty; the other is
// still read. A key that is absent is no error, as the last case shows with an empty policy and a
// count of 0.
TEST_F(Lobby, AddressesThatAreNotTextAreReportedAndLeftEmpty) {
  struct Case {
    const char* text;
    const char* policy;
    const char* store;
    int errors;
  } cases[] = {{R"({"policy": 5, "store": "https://b"})", "", "https://b", 1},
               {R"({"policy": "https://a", "store": null})", "https://a", "", 1},
               {R"({"policy": ["https://a"], "store": {"url": "https://b"}})", "", "", 2},
               {R"({"store": "https://b"})", "", "https://b", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    eng::LogCapture log;
    links::LinkSettings s = links::LinkSettings::Parse(c.text, "Settings/links");
    EXPECT_EQ(s.policy, c.policy);
    EXPECT_EQ(s.store, c.store);
    int errors = 0;
    // Only errors are counted, so lines of other levels don't disturb the number.
    for (const auto& line : log.Lines())
      if (line.level == eng::LogLevel::Error) ++errors;
    EXPECT_EQ(errors, c.errors);
    if (c.errors) EXPECT_TRUE(log.HasFragment("SETTINGS: Settings/links: '"));
  }
}

TEST_F(Lobby, AnAddressLongerThanTheWebAllowsIsReportedAndLeftEmpty) {
  eng::LogCapture log;
  // 20 bytes of head and 5000 letters give the 5020 named in the message.
  std::string url = "https://example.com/" + std::string(5000, 'a');
  auto s = links::LinkSettings::Parse(R"({"policy": "https://a", "store": ")" + url + R"("})",
                                         "Settings/links");
  EXPECT_EQ(s.policy, "https://a");
  EXPECT_EQ(s.store, "");
  // Compares the whole log, so the accepted policy address must not cause a line, and the long
  // address itself must not be written out.
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"SETTINGS: Settings/links: 'store' is 5020 bytes "
                                                  "long, over the 2048 of a web address; left empty"});
}

}  // namespace
