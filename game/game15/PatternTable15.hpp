#pragma once
// Machine 15's pay table: eight lamp patterns. Each row: ten lamp slots (0 = empty; a lamp keeps
// its slot), the number of lamps that must be lit, the rate. Rows 1-7 are paid, the first
// complete one only; their rates never rise down the table, so the first is also the best.
// Row 0 is shown by the attract cycle and noted at the settlement, but pays nothing.
#include <array>
#include <cstdint>

namespace pattern15 {

inline constexpr int kLamps = 15;
inline constexpr int kSlots = 10;
inline constexpr int kRequired = 10;  // index of the required count in a row
inline constexpr int kRate = 11;      // index of the rate in a row
inline constexpr int kRows = 8;

using Row = std::array<int32_t, 12>;
using Table = std::array<Row, kRows>;

inline constexpr Table kLineData{{
    {3, 6, 9, 12, 15, 0, 0, 0, 0, 0, 5, 3},
    {1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 10, 5},
    {0, 2, 4, 5, 7, 8, 10, 11, 13, 14, 9, 4},
    {1, 2, 4, 5, 0, 8, 10, 11, 13, 14, 9, 4},
    {0, 0, 0, 5, 7, 8, 10, 11, 13, 14, 7, 3},
    {1, 2, 4, 5, 7, 8, 0, 0, 0, 0, 6, 2},
    {1, 0, 0, 0, 7, 0, 10, 0, 0, 14, 4, 1},
    {0, 0, 0, 0, 0, 0, 10, 11, 13, 14, 4, 1},
}};

/// Lit lamps of the row's pattern; a lamp counts when its entry is above 0.
inline int CountLit(const Row& row, const std::array<int32_t, kLamps>& lit) {
  int n = 0;
  for (int s = 0; s < kSlots; ++s) {
    int32_t lamp = row[s];
    if (lamp > 0 && lamp <= kLamps && lit[lamp - 1] > 0) ++n;
  }
  return n;
}

inline bool Complete(const Row& row, const std::array<int32_t, kLamps>& lit) {
  return CountLit(row, lit) == row[kRequired];
}

/// The first complete row among the paid rows 1-7, or 0 when none is.
inline int FirstPaidRow(const Table& table, const std::array<int32_t, kLamps>& lit) {
  for (int r = 1; r < kRows; ++r)
    if (Complete(table[r], lit)) return r;
  return 0;
}

}  // namespace pattern15
