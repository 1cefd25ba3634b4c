// Game time far into a long run (a simulator session covers days of game time): the clock keeps
// its pace, and the game's waits, held in 32-bit marks, still end.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/routine.hpp"
#include "tests/engine/probe.hpp"

using eng::Time;
using eng::World;

namespace {

eng::Routine WaitHalfASecond(int* resumed) {
  co_await eng::WaitForSeconds{0.5f};
  ++*resumed;
}

TEST_F(EngineTest, ClockKeepsItsPaceAndWaitsEndFarIntoALongRun) {
  // A float sum of 1/60 s frames ran fast from 2^18 s and stood still from 2^19 s.
  for (float start : {std::ldexp(1.0f, 18), std::ldexp(1.0f, 19), 3.0e6f}) {
    World::Reset();
    World::Step(start);  // one long stall takes the clock there
    const float t0 = Time::time();
    const float ulp = std::nextafter(t0, 2 * t0) - t0;  // what a 32-bit mark resolves there
    Frames(60);
    EXPECT_NEAR(Time::time() - t0, 1.0f, ulp) << "from " << start;

    // A wait as the game writes it: a float mark, then "more than mark + 1 s".
    const float mark = Time::time();
    int frames = 0;
    while (!(Time::time() > mark + 1.0f) && frames < 600) {
      Frames(1);
      ++frames;
    }
    EXPECT_NEAR(frames, 60, ulp * 60 + 1) << "from " << start;

    auto* p = World::Create("Timer")->AddComponent<Probe>();
    int resumed = 0;
    p->StartRoutine(WaitHalfASecond(&resumed));
    Frames(29);
    EXPECT_EQ(resumed, 0) << "from " << start;
    Frames(2);
    EXPECT_EQ(resumed, 1) << "from " << start;
  }
}

int FixedStepsSinceLastAsked() {
  int n = 0;
  for (const std::string& e : Probe::Journal()) n += e == "probe:Fixed";
  Probe::Journal().clear();
  return n;
}

// A stall (a dragged window, a debugger) is dropped, not replayed: at most a tenth of a second
// of 0.01 s physics steps runs after it, and the frames after it keep the normal pace.
TEST_F(EngineTest, ALongStallRunsAtMostATenthOfASecondOfPhysics) {
  World::Create("Stepper")->AddComponent<Probe>();
  Frames(1);
  for (float stall : {0.5f, 5.0f, 600.0f}) {
    FixedStepsSinceLastAsked();
    World::Step(stall);
    int caughtUp = FixedStepsSinceLastAsked();
    EXPECT_GE(caughtUp, 9) << "after " << stall << " s";
    EXPECT_LE(caughtUp, 10) << "after " << stall << " s";
    Frames(60);
    EXPECT_NEAR(FixedStepsSinceLastAsked(), 100, 1) << "the second after " << stall << " s";
  }
}

}  // namespace
