#pragma once
// The simulator's unit of work: a block of plays. A run of --plays N is cut into blocks of
// --block plays (the last may be shorter); block k is played from a fresh start of the machine
// with a seed of its own, made from the run's seed and k alone (block 0 plays with the run's
// seed itself), so a block gives the same numbers wherever and whenever it is played: in this
// process or another, on this host or another. The report of a run is made from its blocks in
// the order of their index, which is why `--jobs`, `--blocks` and `sim merge` all give the JSON
// of one plain run.
//
// A partial result (`sim --blocks FIRST..LAST`) is one JSON object: the run it belongs to and
// the tally of each of its blocks, with every sum as it was added up, so a merge adds the same
// numbers in the same order as a single run does.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sim {

/// What the run is: everything a block's numbers depend on.
struct RunSpec {
  int machine = 16;
  unsigned seed = 1;
  long long plays = 100;
  long long block = 500;  ///< plays per block

  long long BlockCount() const { return (plays + block - 1) / block; }
  long long PlaysIn(long long index) const;
  bool operator==(const RunSpec&) const = default;
};

/// The seed block `index` plays with.
unsigned BlockSeed(unsigned runSeed, long long index);

/// Where single launches of each band ended: weak ones that fell back, strong ones that reached
/// the field. The same for every block of a machine.
struct LaunchSweep {
  long long weak = 0, weakFellBack = 0, strong = 0, strongReached = 0;
  bool operator==(const LaunchSweep&) const = default;
};

/// One block's tally.
struct Block {
  long long index = 0;
  long long plays = 0, unsettled = 0, stakes = 0, returned = 0, balls = 0, stacked = 0;
  long long launches = 0, fellBack = 0;  ///< the play controller's launches and fall-backs
  double sumRatio = 0, sumRatio2 = 0;    ///< of return / stake over the settled plays
  double gameSeconds = 0;
  double seconds = 0;  ///< wall-clock time the block took (not part of the results)
  std::vector<long long> pockets, landed, outcomes;
  LaunchSweep sweep;
};

/// How many outcomes the report counts (0 to 9 lines or rows, and 10 or more).
inline constexpr int kOutcomes = 11;

/// The report of a whole run (or of what a stopped one did) from its blocks in index order.
/// `playsPerSecond` is the one wall-clock figure.
nlohmann::json Report(const RunSpec& run, const std::vector<Block>& blocks, double playsPerSecond);

nlohmann::json BlockJson(const Block& b);
nlohmann::json PartialJson(const RunSpec& run, const std::vector<Block>& blocks);

/// A block read back, every field checked against the run; "" in `problem` when it was good.
struct BlockRead {
  Block block;
  std::string problem;
};
BlockRead BlockFromJson(const nlohmann::json& j, const RunSpec& run);

/// The most bytes a partial file may have: far above the blocks of a million plays.
inline constexpr size_t kMaxPartialBytes = 256u << 20;

/// `sim merge FILE...`: the report one run would print, or one line naming the file and the
/// fault on standard error and exit code 2.
int Merge(const std::vector<std::string>& files);

}  // namespace sim
