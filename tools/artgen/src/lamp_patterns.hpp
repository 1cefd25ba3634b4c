#pragma once

// The two machines' pay rules as the pay-table art needs them, read from the
// game's own tables (game/game16/LineTable16.hpp, game/game15/PatternTable15.hpp):
// a change there repaints the tables. Each machine-16 card's multiplier is the
// game's rule applied to the board it shows.

#include <array>
#include <cstdint>
#include <vector>

namespace artgen {

using Grid16 = std::array<bool, 16>;  // lamp n at index n - 1, row-major 4 x 4

struct LineCount {
  int lines = 0;
  bool bothDiagonals = false;
};

// The ten lines: four rows, four columns, the two diagonals (last two).
const std::array<std::array<int32_t, 4>, 10>& gridLines();
LineCount countLines(const Grid16& lit);
// Lamps that belong to at least one completed line.
Grid16 lampsInLines(const Grid16& lit);

struct LinePayout {
  int lines;               // completed lines shown in the table
  bool needsBothDiagonals; // the five-line case that pays extra
  int multiplier;
  Grid16 example;          // a lit grid that scores exactly this row
};
const std::vector<LinePayout>& machine16Payouts();
// Throws unless the cards cover the multipliers one by one, in order.
void verifyMachine16Examples();

struct Pattern15 {
  int row;
  std::vector<int> lamps;  // lamp numbers 1..15
  int rate;
};
// Rows 1..7 of the paying table, in the order they are tried.
const std::vector<Pattern15>& machine15Patterns();
// Lamp n sits at column (n-1) % 3, row (n-1) / 3 counted from the top.
inline int column15(int lamp) { return (lamp - 1) % 3; }
inline int row15(int lamp) { return (lamp - 1) / 3; }

}  // namespace artgen
