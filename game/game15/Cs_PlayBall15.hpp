#pragma once
// Machine 15: the cabinet's play controller with the pattern rules. Fifteen lamps; the
// settlement pays the first complete pattern of the pay table; before the first play the
// board cycles through the patterns, and after a win the paid pattern flashes red and white.
#include <array>
#include <cstdint>

#include "game/cabinet/PlayBall.hpp"
#include "game/game15/Cs_Ball15.hpp"
#include "game/game15/Cs_Open15.hpp"
#include "game/game15/Machine15.hpp"
#include "game/game15/PatternTable15.hpp"

class Cs_PlayBall15 : public PlayBall<Machine15> {
 public:
  /// The lamp board in lamp-number order, wired by the template.
  std::array<eng::ObjectRef, 15> Link_Light1{};
  int32_t Win_Pass5 = 0;
  int32_t Win_Line = 0;
  int32_t Win_Rate = 0;
  int32_t Count1 = 0;

  const pattern15::Table& lineData() const { return LineData; }

 protected:
  void Init_SmallLight() override;
  void CheckWin() override;
  void SetupRules() override;
  void StepInit0() override { Flash_Link_Light01(); }
  void StepInit() override { Flash_Link_Light(); }
  void StepShowWin() override { Flash_Link_Light(); }
  void EnterPlay() override;
  void AfterReStartBall() override;
  void OnPlayOver() override;

 private:
  void Flash_Link_Light01();
  void Flash_Link_Light();
  /// One blink tick of the flash timer; true on the frames that repaint.
  bool FlashTick();
  void PaintRow(int row, eng::Color c);

  pattern15::Table LineData = pattern15::kLineData;
  float Count = 0;
  bool IsWinEft = false;
};
