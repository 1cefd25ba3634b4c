#pragma once

// Positions of the machine screen in design units (480 x 854, y up), shared
// with the templates. Art is drawn in image pixels (y down); cabinet
// backgrounds are 1 px per unit, sprites usually 2 px per unit.

#include <vector>

#include "geometry.hpp"

namespace artgen::layout {

inline constexpr float kScreenW = 480;
inline constexpr float kScreenH = 854;

inline float imgY(float designY) { return kScreenH - designY; }
inline Vec2 toImage(Vec2 design) { return {design.x, imgY(design.y)}; }

inline constexpr float kTopBarBottom = 790;
inline constexpr float kFieldLeft = 8;
inline constexpr float kFieldRight = 430;
inline constexpr float kFieldBottom = 175;
inline constexpr float kLaneLeft = 445;
inline constexpr float kLaneRight = 474;
inline constexpr float kLaneCurveBottom = 740;
inline constexpr float kReturnFloor = 177;
inline constexpr Vec2 kLauncher{459, 186};
inline constexpr float kPocketBallY = 270;
inline constexpr float kBallRadius = 9;
inline constexpr float kPocketFloor = kPocketBallY - kBallRadius;
inline constexpr float kPartitionHeight = 30;
inline constexpr float kSmallLampY = 320;
inline constexpr float kPinFieldBottom = 340;
inline constexpr float kPinFieldTop = 760;
inline constexpr Vec2 kBoardCentre{215, 560};

inline int pocketCount(int machine) { return machine == 16 ? 16 : 15; }
inline float pocketPitch(int machine) { return machine == 16 ? 27.25f : 29.0f; }
inline float pocketX(int machine, int n) { return 20 + pocketPitch(machine) * static_cast<float>(n - 1); }

// Lamp board cell centre of lamp n (1-based), design units.
inline Vec2 boardLamp(int machine, int n) {
  if (machine == 16) {
    const int col = (n - 1) % 4;
    const int row = (n - 1) / 4;
    return {kBoardCentre.x + (col - 1.5f) * 50, kBoardCentre.y + (1.5f - row) * 50};
  }
  const int col = (n - 1) % 3;
  const int row = (n - 1) / 3;
  return {kBoardCentre.x + (col - 1.0f) * 44, kBoardCentre.y + (2.0f - row) * 44};
}
inline float boardLampSize(int machine) { return machine == 16 ? 44 : 36; }

// Machine 16's lamp board about kBoardCentre: square sides, cut bottom corners and a low gable
// on top so that no ball comes to rest on it. The board's collider in
// tools/fieldgen/machine16.py (BOARD_SHAPE) is this outline, so the ball meets the drawn edge.
inline constexpr float kBoard16Half = 106;
inline constexpr float kBoard16Peak = 128;   // roof ridge above the centre
inline constexpr float kBoard16Chamfer = 10;
inline std::vector<Vec2> board16Outline() {
  const float h = kBoard16Half, c = kBoard16Chamfer;
  return {{-h, -h + c}, {-h + c, -h}, {h - c, -h}, {h, -h + c}, {h, h}, {0, kBoard16Peak}, {-h, h}};
}

struct PanelButton {
  Vec2 centre;
  float w;
  float h;
};
inline constexpr PanelButton kStart{{60, 125}, 90, 60};
inline constexpr PanelButton kBet{{160, 125}, 90, 60};
inline constexpr PanelButton kFreeCoins{{260, 125}, 90, 60};
inline constexpr PanelButton kSound{{60, 45}, 90, 60};
inline constexpr PanelButton kPayTable{{160, 45}, 90, 60};
inline constexpr PanelButton kExit{{260, 45}, 90, 60};
inline constexpr PanelButton kGauge{{345, 88}, 60, 150};
inline constexpr PanelButton kFire{{425, 88}, 110, 110};
inline constexpr PanelButton kPlunger{{459, 136}, 24, 80};

}  // namespace artgen::layout
