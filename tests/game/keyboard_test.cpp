// The space bar as the fire button, through the window system's key events and the real
// machine template.
#include <algorithm>

#include "game/common/GsData.hpp"
#include "tests/game/machine16_fixture.hpp"
#include "tests/support/window_events.hpp"

namespace {

using eng::Input;
using testing_support::PushKey;

class KeyboardTest : public Machine16Test {
 protected:
  /// Holds the space bar for `frames` frames, with the window system's auto-repeat, and releases it.
  void HoldSpace(int frames) {
    PushKey(Input::Key::Space, true);
    for (int i = 0; i < frames; ++i) {
      if (i % 5 == 4) PushKey(Input::Key::Space, true, /*repeat=*/true);
      Frames(1);
    }
    heldPower = ctl->FirePower;
    PushKey(Input::Key::Space, false);
  }
  float heldPower = 0;
};

TEST_F(KeyboardTest, HoldingTheSpaceBarChargesTheGaugeAndTheReleaseLaunchesOnce) {
  // 45 frames are 0.75 s: the growth lands a hair under 15, the strongest launch without a bonus.
  struct Case { int frames; int lo, hi; };
  for (Case c : {Case{30, 69, 70}, Case{45, 84, 84}, Case{90, 100, 157}}) {
    SCOPED_TRACE(testing::Message() << "held " << c.frames << " frames");
    M::ResetStatics();
    OpenMachine();
    StartAndWaitForPlay();
    HoldSpace(c.frames);
    EXPECT_NEAR(heldPower, std::min(20.0f, c.frames / 3.0f), 0.34f);
    EXPECT_EQ(ctl->Launch_cnt, 0);  // nothing leaves while the key is held
    Frames(3);
    EXPECT_EQ(ctl->Launch_cnt, 1);
    EXPECT_GE(ctl->JS_Ball[0]->Power, c.lo);
    EXPECT_LE(ctl->JS_Ball[0]->Power, c.hi);
    EXPECT_FALSE(ctl->BTN_FIRE_SW);
    eng::World::Destroy(machine);
    for (auto& b : ctl->Ball) eng::World::Destroy(b);
    Frames(1);
  }
}

TEST_F(KeyboardTest, TapLaunchesOneWeakBallAndNothingAfter) {
  OpenMachine();
  StartAndWaitForPlay();
  PushKey(Input::Key::Space, true);  // press and release before the next frame
  PushKey(Input::Key::Space, false);
  Frames(3);
  EXPECT_EQ(ctl->Launch_cnt, 1);
  EXPECT_EQ(ctl->JS_Ball[0]->Power, 40);
  // The weak ball falls back onto the launcher and waits there for the player.
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Play; }, 6));
  Seconds(3);
  EXPECT_EQ(ctl->Launch_cnt, 1);
  EXPECT_EQ(ctl->Fire_inx, 0);
  EXPECT_EQ(ctl->FirePower, 0);
}

// The fire button looks pressed for as long as it is held, by the space bar or a finger.
TEST_F(KeyboardTest, FireButtonLooksPressedWhileHeldByKeyOrPointer) {
  OpenMachine();
  auto* fire = eng::World::Find("BTN_Fire")->GetComponent<eng::Button>();
  ASSERT_NE(fire, nullptr);
  const eng::Vec2 at = eng::World::Find("BTN_Fire")->position().xy();
  struct Case {
    const char* how;
    void (*press)(eng::Vec2), (*release)(eng::Vec2);
  } cases[] = {
      {"space bar", [](eng::Vec2) { PushKey(Input::Key::Space, true); },
       [](eng::Vec2) { PushKey(Input::Key::Space, false); }},
      {"pointer", [](eng::Vec2 p) { Input::PointerDown(p, true); },
       [](eng::Vec2 p) { Input::PointerUp(p, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    EXPECT_FALSE(fire->pressed());
    c.press(at);
    Frames(5);
    EXPECT_TRUE(fire->pressed());
    EXPECT_LT(fire->Tint(eng::Color::White()).g, 1.0f);
    c.release(at);
    Frames(1);
    EXPECT_FALSE(fire->pressed());
    EXPECT_EQ(fire->Tint(eng::Color::White()), eng::Color::White());
  }
}

// The machine's message dialog (a reward came in mid-play) takes the space bar as it takes a
// finger: no ball leaves until the player has answered it.
TEST_F(KeyboardTest, TheOpenDialogTakesTheSpaceBar) {
  OpenMachine();
  StartAndWaitForPlay();
  ctl->Tip->SetActive(true);
  ctl->Cs_Tip->SetText("Get Free Chips !", "", "", "OK", "Nothing");
  HoldSpace(30);
  Frames(3);
  EXPECT_EQ(ctl->Launch_cnt, 0);
  EXPECT_EQ(ctl->FirePower, 0);
  ASSERT_TRUE(Click("Btn_OK"));
  EXPECT_FALSE(ctl->Tip->activeSelf());
  HoldSpace(30);
  Frames(3);
  EXPECT_EQ(ctl->Launch_cnt, 1);
}

// Escape (the phone's Back, through the page's history too) means back: at rest it leaves as
// Exit does, mid-play it asks as Exit does, in the dialog it answers NO, in an open pay table
// it closes the table.
TEST_F(KeyboardTest, EscapeIsBack) {
  auto tap = [&] {
    PushKey(Input::Key::Escape, true);
    PushKey(Input::Key::Escape, false);
    Frames(1);
  };
  auto dialogOpen = [&] { return machine->FindInTree("MsgTip")->activeInHierarchy(); };
  GsData::MyCoins = 1000;
  OpenMachine();
  StartAndWaitForPlay();
  eng::ObjectRef m = machine;
  tap();
  ASSERT_TRUE(m);
  EXPECT_TRUE(dialogOpen());
  tap();  // NO: the play goes on
  EXPECT_TRUE(m);
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(GsData::MyCoins, 990);
  ctl->BTN_PayTable();
  tap();
  EXPECT_FALSE(machine->FindInTree("PayTableUI_En")->activeSelf());
  EXPECT_FALSE(machine->FindInTree("PayTableUI")->activeSelf());
  EXPECT_FALSE(dialogOpen());
  tap();
  ASSERT_TRUE(dialogOpen());
  Click("Btn_OK");  // leave: the stake was the player's to give up
  EXPECT_FALSE(m);
  Frames(1);
  M::ResetStatics();
  OpenMachine();  // at rest: straight back
  m = machine;
  tap();
  EXPECT_FALSE(m);
}

}  // namespace
