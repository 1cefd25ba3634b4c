// The real simulator: a seeded run repeats exactly, whatever the allocator does, and its interval
// is at least as wide as the spread between its blocks of plays says.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim_stats.hpp"
#include "tests/e2e/pachinko_run.hpp"

namespace {

// The report of a simulator run under one allocator setting (empty: the default), without the
// one wall-clock figure; empty when the run failed.
nlohmann::json Sim(const std::string& tunables, const std::vector<std::string>& args) {
  if (!tunables.empty()) setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
  std::vector<std::string> all{"sim"};
  all.insert(all.end(), args.begin(), args.end());
  e2e::PachinkoRun r = e2e::RunPachinko(all);
  unsetenv("GLIBC_TUNABLES");
  if (r.exitCode != 0) return {};
  nlohmann::json j = nlohmann::json::parse(r.out, nullptr, false);
  if (j.is_discarded()) return {};
  j.erase("plays_per_second");
  return j;
}

std::vector<std::string> Args(int machine, int plays, int seed) {
  return {"--machine", std::to_string(machine), "--plays", std::to_string(plays), "--seed",
          std::to_string(seed)};
}

class SimRun : public ::testing::TestWithParam<int> {};

// The heap is laid out differently under each of these allocator settings; a run whose physics
// walked its bodies in address order gave different pockets under each.
TEST_P(SimRun, SameSeedSameReportWhateverTheHeapLayout) {
  const auto args = Args(GetParam(), 20, 3);
  nlohmann::json first = Sim("", args);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first["unsettled"], 0);
  for (const char* tunables :
       {"", "glibc.malloc.tcache_count=0", "glibc.malloc.mmap_threshold=1024"}) {
    nlohmann::json again = Sim(tunables, args);
    EXPECT_EQ(again.dump(), first.dump()) << "under '" << tunables << "'";
  }
}

TEST_P(SimRun, ReportsEveryWholeBlockAndAnIntervalNoNarrowerThanTheirs) {
  auto args = Args(GetParam(), 12, 5);
  args.insert(args.end(), {"--block", "5"});
  nlohmann::json j = Sim("", args);
  ASSERT_FALSE(j.empty());
  const auto& blocks = j["rtp_blocks"];
  EXPECT_EQ(blocks["plays_per_block"], 5);
  ASSERT_EQ(blocks["rtp"].size(), 2u);  // the last two plays make no whole block
  double half = (j["rtp_ci95"][1].get<double>() - j["rtp_ci95"][0].get<double>()) / 2;
  EXPECT_GE(half + 1e-12, blocks["ci95_half"].get<double>());

  // Blocks of one play are the plays: their spread is the plays' spread.
  args.back() = "1";
  nlohmann::json single = Sim("", args);
  ASSERT_FALSE(single.empty());
  EXPECT_EQ(single["rtp_blocks"]["rtp"].size(), 12u);
  EXPECT_NEAR(single["rtp_blocks"]["sd"].get<double>(),
              single["rtp_blocks"]["sd_from_plays"].get<double>(), 1e-9);
}

// A run's blocks are played from a fresh machine each, with seeds of their own: the report is
// the same however many at once, and partial results of some blocks each, merged in any
// order, give the run's own report. A single block is the run as it was before there were
// blocks, on the run's seed.
TEST_P(SimRun, JobsAndMergedPartialsGiveTheRunsOwnReport) {
  auto args = Args(GetParam(), 7, 6);
  args.insert(args.end(), {"--block", "2"});
  nlohmann::json one = Sim("", args);
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(one["plays"], 7);
  EXPECT_EQ(one["rtp_blocks"]["rtp"].size(), 3u);
  auto jobs = args;
  jobs.insert(jobs.end(), {"--jobs", "3"});
  EXPECT_EQ(Sim("", jobs).dump(), one.dump());

  const std::string dir = ::testing::TempDir();
  std::vector<std::string> files;
  for (const char* range : {"3..3", "0..1", "2..2"}) {
    std::vector<std::string> all{"sim"};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--blocks", range, "--jobs", "2"});
    e2e::PachinkoRun r = e2e::RunPachinko(all);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    files.push_back(dir + "/partial-" + std::to_string(GetParam()) + "-" + range + ".json");
    std::FILE* f = std::fopen(files.back().c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(r.out.c_str(), f);
    std::fclose(f);
  }
  std::vector<std::string> merge{"sim", "merge"};
  merge.insert(merge.end(), files.begin(), files.end());
  e2e::PachinkoRun merged = e2e::RunPachinko(merge);
  ASSERT_EQ(merged.exitCode, 0) << merged.err;
  nlohmann::json m = nlohmann::json::parse(merged.out, nullptr, false);
  ASSERT_TRUE(m.is_object()) << merged.out;
  m.erase("plays_per_second");
  EXPECT_EQ(m.dump(), one.dump());

  // Block 0 alone: the plays of the run's seed, the first two of a run of one block.
  nlohmann::json first = Sim("", {"--machine", std::to_string(GetParam()), "--plays", "2",
                                  "--seed", "6", "--block", "500"});
  ASSERT_FALSE(first.empty());
  nlohmann::json block0 = Sim("", {"--machine", std::to_string(GetParam()), "--plays", "2",
                                   "--seed", "6", "--block", "2"});
  ASSERT_FALSE(block0.empty());
  EXPECT_EQ(block0["pockets"], first["pockets"]);
  EXPECT_EQ(block0["rtp"], first["rtp"]);
}

INSTANTIATE_TEST_SUITE_P(Machines, SimRun, ::testing::Values(16, 15),
                         [](const auto& c) { return "Machine" + std::to_string(c.param); });

struct SpreadCase {
  const char* what;
  std::vector<double> blocks;
  bool fromBlocks;
  double half;  // of the reported interval, the plays' own being 0.02
};

TEST(SimStats, IntervalTakesTheWiderOfPlaysAndBlocks) {
  const SpreadCase cases[] = {
      {"no blocks: the plays' interval", {}, false, 0.02},
      {"one block has no spread", {0.5}, false, 0.02},
      {"blocks that agree", {0.5, 0.5, 0.5}, false, 0.02},
      // sd sqrt(0.02 / 3) over 4 blocks, t(3) = 3.182
      {"blocks that wander", {0.4, 0.5, 0.6, 0.5}, true, 3.182 * std::sqrt(0.02 / 3) / 2},
  };
  for (const auto& c : cases) {
    sim_stats::Interval i = sim_stats::Honest(0.5, 0.02, sim_stats::SpreadOf(c.blocks));
    EXPECT_EQ(i.fromBlocks, c.fromBlocks) << c.what;
    EXPECT_NEAR((i.hi - i.lo) / 2, c.half, 1e-12) << c.what;
    EXPECT_NEAR((i.hi + i.lo) / 2, 0.5, 1e-12) << c.what;
  }
}

}  // namespace
