#include "lamp_patterns.hpp"

#include <initializer_list>
#include <stdexcept>
#include <string>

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

const std::array<std::array<int, 4>, 10>& gridLines() {
  static const std::array<std::array<int, 4>, 10> lines{{{1, 2, 3, 4},
                                                          {5, 6, 7, 8},
                                                          {9, 10, 11, 12},
                                                          {13, 14, 15, 16},
                                                          {1, 5, 9, 13},
                                                          {2, 6, 10, 14},
                                                          {3, 7, 11, 15},
                                                          {4, 8, 12, 16},
                                                          {1, 6, 11, 16},
                                                          {4, 7, 10, 13}}};
  return lines;
}

namespace {
bool complete(const Grid16& lit, const std::array<int, 4>& line) {
  for (int n : line)
    if (!lit[n - 1]) return false;
  return true;
}
}  // namespace

LineCount countLines(const Grid16& lit) {
  LineCount r;
  for (const auto& line : gridLines())
    if (complete(lit, line)) ++r.lines;
  r.bothDiagonals = complete(lit, gridLines()[8]) && complete(lit, gridLines()[9]);
  return r;
}

Grid16 lampsInLines(const Grid16& lit) {
  Grid16 out{};
  for (const auto& line : gridLines())
    if (complete(lit, line))
      for (int n : line) out[n - 1] = true;
  return out;
}

const std::vector<LinePayout>& machine16Payouts() {
  // Nine lines cannot happen (fifteen lamps complete at most eight), so the
  // top row shows the full board.
  static const std::vector<LinePayout> rows{
      {2, false, 2, only({1, 2, 3, 4, 5, 9, 13})},
      {3, false, 3, only({1, 2, 3, 4, 5, 9, 13, 14, 15, 16})},
      {4, false, 4, only({1, 2, 3, 4, 5, 8, 9, 12, 13, 14, 15, 16})},
      {5, false, 5, only({1, 2, 3, 4, 5, 6, 8, 9, 11, 12, 13, 14, 15, 16})},
      {5, true, 15, only({1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 16})},
      {6, false, 24, allBut({2, 5})},
      {7, false, 36, allBut({1})},
      {8, false, 48, allBut({2})},
      {10, false, 100, allBut({})},
  };
  return rows;
}

void verifyMachine16Examples() {
  for (const LinePayout& row : machine16Payouts()) {
    const LineCount got = countLines(row.example);
    if (got.lines != row.lines || (row.lines == 5 && got.bothDiagonals != row.needsBothDiagonals)) {
      throw std::logic_error("pay-table example for " + std::to_string(row.lines) + " lines scores " +
                             std::to_string(got.lines));
    }
  }
}

const std::vector<Pattern15>& machine15Patterns() {
  static const std::vector<Pattern15> rows{
      {1, {1, 2, 4, 5, 7, 8, 10, 11, 13, 14}, 5},
      {2, {2, 4, 5, 7, 8, 10, 11, 13, 14}, 4},
      {3, {1, 2, 4, 5, 8, 10, 11, 13, 14}, 4},
      {4, {5, 7, 8, 10, 11, 13, 14}, 3},
      {5, {1, 2, 4, 5, 7, 8}, 2},
      {6, {1, 7, 10, 14}, 1},
      {7, {10, 11, 13, 14}, 1},
  };
  return rows;
}

}  // namespace artgen
