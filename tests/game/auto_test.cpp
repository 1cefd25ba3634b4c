// The Auto switch, an addition to the rules: off on a new machine, locked until the player has
// launched once, and then each readied ball is launched as the player's last launch was, until
// a press of Fire, Exit or Auto, or a ball that falls back, ends it.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/log.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "tests/game/machine16_fixture.hpp"

namespace {

class AutoTest : public Machine16Test {
 protected:
  bool AutoShown(bool on) {
    return machine->FindInTree("Txt_AutoOn")->activeSelf() == on &&
           machine->FindInTree("Txt_AutoOff")->activeSelf() == !on;
  }
  eng::Button* AutoButton() { return machine->FindInTree("MyBTN_Auto")->GetComponent<eng::Button>(); }
  // One hold of the fire button, as a finger gives it.
  void Hold(float seconds) {
    BtnFireInfo::Down = true;
    Seconds(seconds);
    BtnFireInfo::Up = true;
    Frames(1);
  }
};

TEST_F(AutoTest, OffOnANewMachineAndLockedUntilTheFirstLaunch) {
  OpenMachine();
  EXPECT_FALSE(ctl->autoOn());
  EXPECT_TRUE(AutoShown(false));
  EXPECT_FALSE(AutoButton()->interactable);
  Click("MyBTN_Auto");
  EXPECT_FALSE(ctl->autoOn());
  StartAndWaitForPlay();
  ASSERT_TRUE(RunUntil([this] { return ctl->Fire_inx == 0 && M::Play_Pa == PlayState::Play; }, 10));
  Hold(0.9f);
  EXPECT_TRUE(AutoButton()->interactable);
}

TEST_F(AutoTest, AWholePlayOnAutoTakesOneHoldAndEndsAtRest) {
  GsData::MyCoins = 1000;
  eng::LogCapture log;
  OpenMachine();
  ASSERT_TRUE(Click("MyBTN_Start"));
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Play; }, 10));
  Seconds(2);  // ball 0 rolls onto the launcher
  Hold(0.9f);
  ASSERT_EQ(ctl->Fire_inx, 1);
  ASSERT_TRUE(Click("MyBTN_Auto"));
  EXPECT_TRUE(ctl->autoOn());
  EXPECT_TRUE(AutoShown(true));
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Init; }, 120)) << M::Play_Pa;
  EXPECT_EQ(ctl->Fire_inx, 16);
  EXPECT_EQ(log.Count("PA_Play->PA_WaitNext") - ctl->FallBack_cnt, 16);
  EXPECT_TRUE(ctl->autoOn());  // it waits for the next Start
  if (std::getenv("PACHINKO_SHOW_PLAY"))
    for (const std::string& t : log.Texts()) std::cout << t << "\n";
}

TEST_F(AutoTest, FireAutoAndExitEachEndIt) {
  for (const std::string press : {"Fire", "Auto", "Exit"}) {
    SCOPED_TRACE(press);
    eng::LogCapture log;
    OpenMachine();
    StartAndWaitForPlay();
    Seconds(2);
    Hold(0.9f);
    Click("MyBTN_Auto");
    ASSERT_TRUE(ctl->autoOn());
    if (press == "Fire") {
      BtnFireInfo::Down = true;
      Frames(1);
      EXPECT_FALSE(ctl->autoOn());
      BtnFireInfo::Up = true;
      Frames(1);
    } else if (press == "Auto") {
      Click("MyBTN_Auto");
      EXPECT_FALSE(ctl->autoOn());
    } else {
      Click("MyBTN_Exit");
    }
    EXPECT_TRUE(log.Has("AUTO: off (" + press + ")"));
    if (press != "Exit") {
      // No launch comes by itself any more.
      const int64_t launched = ctl->Launch_cnt;
      Seconds(4);
      EXPECT_EQ(ctl->Launch_cnt, launched);
      eng::World::Destroy(machine);
    }
    Frames(1);
    M::ResetStatics();
  }
}

TEST_F(AutoTest, ABallThatFallsBackEndsIt) {
  eng::LogCapture log;
  OpenMachine();
  StartAndWaitForPlay();
  Seconds(2);
  FireWithPower(0);  // power 40: the ball comes back down the lane
  Click("MyBTN_Auto");
  ASSERT_TRUE(ctl->autoOn());
  ASSERT_TRUE(RunUntil([this] { return ctl->FallBack_cnt > 0; }, 10));
  EXPECT_FALSE(ctl->autoOn());
  EXPECT_TRUE(log.Has("AUTO: off (a ball fell back)"));
  Seconds(3);
  EXPECT_EQ(ctl->Fire_inx, 0);
  EXPECT_EQ(M::Play_Pa, PlayState::Play);
}

}  // namespace
