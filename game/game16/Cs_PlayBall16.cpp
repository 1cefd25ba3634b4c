/*
 * Runs the rules of machine 16: draw a free lamp, wait out the roulette, reset the lamps, then
 * look for lines every frame. CheckRow turns the flags in Link_LightSw into completed lines and
 * marked lamps, Flash_Link_Light blinks the marks, and CheckWin turns the line count into
 * TotalWin. IsFreePinBall carries the free lamp's bonus through its stages: 1 won, 2 being paid, 3
 * finished.
 */
#include "game/game16/Cs_PlayBall16.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/audio.hpp"
#include "engine/world.hpp"
#include "game/cabinet/CabinetSounds.hpp"
#include "game/cabinet/Lamps.hpp"
#include "game/common/Coins.hpp"
#include "game/common/LanguageMar.hpp"
#include "game/common/LanguageText.hpp"
#include "game/common/Stored.hpp"

void Cs_PlayBall16::SetupRules() {
  Cs_Open->SetFlow_PB("PB_Init");
}

void Cs_PlayBall16::EnterPlay() {
  ChangePA(PlayState::GoPlay1);
  FreeNum = eng::Random::Range(1, 17);
  Cs_Open->SetOpenStop();
  CueLegend();
}

void Cs_PlayBall16::StepGoPlay1() {
  if (!Cs_Open->Run_FreeLight(FreeNum)) return;
  // Run_FreeLight turns all the small lamps off as it ends, so the free lamp has to be coloured
  // after it.
  Init_SmallLight();
  ChangePA(PlayState::Play);
}

void Cs_PlayBall16::OnPlayOver() {
  Cs_Open->PlayWinMusic();
}

void Cs_PlayBall16::Init_SmallLight() {
  for (int i = 0; i < 16; ++i) {
    if (!Small_Light[i] || Small_Light[i]->destroying()) Small_Light[i] = MakeSmallLamp(i);
    lamps::SetColor(Small_Light[i], lamps::kOff);
  }
  if (FreeNum >= 1 && FreeNum <= 16) lamps::SetColor(Small_Light[FreeNum - 1], lamps::kFree);
  FreeNum_Sw = 1;
  IsFreePinBall = 0;
  for (int n = 1; n <= 16; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "LinkLight%02d", n);
    eng::GameObject* lamp = gameObject().FindInTree(name);
    if (!lamp) lamp = eng::World::Find(name);
    if (!lamp) eng::LogError(std::string("Init_SmallLight: no grid lamp ") + name);
    Link_Light[n - 1] = lamp;
    lamps::Show(Link_Light[n - 1], false);
    lamps::SetColor(Link_Light[n - 1], lamps::kLit);
    Link_LightSw[n - 1] = 0;
    Link_LightSw1[n - 1] = 0;
  }
  PinBall_LineSw = {};
  LinkLine_Cnt = 0;
}

void Cs_PlayBall16::Check_Line() {
  for (int row = 0; row < 10; ++row) CheckRow(row);
  Flash_Link_Light();
  FreeLampBonus();
}

// PinBall_LineSw makes a full line count once, though the rows are checked every frame. With lamps
// 1, 2 and 3 lit, row 0 marks lamp 4; once 4 is lit too, its mark is cleared so that the flash
// cannot hide it.
void Cs_PlayBall16::CheckRow(int row) {
  const auto& line = kLineData[row];
  int lit = 0;
  for (int32_t n : line)
    if (Link_LightSw[n - 1] == 1) ++lit;
  if (lit == 4) {
    if (PinBall_LineSw[row] != 0) return;
    PinBall_LineSw[row] = 1;
    LinkLine_Cnt += 1;
    for (int32_t n : line) {
      lamps::SetColor(Link_Light[n - 1], lamps::kLine);
      lamps::Show(Link_Light[n - 1], true);
      Link_LightSw1[n - 1] = 0;
    }
    if (Sound_Eft) {
      Sound_Eft->SetClip(cabinet_sounds::kLine);
      Sound_Eft->Play();
    }
  } else if (lit == 3) {
    for (int32_t n : line) {
      if (Link_LightSw[n - 1] != 0 || Link_LightSw1[n - 1] != 0) continue;
      Link_LightSw1[n - 1] = 1;
      lamps::SetColor(Link_Light[n - 1], lamps::kMarked);
      lamps::Show(Link_Light[n - 1], true);
    }
  }
}

void Cs_PlayBall16::Flash_Link_Light() {
  if (Count < 30) {
    Count += 100 * eng::Time::deltaTime();
    return;
  }
  // Count gains 100 a second, so a blink comes about every 0.3 s; carrying the remainder over
  // keeps long frames from slowing the pace.
  Count -= 30;
  bool show = Count1 != 0;
  for (int i = 0; i < 16; ++i)
    if (Link_LightSw1[i] == 1) lamps::Show(Link_Light[i], show);
  Count1 = show ? 0 : 1;
  if (IsFreePinBall >= 1 && FreeNum >= 1 && FreeNum <= 16)
    lamps::SetColor(Small_Light[FreeNum - 1], show ? lamps::kLit : lamps::kFree);
}

// Pays one coin a call once Fire_inx is above 2: a bet of 5 takes five calls, and the next one
// clears the text and stores the coins.
void Cs_PlayBall16::FreeLampBonus() {
  if (IsFreePinBall == 1) {
    IsFreePinBall = 2;
    TotalWin = TotalBet;
    Txt_MyWin->text =
        language::Fill(LanguageMar::Word("Result_FreeLamp16"), "coins", std::to_string(TotalBet));
  }
  if (IsFreePinBall != 2 || Fire_inx <= 2) return;
  if (TotalWin <= 0) {
    Txt_MyWin->text = "";
    IsFreePinBall = 3;
    stored::StoreCoins();
    return;
  }
  GsData::MyCoins = AddCoins(GsData::MyCoins, 1);
  Txt_MyCoins->text = std::to_string(GsData::MyCoins);
  TotalWin -= 1;
}

// The free lamp's bonus, once won, is the bet paid back coin by coin in TotalWin; once the
// play is scored that same TotalWin is the banner's, which pays it.
int32_t Cs_PlayBall16::SettleBonus(bool bannerPays) {
  // With a bet of 5 and 3 coins already paid, stage 2 owes 2, or 0 when the banner pays TotalWin.
  // Moving to stage 3 stops FreeLampBonus from paying the same coins again and makes a second call
  // return 0.
  int32_t owed = 0;
  if (IsFreePinBall == 1) owed = TotalBet;  // won, not begun
  else if (IsFreePinBall == 2 && !bannerPays) owed = std::max(0, TotalWin);
  if (IsFreePinBall == 1 || IsFreePinBall == 2) {
    IsFreePinBall = 3;
    if (owed > 0) Txt_MyWin->text = "";
  }
  return owed;
}

void Cs_PlayBall16::CheckWin() {
  const int32_t L = LinkLine_Cnt;
  // WinEntry gives -1 below two lines, so this exit also protects the index into kWinRate.
  if (L < 2) {
    Txt_MyWin->text = LanguageMar::Word("Result_Lose16");
    return;
  }
  const bool bothDiagonals =
      PinBall_LineSw[line16::kDiagonal1] == 1 && PinBall_LineSw[line16::kDiagonal2] == 1;
  // Five lines with both diagonals pick entry 4, so a bet of 10 wins 150; without both, entry 3
  // gives 50.
  TotalWin = line16::kWinRate[line16::WinEntry(L, bothDiagonals)] * TotalBet;
  Txt_MyWin->text = language::Fill(
      language::Fill(LanguageMar::Word("Result_Lines16"), "lines", std::to_string(L)), "coins",
      std::to_string(TotalWin));
}

ENG_COMPONENT(Cs_PlayBall16, CABINET_PLAYBALL_SPECS(Cs_PlayBall16),
              eng::Field("PinBall_LineSw", &Cs_PlayBall16::PinBall_LineSw),
              eng::Field("Count1", &Cs_PlayBall16::Count1));
