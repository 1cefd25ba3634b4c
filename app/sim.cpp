// pachinko sim --machine 16|15 [--plays N] [--seed S]
// Plays whole plays of one machine headless with a seeded random player and prints one JSON
// object: the designer's measure of a playfield.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/modes.hpp"
#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "game/cabinet/SimPlayer.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/GsData.hpp"
#include "game/game16/Cs_PlayBall16.hpp"
#if __has_include("game/game15/Cs_PlayBall15.hpp")
#include "game/game15/Cs_PlayBall15.hpp"
#define SIM_HAS_MACHINE15 1
#endif

namespace {

struct Tally {
  long long plays = 0, unsettled = 0, stakes = 0, returned = 0;
  double sumRatio = 0, sumRatio2 = 0, gameSeconds = 0;
  std::vector<long long> pockets, outcomes;
};

template <class Controller>
int Simulate(int machine, long long plays, unsigned seed) {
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
  SimPlayer<Controller> player(*ctl, seed);
  Tally t;
  t.pockets.assign(machine, 0);
  t.outcomes.assign(11, 0);
  auto wall0 = std::chrono::steady_clock::now();
  for (long long i = 0; i < plays; ++i) {
    GsData::MyCoins = 1000000;  // the player never runs dry; the ledger is per play
    SimPlayResult r = player.Play();
    t.plays += 1;
    t.gameSeconds += r.gameSeconds;
    if (!r.settled) {
      t.unsettled += 1;
      continue;
    }
    t.stakes += r.stake;
    t.returned += r.returned;
    double ratio = static_cast<double>(r.returned) / r.stake;
    t.sumRatio += ratio;
    t.sumRatio2 += ratio * ratio;
    for (int p = 1; p <= machine; ++p) t.pockets[p - 1] += r.pockets[p];
    t.outcomes[std::min(r.lines, 10)] += 1;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  long long n = t.plays - t.unsettled;
  double mean = n ? t.sumRatio / n : 0;
  double var = n > 1 ? (t.sumRatio2 - n * mean * mean) / (n - 1) : 0;
  double half = n ? 1.96 * std::sqrt(std::max(var, 0.0) / n) : 0;
  nlohmann::json out = {
      {"machine", machine},
      {"plays", t.plays},
      {"seed", seed},
      {"rtp", t.stakes ? static_cast<double>(t.returned) / t.stakes : 0},
      {"rtp_ci95", {mean - half, mean + half}},
      {"pockets", t.pockets},
      {"fell_back", ctl->Launch_cnt ? static_cast<double>(ctl->FallBack_cnt) / ctl->Launch_cnt : 0},
      {"unsettled", t.unsettled},
      {"outcomes", t.outcomes},
      {"game_seconds_per_play", t.plays ? t.gameSeconds / t.plays : 0},
      {"plays_per_second", wall > 0 ? t.plays / wall : 0}};
  std::cout << out.dump() << std::endl;
  return 0;
}

int RunSim(const app::CommandLine& cl) {
  int machine = static_cast<int>(cl.Number("--machine", 16));
  long long plays = cl.Number("--plays", 100);
  unsigned seed = static_cast<unsigned>(cl.Number("--seed", 1));
  eng::AppOptions o;
  o.headless = true;
  o.seed = seed;
  o.language = "en";
  eng::SetLogQuiet(true);
  if (!eng::App::Init(o)) return 1;
  eng::Prefs::Open("");  // the simulator never touches the player's stored balance
  int code = 2;
  if (machine == 16) code = Simulate<Cs_PlayBall16>(16, plays, seed);
#ifdef SIM_HAS_MACHINE15
  else if (machine == 15) code = Simulate<Cs_PlayBall15>(15, plays, seed);
#endif
  else std::fprintf(stderr, "sim: no machine %d\n", machine);
  eng::App::Shutdown();
  return code;
}

[[maybe_unused]] const bool registered = app::RegisterMode("sim", RunSim);

}  // namespace
