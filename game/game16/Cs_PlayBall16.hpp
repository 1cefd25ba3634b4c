#pragma once
// Machine 16, the line machine: sixteen balls light a 4 x 4 grid; a play pays by the number of
// completed lines, and the first ball to settle in the free lamp's pocket pays the bet back.
#include <array>
#include <cstdint>

#include "game/cabinet/PlayBall.hpp"
#include "game/game16/Cs_Ball16.hpp"
#include "game/game16/Cs_Open16.hpp"
#include "game/game16/LineTable16.hpp"
#include "game/game16/Machine16.hpp"

class Cs_PlayBall16 : public PlayBall<Machine16> {
 public:
  std::array<int32_t, 10> PinBall_LineSw{};
  int32_t Count1 = 0;

  static const std::array<std::array<int32_t, 4>, 10>& Lines() { return kLineData; }

  // The rules, public so that tests and the playfield tools can drive them directly.
  void Init_SmallLight() override;
  void Check_Line();
  void Flash_Link_Light();
  void CheckWin() override;

 protected:
  void SetupRules() override;
  void RulesEveryFrame() override { Check_Line(); }
  bool OneLineOnly() const override { return LinkLine_Cnt == 1; }
  void StepGoPlay1() override;
  void EnterPlay() override;
  void OnPlayOver() override;
  int32_t SettleBonus(bool bannerPays) override;

 private:
  static constexpr const auto& kLineData = line16::kLines;

  void CheckRow(int row);
  void FreeLampBonus();

  float Count = 0;
};
