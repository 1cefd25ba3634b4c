// Pictures of machine 16's cues, in English and in Traditional Chinese, for a person to look
// at: the launch hint, the word for a ball that fell back, a real play's result with its balls
// stacked in their pockets, a win being counted in, a loss, Start back after a reward.
// Not a check; run by hand:
//   PACHINKO_SHOTS=/tmp/shots game_tests --gtest_also_run_disabled_tests --gtest_filter='*CuesPictures*'
#include <cstdlib>
#include <filesystem>

#include "engine/app.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"
#include "game/cabinet/Lamps.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "game/common/LanguageMar.hpp"
#include "tests/game/machine16_fixture.hpp"
#include "tests/support/case_name.hpp"
#include "tests/support/pictures.hpp"
#include "game/common/States.hpp"

namespace {

class CuesPictures : public Machine16Test, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    Machine16Test::SetUp();
    lang = GetParam();
    testing_support::SpeakLanguage(lang);
  }
  void TearDown() override {
    testing_support::StopSpeaking();
    Machine16Test::TearDown();
  }
  void Shot(const std::string& what) {
    ASSERT_TRUE(testing_support::SavePicture("m16_" + lang + "_" + what));
  }
  void Reopen() {
    for (auto& b : ctl->Ball) eng::World::Destroy(b);
    eng::World::Destroy(machine);
    Frames(1);
    M::ResetStatics();
    OpenMachine();
  }
  bool HintWord(const char* word) {
    eng::GameObject* o = machine->FindInTree(word);
    return o && o->activeInHierarchy();
  }
  std::string lang;
};

TEST_P(CuesPictures, DISABLED_Screenshots) {
  GsData::MyCoins = 1000;
  OpenMachine();
  StartAndWaitForPlay();
  ASSERT_TRUE(RunUntil([&] { return HintWord("Hint_Launch"); }, 3));
  BtnFireInfo::Down = true;
  Frames(30);  // the gauge part way, the hint still up
  Shot("launch_hint");
  BtnFireInfo::Up = true;
  Frames(1);

  // A real play, every ball through the launcher: full power, except one weak one that
  // falls back.
  bool fellBackShot = false;
  for (int i = 0; i < 16; ++i) {
    ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Play; }, 25)) << "ball " << i;
    BtnFireInfo::Down = true;
    Frames(i == 3 && !fellBackShot ? 2 : 62);
    BtnFireInfo::Up = true;
    Frames(1);
    if (i == 3 && !fellBackShot) {
      ASSERT_TRUE(RunUntil([&] { return HintWord("Hint_FellBack"); }, 6));
      Frames(20);
      Shot("fell_back");
      fellBackShot = true;
      --i;
    }
  }
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::ShowWin || M::Play_Pa == PlayState::Over ||
                                   M::Play_Pa == PlayState::Init; }, 60));
  Frames(30);
  Shot("real_play_result_stacked_balls");

  // A win on a lit grid, caught while its banner counts in.
  Reopen();
  StartAndWaitForPlay();
  LaunchAllOutOfField(/*inARow=*/true);
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16}) {
    M::Link_LightSw[n - 1] = 1;
    lamps::Show(M::Link_Light[n - 1], true);
  }
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::AdsShow; }, 3));
  Frames(20);
  Shot("please_wait");
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::ShowWin; }, 5));
  Frames(10);
  Shot("win_banner");
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::ShowWinAdd; }, 5));
  Frames(40);  // the banner's count part way
  Shot("win_count_in");

  // A loss with a single line: the first line's word, then the banner's reason.
  Reopen();
  StartAndWaitForPlay();
  Click("MyBTN_Exit");  // mid-play: the question first
  Frames(2);
  Shot("ask_leave");
  ASSERT_TRUE(Click("Btn_NO"));
  LaunchAllOutOfField(/*inARow=*/true);
  for (int n : {1, 2, 3, 4}) {
    M::Link_LightSw[n - 1] = 1;
    lamps::Show(M::Link_Light[n - 1], true);
  }
  Frames(20);
  Shot("first_line");
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Init; }, 5));
  Frames(10);
  Shot("loss");

  // Not enough coins, then a reward at rest: Start is back.
  GsData::MyCoins = 20;
  Reopen();
  ctl->TotalBet = 100;  // the bet of a richer moment
  ctl->Txt_MyBet->text = "100";
  ASSERT_TRUE(Click("MyBTN_Start"));
  Frames(2);
  Shot("not_enough_start_hidden");  // with the way on: Free Coins
  AdInfo::IsVideoShowed = board::kShowOk;
  Frames(2);
  ASSERT_TRUE(Click("Btn_OK"));
  Frames(2);
  Shot("start_back_after_reward");
  BtnFireInfo::Down = true;
  Frames(10);
  Shot("press_with_no_ball");
  BtnFireInfo::Up = true;
  Frames(1);
}

INSTANTIATE_TEST_SUITE_P(Languages, CuesPictures, testing::Values("en", "zh-TW"),
                         [](const auto& c) { return testsupport::CaseName(c.param); });

}  // namespace
