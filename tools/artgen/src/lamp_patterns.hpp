#pragma once

// The two machines' pay rules as the pay-table art needs them. Each example
// grid is checked against the line rule when the tables are drawn, so a wrong
// picture cannot be committed by accident.

#include <array>
#include <vector>

namespace artgen {

using Grid16 = std::array<bool, 16>;  // lamp n at index n - 1, row-major 4 x 4

struct LineCount {
  int lines = 0;
  bool bothDiagonals = false;
};

// The ten lines: four rows, four columns, the two diagonals (last two).
const std::array<std::array<int, 4>, 10>& gridLines();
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
// Throws if an example does not score the row it illustrates.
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
