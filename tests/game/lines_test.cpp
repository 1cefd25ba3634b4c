// Lines on the 4 x 4 grid, marks, the settlement's pay rates and the free-lamp bonus.
#include <set>

#include "engine/prefs.hpp"
#include "game/cabinet/Lamps.hpp"
#include "game/common/GsData.hpp"
#include "tests/game/machine16_fixture.hpp"

namespace {

// The machine is open but no play is started, so the tests set the lamp switches themselves and
// call the checks directly or let frames run them.
class LinesTest : public Machine16Test {
 protected:
  void SetUp() override {
    Machine16Test::SetUp();
    OpenMachine();
  }
  // Takes the lamp number from 1 to 16, while the array counts from 0.
  eng::Color LampColor(int n) { return lamps::GetColor(M::Link_Light[n - 1]); }
};

// Rows, columns and both diagonals count, ten lines in all. The number of lines alone does not fix
// the win: five lines pay 50 with one diagonal and 150 with both. Lamps 1 to 13 make three rows,
// the first column and the diagonal 4, 7, 10, 13. A single line pays nothing and reads as a loss.
TEST_F(LinesTest, LitLampsPayByTheNumberOfLines) {
  struct Case { const char* name; std::set<int> lit; int lines; int win; };
  const Case cases[] = {
      {"one line", {1, 2, 3, 4}, 1, 0},
      {"two rows", {1, 2, 3, 4, 5, 6, 7, 8}, 2, 20},
      {"five, one diagonal", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 5, 50},
      {"five, both diagonals", {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 16}, 5, 150},
      {"fifteen lamps, the best", {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 8, 480},
      {"fifteen lamps, a corner off", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 7, 360},
      {"all sixteen", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 10, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one machine, so the lamps of the case before must go out first: with lamp 2
    // still lit, the case without it would count ten lines instead of eight.
    ctl->Init_SmallLight();
    ctl->TotalWin = 0;
    for (int n : c.lit) M::Link_LightSw[n - 1] = 1;
    ctl->Check_Line();
    EXPECT_EQ(M::LinkLine_Cnt, c.lines);
    ctl->CheckWin();
    EXPECT_EQ(ctl->TotalWin, c.win);
    EXPECT_EQ(Text("Txt_MyWin"), c.win ? std::to_string(c.lines) + " Line Win +" +
                                             std::to_string(c.win)
                                       : "You Lose!");
  }
}

TEST_F(LinesTest, ACompletedLineTurnsRedOnceAndStopsBlinking) {
  ctl->Init_SmallLight();
  Light({1, 2, 3});
  ctl->Check_Line();
  EXPECT_EQ(M::Link_LightSw1[3], 1);
  EXPECT_EQ(LampColor(4), lamps::kMarked);
  eng::LogCapture log;
  Light({4});
  ctl->Check_Line();
  // The second check finds the same line again and must not add it to the count.
  ctl->Check_Line();
  EXPECT_EQ(M::LinkLine_Cnt, 1);
  for (int n : {1, 2, 3, 4}) {
    EXPECT_EQ(LampColor(n), lamps::kLine);
    EXPECT_TRUE(lamps::Shown(M::Link_Light[n - 1]));
  }
  EXPECT_EQ(M::Link_LightSw1[3], 0);
}

// Lamp 1 is the gap in both the row 1, 2, 3, 4 and the column 1, 5, 9, 13. Its mark is a plain 1,
// not a count of the lines it would complete, and lighting it raises the line count from 0 to 2 in
// one check.
TEST_F(LinesTest, ALampMissingFromTwoLinesIsMarkedOnceAndCompletesBoth) {
  ctl->Init_SmallLight();
  Light({2, 3, 4, 5, 9, 13});
  ctl->Check_Line();
  EXPECT_EQ(M::Link_LightSw1[0], 1);
  EXPECT_EQ(M::LinkLine_Cnt, 0);
  Light({1});
  ctl->Check_Line();
  EXPECT_EQ(M::LinkLine_Cnt, 2);
}

TEST_F(LinesTest, MarkedLampsBlinkAboutEveryThirdOfASecond) {
  machine->GetComponent<Cs_Open16>()->SetFlow_PB("PB_End");  // the attract show drives the grid
  ctl->Init_SmallLight();
  Light({1, 2, 3});
  int toggles = 0;
  bool shown = true;
  // This frame marks lamp 4 before the counting starts; the test makes no call to Check_Line.
  Frames(1);
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    bool now = lamps::Shown(M::Link_Light[3]);
    if (now != shown) ++toggles;
    shown = now;
  }
  // 120 frames hold 2 / 0.3 = 6.7 phases, so about six changes, with one either way allowed.
  EXPECT_GE(toggles, 5);  // two seconds at about 0.3 s a phase
  EXPECT_LE(toggles, 7);
}

TEST_F(LinesTest, FreeLampBonusPaysTheBetOneCoinAFrameAfterTheThirdBall) {
  GsData::MyCoins = 500;
  ctl->TotalBet = 50;
  ctl->ChangePA(PlayState::Play);  // nothing else moves the coins
  M::IsFreePinBall = 1;
  ctl->Fire_inx = 2;
  Frames(1);
  EXPECT_EQ(Text("Txt_MyWin"), "Lucky! hit Free +50");
  Frames(5);
  EXPECT_EQ(GsData::MyCoins, 500);  // not before three balls have been fired
  ctl->Fire_inx = 3;
  // One coin a frame takes 50 frames for the bet of 50. State 2 means all is paid but not yet
  // stored; the frame after it writes the balance, clears the text and moves to 3.
  Frames(50);
  EXPECT_EQ(GsData::MyCoins, 550);
  EXPECT_EQ(M::IsFreePinBall, 2);
  EXPECT_FALSE(eng::Prefs::HasKey("ZorUzed02_Credit"));
  Frames(1);
  EXPECT_EQ(M::IsFreePinBall, 3);
  EXPECT_EQ(Text("Txt_MyWin"), "");
  EXPECT_EQ(eng::Prefs::GetInt("ZorUzed02_Credit"), 550);
}

TEST_F(LinesTest, FirstSettlingBallDecidesTheFreeLamp) {
  struct Case { int freeNum; int pocket; int state; };
  for (Case c : {Case{5, 5, 1}, Case{5, 6, 0}}) {
    SCOPED_TRACE(c.pocket);
    M::FreeNum = c.freeNum;
    ctl->Init_SmallLight();
    StartAndWaitForPlay();
    // Set again after the start, so that the case does not depend on what the start left in
    // FreeNum.
    M::FreeNum = c.freeNum;
    ctl->Init_SmallLight();
    Cs_Ball16* ball = ctl->JS_Ball[0];
    // The ball has not been launched, so the test opens it to collisions by hand and reports the
    // hit directly. The pocket number comes from the object's name.
    ball->canGo = true;
    eng::GameObject* pocket = eng::World::Create(c.pocket == 5 ? "WallDown05" : "WallDown06");
    ball->OnCollisionEnter(*pocket);
    EXPECT_EQ(ball->IsWallDown, c.pocket);
    EXPECT_EQ(M::IsFreePinBall, c.state);
    EXPECT_EQ(M::FreeNum_Sw, 0);
    EXPECT_EQ(M::Link_LightSw[c.pocket - 1], 1);
    if (c.state == 0) EXPECT_EQ(lamps::GetColor(M::Small_Light[4]), lamps::kOff);
    // The second ball hits pocket 5, the free number, in both cases. After a miss by the first
    // ball this must still leave the state at 0.
    ctl->JS_Ball[1]->canGo = true;
    ctl->JS_Ball[1]->OnCollisionEnter(*eng::World::Create("WallDown05"));
    EXPECT_EQ(M::IsFreePinBall, c.state);  // later balls change nothing
    // The next case starts a play on this same machine, so it goes back to PlayState::Init first.
    ctl->ChangePA(PlayState::Init);
    Frames(1);
  }
}

}  // namespace
