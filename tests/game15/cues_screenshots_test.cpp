// Pictures of machine 15's cues, in English and in Traditional Chinese, for a person to look
// at: the launch hint, a real play's result with its balls stacked in their pockets, a win
// counted in under the flashing pattern, a loss. Not a check; run by hand:
//   PACHINKO_SHOTS=/tmp/shots game15_tests --gtest_also_run_disabled_tests --gtest_filter='*CuesPictures*'
#include <cstdlib>
#include <filesystem>

#include "engine/app.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "game/common/LanguageMar.hpp"
#include "tests/game15/machine15_fixture.hpp"
#include "tests/support/case_name.hpp"
#include "tests/support/pictures.hpp"

namespace m15test {
namespace {

class CuesPictures : public Machine15Test, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    Machine15Test::SetUp();
    lang = GetParam();
    testing_support::SpeakLanguage(lang);
  }
  void TearDown() override {
    testing_support::StopSpeaking();
    Machine15Test::TearDown();
  }
  void Shot(const std::string& what) {
    ASSERT_TRUE(testing_support::SavePicture("m15_" + lang + "_" + what));
  }
  void Reopen() {
    for (auto& b : pb->Ball) eng::World::Destroy(b);  // balls are not children of the machine
    eng::World::Destroy(machine);
    Frames(1);
    S::ResetStatics();
    CreateMachine();
  }
  std::string lang;
};

TEST_P(CuesPictures, DISABLED_Screenshots) {
  GsData::MyCoins = 1000;
  CreateMachine();
  ASSERT_TRUE(Click("MyBTN_Start"));
  ASSERT_TRUE(RunUntil([&] { return machine->FindInTree("Hint_Launch")->activeInHierarchy(); }, 5));
  Shot("launch_hint");

  // A real play, every ball at full power.
  for (int i = 0; i < 15; ++i) {
    ASSERT_TRUE(RunToState(PlayState::Play, 25)) << "ball " << i;
    BtnFireInfo::Down = true;
    Frames(62);
    BtnFireInfo::Up = true;
    Frames(1);
  }
  ASSERT_TRUE(RunUntil([] { return S::Play_Pa == PlayState::ShowWin || S::Play_Pa == PlayState::Over ||
                                   S::Play_Pa == PlayState::Init; }, 60));
  Frames(30);
  Shot("real_play_result_stacked_balls");

  Reopen();
  PlayInto(BallsFor({1, 2, 4, 5, 7, 8, 10, 11, 13, 14}));
  ASSERT_TRUE(RunToState(PlayState::ShowWinAdd, 5));
  Frames(12);  // the banner's count part way, on a red phase of the flash
  ASSERT_TRUE(RunUntil([&] { return BoardColor(1) == lamps::kLine; }, 2));
  Frames(1);
  Shot("win_count_in");

  // A rate of 1: the bet comes back, and the banner says so rather than "you win".
  Reopen();
  PlayInto(BallsFor({10, 11, 13, 14}));
  ASSERT_TRUE(RunToState(PlayState::AdsShow, 5));
  Frames(10);
  Shot("bet_back");

  Reopen();
  PlayInto(BallsFor({3, 6, 9}));
  ASSERT_TRUE(RunToState(PlayState::Init, 5));
  Frames(10);
  Shot("loss");
}

INSTANTIATE_TEST_SUITE_P(Languages, CuesPictures, testing::Values("en", "zh-TW"),
                         [](const auto& c) { return testsupport::CaseName(c.param); });

}  // namespace
}  // namespace m15test
