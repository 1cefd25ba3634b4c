// Going between the lobby and a machine as a window shows it (pictures in the window's layout,
// every frame drawn): the frame in which a machine's card is pressed builds the machine, lets the
// lobby go and draws the machine's first picture. Every timed opening after the first is a
// reopening: the machine was left for the lobby just before, untimed.
#include <benchmark/benchmark.h>

#include "engine/app.hpp"
#include "engine/internal/backend.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"
#include "game/common/GsData.hpp"
#include "game/common/LanguageMar.hpp"
#include "game/frontend/MyLobby.hpp"
#include "game/game15/Cs_PlayBall15.hpp"
#include "game/game16/Cs_PlayBall16.hpp"

namespace {

constexpr int kSettleFrames = 30;

void Frames(int n) {
  for (int i = 0; i < n; ++i) eng::App::Frame();
}

MyLobby* Lobby() {
  eng::GameObject* menu = eng::World::Find("GameMenu");
  return menu ? menu->GetComponent<MyLobby>() : nullptr;
}

template <class Machine>
void LeaveForTheLobby(const char* root) {
  eng::GameObject* machine = eng::World::Find(root);
  if (auto* ctl = machine ? machine->GetComponent<Machine>() : nullptr)
    ctl->BTN_Exit();  // at rest: straight back to the lobby
  Frames(kSettleFrames);
}

void BM_OpenMachineFromLobby(benchmark::State& state) {
  const bool sixteen = state.range(0) == 16;
  eng::internal::DrawForWindow(true);
  eng::Renderer::SetDrawEveryFrame(true);
  eng::World::Reset();
  Cs_PlayBall16::ResetStatics();
  Cs_PlayBall15::ResetStatics();
  GsData::MyCoins = 1000;
  // The start scene's language manager: every label shows its words, in English.
  eng::Platform::SetLanguageOverride("en");
  eng::World::Create("LanguageMar")->AddComponent<LanguageMar>();
  eng::World::Instantiate("Prefabs/GameMenu");
  Frames(kSettleFrames);
  for (auto _ : state) {
    MyLobby* lobby = Lobby();
    if (!lobby) {
      state.SkipWithError("no lobby to open the machine from");
      break;
    }
    if (sixteen)
      lobby->BTN_PlayPinBall_01();
    else
      lobby->BTN_PlayPinBall_02();
    eng::App::Frame();
    state.PauseTiming();
    Frames(kSettleFrames);
    if (sixteen)
      LeaveForTheLobby<Cs_PlayBall16>("PinBallGame_16");
    else
      LeaveForTheLobby<Cs_PlayBall15>("PinBallGame_15");
    state.ResumeTiming();
  }
  eng::World::Reset();
  eng::Renderer::SetDrawEveryFrame(false);
  eng::internal::DrawForWindow(false);
}
BENCHMARK(BM_OpenMachineFromLobby)->ArgName("machine")->Arg(16)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace
