/*
 * Carries the tallies of a simulation's blocks through JSON and adds them up into one report.
 * BlockJson writes a tally, alone or in the list that PartialJson makes, and BlockFromJson reads
 * it back, checking its fields against the run. Merge takes partial files through ReadPartial,
 * keeps their blocks by index until the whole run is covered, and hands them in index order to
 * Report. The readers return a problem text, empty when all went well, and Merge turns the first
 * one into a single line and exit code 2.
 */
#include "app/sim_blocks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>

#include "app/sim_stats.hpp"
#include "engine/json.hpp"

namespace sim {
namespace {

constexpr const char* kFormat = "pachinko sim partial";
// ReadPartial accepts this number alone, so raise it when the written fields change their meaning;
// older files are then refused instead of misread.
constexpr int kVersion = 1;

// Gives 0 for a zero divisor, so a run without a settled play or a launch reports 0 rather than
// NaN, which JSON cannot hold.
double Ratio(long long a, long long b) { return b ? static_cast<double>(a) / static_cast<double>(b) : 0; }

// A whole number of at least `lo` at `key`, or why not.
std::string Count(const nlohmann::json& j, const char* key, long long lo, long long& out) {
  auto it = j.find(key);
  if (it == j.end()) return std::string("no \"") + key + "\"";
  // The type is tested before the value is fetched, since fetching a number from a string would
  // throw. 3.0 is refused, being a float to the parser, and `out` keeps its old value on a
  // refusal.
  if (!it->is_number_integer() || it->get<long long>() < lo)
    return std::string("\"") + key + "\" is not a whole number of at least " + std::to_string(lo);
  out = it->get<long long>();
  return "";
}

std::string Real(const nlohmann::json& j, const char* key, double& out) {
  auto it = j.find(key);
  if (it == j.end()) return std::string("no \"") + key + "\"";
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0)
    return std::string("\"") + key + "\" is not a number of at least 0";
  out = it->get<double>();
  return "";
}

std::string Counts(const nlohmann::json& j, const char* key, size_t n, std::vector<long long>& out) {
  auto it = j.find(key);
  if (it == j.end()) return std::string("no \"") + key + "\"";
  // The length must match exactly: Report indexes these lists up to the machine's number or
  // kOutcomes without looking at their size.
  if (!it->is_array() || it->size() != n)
    return std::string("\"") + key + "\" is not a list of " + std::to_string(n) + " counts";
  out.clear();
  for (const auto& v : *it) {
    if (!v.is_number_integer() || v.get<long long>() < 0)
      return std::string("\"") + key + "\" holds something other than a count";
    out.push_back(v.get<long long>());
  }
  return "";
}

}  // namespace

long long RunSpec::PlaysIn(long long index) const {
  // With 1050 plays in blocks of 500, block 2 gets min(500, 1050 - 1000) = 50. An index past the
  // end gives zero or less, so BlockFromJson tests the index first.
  return std::min(block, plays - index * block);
}

unsigned BlockSeed(unsigned runSeed, long long index) {
  // Block 0 keeps the run's own seed. The others mix the seed with both 32-bit halves of the
  // index, and nothing else goes in, so a block replays alike in whichever process or partial run
  // it falls.
  if (index == 0) return runSeed;
  std::seed_seq seq{runSeed, static_cast<unsigned>(index), static_cast<unsigned>(index >> 32)};
  std::uint32_t out = 0;
  seq.generate(&out, &out + 1);
  return out ? out : 1;  // 0 would ask the engine for the clock's seed
}

nlohmann::json Report(const RunSpec& run, const std::vector<Block>& blocks, double playsPerSecond) {
  long long plays = 0, unsettled = 0, stakes = 0, returned = 0, balls = 0, stacked = 0;
  long long launches = 0, fellBack = 0;
  double sumRatio = 0, sumRatio2 = 0, gameSeconds = 0;
  std::vector<long long> pockets(run.machine, 0), landed(run.machine, 0), outcomes(kOutcomes, 0);
  std::vector<double> blockRtp;
  std::vector<std::vector<long long>> blockPockets;
  // Short blocks count in the totals but not in the spread: 1050 plays in blocks of 500 bring
  // `plays` to 1050 and give blockRtp two entries.
  for (const Block& b : blocks) {
    plays += b.plays;
    unsettled += b.unsettled;
    stakes += b.stakes;
    returned += b.returned;
    balls += b.balls;
    stacked += b.stacked;
    launches += b.launches;
    fellBack += b.fellBack;
    sumRatio += b.sumRatio;
    sumRatio2 += b.sumRatio2;
    gameSeconds += b.gameSeconds;
    for (int p = 0; p < run.machine; ++p) {
      pockets[p] += b.pockets[p];
      landed[p] += b.landed[p];
    }
    for (int o = 0; o < kOutcomes; ++o) outcomes[o] += b.outcomes[o];
    // Only whole blocks are blocks of the statistics.
    if (b.plays == run.block) {
      blockRtp.push_back(Ratio(b.returned, b.stakes));
      blockPockets.push_back(b.pockets);
    }
  }
  // Merge insists that the sweep is equal in every block, so one stands for the run; adding them
  // up would count the same launches once per block.
  const LaunchSweep sweep = blocks.empty() ? LaunchSweep{} : blocks.front().sweep;
  // PlayBlock adds nothing to the ratio sums for an unsettled play, so the divisor must leave it
  // out too: 500 plays with 3 unsettled divide by 497.
  long long n = plays - unsettled;
  // This averages the plays' own ratios, while "rtp" divides total return by total stake. Stakes
  // of 10 and 30 returning 20 and 0 give a mean of 1.0 but an rtp of 0.5.
  double mean = n ? sumRatio / n : 0;
  const sim_stats::Blocks spread = sim_stats::SpreadOf(blockRtp);
  // 1.96 is the normal distribution's factor for a 95% interval.
  const sim_stats::Interval ci =
      sim_stats::Honest(mean, sim_stats::HalfWidth(n, sumRatio, sumRatio2, 1.96), spread);
  // For "sd_from_plays", the mean of k independent plays spreads by the per-play deviation over
  // the root of k: a deviation of 5 in blocks of 400 gives 5 / 20 = 0.25.
  return {
      {"machine", run.machine},
      {"plays", plays},
      {"seed", run.seed},
      {"rtp", Ratio(returned, stakes)},
      {"rtp_ci95", {ci.lo, ci.hi}},
      {"rtp_ci95_from", ci.fromBlocks ? "blocks" : "plays"},
      {"rtp_blocks",
       {{"plays_per_block", run.block},
        {"rtp", spread.rtp},
        {"pockets", blockPockets},
        {"mean", spread.mean},
        {"sd", spread.sd},
        // The spread blocks would have if every play came from one and the same machine.
        {"sd_from_plays",
         sim_stats::Sd(n, sumRatio, sumRatio2) / std::sqrt(static_cast<double>(run.block))},
        {"ci95_half", spread.half}}},
      {"pockets", pockets},
      {"fell_back", Ratio(fellBack, launches)},
      {"unsettled", unsettled},
      {"landed", landed},
      {"stacked", Ratio(stacked, balls)},
      {"weak_launches_fell_back", {sweep.weakFellBack, sweep.weak}},
      {"strong_launches_reached_field", {sweep.strongReached, sweep.strong}},
      {"outcomes", outcomes},
      {"game_seconds_per_play", plays ? gameSeconds / plays : 0},
      {"plays_per_second", playsPerSecond}};
}

nlohmann::json BlockJson(const Block& b) {
  // The keys and the order within "sweep" must stay in step with BlockFromJson, which finds the
  // four sweep numbers by position.
  return {{"index", b.index},
          {"plays", b.plays},
          {"unsettled", b.unsettled},
          {"stakes", b.stakes},
          {"returned", b.returned},
          {"balls", b.balls},
          {"stacked", b.stacked},
          {"launches", b.launches},
          {"fell_back", b.fellBack},
          {"sum_ratio", b.sumRatio},
          {"sum_ratio2", b.sumRatio2},
          {"game_seconds", b.gameSeconds},
          {"seconds", b.seconds},
          {"pockets", b.pockets},
          {"landed", b.landed},
          {"outcomes", b.outcomes},
          {"sweep", {b.sweep.weakFellBack, b.sweep.weak, b.sweep.strongReached, b.sweep.strong}}};
}

nlohmann::json PartialJson(const RunSpec& run, const std::vector<Block>& blocks) {
  nlohmann::json list = nlohmann::json::array();
  for (const Block& b : blocks) list.push_back(BlockJson(b));
  // "plays" is the total of the whole run, not of the blocks listed, so that Merge can tell which
  // blocks are still lacking.
  return {{"format", kFormat}, {"version", kVersion}, {"machine", run.machine},
          {"seed", run.seed},  {"plays", run.plays},  {"plays_per_block", run.block},
          {"blocks", list}};
}

BlockRead BlockFromJson(const nlohmann::json& j, const RunSpec& run) {
  BlockRead r;
  Block& b = r.block;
  // This also catches broken text from a block's process: PlayBlocks parses without exceptions,
  // and the discarded value that results is no object.
  if (!j.is_object()) return {b, "a block that is not an object"};
  // Each later check runs only while `why` is empty, so the first problem is the one reported.
  // Fields are filled in place, so a caller must look at `problem` before using the block.
  std::string why = Count(j, "index", 0, b.index);
  if (why.empty() && b.index >= run.BlockCount())
    why = "block " + std::to_string(b.index) + " is not a block of the run (0 to " +
          std::to_string(run.BlockCount() - 1) + ")";
  const char* const counts[] = {"plays", "unsettled", "stakes", "returned", "balls",
                                "stacked", "launches", "fell_back"};
  long long* const fields[] = {&b.plays, &b.unsettled, &b.stakes,   &b.returned,
                               &b.balls, &b.stacked,   &b.launches, &b.fellBack};
  // Names and fields are paired by position, so both lists have to change together.
  for (size_t i = 0; i < std::size(counts) && why.empty(); ++i) why = Count(j, counts[i], 0, *fields[i]);
  if (why.empty()) why = Real(j, "sum_ratio", b.sumRatio);
  if (why.empty()) why = Real(j, "sum_ratio2", b.sumRatio2);
  if (why.empty()) why = Real(j, "game_seconds", b.gameSeconds);
  if (why.empty()) why = Real(j, "seconds", b.seconds);
  if (why.empty()) why = Counts(j, "pockets", static_cast<size_t>(run.machine), b.pockets);
  if (why.empty()) why = Counts(j, "landed", static_cast<size_t>(run.machine), b.landed);
  if (why.empty()) why = Counts(j, "outcomes", kOutcomes, b.outcomes);
  std::vector<long long> sweep;
  if (why.empty()) why = Counts(j, "sweep", 4, sweep);
  if (why.empty()) {
    // The list holds each count before its total, and the braces take the total first: [20, 21,
    // 70, 73] becomes {21, 20, 73, 70}.
    b.sweep = {sweep[1], sweep[0], sweep[3], sweep[2]};
    // Fewer plays than the block's due pass here, because a stopped run reports what it has; Merge
    // is what refuses a short block.
    if (b.plays > run.PlaysIn(b.index) || b.unsettled > b.plays || b.fellBack > b.launches)
      why = "block " + std::to_string(b.index) + " counts more than it can hold";
  }
  // Puts the block's number in front when it can be read and the text does not start with it
  // already, as in: block 3: no "stakes".
  if (!why.empty() && why.rfind("block ", 0) != 0 && j.contains("index") &&
      j["index"].is_number_integer())
    why = "block " + std::to_string(j["index"].get<long long>()) + ": " + why;
  r.problem = why;
  return r;
}

namespace {

// One partial file: its run and its blocks, or why it cannot be merged.
struct PartialRead {
  RunSpec run;
  std::vector<Block> blocks;
  std::string problem;
};

PartialRead ReadPartial(const std::string& file) {
  PartialRead p;
  // The filesystem calls that take an error_code return a value instead of throwing, so a missing
  // file ends in a refusal line.
  std::error_code ec;
  // A device or a pipe in a file's place would be read for ever.
  if (!std::filesystem::is_regular_file(file, ec)) {
    p.problem = std::filesystem::exists(file, ec) ? "is not a file" : "cannot be found";
    return p;
  }
  const std::string tooLarge = "is larger than the 256 MiB a partial result may have";
  if (std::filesystem::file_size(file, ec) > kMaxPartialBytes) {
    p.problem = tooLarge;
    return p;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes;
  char buf[65536];
  // The size is tested before each read, so at most one buffer beyond the limit is held. The last
  // read usually falls short and sets the fail state, yet gcount still tells how many bytes to
  // keep.
  while (in && bytes.size() <= kMaxPartialBytes) {
    in.read(buf, sizeof buf);
    bytes.append(buf, static_cast<size_t>(in.gcount()));
  }
  if (bytes.size() > kMaxPartialBytes) {  // grown while it was read
    p.problem = tooLarge;
    return p;
  }
  // A file read to its end has eof set. One that could not be opened has failed without it and is
  // refused here.
  if (in.bad() || !in.eof()) {
    p.problem = "cannot be read";
    return p;
  }
  eng::JsonDocument doc = eng::ParseJson(bytes);
  const nlohmann::json& j = doc.value;
  if (!doc.ok()) {
    p.problem = "is not JSON (" + doc.error + ")";
    return p;
  }
  // Format and version are looked at before the other fields, so a foreign file is named as such
  // rather than by the first key it lacks.
  if (!j.is_object() || j.value("format", "") != kFormat) {
    p.problem = "is not a partial result of pachinko sim --blocks";
    return p;
  }
  if (!j["version"].is_number_integer() || j["version"].get<long long>() != kVersion) {
    p.problem = "is a partial result of another version";
    return p;
  }
  // Count writes a long long, so both are narrowed only after the range tests below. The seed
  // starts at 1 because 0 would ask the engine for the clock's seed.
  long long machine = 0, seed = 0;
  std::string why = Count(j, "machine", 0, machine);
  if (why.empty() && machine != 15 && machine != 16) why = "\"machine\" is neither 16 nor 15";
  if (why.empty()) why = Count(j, "seed", 1, seed);
  if (why.empty() && seed > UINT32_MAX) why = "\"seed\" is over 4294967295";
  if (why.empty()) why = Count(j, "plays", 1, p.run.plays);
  if (why.empty()) why = Count(j, "plays_per_block", 1, p.run.block);
  if (why.empty() && !(j.contains("blocks") && j["blocks"].is_array())) why = "no list of \"blocks\"";
  if (!why.empty()) {
    p.problem = why;
    return p;
  }
  p.run.machine = static_cast<int>(machine);
  p.run.seed = static_cast<unsigned>(seed);
  // The run must be filled in before this loop, as BlockFromJson takes list lengths and play
  // limits from it. One bad block refuses the whole file.
  for (const auto& b : j["blocks"]) {
    BlockRead r = BlockFromJson(b, p.run);
    if (!r.problem.empty()) {
      p.problem = r.problem;
      return p;
    }
    p.blocks.push_back(std::move(r.block));
  }
  return p;
}

std::string Described(const RunSpec& r) {
  return "machine " + std::to_string(r.machine) + ", seed " + std::to_string(r.seed) + ", " +
         std::to_string(r.plays) + " plays in blocks of " + std::to_string(r.block);
}

int Refuse(const std::string& line) {
  std::fprintf(stderr, "pachinko: sim merge: %s\n", line.c_str());
  return 2;
}

}  // namespace

// Files may come in any order, since coverage is checked after all are read. The report is printed
// last, so a refusal leaves standard output empty.
int Merge(const std::vector<std::string>& files) {
  std::optional<RunSpec> run;
  std::map<long long, Block> blocks;
  std::map<long long, std::string> from;  // the file each block came from
  for (const std::string& file : files) {
    const std::string shown = "'" + file + "'";
    PartialRead p = ReadPartial(file);
    // "'FILE' is not JSON", "'FILE': block 3: ..."
    const bool said = p.problem.rfind("is ", 0) == 0 || p.problem.rfind("cannot ", 0) == 0;
    if (!p.problem.empty()) return Refuse(shown + (said ? " " : ": ") + p.problem);
    // The first file sets the run. An index means the same plays only under the same seed and
    // block length, so blocks of different runs cannot be added up.
    if (run && !(p.run == *run))
      return Refuse(shown + " is of another run (" + Described(p.run) + ", not " + Described(*run) + ")");
    run = p.run;
    for (Block& b : p.blocks) {
      if (from.count(b.index))
        return Refuse(shown + " has block " + std::to_string(b.index) + " again (also in '" +
                      from[b.index] + "')");
      // Comparing with one held block is enough, as those held already agree with each other.
      if (!blocks.empty() && !(b.sweep == blocks.begin()->second.sweep))
        return Refuse(shown + ": block " + std::to_string(b.index) +
                      " launched differently from the others (another build or field)");
      from[b.index] = file;
      const long long index = b.index;
      blocks[index] = std::move(b);
    }
  }
  std::vector<Block> ordered;
  double seconds = 0;
  // Walking the run's indices rather than the map's entries is what finds a gap: with blocks 0 and
  // 2 of three, it stops at 1.
  for (long long k = 0; k < run->BlockCount(); ++k) {
    auto it = blocks.find(k);
    if (it == blocks.end())
      return Refuse("block " + std::to_string(k) + " of " + std::to_string(run->BlockCount()) +
                    " is in no file");
    if (it->second.plays != run->PlaysIn(k))
      return Refuse("'" + from[k] + "': block " + std::to_string(k) + " has " +
                    std::to_string(it->second.plays) + " of its " + std::to_string(run->PlaysIn(k)) +
                    " plays (its run was stopped)");
    // Times add up even where blocks ran side by side: two blocks of 500 plays taking 10 s each
    // give 1000 / 20 = 50 plays a second.
    seconds += it->second.seconds;
    ordered.push_back(std::move(it->second));
  }
  // Plays a second of one worker: the partial runs' hosts and their overlap are not known here.
  std::cout << Report(*run, ordered, seconds > 0 ? static_cast<double>(run->plays) / seconds : 0).dump()
            << std::endl;
  return 0;
}

}  // namespace sim
