// The attract show and the free-light roulette.
#include "engine/render.hpp"
#include "game/cabinet/Lamps.hpp"
#include "tests/game/machine16_fixture.hpp"

namespace {

class LightShowTest : public Machine16Test {
 protected:
  Cs_Open16* open() { return machine->GetComponent<Cs_Open16>(); }
};

TEST_F(LightShowTest, RouletteStopsBeforeTheFreeLamp) {
  struct Case { int freeNum; int steps; };
  for (Case c : {Case{1, 48}, Case{2, 33}, Case{16, 47}}) {
    SCOPED_TRACE(c.freeNum);
    M::ResetStatics();
    OpenMachine();
    ctl->BTN_Start();
    M::FreeNum = c.freeNum;
    ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Play; }, 5));
    EXPECT_EQ(open()->r_cnt, c.steps);
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(lamps::GetColor(M::Small_Light[i]), i == c.freeNum - 1 ? lamps::kFree : lamps::kOff)
          << "small lamp " << i;
    eng::World::Destroy(machine);
    for (auto& b : ctl->Ball) eng::World::Destroy(b);
    Frames(1);
  }
}

TEST_F(LightShowTest, AttractShowIsDrawnAsItChanges) {
  eng::Renderer::SetDrawEveryFrame(true);  // as a window draws
  OpenMachine();
  long long before = eng::Renderer::drawCount();
  Seconds(4);  // one whole cycle of the show
  long long draws = eng::Renderer::drawCount() - before;
  eng::Renderer::SetDrawEveryFrame(false);
  EXPECT_GE(draws, 12);   // the lamps step several times a second
  EXPECT_LT(draws, 240);  // but not every frame: the frames between steps look alike
}

TEST_F(LightShowTest, AttractShowCyclesAboutEveryFourSeconds) {
  OpenMachine();
  std::vector<float> spiralStarts;
  std::string last = open()->flow();
  for (int i = 0; i < 60 * 10; ++i) {
    Frames(1);
    if (open()->flow() == "PB_S1" && last != "PB_S1") spiralStarts.push_back(eng::Time::time());
    last = open()->flow();
  }
  ASSERT_GE(spiralStarts.size(), 2u);
  EXPECT_NEAR(spiralStarts[1] - spiralStarts[0], 3.9f, 0.15f);
}

TEST_F(LightShowTest, StartInTheShowSwitchesEveryLampOff) {
  OpenMachine();
  Seconds(1.5f);  // the spiral has filled the grid
  EXPECT_TRUE(lamps::Shown(M::Link_Light[0]));
  ctl->BTN_Start();
  EXPECT_EQ(open()->flow(), "PB_End");
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(lamps::Shown(M::Link_Light[i]));
}

}  // namespace
