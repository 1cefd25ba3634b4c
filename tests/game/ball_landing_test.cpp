// A ball that lands on a settled ball rests there (99); the settled ball keeps its pocket
// whichever of the two hears the contact first.
#include "engine/physics.hpp"
#include "tests/game/machine16_fixture.hpp"

namespace {

class BallLandingTest : public Machine16Test {
 protected:
  // Ball i launched with no speed from (x, y): it drops under gravity.
  Cs_Ball16* Drop(int i, float x, float y) {
    Cs_Ball16* b = ctl->JS_Ball[i];
    b->Ball_Fire(0);
    b->gameObject().SetPosition({x, y, 4});
    return b;
  }
  static bool ColliderOn(Cs_Ball16* b) {
    return b->gameObject().GetComponent<eng::CircleCollider>()->colliderEnabled();
  }
};

TEST_F(BallLandingTest, SecondBallInAPocketRestsOnTheFirst) {
  OpenMachine();
  StartAndWaitForPlay();
  machine->FindInTree("Wall_Down")->SetActive(true);
  const float x5 = 20 + 27.25f * 4;
  Cs_Ball16* first = Drop(0, x5, 285);
  ASSERT_TRUE(RunUntil([&] { return first->IsWallDown != 0; }, 2));
  EXPECT_EQ(first->IsWallDown, 5);
  Cs_Ball16* second = Drop(1, x5, 330);
  ASSERT_TRUE(RunUntil([&] { return second->IsWallDown != 0; }, 2));
  EXPECT_EQ(second->IsWallDown, 99);
  EXPECT_FALSE(ColliderOn(second));
  EXPECT_EQ(first->IsWallDown, 5);
  EXPECT_TRUE(ColliderOn(first));
  EXPECT_EQ(M::Link_LightSw[4], 1);
}

TEST_F(BallLandingTest, SettledBallHearingTheContactLastKeepsItsPocket) {
  OpenMachine();
  StartAndWaitForPlay();
  machine->FindInTree("Wall_Down")->SetActive(true);
  const float x5 = 20 + 27.25f * 4;
  Cs_Ball16* settled = Drop(0, x5, 285);
  ASSERT_TRUE(RunUntil([&] { return settled->IsWallDown == 5; }, 2));
  Cs_Ball16* falling = Drop(1, x5, 290);
  falling->OnCollisionEnter(settled->gameObject());  // the falling ball hears it first
  ASSERT_EQ(falling->IsWallDown, 99);
  settled->OnCollisionEnter(falling->gameObject());
  EXPECT_EQ(settled->IsWallDown, 5);
  EXPECT_TRUE(ColliderOn(settled));
}

}  // namespace
