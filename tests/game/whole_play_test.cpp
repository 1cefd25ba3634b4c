// Whole plays through the real field and real physics: Start pressed on screen, every ball
// launched by holding and releasing the fire button, all sixteen settling, the win counted in.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "game/cabinet/SimPlayer.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "tests/game/machine16_fixture.hpp"

namespace {

class WholePlayTest : public Machine16Test {
 protected:
  // Holds a player might use, all strong enough to reach the field.
  static constexpr std::array<float, 4> kHolds{0.8f, 1.0f, 1.2f, 0.9f};

  // Launches until the play has settled; false if a ball never comes to rest.
  bool LaunchEveryBall() {
    for (int launch = 0; launch < 40; ++launch) {
      bool ready = RunUntil([] { return M::Play_Pa == PlayState::Play || M::Play_Pa == PlayState::AdsShow; },
                            30);
      if (!ready) return false;
      if (M::Play_Pa == PlayState::AdsShow) return true;
      BtnFireInfo::Down = true;
      Seconds(kHolds[launch % kHolds.size()]);
      BtnFireInfo::Up = true;
      Frames(1);
    }
    return false;
  }

  // The state changes of the log, with each launch's "PA_Play -> PA_WaitNext -> PA_Play"
  // round folded into one, so that the shape of a play can be compared whole.
  static std::vector<std::string> Transitions(const eng::LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& t : log.Texts()) {
      if (t.find("->") == std::string::npos || t.find(' ') != std::string::npos) continue;
      if (t == "PA_WaitNext->PA_Play") continue;
      if (t == "PA_Play->PA_WaitNext" && !out.empty() && out.back() == t) continue;
      out.push_back(t);
    }
    return out;
  }
};

TEST_F(WholePlayTest, ThreePlaysSettleEveryBallAndWalkTheStatesInOrder) {
  GsData::MyCoins = 1000;
  eng::LogCapture log;
  OpenMachine();
  EXPECT_TRUE(log.Has("->PA_Init"));
  for (int play = 0; play < 3; ++play) {
    SCOPED_TRACE("play " + std::to_string(play));
    log.Clear();
    const int32_t before = GsData::MyCoins;
    ASSERT_TRUE(Click("MyBTN_Start"));
    ASSERT_TRUE(LaunchEveryBall()) << "a ball never settled";
    for (int i = 0; i < 16; ++i) EXPECT_GT(ctl->JS_Ball[i]->IsWallDown, 0) << "ball " << i;
    // Every pocket a ball settled in is lit, and nothing else is.
    std::array<int, 16> settled{};
    for (auto* b : ctl->JS_Ball)
      if (b->IsWallDown >= 1 && b->IsWallDown <= 16) settled[b->IsWallDown - 1] = 1;
    for (int k = 0; k < 16; ++k) EXPECT_EQ(M::Link_LightSw[k], settled[k]) << "lamp " << k + 1;

    ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Init; }, 30));
    const bool won = M::LinkLine_Cnt >= 2;  // one line pays nothing
    std::vector<std::string> expect = {"PA_Init->PA_GoPlay1", "PA_GoPlay1->PA_Play",
                                       "PA_Play->PA_WaitNext", "PA_WaitNext->Pa_Ads_Show"};
    if (won) {
      expect.insert(expect.end(), {"Pa_Ads_Show->PA_ShowWin", "PA_ShowWin->PA_ShowWinAdd",
                                   "PA_ShowWinAdd->PA_Over"});
    } else {
      expect.push_back("Pa_Ads_Show->PA_Over");
    }
    expect.push_back("PA_Over->PA_Init");
    EXPECT_EQ(Transitions(log), expect);
    EXPECT_GE(log.Count("PA_Play->PA_WaitNext"), 16);
    EXPECT_TRUE(log.Has("Ball_15 OK"));

    // The balance moved by the stake and what was counted in, and is stored.
    EXPECT_EQ(eng::Prefs::GetInt("ZorUzed02_Credit"), GsData::MyCoins);
    if (M::LinkLine_Cnt < 2 && M::IsFreePinBall == 0) EXPECT_EQ(GsData::MyCoins, before - 10);
    if (M::LinkLine_Cnt >= 2) EXPECT_GE(GsData::MyCoins, before - 10 + 20);
  }
}

// Days into a run (a long simulator session) the game's time marks are coarse 32-bit floats,
// but the clock under them keeps going: a play still settles, in about the usual time.
TEST_F(WholePlayTest, APlayFarIntoALongRunSettlesLikeTheFirst) {
  GsData::MyCoins = 1000;
  OpenMachine();
  SimPlayer<M> early(*ctl, 4);
  SimPlayResult first = early.Play(120);
  ASSERT_TRUE(first.settled);

  eng::World::Reset();
  M::ResetStatics();
  eng::World::Step(std::ldexp(1.0f, 19));  // where a float sum of frames stood still
  OpenMachine();
  SimPlayer<M> late(*ctl, 4);
  SimPlayResult r = late.Play(120);  // bounded by frames: ends even if the clock did not move
  ASSERT_TRUE(r.settled);
  EXPECT_NEAR(r.gameSeconds, first.gameSeconds, 0.25 * first.gameSeconds);
}

}  // namespace
