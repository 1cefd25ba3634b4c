#pragma once
// The simulator's return-to-player interval. The per-play interval assumes every play is drawn
// from the same machine; blocks of plays test that: when blocks of one run disagree by more than
// the per-play interval allows, the run is not one machine all along, and the interval it
// reports is widened to what the blocks show.
#include <algorithm>
#include <cmath>
#include <vector>

namespace sim_stats {

/// Two-sided 95 % quantile of Student's t with `df` degrees of freedom (df >= 1).
inline double T95(long long df) {
  static constexpr double kTable[] = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306,
                                      2.262,  2.228, 2.201, 2.179, 2.160, 2.145, 2.131, 2.120,
                                      2.110,  2.101, 2.093, 2.086, 2.080, 2.074, 2.069, 2.064,
                                      2.060,  2.056, 2.052, 2.048, 2.045, 2.042};
  constexpr long long kRows = sizeof kTable / sizeof kTable[0];
  if (df < 1) return 0;
  if (df <= kRows) return kTable[df - 1];
  return df <= 60 ? 2.000 : df <= 120 ? 1.980 : 1.960;
}

/// Half-width of the 95 % interval of a mean from n values given their sum and sum of squares.
/// Standard deviation of n values given their sum and sum of squares (0 under two).
inline double Sd(long long n, double sum, double sum2) {
  if (n < 2) return 0;
  double mean = sum / n;
  return std::sqrt(std::max((sum2 - n * mean * mean) / (n - 1), 0.0));
}

inline double HalfWidth(long long n, double sum, double sum2, double quantile) {
  return n < 2 ? 0 : quantile * Sd(n, sum, sum2) / std::sqrt(static_cast<double>(n));
}

struct Blocks {
  std::vector<double> rtp;  ///< return / stake of each whole block
  double mean = 0, sd = 0;  ///< of the block figures
  double half = 0;          ///< 95 % half-width of the mean from the blocks alone (0 under two)
};

inline Blocks SpreadOf(std::vector<double> rtp) {
  Blocks b;
  b.rtp = std::move(rtp);
  long long k = static_cast<long long>(b.rtp.size());
  if (k == 0) return b;
  double sum = 0, sum2 = 0;
  for (double r : b.rtp) {
    sum += r;
    sum2 += r * r;
  }
  b.mean = sum / k;
  if (k < 2) return b;
  b.sd = Sd(k, sum, sum2);
  b.half = HalfWidth(k, sum, sum2, T95(k - 1));
  return b;
}

struct Interval {
  double lo = 0, hi = 0;
  bool fromBlocks = false;  ///< the blocks' spread set the width, not the plays'
};

/// The wider of the per-play interval and the blocks' interval, about the per-play mean.
inline Interval Honest(double mean, double playHalf, const Blocks& blocks) {
  Interval i;
  double half = playHalf;
  if (blocks.half > playHalf) {
    half = blocks.half;
    i.fromBlocks = true;
  }
  i.lo = mean - half;
  i.hi = mean + half;
  return i;
}

}  // namespace sim_stats
