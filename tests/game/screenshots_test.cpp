// Pictures of machine 16 for a person to look at: the attract show, the roulette, a play under
// way with a red line and a green mark, the win being counted in, the pay table, the dialog.
// Not a check; run by hand:
//   PACHINKO_SHOTS=/tmp/shots game_tests --gtest_also_run_disabled_tests --gtest_filter='*Screenshots*'
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "engine/render.hpp"
#include "game/cabinet/Lamps.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "tests/game/machine16_fixture.hpp"

namespace {

using Pictures = Machine16Test;

std::string ShotDir() {
  const char* dir = std::getenv("PACHINKO_SHOTS");
  std::string d = dir ? dir : (std::filesystem::temp_directory_path() / "machine16-shots").string();
  std::filesystem::create_directories(d);
  return d + "/";
}

void Shot(const std::string& file) {
  eng::Renderer::DrawFrame();
  ASSERT_TRUE(eng::Renderer::Screenshot(ShotDir() + file));
}

// Lamps lit as balls light them: recorded and shown.
void LightShown(std::initializer_list<int> lamps) {
  for (int n : lamps) {
    Cs_PlayBall16::Link_LightSw[n - 1] = 1;
    lamps::Show(Cs_PlayBall16::Link_Light[n - 1], true);
  }
}

TEST_F(Pictures, DISABLED_Screenshots) {
  GsData::MyCoins = 1000;
  OpenMachine();
  Seconds(0.7f);  // the spiral half way round the grid
  Shot("m16_attract.png");

  ASSERT_TRUE(Click("MyBTN_Start"));
  Frames(24);
  ASSERT_EQ(M::Play_Pa, PlayState::GoPlay1);
  Shot("m16_roulette.png");

  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Play; }, 25));
    BtnFireInfo::Down = true;
    Frames(55);
    BtnFireInfo::Up = true;
    Frames(1);
  }
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Play; }, 25));
  LightShown({1, 2, 3, 4, 6, 11});  // the top row is a line; 16 would complete the diagonal
  BtnFireInfo::Down = true;
  Frames(40);  // gauge and plunger part way
  ASSERT_TRUE(RunUntil([] { return lamps::Shown(M::Link_Light[15]); }, 1));
  Shot("m16_play.png");
  BtnFireInfo::Up = true;
  Frames(25);
  Shot("m16_ball_in_flight.png");

  // The rest of the play settled at once with most of the grid lit (the real balls add their
  // own lamps), caught while its win is counted in, 10 coins a frame.
  ctl->TotalWin = 0;
  LightShown({5, 7, 8, 9, 13, 14, 15, 16});
  for (auto* b : ctl->JS_Ball)
    if (b->IsWallDown == 0) b->IsWallDown = 99;
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::ShowWinAdd; }, 90));
  Frames(2);
  Shot("m16_win_count_in.png");
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Init; }, 20));

  ASSERT_TRUE(Click("MyBTN_PayTable"));
  Frames(2);
  Shot("m16_paytable.png");
  ASSERT_TRUE(Click(GsData::LanguageMode ? "BTN_Close_En" : "BTN_Close"));
  Frames(2);

  ASSERT_TRUE(Click("MyBTN_FreeCoins"));  // no advert source: the dialog says so
  Frames(2);
  Shot("m16_dialog.png");
}

}  // namespace
