#include "lamp_patterns.hpp"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/game15/PatternTable15.hpp"
#include "game/game16/LineTable16.hpp"

namespace artgen {

namespace {
Grid16 allBut(std::initializer_list<int> off) {
  Grid16 g;
  g.fill(true);
  for (int n : off) g[n - 1] = false;
  return g;
}

Grid16 only(std::initializer_list<int> on) {
  Grid16 g{};
  for (int n : on) g[n - 1] = true;
  return g;
}
}  // namespace

const std::array<std::array<int32_t, 4>, 10>& gridLines() { return line16::kLines; }

namespace {
bool complete(const Grid16& lit, const std::array<int32_t, 4>& line) {
  for (int n : line)
    if (!lit[n - 1]) return false;
  return true;
}
}  // namespace

LineCount countLines(const Grid16& lit) {
  LineCount r;
  for (const auto& line : gridLines())
    if (complete(lit, line)) ++r.lines;
  r.bothDiagonals = complete(lit, gridLines()[line16::kDiagonal1]) && complete(lit, gridLines()[line16::kDiagonal2]);
  return r;
}

Grid16 lampsInLines(const Grid16& lit) {
  Grid16 out{};
  for (const auto& line : gridLines())
    if (complete(lit, line))
      for (int n : line) out[n - 1] = true;
  return out;
}

namespace {
// The board each card shows; its lines, and so its multiplier, are the game's rule applied to it.
// Nine lines cannot happen (fifteen lamps complete at most eight), so the top card shows the
// full board.
LinePayout cardFor(const Grid16& example) {
  const LineCount got = countLines(example);
  const int entry = line16::WinEntry(got.lines, got.bothDiagonals);
  if (entry < 0) throw std::logic_error("pay-table example pays nothing");
  return {got.lines, got.lines == 5 && got.bothDiagonals, line16::kWinRate[entry], example};
}
}  // namespace

const std::vector<LinePayout>& machine16Payouts() {
  static const std::vector<LinePayout> rows{
      cardFor(only({1, 2, 3, 4, 5, 9, 13})),
      cardFor(only({1, 2, 3, 4, 5, 9, 13, 14, 15, 16})),
      cardFor(only({1, 2, 3, 4, 5, 8, 9, 12, 13, 14, 15, 16})),
      cardFor(only({1, 2, 3, 4, 5, 6, 8, 9, 11, 12, 13, 14, 15, 16})),
      cardFor(only({1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 16})),
      cardFor(allBut({2, 5})),
      cardFor(allBut({1})),
      cardFor(allBut({2})),
      cardFor(allBut({})),
  };
  return rows;
}

void verifyMachine16Examples() {
  // One card per entry of the game's multipliers, in their order: a new entry or a card that
  // illustrates the wrong count cannot slip into the picture.
  const auto& rows = machine16Payouts();
  if (rows.size() != line16::kWinRate.size()) throw std::logic_error("pay table: one card per multiplier");
  for (size_t i = 0; i < rows.size(); ++i) {
    const LinePayout& row = rows[i];
    if (line16::WinEntry(row.lines, row.needsBothDiagonals) != static_cast<int>(i))
      throw std::logic_error("pay-table card " + std::to_string(i) + " shows " + std::to_string(row.lines) +
                             " lines out of order");
  }
}

const std::vector<Pattern15>& machine15Patterns() {
  static const std::vector<Pattern15> rows = [] {
    std::vector<Pattern15> out;
    for (int r = 1; r < pattern15::kRows; ++r) {
      const pattern15::Row& row = pattern15::kLineData[r];
      Pattern15 p{r, {}, row[pattern15::kRate]};
      for (int s = 0; s < pattern15::kSlots; ++s)
        if (row[s] > 0) p.lamps.push_back(row[s]);
      out.push_back(std::move(p));
    }
    return out;
  }();
  return rows;
}

}  // namespace artgen
