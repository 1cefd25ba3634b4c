/*
 * Runs plays of machine 15 with chosen results. PlayInto presses Start, then fires each ball,
 * parks it until the next is ready and hands it to its pocket through the collision handler;
 * BallsFor makes the pocket list it takes. CreateMachine has to come first, since machine and pb
 * are null until then, and SetUp resets the statics that successive machines share.
 */
#include "tests/game15/machine15_fixture.hpp"

#include <cstdio>

#include "engine/physics.hpp"
#include "engine/world.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "tests/support/game_doubles.hpp"

namespace m15test {

void Machine15Test::SetUp() {
  HeadlessTest::SetUp();
  testing_support::ResetRunState();
  S::ResetStatics();
  eng::Physics::SetGravity({0, -280});
}

void Machine15Test::CreateMachine() {
  machine = eng::World::Instantiate("Prefabs/PinBallGame/PinBallGame_15");
  pb = machine->GetComponent<Cs_PlayBall15>();
  ASSERT_NE(pb, nullptr);
  Frames(1);
}

void Machine15Test::TapFire() {
  BtnFireInfo::Down = true;
  Frames(1);
  BtnFireInfo::Up = true;
  Frames(1);
}

bool Machine15Test::RunToState(PlayState state, float seconds) {
  return RunUntil([&] { return S::Play_Pa == state; }, seconds);
}

// Repeats the lamps in turn up to 15 entries: {3, 6, 9} gives 3, 6, 9, 3 and so on. The list must
// not be empty, as the index is taken modulo its size.
std::vector<int> Machine15Test::BallsFor(const std::vector<int>& lamps) {
  std::vector<int> pockets;
  for (size_t i = 0; i < 15; ++i) pockets.push_back(lamps[i % lamps.size()]);
  return pockets;
}

void Machine15Test::PlayInto(const std::vector<int>& pockets) {
  ASSERT_EQ(pockets.size(), 15u);
  ASSERT_TRUE(Click("MyBTN_Start"));
  ASSERT_EQ(S::Play_Pa, PlayState::Play);
  for (int i = 0; i < 15; ++i) {
    TapFire();
    ASSERT_EQ(S::Play_Pa, PlayState::WaitNext) << "ball " << i;
    Cs_Ball15* ball = pb->JS_Ball[i];
    eng::GameObject& obj = ball->gameObject();
    auto* body = obj.GetComponent<eng::Rigidbody>();
    // Out of the way, well inside the field: the controller then readies the next ball.
    obj.SetPosition({300, 500, 4});
    // Gravity does not move a kinematic body, so the ball stays parked.
    body->SetKinematic(true);
    // After the last ball no other is readied, so Play would not come again.
    if (i < 14) {
      ASSERT_TRUE(RunToState(PlayState::Play, 3)) << "ball " << i;
    }
    char name[16];
    std::snprintf(name, sizeof name, "WallDown%02d", pockets[i]);
    eng::GameObject* pocket = machine->FindInTree(name);
    ASSERT_NE(pocket, nullptr) << name;
    obj.SetPosition({pocket->position().x, 275, 4});
    ball->OnCollisionEnter(*pocket);
    ASSERT_EQ(ball->IsWallDown, pockets[i]);
  }
  ASSERT_TRUE(RunToState(PlayState::AdsShow, 3));
}

}  // namespace m15test
