/*
 * Applies machine 15's pattern rules to the cabinet's play: it resets the lamps, settles a play
 * against the pay table and flashes patterns. Win_Line links these steps: the settlement sets it
 * to the paid row and the win flash repaints that row. The cycle before the first play uses the
 * same field and blink timer to step through the rows.
 */
#include "game/game15/Cs_PlayBall15.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/world.hpp"
#include "game/cabinet/Lamps.hpp"
#include "game/common/LanguageMar.hpp"
#include "game/common/LanguageText.hpp"

void Cs_PlayBall15::Init_SmallLight() {
  for (int i = 0; i < kBalls; ++i) {
    eng::ObjectRef& lamp = S::Small_Light[i];
    // A lamp that already exists is reused; only an empty slot gets a new one.
    if (!lamp) lamp = MakeSmallLamp(i);
    lamps::SetColor(lamp, lamps::kOff);
  }
  S::FreeNum_Sw = 1;
  S::IsFreePinBall = 0;
}

void Cs_PlayBall15::SetupRules() {
  S::Link_Light = Link_Light1;
  // -1 means no pattern has been shown yet, which makes the first cycle step choose row 0 at once.
  Win_Line = -1;
  Count1 = 0;
}

void Cs_PlayBall15::EnterPlay() {
  ChangePA(PlayState::Play);
  Cs_Open->SetOpenStop();
}

void Cs_PlayBall15::AfterReStartBall() {
  for (int i = 0; i < kBalls; ++i) {
    lamps::SetColor(S::Link_Light[i], lamps::kLit);
    lamps::Show(S::Link_Light[i], false);
    // CheckWin counts entries above 0 as lit, so lamps left from the last play would count towards
    // the new one.
    S::Link_LightSw[i] = 0;
  }
  Win_Pass5 = 0;
  Win_Line = 0;
  Win_Rate = 0;
  TotalWin = 0;
}

// The music comes back when the play is over, as on the other machine: a player who has just
// been paid (or not) expects the cabinet to sound alive again until the next Start.
void Cs_PlayBall15::OnPlayOver() {
  Cs_Open->PlayWinMusic();
}

void Cs_PlayBall15::CheckWin() {
  TotalWin = 0;
  Win_Line = 0;
  Win_Rate = 0;
  Win_Pass5 = pattern15::Complete(LineData[0], S::Link_LightSw) ? LineData[0][pattern15::kRate] : 0;
  // If rows 2 and 7 are both complete, r is 2 and the rate 4; a bet of 10 then wins 40. The rates
  // are not added up.
  if (int r = pattern15::FirstPaidRow(LineData, S::Link_LightSw); r > 0) {
    Win_Line = r;
    Win_Rate = LineData[r][pattern15::kRate];
  }
  if (Win_Rate <= 0) {
    Txt_MyWin->text = LanguageMar::Word("Result_Lose15");
    return;
  }
  TotalWin = Win_Rate * TotalBet;
  Txt_MyWin->text =
      language::Fill(LanguageMar::Word("Result_Win15"), "coins", std::to_string(TotalWin));
}

bool Cs_PlayBall15::FlashTick() {
  if (Count < 30) {
    // Count grows by 100 a second, so a tick comes about every 0.3 seconds whatever the frame
    // rate.
    Count += 100 * eng::Time::deltaTime();
    return false;
  }
  // Subtracting 30 rather than clearing carries the overshoot into the next tick.
  Count -= 30;
  return true;
}

void Cs_PlayBall15::PaintRow(int row, eng::Color c) {
  if (row < 0 || row >= pattern15::kRows) return;
  for (int s = 0; s < pattern15::kSlots; ++s) {
    int32_t lamp = LineData[row][s];
    // Lamp numbers start at 1 and the array at 0; slot value 0 is empty and must be skipped, or
    // the index would be -1.
    if (lamp > 0 && lamp <= kBalls) lamps::SetColor(S::Link_Light[lamp - 1], c);
  }
}

void Cs_PlayBall15::Flash_Link_Light() {
  // After a settlement 0 means no paid row, although the cycle shows row 0 as a pattern.
  if (Win_Line == 0) return;
  if (!FlashTick()) return;
  PaintRow(Win_Line, IsWinEft ? lamps::kLit : lamps::kLine);
  IsWinEft = !IsWinEft;
}

void Cs_PlayBall15::Flash_Link_Light01() {
  // Count1 passes 10 after eleven ticks, so each pattern stays for roughly 3.3 seconds.
  if (Count1 > 10 || Win_Line == -1) {
    Count1 = 0;
    // The old row may have stopped in its flash colour, so the whole board is reset before the
    // next row is painted.
    for (int i = 0; i < kBalls; ++i) lamps::SetColor(S::Link_Light[i], lamps::kLit);
    // Row 7 is followed by row 0.
    Win_Line = Win_Line + 1 == pattern15::kRows ? 0 : Win_Line + 1;
    Txt_MyWin->text = language::Fill(LanguageMar::Word("Result_Rate15"), "rate",
                                     std::to_string(LineData[Win_Line][pattern15::kRate]));
  }
  if (!FlashTick()) return;
  PaintRow(Win_Line, IsWinEft ? lamps::kLit : lamps::kLine);
  IsWinEft = !IsWinEft;
  Count1 += 1;
}

ENG_COMPONENT(Cs_PlayBall15, CABINET_PLAYBALL_SPECS(Cs_PlayBall15),
              eng::Field("Link_Light1", &Cs_PlayBall15::Link_Light1).required(),
              eng::Field("Win_Pass5", &Cs_PlayBall15::Win_Pass5),
              eng::Field("Win_Line", &Cs_PlayBall15::Win_Line),
              eng::Field("Win_Rate", &Cs_PlayBall15::Win_Rate),
              eng::Field("Count1", &Cs_PlayBall15::Count1));
