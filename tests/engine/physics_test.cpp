// Rigid bodies on Box2D through the engine's components.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/registry.hpp"
#include "tests/engine/probe.hpp"

using eng::World;

namespace {

struct Field {
  eng::GameObject* root;
  eng::GameObject* ball;
  eng::Rigidbody* body;
  Probe* probe;
};

Field MakeField() {
  Field f;
  f.root = World::Instantiate("Prefabs/Field");
  f.ball = f.root->FindInTree("Ball");
  f.body = f.ball->GetComponent<eng::Rigidbody>();
  f.probe = f.ball->AddComponent<Probe>();
  f.probe->label = "ball";
  return f;
}

TEST_F(EngineTest, InactiveBodyTakesNoPartThenFallsUnderGravity) {
  Field f = MakeField();
  eng::Physics::SetGravity({0, -280});
  Frames(30);
  EXPECT_EQ(f.ball->position().y, 400);  // inactive: the body is switched off
  f.ball->SetActive(true);
  f.ball->SetPosition({100, 400, 4});  // away from the pin
  Frames(30);
  EXPECT_LT(f.ball->position().y, 400 - 0.5f * 280 * 0.25f);
  EXPECT_EQ(f.ball->position().z, 4);  // the playfield is flat
}

TEST_F(EngineTest, CollisionEnterOncePerContactWithTheOtherObject) {
  Field f = MakeField();
  f.ball->SetActive(true);
  f.ball->SetPosition({240, 140, 4});
  Seconds(2);  // falls onto the floor and comes to rest there
  ASSERT_FALSE(f.probe->hits.empty());
  EXPECT_EQ(f.probe->hits.front(), "Floor");
  EXPECT_LE(std::count(f.probe->hits.begin(), f.probe->hits.end(), "Floor"), 3);  // bounces only
  EXPECT_NEAR(f.ball->position().y, 100 + 10 + 9, 1.0f);
}

TEST_F(EngineTest, BodiesMayChangeInsideTheCollisionHandler) {
  Field f = MakeField();
  f.ball->SetActive(true);
  f.ball->SetPosition({240, 330, 4});  // straight onto the pin
  f.probe->onCollision = [&](eng::GameObject& other) {
    if (other.name() != "Pin") return;
    f.body->SetKinematic(true);  // stop dead where it is
    f.body->SetVelocity({0, 0});
    World::Destroy(&other);
  };
  Seconds(1);
  ASSERT_EQ(f.probe->hits, (std::vector<std::string>{"Pin"}));
  float y = f.ball->position().y;
  Seconds(1);
  EXPECT_EQ(f.ball->position().y, y);  // held by the program
  EXPECT_EQ(World::Find("Pin"), nullptr);
  f.body->SetKinematic(false);
  Seconds(1);
  EXPECT_LT(f.ball->position().y, y - 50);  // the pin is gone: it falls on
}

TEST_F(EngineTest, FrozenBodyStaysAndDisabledColliderPassesThrough) {
  Field f = MakeField();
  f.ball->SetActive(true);
  f.ball->SetPosition({60, 300, 4});
  f.body->SetVelocity({0, 200});
  f.body->SetFrozen(true);
  Seconds(1);
  EXPECT_EQ(f.ball->position(), (eng::Vec3{60, 300, 4}));
  f.body->SetFrozen(false);
  f.ball->GetComponent<eng::CircleCollider>()->SetColliderEnabled(false);
  Seconds(2);
  EXPECT_LT(f.ball->position().y, 0);  // fell through the floor
  EXPECT_TRUE(f.probe->hits.empty());
}

TEST_F(EngineTest, ContinuousForceAndGravitySwitch) {
  Field f = MakeField();
  f.ball->SetActive(true);
  f.ball->SetPosition({60, 500, 4});
  f.body->SetUseGravity(false);
  Seconds(1);
  EXPECT_NEAR(f.ball->position().y, 500, 0.01);
  // 1 kg pushed up at 100 units/s^2 for one step of 0.01 s gains 1 unit/s, and no more in
  // the steps after it.
  f.body->AddForce({0, 100});
  Frames(1);
  EXPECT_NEAR(f.body->velocity().y, 1.0f, 0.05f);
  Frames(3);
  EXPECT_NEAR(f.body->velocity().y, 1.0f, 0.05f);
  f.body->SetMass(2);
  f.body->AddForce({0, 100});
  Frames(1);
  EXPECT_NEAR(f.body->velocity().y, 1.5f, 0.05f);
}

// A body goes where code puts its object or any object above it, an object it was put under
// after the body was made included.
TEST_F(EngineTest, BodyGoesWhereCodePutsItsObjectOrAnythingAboveIt) {
  enum class Moved { Itself, Parent, LaterParent };
  for (Moved m : {Moved::Itself, Moved::Parent, Moved::LaterParent}) {
    SCOPED_TRACE(static_cast<int>(m));
    World::Reset();
    eng::GameObject* parent = World::Create("Holder");
    eng::GameObject* later = World::Create("LaterHolder");
    eng::GameObject* ball = World::Create("Ball", parent);
    ball->SetPosition({100, 300, 4});
    ball->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
    ball->AddComponent<eng::CircleCollider>()->radius = 9;
    Frames(2);
    if (m == Moved::LaterParent) {
      ball->SetParent(later, true);
      Frames(2);
    }
    eng::GameObject* moved = m == Moved::Itself ? ball : m == Moved::Parent ? parent : later;
    moved->SetPosition(moved->position() + eng::Vec3{50, 0, 0});
    Frames(2);  // a body left behind would pull its object back
    EXPECT_NEAR(ball->position().x, 150, 0.01f);
    EXPECT_NEAR(ball->position().y, 300, 0.01f);
  }
}

std::vector<eng::Vec3> RunScatter(unsigned seed) {
  World::Reset();
  eng::Random::Seed(seed);
  eng::GameObject* root = World::Instantiate("Prefabs/Field");
  World::Destroy(root->FindInTree("Ball"));
  std::vector<eng::GameObject*> balls;
  for (int i = 0; i < 16; ++i) {
    eng::GameObject* b = World::Create("Ball_" + std::to_string(i));
    b->SetPosition({40.0f + 25 * i, 600, 4});
    auto* rb = b->AddComponent<eng::Rigidbody>();
    rb->bullet = true;
    b->AddComponent<eng::CircleCollider>()->radius = 9;
    rb->SetVelocity({static_cast<float>(eng::Random::Range(-200, 200)), 0});
    balls.push_back(b);
  }
  for (int i = 0; i < 1000; ++i) eng::App::Frame();
  std::vector<eng::Vec3> out;
  out.reserve(balls.size());
  for (auto* b : balls) out.push_back(b->position());
  return out;
}

TEST_F(EngineTest, SameSeedSamePositionsAfterAThousandFrames) {
  auto a = RunScatter(7);
  auto b = RunScatter(7);
  auto c = RunScatter(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

// A ball dropped straight onto the joint of a V-shaped wall meets both segments in the same step;
// which way it rolls off comes down to the order Box2D finds and solves the two contacts.
eng::GameObject* BuildValley() {
  eng::GameObject* valley = World::Create("Valley");
  auto* edge = valley->AddComponent<eng::EdgeCollider>();
  edge->points = {{100, 320}, {240, 200}, {380, 320}};
  return valley;
}

eng::GameObject* DropBall(eng::Vec3 at) {
  eng::GameObject* ball = World::Create("Ball");
  ball->SetPosition(at);
  ball->AddComponent<eng::Rigidbody>();
  ball->AddComponent<eng::CircleCollider>()->radius = 9;
  return ball;
}

// The ball's place at every physics step (frames hold one or two steps, by the clock's phase).
struct StepTrace : eng::Component {
  std::vector<eng::Vec3> path;
  void FixedUpdate() override { path.push_back(gameObject().position()); }
};
ENG_COMPONENT(StepTrace);

std::vector<eng::Vec3> Path(eng::GameObject* ball) {
  auto* trace = ball->AddComponent<StepTrace>();
  while (trace->path.size() < 150) eng::App::Frame();
  trace->path.resize(150);
  return trace->path;
}

// What the world went through before the drop.
enum class Before { Nothing, BodiesMadeAndDropped, ValleySwitchedOffAndOn, BallsRolledThrough };

std::vector<eng::Vec3> DropIntoValley(Before before) {
  World::Reset();
  eng::GameObject* valley = BuildValley();
  eng::App::Frame();
  if (before == Before::BodiesMadeAndDropped) {
    std::vector<eng::GameObject*> made;
    for (int i = 0; i < 24; ++i) {
      eng::GameObject* o = World::Create("Stone");
      o->SetPosition({110.0f + 11 * i, 210.0f + 5 * (i % 5), 4});
      o->AddComponent<eng::CircleCollider>()->radius = 3;
      made.push_back(o);
      eng::App::Frame();
    }
    for (eng::GameObject* o : made) World::Destroy(o);
    eng::App::Frame();
  } else if (before == Before::ValleySwitchedOffAndOn) {
    valley->SetActive(false);
    eng::App::Frame();
    valley->SetActive(true);
    eng::App::Frame();
  } else if (before == Before::BallsRolledThrough) {
    for (float x : {150.0f, 330.0f, 200.0f}) {
      eng::GameObject* b = DropBall({x, 400, 4});
      Path(b);
      World::Destroy(b);
    }
  }
  return Path(DropBall({240, 400, 4}));
}

// Physics is a function of the bodies there are, not of the bodies there were: a run hundreds
// of plays long must behave as a fresh one does.
TEST_F(EngineTest, BallTakesTheSamePathWhateverTheWorldWentThroughBefore) {
  const auto fresh = DropIntoValley(Before::Nothing);
  ASSERT_LT(fresh.back().y, 260);  // it came down into the valley
  for (Before b : {Before::BodiesMadeAndDropped, Before::ValleySwitchedOffAndOn,
                   Before::BallsRolledThrough})
    EXPECT_EQ(DropIntoValley(b), fresh) << "history " << static_cast<int>(b);
}

// A refused shape is said once, though the world is rebuilt each time the set of bodies changes.
TEST_F(EngineTest, RefusedPolygonIsLoggedOnceAcrossRebuilds) {
  eng::LogCapture log;
  eng::GameObject* bad = World::Create("Sliver");
  bad->AddComponent<eng::PolygonCollider>()->points = {{0, 0}, {10, 0}};
  Frames(1);
  for (int i = 0; i < 3; ++i) {
    DropBall({60.0f + 40 * i, 500, 4});
    Frames(1);
  }
  EXPECT_EQ(log.Count("PHYSICS: polygon on 'Sliver' needs 3 to 8 points"), 1);
}

// Rebuilding the world when other bodies come and go finds a resting ball's contact again; that
// is no new contact, and its handlers do not hear it twice.
TEST_F(EngineTest, RestingContactIsNotHeardAgainWhenOtherBodiesComeAndGo) {
  Field f = MakeField();
  f.ball->SetActive(true);
  f.ball->SetPosition({240, 140, 4});
  Seconds(2);  // at rest on the floor
  const size_t heard = f.probe->hits.size();
  ASSERT_GT(heard, 0u);
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* other = DropBall({60.0f + 40 * i, 500, 4});
    Frames(2);
    World::Destroy(other);
    Frames(2);
  }
  EXPECT_EQ(f.probe->hits.size(), heard);
  EXPECT_NEAR(f.ball->position().y, 100 + 10 + 9, 1.0f);  // and it still rests there
}

}  // namespace
