// pachinko sim --machine 16|15 [--plays N] [--seed S] [--block N] [--stuck]
// Plays whole plays of one machine headless with a seeded random player and prints one JSON
// object: the designer's measure of a playfield. Before the plays it launches one ball at
// every power of the weak band (40-60) and of the strong band (85-157) and reports how many
// fell back into the lane and how many reached the field. Besides the pocket histogram (balls
// that settled in a pocket) it reports "landed", every ball by the pocket it came to rest in,
// and "stacked", the share that came to rest on another ball. --stuck writes where the balls of
// an unsettled play stopped to standard error, which is what a designer needs to find a lodge.
// "rtp_blocks" gives the return and the pockets of every whole block of --block plays (500 by
// default), the spread of the returns ("sd") beside the spread they would have if every play
// came from one and the same machine ("sd_from_plays"); the interval "rtp_ci95" is the wider of
// the per-play one and the blocks' one.
// "plays_per_second" is the only wall-clock figure: everything else repeats for a seed.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/modes.hpp"
#include "app/sim_stats.hpp"
#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"
#include "game/cabinet/SimPlayer.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/GsData.hpp"
#include "game/game15/Cs_PlayBall15.hpp"
#include "game/game16/Cs_PlayBall16.hpp"

namespace {

struct Tally {
  long long plays = 0, unsettled = 0, stakes = 0, returned = 0, balls = 0, stacked = 0;
  double sumRatio = 0, sumRatio2 = 0, gameSeconds = 0;
  std::vector<long long> pockets, outcomes, landed;
  long long blockStakes = 0, blockReturned = 0;
  std::vector<double> blockRtp;
  std::vector<long long> blockPockets;
  std::vector<std::vector<long long>> blockPocketList;
};

// Where a single launch of a given power ends up: back in the lane, or in the field.
struct LaunchSweep {
  int weak = 0, weakFellBack = 0, strong = 0, strongReached = 0;
};

enum class Reach { FellBack, Field, Neither };

template <class Controller>
void WaitForLauncher() {
  for (int i = 0; i < 3000 && Controller::Play_Pa != "PA_Play"; ++i) eng::App::Frame();
}

// Launches the ball on the launcher with exactly `power` (no random bonus) and watches it.
template <class Controller>
Reach LaunchOnce(Controller& ctl, int power) {
  if (ctl.Fire_inx >= static_cast<int>(ctl.JS_Ball.size())) {
    ctl.BTN_Start();
    WaitForLauncher<Controller>();
  }
  auto* ball = ctl.JS_Ball[ctl.Fire_inx];
  if (ctl.Wall_Down) ctl.Wall_Down->SetActive(true);  // as a launch through the button does
  ball->ReadyFire();
  eng::App::Frame();
  ball->Ball_Fire(power);
  // Watched for 5 s, counted in frames (0.2 s = 12 frames before a ball counts as back).
  constexpr int kWatchFrames = 300, kLeaveFrames = 12;
  Reach r = Reach::Neither;
  for (int frame = 1; frame <= kWatchFrames; ++frame) {
    eng::App::Frame();
    eng::Vec3 p = ball->gameObject().position();
    // Below the top of the lane's inner wall, or well left of the lane, a ball cannot go back.
    if (p.x < 380 || (p.x < 440 && p.y < 700)) {
      r = Reach::Field;
      break;
    }
    if (frame > kLeaveFrames && p.x > 450 && p.y < 185) {
      r = Reach::FellBack;
      break;
    }
  }
  // A ball in the field stays there (it settles or not; the sweep only asks whether it got
  // there); the next launch takes the next ball, as a play would.
  if (r == Reach::Field) ctl.Fire_inx += 1;
  return r;
}

template <class Controller>
LaunchSweep SweepLaunches(Controller& ctl) {
  LaunchSweep s;
  ctl.BTN_Start();
  WaitForLauncher<Controller>();
  for (int power = 40; power <= 60; ++power) {
    s.weak += 1;
    s.weakFellBack += LaunchOnce(ctl, power) == Reach::FellBack;
  }
  for (int power = 85; power <= 157; ++power) {
    s.strong += 1;
    s.strongReached += LaunchOnce(ctl, power) == Reach::Field;
  }
  return s;
}

// Pocket n is centred at 20 + pitch (n - 1), where the machine's ball n waits.
template <class Controller>
int PocketUnder(float x) {
  const float pitch = static_cast<float>(Controller::Machine::kPocketPitch);
  return static_cast<int>(std::floor((x - 20) / pitch + 0.5f)) + 1;
}

template <class Controller>
void ReportStuck(const Controller& ctl, long long play) {
  std::fprintf(stderr, "play %lld unsettled, Fire_inx %d:", play, ctl.Fire_inx);
  for (size_t i = 0; i < ctl.JS_Ball.size(); ++i) {
    auto* b = ctl.JS_Ball[i];
    if (!b || b->IsWallDown != 0) continue;
    eng::Vec3 p = b->gameObject().position();
    std::fprintf(stderr, " ball %zu (%.1f, %.1f)%s", i, p.x, p.y, b->canGo ? "" : " unlaunched");
  }
  std::fprintf(stderr, "\n");
}

template <class Controller>
int Simulate(int machine, long long plays, unsigned seed, long long block, bool stuck) {
  std::string path = "Prefabs/PinBallGame/PinBallGame_" + std::to_string(machine);
  eng::GameObject* root = nullptr;
  try {
    root = eng::World::Instantiate(path);
  } catch (const eng::TemplateError& e) {
    std::fprintf(stderr, "sim: %s\n", e.what());
    return 2;
  }
  auto* ctl = root->GetComponent<Controller>();
  if (!ctl) {
    std::fprintf(stderr, "sim: %s has no play controller\n", path.c_str());
    return 2;
  }
  eng::App::Frame();
  GsData::MyCoins = 1000000;
  const LaunchSweep sweep = SweepLaunches(*ctl);
  ctl->Launch_cnt = ctl->FallBack_cnt = 0;
  SimPlayer<Controller> player(*ctl, seed);
  Tally t;
  t.pockets.assign(machine, 0);
  t.blockPockets.assign(machine, 0);
  t.landed.assign(machine, 0);
  t.outcomes.assign(11, 0);
  auto wall0 = std::chrono::steady_clock::now();
  auto closeBlock = [&t, block] {
    if (t.plays % block != 0) return;
    t.blockRtp.push_back(t.blockStakes ? static_cast<double>(t.blockReturned) / t.blockStakes : 0);
    t.blockStakes = t.blockReturned = 0;
    t.blockPocketList.push_back(t.blockPockets);
    t.blockPockets.assign(t.pockets.size(), 0);
  };
  for (long long i = 0; i < plays && !app::StopSignal(); ++i) {  // a stopped run reports so far
    GsData::MyCoins = 1000000;  // the player never runs dry; the ledger is per play
    SimPlayResult r = player.Play();
    t.plays += 1;
    t.gameSeconds += r.gameSeconds;
    if (!r.settled) {
      t.unsettled += 1;
      if (stuck) ReportStuck(*ctl, i);
      closeBlock();
      continue;
    }
    for (auto* b : ctl->JS_Ball) {
      t.balls += 1;
      if (!b) continue;
      t.stacked += b->IsWallDown == 99;
      // Every ball by the pocket it came to rest in, a ball resting on another included.
      int k = PocketUnder<Controller>(b->gameObject().position().x);
      if (k >= 1 && k <= machine) t.landed[k - 1] += 1;
    }
    t.stakes += r.stake;
    t.returned += r.returned;
    t.blockStakes += r.stake;
    t.blockReturned += r.returned;
    double ratio = static_cast<double>(r.returned) / r.stake;
    t.sumRatio += ratio;
    t.sumRatio2 += ratio * ratio;
    for (int p = 1; p <= machine; ++p) {
      t.pockets[p - 1] += r.pockets[p];
      t.blockPockets[p - 1] += r.pockets[p];
    }
    t.outcomes[std::min(r.lines, 10)] += 1;
    closeBlock();
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  long long n = t.plays - t.unsettled;
  double mean = n ? t.sumRatio / n : 0;
  const sim_stats::Blocks blocks = sim_stats::SpreadOf(t.blockRtp);
  const sim_stats::Interval ci = sim_stats::Honest(
      mean, sim_stats::HalfWidth(n, t.sumRatio, t.sumRatio2, 1.96), blocks);
  nlohmann::json out = {
      {"machine", machine},
      {"plays", t.plays},
      {"seed", seed},
      {"rtp", t.stakes ? static_cast<double>(t.returned) / t.stakes : 0},
      {"rtp_ci95", {ci.lo, ci.hi}},
      {"rtp_ci95_from", ci.fromBlocks ? "blocks" : "plays"},
      {"rtp_blocks",
       {{"plays_per_block", block},
        {"rtp", blocks.rtp},
        {"pockets", t.blockPocketList},
        {"mean", blocks.mean},
        {"sd", blocks.sd},
        // The spread blocks would have if every play came from one and the same machine.
        {"sd_from_plays", sim_stats::Sd(n, t.sumRatio, t.sumRatio2) / std::sqrt(static_cast<double>(block))},
        {"ci95_half", blocks.half}}},
      {"pockets", t.pockets},
      {"fell_back", ctl->Launch_cnt ? static_cast<double>(ctl->FallBack_cnt) / ctl->Launch_cnt : 0},
      {"unsettled", t.unsettled},
      {"landed", t.landed},
      {"stacked", t.balls ? static_cast<double>(t.stacked) / t.balls : 0},
      {"weak_launches_fell_back", {sweep.weakFellBack, sweep.weak}},
      {"strong_launches_reached_field", {sweep.strongReached, sweep.strong}},
      {"outcomes", t.outcomes},
      {"game_seconds_per_play", t.plays ? t.gameSeconds / t.plays : 0},
      {"plays_per_second", wall > 0 ? t.plays / wall : 0}};
  std::cout << out.dump() << std::endl;
  return 0;
}

int RunSim(const app::Options& opt) {
  const int machine = opt.machine;
  const long long plays = opt.plays.value_or(100);
  const unsigned seed = opt.seed.value_or(1);
  const long long block = opt.block;
  const bool stuck = opt.stuck;
  eng::AppOptions o;
  o.headless = true;
  o.seed = seed;
  o.language = "en";
  eng::SetLogQuiet(true);
  if (!eng::App::Init(o)) return 1;
  eng::Prefs::Open("");  // the simulator never touches the player's stored balance
  eng::Renderer::SetPicturesSeen(false);
  int code = 2;
  if (machine == 16) code = Simulate<Cs_PlayBall16>(16, plays, seed, block, stuck);
  else if (machine == 15) code = Simulate<Cs_PlayBall15>(15, plays, seed, block, stuck);
  else std::fprintf(stderr, "sim: no machine %d\n", machine);
  eng::App::Shutdown();
  return code;
}

[[maybe_unused]] const bool registered = app::RegisterMode("sim", RunSim);

}  // namespace
