#pragma once
// Machine 16's pay table: the ten lines of the 4 x 4 grid and the multiplier of each count of
// completed lines. The game settles with it and the pay-table art is painted from it, so the
// two cannot disagree.
#include <array>
#include <cstdint>

namespace line16 {

inline constexpr int kLamps = 16;

/// Four rows, four columns, then the two diagonals (indices 8 and 9).
inline constexpr std::array<std::array<int32_t, 4>, 10> kLines{{{1, 2, 3, 4},
                                                                {5, 6, 7, 8},
                                                                {9, 10, 11, 12},
                                                                {13, 14, 15, 16},
                                                                {1, 5, 9, 13},
                                                                {2, 6, 10, 14},
                                                                {3, 7, 11, 15},
                                                                {4, 8, 12, 16},
                                                                {1, 6, 11, 16},
                                                                {13, 10, 7, 4}}};
inline constexpr int kDiagonal1 = 8, kDiagonal2 = 9;

/// Multipliers of the bet: 2, 3, 4 lines; 5 lines; 5 lines with both diagonals; 6, 7, 8 lines;
/// 9 or more.
inline constexpr std::array<int32_t, 9> kWinRate{2, 3, 4, 5, 15, 24, 36, 48, 100};

/// The entry of kWinRate that `lines` completed lines pay, or -1 below two lines.
inline constexpr int WinEntry(int lines, bool bothDiagonals) {
  if (lines < 2) return -1;
  if (lines <= 4) return lines - 2;
  if (lines == 5) return bothDiagonals ? 4 : 3;
  return lines >= 9 ? 8 : lines - 1;
}

}  // namespace line16
