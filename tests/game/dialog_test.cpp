// The message dialog and its interstitial frequency rule.
#include "engine/prefs.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/GsData.hpp"
#include "tests/game/machine16_fixture.hpp"
#include "game/common/States.hpp"

namespace {

// Opens a machine for each test and drives its message dialog directly: SetText picks captions and
// mode, a button press closes it, and the counter, its stored copy and the ad flags show what the
// press did.
class DialogTest : public Machine16Test {
 protected:
  void SetUp() override {
    Machine16Test::SetUp();
    OpenMachine();
    tip = ctl->Cs_Tip.get();
  }
  // Every press closes the dialog, so each round has to activate it again. Only OK gets a caption,
  // which leaves it the one button on view.
  void Show(const std::string& mode) {
    ctl->Tip->SetActive(true);
    tip->SetText("hello", "", "", "OK", mode);
  }
  Cs_MsgTip* tip = nullptr;
};

TEST_F(DialogTest, EmptyCaptionsHideTheirButtons) {
  ctl->Tip->SetActive(true);
  tip->SetText("a", "No", "Go", "Ok", "Nothing");
  EXPECT_TRUE(tip->Btn_GO->activeSelf());
  tip->SetText("b", "", "", "OK", "Nothing");
  EXPECT_FALSE(tip->Btn_GO->activeSelf());
  EXPECT_FALSE(tip->Btn_NO->activeSelf());
  EXPECT_TRUE(tip->Btn_OK->activeSelf());
  // Each call decides afresh: OK, shown by the call before, goes once its caption is empty.
  tip->SetText("c", "", "", "", "Nothing");
  EXPECT_FALSE(tip->Btn_OK->activeSelf());
}

TEST_F(DialogTest, EveryThirdShowAdConfirmationAsksForAnInterstitial) {
  FakeMediation med;
  med._isInterstitialAdLoaded = true;
  Ads::MyMediationAds = &med;
  std::vector<int> stored;
  std::vector<std::string> served;
  for (int i = 0; i < 6; ++i) {
    // Armed again on each pass, because a served request overwrites it with "Show".
    AdInfo::IsAdInterstitial = board::kYes;
    int before = med.interstitials;
    Show("ShowAD");
    Click("Btn_OK");
    EXPECT_FALSE(ctl->Tip->activeSelf());
    // The default of -1 tells a key never written from a stored 0.
    stored.push_back(eng::Prefs::GetInt("Ads_cnt", -1));
    // Passes 2 and 5 are the third confirmations. Both networks are ready, so the two results show
    // them taking turns: mediation first, then the flag.
    if (i % 3 == 2) served.push_back(med.interstitials > before ? "mediation" : AdInfo::IsAdInterstitial);
  }
  EXPECT_EQ(stored, (std::vector<int>{1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(served, (std::vector<std::string>{"mediation", "Show"}));
}

TEST_F(DialogTest, TurnStaysWhenTheOtherNetworkServes) {
  // One short of the third confirmation, so a single OK asks for the ad.
  GsData::Ads_Cnt = 2;
  AdInfo::IsAdInterstitial = board::kYes;
  Show("ShowAD");
  tip->MyBTN_OK();
  EXPECT_EQ(AdInfo::IsAdInterstitial, "Show");
  // Mode 0 is still mediation's turn; being served by the other network does not use it up.
  EXPECT_EQ(GsData::Ads_mode, 0);
  EXPECT_EQ(GsData::Ads_Cnt, 0);
}

TEST_F(DialogTest, NeitherReadyStillResetsTheCounter) {
  GsData::Ads_Cnt = 2;
  Show("ShowAD");
  tip->MyBTN_OK();
  EXPECT_EQ(GsData::Ads_Cnt, 0);
  EXPECT_EQ(eng::Prefs::GetInt("Ads_cnt", -1), 0);
}

TEST_F(DialogTest, StoredCounterAtTheTopOfItsRangeAsksAndStartsAgain) {
  // Adding one to this value would overflow a signed int, so the count must restart at 0 without
  // passing the top.
  GsData::Ads_Cnt = INT32_MAX;  // as a stored "Ads_cnt" may hold
  AdInfo::IsAdInterstitial = board::kYes;
  Show("ShowAD");
  tip->MyBTN_OK();
  EXPECT_EQ(AdInfo::IsAdInterstitial, "Show");
  EXPECT_EQ(GsData::Ads_Cnt, 0);
  EXPECT_EQ(eng::Prefs::GetInt("Ads_cnt", -1), 0);
}

TEST_F(DialogTest, OtherModesAndButtonsOnlyClose) {
  struct Case { const char* mode; const char* button; };
  for (Case c : {Case{"Nothing", "OK"}, Case{"ShowAD", "GO"}, Case{"ShowAD", "NO"}}) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.button);
    ctl->Tip->SetActive(true);
    tip->SetText("x", "No", "Go", "OK", c.mode);
    Click(std::string("Btn_") + c.button);
    EXPECT_FALSE(ctl->Tip->activeSelf());
    EXPECT_EQ(GsData::Ads_Cnt, 0);
    // A missing key proves that nothing was stored, which a count of 0 alone would not.
    EXPECT_FALSE(eng::Prefs::HasKey("Ads_cnt"));
  }
}

}  // namespace
