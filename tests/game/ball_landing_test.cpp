// A ball that lands on a settled ball rests there (99); the settled ball keeps its pocket
// whichever of the two hears the contact first; resting balls are drawn as a column on it, no
// higher than the pocket.
#include <string>

#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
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

// Resting balls have no collider, so every later ball falls through them to the settled one.
// They stand straight above it as far as the pocket is deep: the settled ball and one on it
// fill the pocket up to its small lamp. The balls beyond stand behind the top one, and the
// pocket then says how many it holds, written over that top ball.
TEST_F(BallLandingTest, APocketsColumnStaysUnderItsSmallLampAndCountsWhatItHides) {
  OpenMachine();
  StartAndWaitForPlay();
  machine->FindInTree("Wall_Down")->SetActive(true);
  const float x5 = 20 + 27.25f * 4;
  Cs_Ball16* settled = Drop(0, x5 + 2, 285);
  ASSERT_TRUE(RunUntil([&] { return settled->IsWallDown == 5; }, 2));
  const eng::Vec3 base = settled->gameObject().position();
  const float d = 2 * settled->gameObject().GetComponent<eng::CircleCollider>()->radius;
  const eng::GameObject& lamp = *M::Small_Light[4];
  const float lampBottom =
      lamp.position().y - lamp.GetComponent<eng::Sprite>()->drawnSize().y / 2;
  auto count = [&]() -> const eng::Label* {
    return settled->gameObject().GetComponentInChildren<eng::Label>();
  };
  for (int i = 1; i <= 5; ++i) {
    Cs_Ball16* b = Drop(i, x5 - 1, 330);
    ASSERT_TRUE(RunUntil([&] { return b->IsWallDown != 0; }, 2)) << "ball " << i;
    ASSERT_EQ(b->IsWallDown, 99) << "ball " << i;
    const eng::Vec3 p = b->gameObject().position();
    EXPECT_FLOAT_EQ(p.x, base.x) << "ball " << i;
    EXPECT_FLOAT_EQ(p.y, base.y + d) << "ball " << i;
    EXPECT_LE(p.y + d / 2, lampBottom) << "ball " << i;
    if (i == 1) {
      EXPECT_EQ(count(), nullptr) << "two balls, both in view";
      continue;
    }
    ASSERT_NE(count(), nullptr) << "ball " << i;
    EXPECT_EQ(count()->text, "×" + std::to_string(i + 1));
    EXPECT_FLOAT_EQ(count()->gameObject().position().y, p.y) << "written on the top ball";
  }
  EXPECT_EQ(settled->stackedOnMe(), 5);
  EXPECT_EQ(settled->gameObject().position().y, base.y);
  EXPECT_EQ(M::Link_LightSw[4], 1);
}

}  // namespace
