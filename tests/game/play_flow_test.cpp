// A play from Start to the counted win: stake, states, settlement, advert wait, rewards.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/GsData.hpp"
#include "tests/game/machine16_fixture.hpp"
#include "tests/support/window_events.hpp"
#include "game/common/States.hpp"

namespace {

// Tests drive the machine through ctl and read its state from the statics of M. Those statics
// outlive a machine, so a test that opens several calls M::ResetStatics() before each one.
class PlayFlowTest : public Machine16Test {
 protected:
  // Launches every ball out of the field and lights the given lamps, as a finished play does.
  void LaunchAllAndSettle(std::initializer_list<int> lit) {
    LaunchAllOutOfField();
    Light(lit);
  }
};

// The stake of 10 must show in three places: the balance in memory, the stored credit and the
// label, each 300 - 10 = 290. The bet button is locked while the play runs.
TEST_F(PlayFlowTest, StartTakesTheStakeAndStoresIt) {
  GsData::MyCoins = 300;
  OpenMachine();
  ctl->BTN_Start();
  EXPECT_EQ(GsData::MyCoins, 290);
  EXPECT_EQ(eng::Prefs::GetInt("ZorUzed02_Credit"), 290);
  EXPECT_EQ(Text("Txt_MyCoins"), "290");
  EXPECT_EQ(M::Play_Pa, PlayState::GoPlay1);
  EXPECT_FALSE(machine->FindInTree("MyBTN_Bet")->GetComponent<eng::Button>()->interactable);
  // Lamp numbers count from 1 and the roulette may pick any of the 16, so only the range can be
  // checked.
  EXPECT_GE(M::FreeNum, 1);
  EXPECT_LE(M::FreeNum, 16);
}

// A Start that throws must leave the balance, the file and the label as they were, so a failure to
// make the balls may not leave a stake taken or stored.
TEST_F(PlayFlowTest, BallsThatCannotBeMadeCostNoStake) {
  GsData::MyCoins = 300;
  // Puts 300 on disk first, so that the file exists for the parse below and a stored stake would
  // show as 290.
  eng::Prefs::SetInt("ZorUzed02_Credit", 300);
  eng::Prefs::Save();
  OpenMachine();
  // The ball template is gone by the time Start is pressed (the machine loaded with it).
  ctl->BallSource.path = "Prefabs/PinBallGame/Shared/NoSuchBall";
  EXPECT_THROW(ctl->BTN_Start(), eng::TemplateError);
  EXPECT_EQ(GsData::MyCoins, 300);
  std::ifstream stored(prefsPath);
  // Reads the file itself rather than Prefs, whose value in memory could differ from what was
  // saved. The default of 0 makes a missing key fail too.
  EXPECT_EQ(nlohmann::json::parse(stored).value("ZorUzed02_Credit", 0), 300);
  EXPECT_EQ(Text("Txt_MyCoins"), "300");
}

TEST_F(PlayFlowTest, BalanceAgainstBet) {
  // The cases sit on both sides of the bet of 10: exactly 10 plays and leaves 0, while 9 is
  // refused and stays 9.
  struct Case { int coins; bool plays; int left; };
  for (Case c : {Case{10, true, 0}, Case{9, false, 9}}) {
    SCOPED_TRACE(c.coins);
    GsData::MyCoins = c.coins;
    M::ResetStatics();
    OpenMachine();
    ctl->BTN_Start();
    EXPECT_EQ(GsData::MyCoins, c.left);
    EXPECT_EQ(M::Play_Pa == PlayState::GoPlay1, c.plays);
    EXPECT_FALSE(machine->FindInTree("MyBTN_Start")->activeSelf());
    if (!c.plays) EXPECT_EQ(Text("Txt_MyWin"), "Gold coins are not enough!");
    eng::World::Destroy(machine);
    Frames(1);
  }
}

TEST_F(PlayFlowTest, WholePlayWalksTheStatesAndCountsTheWinIn) {
  GsData::MyCoins = 1000;
  OpenMachine();
  eng::LogCapture log;
  StartAndWaitForPlay();
  LaunchAllAndSettle({1, 2, 3, 4, 5, 6, 7, 8});  // two rows: twice the bet
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Init; }, 20));
  std::vector<std::string> states;
  for (auto& t : log.Texts())
    if (t.find("->") != std::string::npos) states.push_back(t);
  std::vector<std::string> expectOrder = {"PA_Init->PA_GoPlay1", "PA_GoPlay1->PA_Play",
                                          "PA_Play->PA_WaitNext", "PA_WaitNext->Pa_Ads_Show",
                                          "Pa_Ads_Show->PA_ShowWin", "PA_ShowWin->PA_ShowWinAdd",
                                          "PA_ShowWinAdd->PA_Over", "PA_Over->PA_Init"};
  // Matches the expected changes as a subsequence: the index moves on only when the next one is
  // met, so the repeats between launches are passed over. Sixteen PA_Play->PA_WaitNext entries
  // advance it once.
  size_t at = 0;
  for (auto& s : states)
    if (at < expectOrder.size() && s == expectOrder[at]) ++at;
  EXPECT_EQ(at, expectOrder.size()) << "missing " << expectOrder[std::min(at, expectOrder.size() - 1)];
  EXPECT_EQ(log.Count("PA_Play->PA_WaitNext"), 16);
  // The stake leaves 990 and two rows add 20, making 1010. The roulette's lamp is not fixed here,
  // so the free lamp's bonus of 10 may come on top, giving 1020; IsFreePinBall tells which.
  EXPECT_EQ(GsData::MyCoins, 1000 - 10 + 20 + (M::IsFreePinBall >= 2 ? 10 : 0));
  EXPECT_EQ(eng::Prefs::GetInt("ZorUzed02_Credit"), GsData::MyCoins);
  EXPECT_TRUE(machine->FindInTree("MyBTN_Start")->activeSelf());
  EXPECT_TRUE(machine->FindInTree("MyBTN_Bet")->GetComponent<eng::Button>()->interactable);
}

// ShowWinAdd is entered directly, without a stake, so the count runs from 100 to 130. The fourth
// frame shows that it stops at the win and does not go on to 140.
TEST_F(PlayFlowTest, WinOfThirtyIsCountedInThreeFramesOfTen) {
  OpenMachine();
  ctl->TotalWin = 30;
  GsData::MyCoins = 100;
  ctl->ChangePA(PlayState::ShowWinAdd);
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    shown.push_back(Text("Txt_MyCoins"));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"110", "120", "130", "130"}));
  EXPECT_EQ(M::Play_Pa, PlayState::Over);
}

TEST_F(PlayFlowTest, SettlementIsDecidedByTheLastThreeBallsOnly) {
  OpenMachine();
  StartAndWaitForPlay();
  FireWithPower(20);
  // Thirteen balls are left at 0, which means not yet settled, and the play must still settle once
  // balls 13, 14 and 15 have a value. 99 is no pocket number, as those end at 16, yet it counts as
  // settled.
  for (int i = 0; i < 13; ++i) ctl->JS_Ball[i]->IsWallDown = 0;
  ctl->JS_Ball[13]->IsWallDown = 99;
  ctl->JS_Ball[14]->IsWallDown = 16;
  Seconds(0.9f);
  EXPECT_EQ(M::Play_Pa, PlayState::WaitNext);  // a launch is followed by a second of waiting
  ctl->JS_Ball[15]->IsWallDown = 1;
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::AdsShow; }, 3));
  EXPECT_TRUE(machine->FindInTree("WaitUI")->activeSelf());
}

TEST_F(PlayFlowTest, InterstitialWaitEndsOnAReportOrAfterItsBound) {
  // flow and close fill two separate report channels, the mediation's and the network's, at most
  // one per case. An endsWithin above 2 marks the case where no report arrives.
  struct Case { const char* name; const char* flow; const char* close; float endsWithin; };
  for (Case c : {Case{"mediation closed", "Interstitial_ShowOk", "", 1},
                 Case{"mediation failed", "Interstitial_ShowError", "", 1},
                 Case{"network closed", "", "Closed", 1},
                 Case{"no report", "", "", 32}}) {
    SCOPED_TRACE(c.name);
    M::ResetStatics();
    FakeMediation med;
    med._isInterstitialAdLoaded = true;
    Ads::MyMediationAds = &med;
    OpenMachine();
    eng::LogCapture log;
    ctl->DelayTime_Zero();
    ctl->ChangePA(PlayState::AdsShow);
    ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::WaitAD; }, 3));
    EXPECT_EQ(med.interstitials, 1);
    // Reports are set only after WaitAD is reached, so it is the wait itself that has to notice
    // them.
    MediationAdsInfo::MediationAds_Flow = c.flow;
    AdInfo::IsAdInterstitial_Close = c.close;
    if (c.endsWithin > 2) {
      Seconds(30);
      EXPECT_EQ(M::Play_Pa, PlayState::WaitAD);  // still waiting well inside the bound
    }
    EXPECT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Init; }, c.endsWithin));
    // Both reports are emptied by the end of the wait; one left over could be taken for the end of
    // the next advert.
    EXPECT_EQ(MediationAdsInfo::MediationAds_Flow, "");
    EXPECT_EQ(AdInfo::IsAdInterstitial_Close, "");
    EXPECT_EQ(log.HasFragment("Pa_WaitAD: no end report"), c.endsWithin > 2);
    // med lives only for this pass of the loop, so the global pointer to it is cleared before it
    // goes out of scope.
    Ads::MyMediationAds = nullptr;
    eng::World::Destroy(machine);
    Frames(1);
  }
}

TEST_F(PlayFlowTest, InterstitialSourcesAlternateWhenBothAreReady) {
  FakeMediation med;
  med._isInterstitialAdLoaded = true;
  Ads::MyMediationAds = &med;
  OpenMachine();
  std::vector<std::string> served;
  for (int i = 0; i < 3; ++i) {
    // Set again on each pass, because serving from the network replaces it with "Show". The
    // mediation is told apart by its counter going up.
    AdInfo::IsAdInterstitial = board::kYes;
    int before = med.interstitials;
    ASSERT_TRUE(ctl->ShowAds());
    served.push_back(med.interstitials > before ? "mediation" : AdInfo::IsAdInterstitial);
  }
  EXPECT_EQ(served, (std::vector<std::string>{"mediation", "Show", "mediation"}));
  Ads::MyMediationAds = nullptr;
  AdInfo::IsAdInterstitial = "";
  EXPECT_FALSE(ctl->ShowAds());  // no source: the play goes on to its win at once
}

// Both channels report in the same frame and each is worth 500: 990 + 500 + 500 = 1990. Clearing
// the two reports keeps the next frame from paying them again.
TEST_F(PlayFlowTest, RewardReportsAreCreditedMidPlay) {
  GsData::MyCoins = 1000;
  OpenMachine();
  StartAndWaitForPlay();
  MediationAdsInfo::MediationAds_Flow = board::kRewardedShowOk;
  AdInfo::IsVideoShowed = board::kShowOk;
  Frames(1);
  EXPECT_EQ(GsData::MyCoins, 990 + 1000);  // one credit per report
  EXPECT_EQ(eng::Prefs::GetInt("ZorUzed02_Credit"), 1990);
  EXPECT_EQ(M::Play_Pa, PlayState::Play);
  EXPECT_TRUE(machine->FindInTree("MsgTip")->activeSelf());
  EXPECT_EQ(Text("Tx_Note"), "Get Free Chips !\n\n+ 500 Points");
  EXPECT_EQ(MediationAdsInfo::MediationAds_Flow, "");
  EXPECT_EQ(AdInfo::IsVideoShowed, "");
}

// The window closed (SIGTERM and the lobby's Quit end the run the same way) at every moment of
// a play: what the rules already owe is credited and stored, once; a play still on its way
// forfeits its stake, as leaving the machine does.
TEST_F(PlayFlowTest, ClosingTheWindowPaysWhatThePlayOwesOnce) {
  const std::initializer_list<int> twoRows = {1, 2, 3, 4, 5, 6, 7, 8};  // twice the bet
  const std::initializer_list<int> threeRows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 3 times
  struct Case {
    const char* moment;
    // Brings a freshly opened machine to the moment of closing. An ASSERT failing inside it
    // returns from the lambda only, so the loop still closes the window and checks the balance.
    std::function<void()> reach;
    int32_t balance;  // after the close, from 1000 with a bet of 10
    bool stores = true;  // a close that pays nothing writes nothing
  };
  // The one case that stores nothing comes first, before any other writes a credit to the same
  // file.
  const std::vector<Case> cases = {
      {"no play", [] {}, 1000, false},
      {"no play, a finished video's reward waiting", [] { AdInfo::IsVideoShowed = board::kShowOk; },
       1500},
      {"free-light roulette", [this] { ctl->BTN_Start(); }, 990},
      {"balls on their way, two rows lit",
       [&] {
         StartAndWaitForPlay();
         FireWithPower(20);
         Light(twoRows);
         Frames(1);
       },
       990},
      {"the free lamp won, its bonus not yet counted",
       [this] {
         StartAndWaitForPlay();
         // The bonus equals the bet: 990 + 10 = 1000.
         M::IsFreePinBall = 1;  // as the ball that settled in the free lamp's pocket marks it
         Frames(1);
       },
       1000},
      {"last balls at rest, not yet scored",
       [&] {
         StartAndWaitForPlay();
         LaunchAllOutOfField();
         Light(twoRows);
         Frames(1);
         EXPECT_EQ(M::Play_Pa, PlayState::WaitNext);
       },
       1010},
      {"scored, the banner waiting",
       [&] {
         StartAndWaitForPlay();
         LaunchAllOutOfField();
         Light(twoRows);
         ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::ShowWin; }, 5));
       },
       1010},
      {"the banner counting the win in",
       [&] {
         StartAndWaitForPlay();
         LaunchAllOutOfField();
         Light(threeRows);
         ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::ShowWinAdd; }, 8));
         // This frame brings 990 to 1000, leaving 20 of the 30 for the close to pay.
         Frames(1);
         EXPECT_EQ(GsData::MyCoins, 1000);  // 10 of the 30 counted in
       },
       1020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    M::ResetStatics();
    GsData::MyCoins = 1000;
    OpenMachine();
    c.reach();
    testing_support::PushQuit();
    ASSERT_TRUE(eng::App::Run());
    EXPECT_EQ(GsData::MyCoins, c.balance);
    std::ifstream file(prefsPath);
    // With exceptions turned off, a missing or broken file gives a discarded value, which is no
    // object and so becomes -1, the mark for nothing stored.
    nlohmann::json stored = nlohmann::json::parse(file, nullptr, false);
    EXPECT_EQ(stored.is_object() ? stored.value("ZorUzed02_Credit", -1) : -1,
              c.stores ? c.balance : -1)
        << "in the file";
    EXPECT_EQ(Text("Txt_MyCoins"), std::to_string(c.balance));
    // Closed again, and the game going on meanwhile (a page back from the browser's history):
    // nothing is paid twice.
    eng::World::NotifyQuit();
    Seconds(5);
    EXPECT_EQ(GsData::MyCoins, c.balance);
    eng::World::Destroy(machine);
    for (auto& b : ctl->Ball) eng::World::Destroy(b);
    Frames(1);
  }
}

}  // namespace
