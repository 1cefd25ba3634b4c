// Coins credited at the top of the balance: every way coins come in stops at the largest
// 32-bit balance, and that is the balance stored (a wrapped one would read as a debt and be
// reset to a fresh start's balance at the next start).
#include <cstdint>
#include <functional>

#include "engine/prefs.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/GsData.hpp"
#include "tests/game/machine16_fixture.hpp"
#include "game/common/States.hpp"

namespace {

constexpr int32_t kTop = INT32_MAX;

class CoinsTest : public Machine16Test {};

TEST_F(CoinsTest, EveryCreditOnAMachineStopsAtTheLargestBalance) {
  struct Case {
    const char* what;
    int32_t room;  ///< coins short of the largest balance
    std::function<void(Cs_PlayBall16*)> credit;
  };
  const Case cases[] = {
      {"a win counted in ten a frame", 15,
       [](Cs_PlayBall16* c) {
         c->TotalWin = 30;
         c->ChangePA(PlayState::ShowWinAdd);
       }},
      {"the free-lamp bonus counted in one a frame", 1,
       [](Cs_PlayBall16* c) {
         c->TotalBet = 50;
         c->ChangePA(PlayState::Play);  // nothing else moves the coins
         M::IsFreePinBall = 1;
         c->Fire_inx = 3;
       }},
      {"a rewarded video", 100,
       [](Cs_PlayBall16*) { MediationAdsInfo::MediationAds_Flow = board::kRewardedShowOk; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M::ResetStatics();
    OpenMachine();
    GsData::MyCoins = kTop - c.room;
    c.credit(ctl);
    Seconds(2);
    EXPECT_EQ(GsData::MyCoins, kTop);
    EXPECT_EQ(Text("Txt_MyCoins"), std::to_string(kTop));
    eng::Prefs::Open(prefsPath);  // what the next start reads
    EXPECT_EQ(eng::Prefs::GetInt("ZorUzed02_Credit"), kTop);
    eng::World::Destroy(machine);
    Frames(1);
  }
}

}  // namespace
