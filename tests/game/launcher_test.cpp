// Launch powers, the gauge and a weak ball put back on the launcher.
#include "game/cabinet/Playfield.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "tests/game/machine16_fixture.hpp"

namespace {

class LauncherTest : public Machine16Test {};

// Below a built power of 15 the cases follow 40 + 3 x built, cut to a whole number: 14.9 gives
// 84.7, so 84. From 15 on up to 57 may come on top, so 15 allows 85 to 142 and 20 allows 100 to
// 157.
TEST_F(LauncherTest, LaunchPowerFollowsTheBuiltPower) {
  struct Case { float built; int lo, hi; };
  for (Case c : {Case{0, 40, 40}, Case{10, 70, 70}, Case{14.9f, 84, 84}, Case{15, 85, 142},
                 Case{20, 100, 157}}) {
    SCOPED_TRACE(c.built);
    M::ResetStatics();
    OpenMachine();
    StartAndWaitForPlay();
    FireWithPower(c.built);
    EXPECT_EQ(M::Play_Pa, PlayState::WaitNext);
    EXPECT_GE(ctl->JS_Ball[0]->Power, c.lo);
    EXPECT_LE(ctl->JS_Ball[0]->Power, c.hi);
    EXPECT_EQ(ctl->Fire_inx, 1);
    eng::World::Destroy(machine);
    for (auto& b : ctl->Ball) eng::World::Destroy(b);
    Frames(1);
  }
}

TEST_F(LauncherTest, PressAndReleaseInOneFrameLaunchesAtForty) {
  OpenMachine();
  StartAndWaitForPlay();
  // Both flags are set before the frame runs, so the press has no time to build power and the ball
  // gets the base of 40.
  BtnFireInfo::Down = BtnFireInfo::Up = true;
  Frames(1);
  EXPECT_EQ(ctl->JS_Ball[0]->Power, 40);
}

TEST_F(LauncherTest, HoldingPastTheCapStopsAtTwentyAndTheGaugeFills) {
  OpenMachine();
  BtnFireInfo::Down = true;
  Frames(30);
  auto* gaugeSprite = machine->FindInTree("PinBall_Power")->GetComponent<eng::Sprite>();
  EXPECT_EQ(gaugeSprite->texture, ctl->ShowPowerTexture);
  EXPECT_NEAR(ctl->FirePower, 10, 0.01);
  EXPECT_NEAR(machine->FindInTree("LaBart")->position().y, ctl->LaBar_position.y - 20, 0.05);
  // The first 30 frames built 10, so 60 more would bring the power to 30 without the cap.
  Frames(60);
  EXPECT_EQ(ctl->FirePower, 20);
  BtnFireInfo::Up = true;
  Frames(1);  // outside PlayState::Play: no launch, gauge and plunger reset
  EXPECT_EQ(gaugeSprite->texture, ctl->PinBall_Power_Tx[0]);
  EXPECT_EQ(machine->FindInTree("LaBart")->position().y, ctl->LaBar_position.y);
  EXPECT_EQ(ctl->Fire_inx, 0);
}

TEST_F(LauncherTest, ExitStopsTheGaugeAndALaterReleaseStillLaunches) {
  OpenMachine();
  StartAndWaitForPlay();
  BtnFireInfo::Down = true;
  Frames(30);
  BtnFireInfo::Exit = true;
  Frames(30);
  EXPECT_NEAR(ctl->FirePower, 10, 0.01);
  BtnFireInfo::Up = true;
  Frames(1);
  EXPECT_EQ(ctl->Fire_inx, 1);
  // The tolerance covers a frame sum that ends just under 10: 9.99 gives 69.97, which is cut to
  // 69.
  EXPECT_NEAR(ctl->JS_Ball[0]->Power, 70, 1);
}

TEST_F(LauncherTest, WeakBallFallsBackAndIsPutOnTheLauncherAgain) {
  OpenMachine();
  StartAndWaitForPlay();
  FireWithPower(0);
  // The launch moved the state to WaitNext, so PlayState::Play coming back means the ball has been
  // put back. Fire_inx returns from 1 to 0 with it.
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Play; }, 6));
  EXPECT_EQ(ctl->Fire_inx, 0);
  EXPECT_EQ(ctl->FallBack_cnt, 1);
  EXPECT_EQ(ctl->Ball[0]->position(), playfield::kLauncher);
}

TEST_F(LauncherTest, StrongBallReachesTheField) {
  OpenMachine();
  StartAndWaitForPlay();
  FireWithPower(20);
  EXPECT_TRUE(RunUntil([&] { return ctl->Ball[0]->position().x < playfield::kOverFieldX; }, 3));
}

}  // namespace
