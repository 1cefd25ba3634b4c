// What the cabinet tells the player beside the rules: the launch hint, the word for a press
// with no ball and for a ball that fell back, the result banners and their count-in, the
// numbers on tinted lamps, and Start brought back by a reward.
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "game/cabinet/Lamps.hpp"
#include "game/cabinet/LampNumber.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "tests/game/machine16_fixture.hpp"
#include "game/common/States.hpp"

namespace {

class CuesTest : public Machine16Test {
 protected:
  bool Shown(const std::string& name) {
    eng::GameObject* o = machine->FindInTree(name);
    return o && o->activeInHierarchy();
  }
  // The one word the hint strip shows, or "" when the strip is hidden.
  std::string Word() {
    if (!Shown("Hint")) return "";
    std::string on;
    for (const char* w : {"Hint_Launch", "Hint_NoBall", "Hint_PressStart", "Hint_FellBack"})
      if (Shown(w)) on += on.empty() ? w : std::string("+") + w;
    return on;
  }
  bool LaunchSoundPlaying() const {
    return ctl->Sound_Eft && ctl->Sound_Eft->clip &&
           ctl->Sound_Eft->clip->path().find("FireBall") != std::string::npos &&
           ctl->Sound_Eft->isPlaying();
  }
};

TEST_F(CuesTest, LaunchHintWaitsForTheBallAndGoesWithTheFirstLaunch) {
  GsData::MyCoins = 1000;
  OpenMachine();
  EXPECT_EQ(Word(), "");  // nothing to launch before Start
  ctl->BTN_Start();
  Frames(5);
  EXPECT_EQ(M::Play_Pa, PlayState::GoPlay1);
  EXPECT_EQ(Word(), "");  // the roulette runs; no ball is offered yet
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Play; }, 5));
  ASSERT_TRUE(RunUntil([&] { return Word() == "Hint_Launch"; }, 3));
  BtnFireInfo::Down = true;
  Frames(60);
  EXPECT_EQ(Word(), "Hint_Launch");  // holding is what the hint asks for
  BtnFireInfo::Up = true;
  Frames(1);
  EXPECT_EQ(ctl->Fire_inx, 1);
  EXPECT_EQ(Word(), "");
  // The next ball on the launcher: the player has launched, so no hint again.
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Play; }, 5));
  Seconds(1);
  EXPECT_EQ(Word(), "");
}

TEST_F(CuesTest, PressWithNoBallSaysWhyAndMakesNoLaunchSound) {
  struct Case { const char* name; bool start; const char* word; };
  for (Case c : {Case{"at rest", false, "Hint_PressStart"},
                 Case{"during the roulette", true, "Hint_NoBall"}}) {
    SCOPED_TRACE(c.name);
    GsData::MyCoins = 1000;
    M::ResetStatics();
    OpenMachine();
    if (c.start) {
      ctl->BTN_Start();
      Frames(2);
      ASSERT_EQ(M::Play_Pa, PlayState::GoPlay1);
    }
    BtnFireInfo::Down = true;
    Frames(10);
    EXPECT_EQ(Word(), c.word);
    BtnFireInfo::Up = true;
    Frames(1);
    EXPECT_FALSE(LaunchSoundPlaying());
    EXPECT_EQ(ctl->Fire_inx, 0);
    Seconds(PlayCues::kWordSeconds + 0.1f);
    if (!c.start) EXPECT_EQ(Word(), "");
    eng::World::Destroy(machine);
    Frames(1);
  }
}

TEST_F(CuesTest, LaunchStillSoundsWhenABallIsReady) {
  OpenMachine();
  StartAndWaitForPlay();
  FireWithPower(20);
  EXPECT_TRUE(LaunchSoundPlaying());
}

TEST_F(CuesTest, NoStartToPressMeansNoWordAtRest) {
  GsData::MyCoins = 5;  // below the bet: Start goes and stays gone
  OpenMachine();
  ctl->BTN_Start();
  BtnFireInfo::Down = true;
  Frames(5);
  EXPECT_EQ(Word(), "");
}

TEST_F(CuesTest, BallThatFallsBackIsNamedThenTheWordGoes) {
  OpenMachine();
  StartAndWaitForPlay();
  FireWithPower(0);
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Play; }, 6));
  ASSERT_EQ(ctl->FallBack_cnt, 1);
  EXPECT_EQ(Word(), "Hint_FellBack");
  // The player has launched (too weakly): after the word, no launch hint comes back.
  Seconds(PlayCues::kWordSeconds + 0.1f);
  EXPECT_EQ(Word(), "");
}

TEST_F(CuesTest, WinBannerComesWithTheScoreAndCountsWithTheBalance) {
  GsData::MyCoins = 1000;
  OpenMachine();
  StartAndWaitForPlay();
  LaunchAllOutOfField();
  Light({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});  // three lines: 3 times the bet
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::AdsShow; }, 3));
  Frames(1);
  // The win is known: the banner says it at once, beside "Please wait".
  ASSERT_TRUE(Shown("Banner_Win"));
  EXPECT_TRUE(Shown("WaitUI"));
  EXPECT_FALSE(Shown("Banner_Lose"));
  const int win = 3 * 10;
  EXPECT_EQ(Text("Txt_WinCoins"), "+30");
  EXPECT_EQ(Text("Txt_WinTitle"), "YOU WIN");
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::ShowWinAdd; }, 6));
  auto* cues = machine->FindInTree("PlayCues")->GetComponent<PlayCues>();
  // Each frame of the count the banner shows what the balance has taken, no more, no less.
  const int32_t before = GsData::MyCoins;
  for (int frames = 0; frames < 20 && M::Play_Pa == PlayState::ShowWinAdd; ++frames) {
    Frames(1);
    EXPECT_EQ(cues->shownCoins(), std::min(win, GsData::MyCoins - before)) << frames;
    EXPECT_EQ(Text("Txt_WinCoins"), "+" + std::to_string(cues->shownCoins()));
  }
  EXPECT_EQ(Text("Txt_WinCoins"), "+30");
  auto* tick = machine->FindInTree("PlayCues")->GetComponent<eng::AudioSource>();
  ASSERT_NE(tick, nullptr);
  ASSERT_NE(tick->clip, nullptr);
  EXPECT_NE(tick->clip->path().find("coin_tick"), std::string::npos);
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Init; }, 5));
  EXPECT_EQ(GsData::MyCoins, 1000 - 10 + win + (M::IsFreePinBall >= 2 ? 10 : 0));
  EXPECT_TRUE(Shown("Banner_Win"));  // it stays a while after the count
  Seconds(PlayCues::kWinHoldSeconds + 0.2f);
  EXPECT_FALSE(Shown("Banner_Win"));
}

// The banner is named by what the result pays against the bet: the bet back is no win.
TEST_F(CuesTest, BannerTierFollowsTheMultipleOfTheBet) {
  using T = PlayCues::Tier;
  struct Case {
    int32_t coins, bet;
    T tier;
  } cases[] = {{10, 10, T::BetBack}, {50, 50, T::BetBack}, {20, 10, T::Win}, {40, 10, T::Win},
               {50, 10, T::Big},     {150, 10, T::Big},   {240, 10, T::Super}, {1000, 10, T::Super}};
  for (const Case& c : cases) EXPECT_EQ(PlayCues::TierOf(c.coins, c.bet), c.tier) << c.coins;
  GsData::MyCoins = 1000;
  OpenMachine();
  auto* cues = machine->FindInTree("PlayCues")->GetComponent<PlayCues>();
  Frames(1);
  cues->ShowWin(10, 10);
  EXPECT_EQ(Text("Txt_WinTitle"), "BET BACK");
  cues->ShowWin(240, 10);
  EXPECT_EQ(Text("Txt_WinTitle"), "SUPER WIN!!");
}

TEST_F(CuesTest, LossBannerShowsAfterTheSettlementAndNextStartClearsIt) {
  GsData::MyCoins = 1000;
  OpenMachine();
  StartAndWaitForPlay();
  LaunchAllOutOfField();
  M::Link_LightSw = {};  // whatever the balls did, no line
  M::LinkLine_Cnt = 0;
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Init; }, 5));
  EXPECT_EQ(Text("Txt_MyWin"), "You Lose!");  // the rules' text stays where it is
  EXPECT_TRUE(Shown("Banner_Lose"));
  EXPECT_FALSE(Shown("Banner_Win"));
  EXPECT_EQ(Text("Txt_LoseSub"), "Better luck next play!");
  ctl->BTN_Start();
  Frames(1);
  EXPECT_FALSE(Shown("Banner_Lose"));
}

// One line turns red with its sound and pays nothing: the cue says so when it is made, and
// the loss banner says why.
TEST_F(CuesTest, FirstLineSaysASecondPaysAndALoneLineIsNamedAtTheEnd) {
  GsData::MyCoins = 1000;
  OpenMachine();
  StartAndWaitForPlay();
  LaunchAllOutOfField();
  M::Link_LightSw = {};
  M::LinkLine_Cnt = 0;
  Light({1, 2, 3, 4});
  Frames(1);
  EXPECT_EQ(M::LinkLine_Cnt, 1);
  EXPECT_TRUE(Shown("Hint_FirstLine"));
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Init; }, 5));
  EXPECT_EQ(Text("Txt_MyWin"), "You Lose!");
  EXPECT_TRUE(Shown("Banner_Lose"));
  EXPECT_EQ(Text("Txt_LoseSub"), "One line pays nothing – two lines win");
}

// Start refused for want of coins: the rules' message and hidden Start stay, and the way on
// is in view until a play starts.
TEST_F(CuesTest, ShortBalanceShowsTheWayOn) {
  struct Case {
    int32_t coins, bet;
    const char* word;
  } cases[] = {{20, 100, "Hint_NoCoinsLowerBet"}, {5, 10, "Hint_NoCoins"}};
  for (const Case& c : cases) {
    GsData::MyCoins = c.coins;
    OpenMachine();
    ctl->TotalBet = c.bet;
    Click("MyBTN_Start");
    Frames(1);
    EXPECT_EQ(Text("Txt_MyWin"), "Gold coins are not enough!");
    EXPECT_FALSE(Shown("MyBTN_Start"));
    EXPECT_TRUE(Shown(c.word)) << c.word;
    Seconds(PlayCues::kWordSeconds + 1);
    EXPECT_TRUE(Shown(c.word)) << "the way on stays: " << c.word;
    for (auto& b : ctl->Ball) eng::World::Destroy(b);
    eng::World::Destroy(machine);
    Frames(1);
    M::ResetStatics();
  }
}

TEST_F(CuesTest, TintedLampsShowTheirNumberWhiteLampsTheirPicture) {
  OpenMachine();
  eng::ObjectRef lamp = M::Link_Light[5];
  auto* number = lamp->GetComponent<LampNumber>();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(Text("LinkLight06_Number"), "6");
  struct Case { eng::Color c; bool shown; bool expect; };
  for (Case c : {Case{lamps::kLine, true, true}, Case{lamps::kMarked, true, true},
                 Case{lamps::kLit, true, false}, Case{lamps::kLine, false, false},
                 Case{lamps::kOff, true, false}}) {
    SCOPED_TRACE(std::to_string(c.c.r) + "," + std::to_string(c.c.g) + " shown " +
                 std::to_string(c.shown));
    lamps::SetColor(lamp, c.c);
    lamps::Show(lamp, c.shown);
    number->Update();
    EXPECT_EQ(number->numberShown(), c.expect);
  }
}

// Not enough coins hides Start until the machine is left; a reward that covers the bet while
// the machine is at rest brings it back (a reward in the middle of a play leaves it to the
// play's end).
TEST_F(CuesTest, RewardThatCoversTheBetAtRestBringsStartBack) {
  struct Case { const char* name; int bet; bool expectStart; };
  for (Case c : {Case{"reward covers the bet", 10, true},
                 Case{"reward short of the bet", 600, false}}) {
    SCOPED_TRACE(c.name);
    GsData::MyCoins = 5;
    M::ResetStatics();
    OpenMachine();
    ctl->TotalBet = c.bet;
    ctl->BTN_Start();
    ASSERT_FALSE(Shown("MyBTN_Start"));
    ASSERT_EQ(M::Play_Pa, PlayState::Init);
    AdInfo::IsVideoShowed = board::kShowOk;
    Frames(1);
    EXPECT_EQ(GsData::MyCoins, 505);
    EXPECT_EQ(Shown("MyBTN_Start"), c.expectStart);
    eng::World::Destroy(machine);
    Frames(1);
  }
}

TEST_F(CuesTest, RewardMidPlayLeavesStartToThePlaysEnd) {
  GsData::MyCoins = 1000;
  OpenMachine();
  StartAndWaitForPlay();
  AdInfo::IsVideoShowed = board::kShowOk;
  Frames(1);
  EXPECT_FALSE(Shown("MyBTN_Start"));
}

}  // namespace
