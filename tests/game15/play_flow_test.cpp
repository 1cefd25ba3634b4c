// A play of machine 15 from the machine's creation to the next idle state, through real
// launches on the real playfield; and what the controller and ball do at the edges.
#include <set>

#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "tests/game15/machine15_fixture.hpp"
#include "tests/support/covering.hpp"
#include "tests/support/label_fit.hpp"

namespace m15test {
namespace {

using PlayFlow = Machine15Test;

bool IsState(const std::string& s) {
  for (PlayState p : kPlayStates)
    if (StateName(p) == s) return true;
  return false;
}

// The "old->new" lines the controller logs at every change of state.
std::vector<std::string> StateChanges(const eng::LogCapture& log) {
  std::vector<std::string> out;
  for (const std::string& line : log.Texts()) {
    size_t arrow = line.find("->");
    if (arrow != std::string::npos && IsState(line.substr(0, arrow)) && IsState(line.substr(arrow + 2)))
      out.push_back(line);
  }
  return out;
}


TEST_F(PlayFlow, WholePlayOnTheRealFieldRunsTheStatesInOrder) {
  eng::LogCapture log;
  GsData::MyCoins = 500;
  CreateMachine();
  Frames(30);
  ASSERT_TRUE(Click("MyBTN_Start"));
  int launches = 0;
  bool settled = false;
  for (int guard = 0; guard < 40 && !settled; ++guard) {
    ASSERT_TRUE(RunUntil([] { return S::Play_Pa == PlayState::Play || S::Play_Pa == PlayState::AdsShow; }, 25))
        << "stuck in " << S::Play_Pa << " after " << launches << " launches";
    if (S::Play_Pa == PlayState::AdsShow) break;
    BtnFireInfo::Down = true;  // a full second's hold: the strongest base power
    Frames(62);
    BtnFireInfo::Up = true;
    Frames(1);
    ++launches;
    settled = RunUntil([] { return S::Play_Pa != PlayState::WaitNext; }, 25) && S::Play_Pa == PlayState::AdsShow;
  }
  ASSERT_EQ(S::Play_Pa, PlayState::AdsShow);
  EXPECT_GE(launches, 15);
  for (int i = 12; i < 15; ++i) EXPECT_GT(pb->JS_Ball[i]->IsWallDown, 0);
  const bool won = pb->TotalWin > 0;
  ASSERT_TRUE(RunToState(PlayState::Init, 10));

  // The launch loop (a launch, then the next ball readied) runs once per launch: keep one turn.
  std::vector<std::string> compact;
  for (const std::string& s : StateChanges(log)) {
    if (s == "PA_WaitNext->PA_Play") continue;
    if (!compact.empty() && compact.back() == s) continue;
    compact.push_back(s);
  }
  std::vector<std::string> want{"->PA_Init0", "PA_Init0->PA_Play"};
  want.push_back("PA_Play->PA_WaitNext");
  want.push_back("PA_WaitNext->Pa_Ads_Show");
  if (won) {
    want.push_back("Pa_Ads_Show->PA_ShowWin");
    want.push_back("PA_ShowWin->PA_ShowWinAdd");
    want.push_back("PA_ShowWinAdd->PA_Over");
  } else {
    want.push_back("Pa_Ads_Show->PA_Over");
  }
  want.push_back("PA_Over->PA_Init");
  EXPECT_EQ(compact, want);
  EXPECT_EQ(log.Count("PA_Play->PA_WaitNext"), launches);
}

TEST_F(PlayFlow, SetUpLaysOutFifteenDarkSmallLampsAndStartsTheMusic) {
  CreateMachine();
  EXPECT_EQ(S::Play_Pa, PlayState::Init0);
  EXPECT_EQ(WinText(), "Win x 3");  // the cycle has taken over the message line
  for (int i = 0; i < 15; ++i) {
    ASSERT_TRUE(S::Small_Light[i]) << i;
    EXPECT_EQ(S::Small_Light[i]->name(), "Small_Light_" + std::to_string(i));
    EXPECT_FLOAT_EQ(S::Small_Light[i]->position().x, 20 + 29.25f * i);
    EXPECT_FLOAT_EQ(S::Small_Light[i]->position().y, 319);
    EXPECT_EQ(lamps::GetColor(S::Small_Light[i]), lamps::kOff);
    EXPECT_EQ(S::Link_Light[i], pb->Link_Light1[i]);
    EXPECT_TRUE(BoardShown(i + 1));  // the cycle shows the whole board
  }
  auto* open = machine->GetComponent<Cs_Open15>();
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->music()->isPlaying());
  EXPECT_TRUE(open->music()->loop);
  EXPECT_EQ(open->trackPath().rfind("Sounds/PinBallGame/MUSIC1", 0), 0u);
}

TEST_F(PlayFlow, MusicStopsAtStartAndComesBackWhenThePlayIsOver) {
  CreateMachine();
  auto* open = machine->GetComponent<Cs_Open15>();
  PlayInto(BallsFor({4, 5, 6}));
  EXPECT_FALSE(open->music()->isPlaying());
  ASSERT_TRUE(RunToState(PlayState::Init, 10));
  EXPECT_TRUE(open->music()->isPlaying());
}

TEST_F(PlayFlow, BallsStartInThePocketRowTwentyNineApart) {
  CreateMachine();
  ASSERT_TRUE(Click("MyBTN_Start"));
  for (int i = 0; i < 15; ++i) {
    ASSERT_TRUE(pb->Ball[i]);
    EXPECT_EQ(pb->Ball[i]->name(), "Ball_" + std::to_string(i));
    EXPECT_EQ(pb->JS_Ball[i]->BallNum, i);
  }
  // Ball 0 rolls onto the launcher; the rest queue behind it on the return channel.
  ASSERT_TRUE(RunUntil([&] { return pb->Ball[0]->position().x > 457; }, 5));
  Frames(180);
  for (int i = 1; i < 15; ++i) {
    eng::Vec3 p = pb->Ball[i]->position();
    EXPECT_LT(p.y, 200) << i;
    EXPECT_LT(p.x, 450) << i;
  }
}

TEST_F(PlayFlow, SettledBallRestsOnThePocketFloorHeight) {
  CreateMachine();
  PlayInto(BallsFor({8}));
  for (int i = 0; i < 15; ++i) {
    eng::Vec3 p = pb->Ball[i]->position();
    EXPECT_FLOAT_EQ(p.y, 269);
    EXPECT_FLOAT_EQ(p.z, 4);
    EXPECT_NEAR(p.x, 20 + 29 * 7, 0.01);
  }
}

// Here every settled ball is lined up at one height, under lamps a unit lower than machine
// 16's: six balls in a pocket still stand no higher than its small lamp, and it says "×6".
TEST_F(PlayFlow, APocketsColumnStaysUnderItsSmallLamp) {
  CreateMachine();
  ASSERT_TRUE(Click("MyBTN_Start"));
  eng::GameObject* pocket = machine->FindInTree("WallDown14");
  ASSERT_NE(pocket, nullptr);
  const float x = pocket->position().x;
  Cs_Ball15* settled = pb->JS_Ball[0];
  settled->Ball_Fire(0);
  settled->gameObject().SetPosition({x, 275, 4});
  settled->OnCollisionEnter(*pocket);
  ASSERT_EQ(settled->IsWallDown, 14);
  const eng::GameObject& lamp = *S::Small_Light[13];
  const float lampBottom =
      lamp.position().y - lamp.GetComponent<eng::Sprite>()->drawnSize().y / 2;
  for (int i = 1; i <= 5; ++i) {
    Cs_Ball15* b = pb->JS_Ball[i];
    b->Ball_Fire(0);
    b->gameObject().SetPosition({x + 1, 288, 4});
    b->OnCollisionEnter(settled->gameObject());
    ASSERT_EQ(b->IsWallDown, 99) << "ball " << i;
    const eng::GameObject& o = b->gameObject();
    EXPECT_LE(o.position().y + o.GetComponent<eng::CircleCollider>()->radius, lampBottom)
        << "ball " << i;
  }
  const auto* count = settled->gameObject().GetComponentInChildren<eng::Label>();
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text, "×6");
}

TEST_F(PlayFlow, StrayPocketAboveFifteenIsLoggedAndIgnored) {
  eng::LogCapture log;
  CreateMachine();
  eng::GameObject* stray = eng::World::Create("WallDown16");
  // Under the pocket row, above the return channel: nothing else is touched on the way.
  stray->SetPosition({100, 208, 5});
  stray->AddComponent<eng::BoxCollider>()->size = {40, 8};
  ASSERT_TRUE(Click("MyBTN_Start"));
  TapFire();
  Cs_Ball15* ball = pb->JS_Ball[0];
  ball->gameObject().SetPosition({100, 225, 4});
  ball->gameObject().GetComponent<eng::Rigidbody>()->SetVelocity({0, 0});
  ASSERT_TRUE(RunUntil([&] { return log.HasFragment("no pocket 16"); }, 3));
  EXPECT_EQ(ball->IsWallDown, 0);
  EXPECT_FALSE(ball->gameObject().GetComponent<eng::Rigidbody>()->frozen());
  for (int n = 1; n <= 15; ++n) {
    EXPECT_EQ(S::Link_LightSw[n - 1], 0) << n;
    EXPECT_FALSE(BoardShown(n)) << n;
  }
  bool warned = false;
  for (const eng::LogLine& l : log.Lines())
    if (l.level == eng::LogLevel::Warning && l.text.find("WallDown16") != std::string::npos) warned = true;
  EXPECT_TRUE(warned);
}

TEST_F(PlayFlow, EveryGaugeRedrawIsLogged) {
  eng::LogCapture log;
  CreateMachine();
  BtnFireInfo::Down = true;
  Frames(30);  // half a second: below the cap, so every frame redraws
  EXPECT_EQ(log.Count("Show"), 30);
  Frames(60);  // past the cap: no more redraws
  EXPECT_LE(log.Count("Show"), 61);
  BtnFireInfo::Up = true;
  Frames(1);
}

// Whatever the play writes into the top bar, in either language, stays inside its label.
TEST_F(PlayFlow, TopBarTextsFitTheirLabelsInBothLanguages) {
  CreateMachine();
  struct Case {
    const char* label;
    const char* text;
  } cases[] = {
      {"Txt_MyWin", "Gold coins are not enough!"}, {"Txt_MyWin", "金幣不足！"},
      {"Txt_MyWin", "Win +500"},                   {"Txt_MyWin", "Win x 5"},
      {"Txt_MyWin", "You Lose！"},                 {"Txt_MyCoins", "2147483647"},
      {"Txt_MyBet", "100"},
  };
  for (const Case& c : cases) {
    auto* label = eng::World::Find(c.label)->GetComponent<eng::Label>();
    EXPECT_TRUE(testing_support::DrawnInsideItsBox(*label, c.text));
  }
}

// The pay table's Close button, in either language, hides none of the table's words.
TEST_F(PlayFlow, PayTableCloseCoversNoLettering) {
  CreateMachine();
  EXPECT_EQ(testing_support::LetteringUnderPayTableClose(machine), std::make_pair(0, 0));
}

}  // namespace
}  // namespace m15test
