// pachinko sim --machine 16|15 [--plays N] [--seed S] [--block N] [--jobs N]
//              [--blocks FIRST..LAST] [--stuck]
// pachinko sim merge FILE...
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
// Each block is played by a process of its own, from a fresh start of the machine with the
// block's own seed (app/sim_blocks.hpp): --jobs N plays N blocks at once and prints what one
// job prints. --blocks FIRST..LAST plays only those blocks and prints a partial result, which
// `sim merge` combines with the others into the run's report.
// "plays_per_second" is the only wall-clock figure: everything else repeats for a seed. In a
// merge it is the plays a second of one worker (the partial runs' own time, added up).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "app/modes.hpp"
#include "app/sim_blocks.hpp"
#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"
#include "game/cabinet/Playfield.hpp"
#include "game/cabinet/SimPlayer.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/GsData.hpp"
#include "game/game15/Cs_PlayBall15.hpp"
#include "game/game16/Cs_PlayBall16.hpp"

namespace {

using sim::Block;
using sim::LaunchSweep;
using sim::RunSpec;

// Where a single launch of a given power ends up: back in the lane, or in the field.
enum class Reach { FellBack, Field, Neither };

template <class Controller>
void WaitForLauncher() {
  for (int i = 0; i < 3000 && Controller::Play_Pa != PlayState::Play; ++i) eng::App::Frame();
}

// Launches the ball on the launcher with exactly `power` (no random bonus) and watches it.
template <class Controller>
Reach LaunchOnce(Controller& ctl, int power) {
  if (ctl.Fire_inx >= static_cast<int>(ctl.JS_Ball.size())) {
    ctl.BTN_Start();
    WaitForLauncher<Controller>();
  }
  auto* ball = ctl.JS_Ball[ctl.Fire_inx];
  ball->ReadyFire();
  eng::App::Frame();
  ctl.LaunchBall(power);
  // Watched for 5 s, counted in frames (0.2 s = 12 frames before a ball counts as back).
  constexpr int kWatchFrames = 300, kLeaveFrames = 12;
  Reach r = Reach::Neither;
  for (int frame = 1; frame <= kWatchFrames; ++frame) {
    eng::App::Frame();
    eng::Vec3 p = ball->gameObject().position();
    if (playfield::ReachedField(p)) {
      r = Reach::Field;
      break;
    }
    if (frame > kLeaveFrames && playfield::FellBack(p)) {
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

// Pocket n is centred where the machine's ball n - 1 waits, a pitch from its neighbours.
template <class Controller>
int PocketUnder(float x) {
  using Machine = typename Controller::Machine;
  const float pitch = static_cast<float>(Machine::kPocketPitch);
  return static_cast<int>(std::floor((x - Machine::BallX(0)) / pitch + 0.5f)) + 1;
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

// Plays block `b.index` of the run into `b` on the engine brought up for it.
template <class Controller>
int PlayBlock(const RunSpec& run, bool stuck, Block& b) {
  const int machine = run.machine;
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
  b.sweep = SweepLaunches(*ctl);
  ctl->Launch_cnt = ctl->FallBack_cnt = 0;
  SimPlayer<Controller> player(*ctl, sim::BlockSeed(run.seed, b.index));
  b.pockets.assign(machine, 0);
  b.landed.assign(machine, 0);
  b.outcomes.assign(sim::kOutcomes, 0);
  const long long first = b.index * run.block, plays = run.PlaysIn(b.index);
  for (long long i = 0; i < plays && !app::StopSignal(); ++i) {  // a stopped run reports so far
    GsData::MyCoins = 1000000;  // the player never runs dry; the ledger is per play
    SimPlayResult r = player.Play();
    b.plays += 1;
    b.gameSeconds += r.gameSeconds;
    if (!r.settled) {
      b.unsettled += 1;
      if (stuck) ReportStuck(*ctl, first + i);
      continue;
    }
    for (auto* ball : ctl->JS_Ball) {
      b.balls += 1;
      if (!ball) continue;
      b.stacked += ball->IsWallDown == 99;
      // Every ball by the pocket it came to rest in, a ball resting on another included.
      int k = PocketUnder<Controller>(ball->gameObject().position().x);
      if (k >= 1 && k <= machine) b.landed[k - 1] += 1;
    }
    b.stakes += r.stake;
    b.returned += r.returned;
    double ratio = static_cast<double>(r.returned) / r.stake;
    b.sumRatio += ratio;
    b.sumRatio2 += ratio * ratio;
    for (int p = 1; p <= machine; ++p) b.pockets[p - 1] += r.pockets[p];
    b.outcomes[std::min(r.lines, 10)] += 1;
  }
  b.launches = ctl->Launch_cnt;
  b.fellBack = ctl->FallBack_cnt;
  return 0;
}

// The process of one block: a fresh engine seeded for it, the block played, its tally written
// to `out` as one JSON object. Returns the process's exit code. Every block would give the
// same warnings: only the run's first block says them.
int BlockProcess(const RunSpec& run, long long index, bool first, bool stuck, std::FILE* out) {
  eng::AppOptions o;
  o.headless = true;
  o.seed = sim::BlockSeed(run.seed, index);
  o.language = "en";
  eng::SetLogConsoleLevel(first ? eng::LogLevel::Warning : eng::LogLevel::Error);
  if (!eng::App::Init(o)) return 1;
  eng::Prefs::Open("");  // the simulator never touches the player's stored balance
  eng::Renderer::SetPicturesSeen(false);
  Block b;
  b.index = index;
  const auto wall0 = std::chrono::steady_clock::now();
  int code = run.machine == 16 ? PlayBlock<Cs_PlayBall16>(run, stuck, b)
                               : PlayBlock<Cs_PlayBall15>(run, stuck, b);
  b.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  eng::App::Shutdown();
  if (code != 0) return code;
  const std::string text = sim::BlockJson(b).dump();
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
    std::perror("sim: writing a block's result");
    return 1;
  }
  return 0;
}

struct Job {
  pid_t pid;
  long long index;
  std::FILE* out;  // an unnamed file the block's process writes its tally to
};

// Plays blocks first..last, at most `jobs` at a time, each in a process of its own. Returns 0
// with every block's tally in `done` (in index order; a stopped run's blocks as far as they
// came), or the exit code of the first block that failed.
int PlayBlocks(const RunSpec& run, long long first, long long last, int jobs, bool stuck,
               std::vector<Block>& done) {
  std::vector<Job> running;
  long long next = first;
  int failure = 0;
  bool forwarded = false;
  while (true) {
    // A stop asked of this process is passed on to the blocks under way, which then report
    // what they have played (they may have heard it already: it stops them once).
    if (app::StopSignal() && !forwarded) {
      forwarded = true;
      for (const Job& j : running) kill(j.pid, SIGTERM);
    }
    while (!failure && !app::StopSignal() && next <= last && static_cast<int>(running.size()) < jobs) {
      std::FILE* out = std::tmpfile();
      if (!out) {
        std::perror("sim: a file for a block's result");
        failure = 1;
        break;
      }
      std::fflush(nullptr);  // nothing of this process's buffers is written twice
      pid_t pid = fork();
      if (pid == 0) {
        app::CatchStopSignals(false);
        _exit(BlockProcess(run, next, next == first, stuck, out));
      }
      if (pid < 0) {
        std::perror("sim: starting a block");
        std::fclose(out);
        failure = 1;
        break;
      }
      running.push_back({pid, next++, out});
    }
    if (running.empty()) break;
    int status = 0;
    pid_t pid = waitpid(-1, &status, WNOHANG);
    if (pid == 0 || (pid < 0 && errno == EINTR)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    if (pid < 0) {
      std::perror("sim: waiting for a block");
      return 1;
    }
    auto it = std::find_if(running.begin(), running.end(), [pid](const Job& j) { return j.pid == pid; });
    if (it == running.end()) continue;
    const Job job = *it;
    running.erase(it);
    std::string text;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      std::rewind(job.out);
      char buf[65536];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, job.out)) > 0;) text.append(buf, n);
    }
    std::fclose(job.out);
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      if (!failure) {
        if (WIFSIGNALED(status))
          std::fprintf(stderr, "sim: block %lld ended by signal %d\n", job.index, WTERMSIG(status));
        failure = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        for (const Job& j : running) kill(j.pid, SIGTERM);  // the run has failed: no more blocks
      }
      continue;
    }
    sim::BlockRead r = sim::BlockFromJson(nlohmann::json::parse(text, nullptr, false), run);
    if (!r.problem.empty()) {
      std::fprintf(stderr, "sim: block %lld: %s\n", job.index, r.problem.c_str());
      if (!failure) failure = 1;
      continue;
    }
    done.push_back(std::move(r.block));
  }
  std::sort(done.begin(), done.end(), [](const Block& a, const Block& b) { return a.index < b.index; });
  return failure;
}

int RunSim(const app::Options& opt) {
  if (opt.simMerge) return sim::Merge(opt.mergeFiles);
  RunSpec run;
  run.machine = opt.machine;
  run.plays = opt.plays.value_or(app::Options::kSimPlays);
  run.seed = opt.seed.value_or(1);
  run.block = opt.block;
  const bool partial = opt.blocks.has_value();
  const long long first = partial ? opt.blocks->first : 0;
  const long long last = partial ? opt.blocks->second : run.BlockCount() - 1;
  std::vector<Block> blocks;
  const auto wall0 = std::chrono::steady_clock::now();
  if (int code = PlayBlocks(run, first, last, opt.jobs, opt.stuck, blocks); code != 0) return code;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  long long plays = 0;
  for (const Block& b : blocks) plays += b.plays;
  const nlohmann::json out =
      partial ? sim::PartialJson(run, blocks) : sim::Report(run, blocks, wall > 0 ? plays / wall : 0);
  std::cout << out.dump() << std::endl;
  return 0;
}

[[maybe_unused]] const bool registered = app::RegisterMode("sim", RunSim);

}  // namespace
