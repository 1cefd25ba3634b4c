// A ball that lands on a settled ball rests there (99); the settled ball keeps its pocket
// whichever of the two hears the contact first; resting balls are drawn as a column on it.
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

// Resting balls have no collider, so every later ball falls through them to the settled one;
// each is still drawn one ball higher than the last, straight above the settled ball.
TEST_F(BallLandingTest, BallsRestingInAPocketStandInAColumn) {
  OpenMachine();
  StartAndWaitForPlay();
  machine->FindInTree("Wall_Down")->SetActive(true);
  const float x5 = 20 + 27.25f * 4;
  Cs_Ball16* settled = Drop(0, x5 + 2, 285);
  ASSERT_TRUE(RunUntil([&] { return settled->IsWallDown == 5; }, 2));
  const eng::Vec3 base = settled->gameObject().position();
  const float d = 2 * settled->gameObject().GetComponent<eng::CircleCollider>()->radius;
  for (int i = 1; i <= 3; ++i) {
    Cs_Ball16* b = Drop(i, x5 - 1, 330);
    ASSERT_TRUE(RunUntil([&] { return b->IsWallDown != 0; }, 2)) << "ball " << i;
    ASSERT_EQ(b->IsWallDown, 99) << "ball " << i;
    EXPECT_FLOAT_EQ(b->gameObject().position().x, base.x) << "ball " << i;
    EXPECT_FLOAT_EQ(b->gameObject().position().y, base.y + d * static_cast<float>(i))
        << "ball " << i;
  }
  EXPECT_EQ(settled->stackedOnMe(), 3);
  EXPECT_EQ(settled->gameObject().position().y, base.y);
  EXPECT_EQ(M::Link_LightSw[4], 1);
}

}  // namespace
