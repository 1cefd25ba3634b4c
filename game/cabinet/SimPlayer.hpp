#pragma once
// A seeded random player for the playfield tools (simulator, benchmarks, tests): presses Start,
// holds the fire button for an even draw between 0.6 s and 1.2 s at every launch, and reports
// what each play did. It drives the real controller through the fire-button flags.
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "engine/app.hpp"
#include "engine/world.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "game/common/States.hpp"

struct SimPlayResult {
  bool settled = false;
  int32_t stake = 0;
  int32_t returned = 0;  ///< wins and bonuses counted into the balance
  int lines = 0;  ///< lines completed (machine 16) or pattern row paid (machine 15)
  std::array<int, 17> pockets{};  ///< balls per pocket, index = pocket number (0 unused)
  float gameSeconds = 0;
};

template <class Controller>
class SimPlayer {
 public:
  SimPlayer(Controller& machine, unsigned seed) : m_(machine), rng_(seed) {}

  /// Plays one whole play; gives up after `maxSeconds` of game time. The bound is counted in
  /// frames, so it holds however long the run has gone on.
  SimPlayResult Play(float maxSeconds = 600) {
    SimPlayResult r;
    const long long f0 = eng::Time::frameCount();
    const long long maxFrames = static_cast<long long>(maxSeconds / eng::App::kHeadlessFrame);
    const double t0 = eng::Time::timeAsDouble();
    const int32_t before = GsData::MyCoins;
    r.stake = m_.TotalBet;
    m_.BTN_Start();
    bool left = false;
    while (eng::Time::frameCount() - f0 < maxFrames) {
      const PlayState pa = Controller::Play_Pa;
      if (pa != PlayState::Init) left = true;
      else if (left) break;
      if (pa == PlayState::Play) Launch();
      else eng::App::Frame();
    }
    r.settled = left && Controller::Play_Pa == PlayState::Init;
    r.returned = GsData::MyCoins - before + r.stake;
    // Machine 15 is paid by its pattern row, not by lines: its outcome is the paid row (0 none).
    if constexpr (requires { m_.Win_Line; }) r.lines = m_.Win_Line;
    else r.lines = Controller::LinkLine_Cnt;
    for (auto* b : m_.JS_Ball)
      if (b && b->IsWallDown >= 1 && b->IsWallDown <= 16) r.pockets[b->IsWallDown] += 1;
    r.gameSeconds = static_cast<float>(eng::Time::timeAsDouble() - t0);
    return r;
  }

 private:
  void Launch() {
    std::uniform_real_distribution<float> hold(0.6f, 1.2f);
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): a seed's plays stay as they were
    int frames = static_cast<int>(hold(rng_) / eng::App::kHeadlessFrame + 0.5f);
    BtnFireInfo::Down = true;
    for (int i = 0; i < frames; ++i) eng::App::Frame();
    BtnFireInfo::Up = true;
    eng::App::Frame();
  }

  Controller& m_;
  std::mt19937 rng_;
};
