// Pictures of machine 15 for a person to look at: the attract cycle, a play in progress and a
// flashing win. Not a check; run by hand:
//   PACHINKO_SHOTS=/tmp/shots game15_tests --gtest_also_run_disabled_tests --gtest_filter='*Screenshots*'
#include <cstdlib>
#include <filesystem>

#include "engine/render.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "tests/game15/machine15_fixture.hpp"

namespace m15test {
namespace {

using Pictures = Machine15Test;

std::string ShotDir() {
  const char* dir = std::getenv("PACHINKO_SHOTS");
  std::string d = dir ? dir : (std::filesystem::temp_directory_path() / "machine15-shots").string();
  std::filesystem::create_directories(d);
  return d + "/";
}

void Shot(const std::string& file) {
  eng::Renderer::DrawFrame();
  ASSERT_TRUE(eng::Renderer::Screenshot(ShotDir() + file));
}

TEST_F(Pictures, DISABLED_Screenshots) {
  GsData::MyCoins = 1000;
  CreateMachine();
  Seconds(3.5f);  // second pattern of the cycle, on a red phase of its flash
  ASSERT_TRUE(RunUntil([&] { return BoardColor(1) == lamps::kLine; }, 2));
  Shot("m15_attract.png");

  ASSERT_TRUE(Click("MyBTN_Start"));
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(RunUntil([] { return S::Play_Pa == PlayState::Play; }, 25));
    BtnFireInfo::Down = true;
    Frames(50);
    BtnFireInfo::Up = true;
    Frames(1);
  }
  ASSERT_TRUE(RunUntil([] { return S::Play_Pa == PlayState::Play; }, 25));
  BtnFireInfo::Down = true;
  Frames(40);  // gauge and plunger half way
  Shot("m15_play.png");
  BtnFireInfo::Up = true;
  Frames(1);
  Frames(20);
  Shot("m15_ball_in_flight.png");

  for (auto& b : pb->Ball) eng::World::Destroy(b);  // balls are not children of the machine
  eng::World::Destroy(machine);
  Frames(1);
  S::ResetStatics();
  CreateMachine();
  PlayInto(BallsFor({1, 2, 4, 5, 7, 8, 10, 11, 13, 14}));
  ASSERT_TRUE(RunToState(PlayState::ShowWin, 5));
  ASSERT_TRUE(RunUntil([&] { return BoardColor(1) == lamps::kLine; }, 2));
  Shot("m15_win_red.png");
  ASSERT_TRUE(RunUntil([&] { return BoardColor(1) == lamps::kLit; }, 2));
  Shot("m15_win_white.png");
}

}  // namespace
}  // namespace m15test
