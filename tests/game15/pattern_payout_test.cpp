// Settlement of machine 15: the first complete pattern of rows 1-7 pays its rate times the bet.
#include <set>

#include "game/common/GsData.hpp"
#include "tests/game15/machine15_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace m15test {
namespace {

// Row 0 with rate 0 stands for a play that pays nothing. In the cases below pass5 is 3 when lamps
// 3, 6, 9, 12 and 15 are all lit, even if another row is the one paid.
struct PayCase {
  const char* what;
  std::vector<int> lit;
  int row;   // expected Win_Line
  int rate;  // expected Win_Rate
  int pass5; // expected Win_Pass5
};

// GoogleTest finds this by argument-dependent lookup and prints the case's text in place of its
// raw bytes.
void PrintTo(const PayCase& c, std::ostream* os) { *os << c.what; }

class PatternPayout : public Machine15Test, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PatternPayout, FirstCompleteRowIsPaidOnceAtTheBet) {
  const PayCase& c = GetParam();
  GsData::MyCoins = 1000;
  CreateMachine();
  Click("MyBTN_Bet");  // 20: the win must follow the bet, not a constant
  ASSERT_EQ(pb->TotalBet, 20);

  PlayInto(BallsFor(c.lit));

  EXPECT_EQ(pb->Win_Line, c.row);
  EXPECT_EQ(pb->Win_Rate, c.rate);
  EXPECT_EQ(pb->Win_Pass5, c.pass5);
  EXPECT_EQ(pb->TotalWin, c.rate * 20);
  if (c.rate > 0)
    EXPECT_EQ(WinText(), "Win +" + std::to_string(c.rate * 20));
  else
    EXPECT_EQ(WinText(), "You Lose！");
  std::set<int> lit(c.lit.begin(), c.lit.end());
  // Checked both ways: the chosen lamps must be on and the others off.
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(S::Link_LightSw[n - 1] > 0, lit.count(n) == 1) << n;

  // The cabinet's banner names what came back: the bet alone is no win.
  const char* title = c.rate == 0 ? nullptr : c.rate == 1 ? "BET BACK" : c.rate >= 5 ? "BIG WIN!" : "YOU WIN";
  eng::GameObject* banner = machine->FindInTree("Banner_Win");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->activeInHierarchy(), title != nullptr);
  if (title) EXPECT_EQ(machine->FindInTree("Txt_WinTitle")->GetComponent<eng::Label>()->text, title);

  // The balance is complete only once the win has been counted in, so it is read back in Init.
  // Rate 4 gives 1000 - 20 + 80 = 1060.
  ASSERT_TRUE(RunToState(PlayState::Init, 10));
  EXPECT_EQ(GsData::MyCoins, 1000 - 20 + c.rate * 20);
}

// With all fifteen lit every row is complete, yet only row 1 pays, 5 x 20 = 100. The cases after
// it take lamps away so that earlier rows fail and a later one is reached.
INSTANTIATE_TEST_SUITE_P(
    Rows, PatternPayout,
    ::testing::Values(
        PayCase{"all fifteen lit: row 1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 1, 5, 3},
        PayCase{"lamp 1 missing: row 2", {2, 4, 5, 7, 8, 10, 11, 13, 14}, 2, 4, 0},
        PayCase{"lamp 7 missing: row 3", {1, 2, 4, 5, 8, 10, 11, 13, 14}, 3, 4, 0},
        PayCase{"row 4", {5, 7, 8, 10, 11, 13, 14}, 4, 3, 0},
        PayCase{"row 5", {1, 2, 4, 5, 7, 8}, 5, 2, 0},
        PayCase{"rows 6 and 7 complete: 6 first", {1, 7, 10, 11, 13, 14}, 6, 1, 0},
        PayCase{"only 10 11 13 14: row 7", {10, 11, 13, 14}, 7, 1, 0},
        PayCase{"row 0 alone is noted, not paid", {3, 6, 9, 12, 15}, 0, 0, 3},
        PayCase{"none complete", {1, 2, 3, 5, 9, 15}, 0, 0, 0}),
    [](const auto& c) { return testsupport::CaseName(c.param.what); });

}  // namespace
}  // namespace m15test
