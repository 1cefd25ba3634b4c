// The lamp board's two animations: the attract cycle through the pay table before the first
// play, and the paid pattern flashing red and white after a win.
#include <set>

#include "game/cabinet/LampNumber.hpp"
#include "game/cabinet/PlayCues.hpp"
#include "tests/game15/machine15_fixture.hpp"

namespace m15test {
namespace {

using Flash = Machine15Test;

std::set<int> RowLamps(const pattern15::Row& row) {
  std::set<int> out;
  for (int s = 0; s < pattern15::kSlots; ++s)
    if (row[s] > 0) out.insert(row[s]);
  return out;
}

TEST_F(Flash, AttractCycleShowsEveryPatternInTableOrderWithItsRate) {
  CreateMachine();
  std::vector<std::string> texts{WinText()};
  std::vector<int> rows{pb->Win_Line};
  // Red lamps seen while each row is on show must belong to that row.
  for (int f = 0; f < 60 * 40 && texts.size() < 10; ++f) {
    Frames(1);
    if (pb->Win_Line != rows.back()) {
      texts.push_back(WinText());
      rows.push_back(pb->Win_Line);
    }
    std::set<int> mine = RowLamps(pb->lineData()[pb->Win_Line]);
    for (int n = 1; n <= 15; ++n) {
      if (BoardColor(n) == lamps::kLine) {
        ASSERT_TRUE(mine.count(n)) << "lamp " << n << " row " << pb->Win_Line;
      }
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Win x 3", "Win x 5", "Win x 4", "Win x 4", "Win x 3",
                                             "Win x 2", "Win x 1", "Win x 1", "Win x 3", "Win x 5"}));
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
  EXPECT_EQ(S::Play_Pa, PlayState::Init0);
}

TEST_F(Flash, AttractRowStaysElevenFlashesAboutThreeSeconds) {
  CreateMachine();
  ASSERT_EQ(pb->Win_Line, 0);
  int frames = 0;
  while (pb->Win_Line == 0 && frames < 600) {
    Frames(1);
    ++frames;
  }
  // Eleven flashes of 0.3 s each, counted in whole frames of 1/60 s.
  EXPECT_NEAR(frames / 60.0, 3.3, 0.25);
}

TEST_F(Flash, PaidPatternAlternatesRedAndWhiteWhileOtherLitLampsStayWhite) {
  CreateMachine();
  // Row 6 (1, 7, 10, 14) is paid; 11 and 13 are lit too but belong to no paid row.
  PlayInto(BallsFor({1, 7, 10, 11, 13, 14}));
  ASSERT_EQ(pb->Win_Line, 6);
  std::vector<eng::Color> seen;
  for (int f = 0; f < 60 * 8; ++f) {
    Frames(1);
    eng::Color c = BoardColor(7);
    if (seen.empty() || !(seen.back() == c)) seen.push_back(c);
    EXPECT_EQ(BoardColor(11), lamps::kLit);
    EXPECT_EQ(BoardColor(13), lamps::kLit);
    EXPECT_EQ(BoardColor(1), c);
    EXPECT_EQ(BoardColor(14), c);
  }
  ASSERT_GE(seen.size(), 6u);
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_TRUE(seen[i] == lamps::kLine || seen[i] == lamps::kLit);
    EXPECT_FALSE(seen[i] == seen[i - 1]);
  }
  // The flash runs on through the counting-in into the idle state before the next Start.
  EXPECT_EQ(S::Play_Pa, PlayState::Init);
}

TEST_F(Flash, LosingPlayLeavesTheBoardStill) {
  CreateMachine();
  PlayInto(BallsFor({2, 3, 6}));
  ASSERT_EQ(pb->Win_Line, 0);
  for (int f = 0; f < 60 * 5; ++f) {
    Frames(1);
    for (int n : {2, 3, 6}) ASSERT_EQ(BoardColor(n), lamps::kLit);
  }
}

TEST_F(Flash, StartClearsTheBoardAndTheLastWin) {
  CreateMachine();
  PlayInto(BallsFor({10, 11, 13, 14}));
  ASSERT_TRUE(RunToState(PlayState::Init, 10));
  Frames(40);  // some lamps red mid-flash
  ASSERT_TRUE(Click("MyBTN_Start"));
  for (int n = 1; n <= 15; ++n) {
    EXPECT_FALSE(BoardShown(n)) << n;
    EXPECT_EQ(BoardColor(n), lamps::kLit) << n;
    EXPECT_EQ(S::Link_LightSw[n - 1], 0) << n;
    EXPECT_EQ(lamps::GetColor(S::Small_Light[n - 1]), lamps::kOff) << n;
  }
  EXPECT_EQ(pb->Win_Line, 0);
  EXPECT_EQ(pb->TotalWin, 0);
  EXPECT_EQ(WinText(), "");
}

// The win's moment on this machine's own field: the banner counts the rate times the bet in,
// and the paid pattern's lamps, red on their flashes, carry a readable number then.
TEST_F(Flash, WinBannerAndNumbersOnTheFlashingPattern) {
  CreateMachine();
  PlayInto(BallsFor({10, 11, 13, 14}));  // row 7: the bet back
  ASSERT_TRUE(RunToState(PlayState::ShowWin, 5));
  Frames(1);
  eng::GameObject* banner = machine->FindInTree("Banner_Win");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeInHierarchy());
  auto* cues = machine->FindInTree("PlayCues")->GetComponent<PlayCues>();
  ASSERT_TRUE(RunUntil([&] { return cues->shownCoins() == 10; }, 3));
  auto* number = S::Link_Light[9]->GetComponent<LampNumber>();
  ASSERT_NE(number, nullptr);
  ASSERT_TRUE(RunUntil([&] { return BoardColor(10) == lamps::kLine; }, 1));
  Frames(1);
  EXPECT_TRUE(number->numberShown());
  ASSERT_TRUE(RunUntil([&] { return BoardColor(10) == lamps::kLit; }, 1));
  Frames(1);
  EXPECT_FALSE(number->numberShown());
}

}  // namespace
}  // namespace m15test
