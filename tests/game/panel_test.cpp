// The panel buttons: bet, sound, free coins, pay table, exit.
#include <cstdio>
#include <string>

#include "engine/audio.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/GsData.hpp"
#include "game/common/Stored.hpp"
#include "engine/prefs.hpp"
#include "tests/game/machine16_fixture.hpp"
#include "tests/support/covering.hpp"
#include "tests/support/label_fit.hpp"
#include "game/common/States.hpp"

namespace {

// Works the buttons of the machine's panel, mostly through clicks by object name, and checks what
// changes in the controller, the shared static state and the scene. Each test opens the machine
// itself, since several first set the coins, the language or a fake ad source. Tests that loop
// over machines destroy the old one and run a frame before opening the next.
class PanelTest : public Machine16Test {};

TEST_F(PanelTest, BetRaisesWrapsAndIsRefusedByTheBalance) {
  struct Case { int coins; int bet; int after; };
  // The bet rises by 10 and wraps from 100 to 10, but only when the coins exceed the raised bet,
  // taken before wrapping. With 100 coins a bet of 90 stays, as 100 is not above 100; at a bet of
  // 100, 110 coins are refused and 111 pass.
  for (Case c : {Case{25, 10, 20}, Case{25, 20, 20}, Case{100, 90, 90}, Case{500, 100, 10},
                 Case{110, 100, 100}, Case{111, 100, 10}}) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, bet " << c.bet);
    GsData::MyCoins = c.coins;
    OpenMachine();
    ctl->TotalBet = c.bet;
    ASSERT_TRUE(Click("MyBTN_Bet"));
    EXPECT_EQ(ctl->TotalBet, c.after);
    eng::World::Destroy(machine);
    Frames(1);
  }
}

TEST_F(PanelTest, BetButtonDoesNothingDuringAPlay) {
  OpenMachine();
  ctl->BTN_Start();
  Click("MyBTN_Bet");
  EXPECT_EQ(ctl->TotalBet, 10);
}

TEST_F(PanelTest, SoundSwitchPausesAllAudioAndSwapsTheImage) {
  OpenMachine();
  auto* img = machine->FindInTree("MyBTN_SoundOff")->GetComponent<eng::Image>();
  Click("MyBTN_SoundOff");
  EXPECT_TRUE(GsData::IsSoundOff);
  EXPECT_TRUE(eng::Audio::paused());
  EXPECT_EQ(img->texture, ctl->Tx_Sound[1]);
  Click("MyBTN_SoundOff");
  EXPECT_FALSE(eng::Audio::paused());
  EXPECT_EQ(img->texture, ctl->Tx_Sound[0]);
}

// The switch outlives the machine: one left with the sound off is entered again showing it off.
TEST_F(PanelTest, ANewMachineShowsTheSoundSwitchAsItIs) {
  for (bool off : {true, false}) {
    GsData::IsSoundOff = off;
    OpenMachine();
    EXPECT_EQ(machine->FindInTree("MyBTN_SoundOff")->GetComponent<eng::Image>()->texture,
              ctl->Tx_Sound[off ? 1 : 0]);
    eng::World::Destroy(machine);
    Frames(1);
  }
}

// Music and effects each have a switch of their own beside the rules' switch of all sound; all
// three are stored with the balance and come back at the next start.
TEST_F(PanelTest, SoundSettingsAreStoredAndComeBack) {
  const std::string path = testing::TempDir() + "/sound_prefs.json";
  std::remove(path.c_str());
  eng::Prefs::Open(path);
  OpenMachine();
  Click("MyBTN_Music");
  Click("MyBTN_SoundOff");
  EXPECT_TRUE(GsData::IsMusicOff);
  EXPECT_EQ(eng::Audio::level(eng::SoundKind::Music), 0);
  EXPECT_EQ(eng::Audio::level(eng::SoundKind::Effect), 1);
  EXPECT_TRUE(machine->FindInTree("Txt_MusicOff")->activeSelf());
  EXPECT_FALSE(machine->FindInTree("Txt_MusicOn")->activeSelf());
  eng::Prefs::Open(path);  // what the next start reads
  GsData::ResetForNewRun();
  stored::RestoreSound();
  EXPECT_TRUE(GsData::IsSoundOff);
  EXPECT_TRUE(GsData::IsMusicOff);
  EXPECT_FALSE(GsData::IsEffectsOff);
  EXPECT_TRUE(eng::Audio::paused());

  // A stored switch is 0 or 1; anything else is said once and leaves the sound on.
  struct Case { int stored; bool off; bool warns; };
  for (Case c : {Case{1, true, false}, Case{0, false, false}, Case{7, false, true},
                 Case{-1, false, true}}) {
    SCOPED_TRACE(c.stored);
    eng::LogCapture log;
    eng::Prefs::SetInt("Effects_Off", c.stored);
    stored::RestoreSound();
    EXPECT_EQ(GsData::IsEffectsOff, c.off);
    EXPECT_EQ(log.HasFragment("not 0 or 1"), c.warns);
  }
  eng::Prefs::Open("");
  std::remove(path.c_str());
}

TEST_F(PanelTest, FreeCoinsWithNoSourceSaysSo) {
  // No mediation controller is set and no video is marked as loaded, so neither source can serve;
  // the request is still recorded as "Coins".
  OpenMachine();
  Click("MyBTN_FreeCoins");
  EXPECT_TRUE(machine->FindInTree("MsgTip")->activeSelf());
  EXPECT_EQ(Text("Tx_Note"), "Sorry！No Ad Video. \n\nPlease try again later!");
  EXPECT_EQ(Text("Tx_OK"), "OK");
  EXPECT_FALSE(machine->FindInTree("Btn_GO")->activeSelf());
  EXPECT_EQ(Ads::Ads_mode, "Coins");
  Click("Btn_OK");
  EXPECT_FALSE(machine->FindInTree("MsgTip")->activeSelf());
}

TEST_F(PanelTest, FreeCoinsAlternatesSourcesWhenBothAreReady) {
  FakeMediation med;
  med._isRewardedAdLoaded = true;
  Ads::MyMediationAds = &med;
  OpenMachine();
  std::vector<std::string> served;
  for (int i = 0; i < 3; ++i) {
    AdInfo::IsVideoLoaded = board::kYes;
    int before = med.rewarded;
    ctl->BTN_FreeCoins();
    served.push_back(med.rewarded > before ? "mediation" : AdInfo::IsVideoLoaded);
  }
  EXPECT_EQ(served, (std::vector<std::string>{"mediation", "Show", "mediation"}));
}

TEST_F(PanelTest, PayTableOpensInTheCurrentLanguageAndCloses) {
  for (int lang : {1, 0}) {
    GsData::LanguageMode = lang;
    OpenMachine();
    const char* shown = lang ? "PayTableUI_En" : "PayTableUI";
    Click("MyBTN_PayTable");
    EXPECT_TRUE(machine->FindInTree(shown)->activeSelf());
    ctl->BTN_PayTableUI();
    EXPECT_FALSE(machine->FindInTree(shown)->activeSelf());
    eng::World::Destroy(machine);
    Frames(1);
  }
}

TEST_F(PanelTest, ExitMidPlayRemovesBallsAndMachineInOneFrame) {
  OpenMachine();
  StartAndWaitForPlay();
  FireWithPower(20);
  Frames(10);
  eng::ObjectRef m = machine;
  std::vector<eng::ObjectRef> balls(ctl->Ball.begin(), ctl->Ball.end());
  AdInfo::BannerCmd = "";
  // The stake is at risk: Exit asks first, in the dialog, and NO keeps the play.
  Click("MyBTN_Exit");
  ASSERT_TRUE(m);
  ASSERT_TRUE(machine->FindInTree("MsgTip")->activeInHierarchy());
  EXPECT_NE(Text("Tx_Note").find("10"), std::string::npos) << Text("Tx_Note");  // the bet named
  Click("Btn_NO");
  EXPECT_TRUE(m);
  EXPECT_FALSE(machine->FindInTree("MsgTip")->activeInHierarchy());
  Click("MyBTN_Exit");
  Click("Btn_OK");
  EXPECT_FALSE(m);
  for (auto& b : balls) EXPECT_FALSE(b);
  EXPECT_EQ(AdInfo::BannerCmd, "Show");
}

// At rest nothing is at stake: Exit leaves at once, as the rules have it.
TEST_F(PanelTest, ExitAtRestLeavesWithoutAsking) {
  OpenMachine();
  eng::ObjectRef m = machine;
  Click("MyBTN_Exit");
  EXPECT_FALSE(m);
}

// Whatever the play writes into the top bar, in either language, stays inside its label.
TEST_F(PanelTest, TopBarTextsFitTheirLabelsInBothLanguages) {
  OpenMachine();
  // The numbers are limits: 100 is the highest bet, 2147483647 the largest signed 32-bit value,
  // and ten lines are all that a 4 x 4 grid holds.
  struct Case {
    const char* label;
    const char* text;
  } cases[] = {
      {"Txt_MyWin", "Gold coins are not enough!"}, {"Txt_MyWin", "金幣不足！"},
      {"Txt_MyWin", "Lucky! hit Free +100"},       {"Txt_MyWin", "恭喜!中免費燈 +100"},
      {"Txt_MyWin", "10 Line Win +10000"},         {"Txt_MyWin", "You Lose!"},
      {"Txt_MyCoins", "2147483647"},               {"Txt_MyBet", "100"},
  };
  for (const Case& c : cases) {
    auto* label = eng::World::Find(c.label)->GetComponent<eng::Label>();
    EXPECT_TRUE(testing_support::DrawnInsideItsBox(*label, c.text));
  }
}

// The pay table's Close button, in either language, hides none of the table's words.
TEST_F(PanelTest, PayTableCloseCoversNoLettering) {
  OpenMachine();
  EXPECT_EQ(testing_support::LetteringUnderPayTableClose(machine), std::make_pair(0, 0));
}

}  // namespace
