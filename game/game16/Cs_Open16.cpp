/*
 * Steps the lamp show and the roulette of machine 16 and sets the volume of its two sound sources.
 * Update walks a string state, at most one branch a frame, and goes from the last blink back to
 * PB_Init until a caller changes the state. SetOpenStop ends that loop and rewinds the counters,
 * so it has to run before Run_FreeLight. Show and roulette share NowTimer, which works because no
 * branch of Update touches it in PB_End.
 */
#include "game/game16/Cs_Open16.hpp"

#include <utility>

#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "game/cabinet/CabinetSounds.hpp"
#include "game/cabinet/Lamps.hpp"
#include "game/common/GsData.hpp"
#include "game/game16/Cs_PlayBall16.hpp"

namespace {

using S = MachineStatics<Machine16>;

}  // namespace

void Cs_Open16::Start() {
  cabinet_sounds::Sources s = cabinet_sounds::Start(gameObject());
  Sound_Music = s.music;
  Sound_Eft = s.effect;
  effects_ = std::move(s.effects);
  SetSound();
}

void Cs_Open16::SetSound() {
  float v = GsData::IsSoundOff ? 0.0f : 1.0f;
  if (Sound_Music) Sound_Music->SetVolume(v);
  if (Sound_Eft) Sound_Eft->SetVolume(v);
}

void Cs_Open16::Update() {
  const std::string& f = OpenFlow_PB;
  if (f == "PB_Init") {
    Open_Init();
    OpenFlow_PB = "PB_S1";
  } else if (f == "PB_S1") {
    if (Open_PB_S1()) {
      OpenFlow_PB = "PB_S1_Delay";
      DelayTime_Zero();
    }
  } else if (f == "PB_S1_Delay") {
    if (DelayTime_Chk(1.0f)) {
      Open_All(AllLight_sw);
      OpenFlow_PB = "PB_S2";
      DelayTime_Zero();
    }
  } else if (f == "PB_S2") {
    if (DelayTime_Chk(0.3f)) {
      AllLight_sw = !AllLight_sw;
      Open_All(AllLight_sw);
      DelayTime_Zero();
      // Starting from 5, the count falls below zero on the sixth toggle, so the blinking starts
      // from dark and ends dark.
      AllLight_cnt -= 1;
      if (AllLight_cnt < 0) OpenFlow_PB = "PB_Init";
    }
  } else if (f == "PB_GoEnd") {
    OpenFlow_PB = "PB_End";
    if (Sound_Eft) Sound_Eft->Stop();
    Open_All(false);
  }
}

void Cs_Open16::Open_All(bool sw) {
  for (int i = 0; i < 16; ++i) {
    lamps::Show(S::Link_Light[i], sw);
    lamps::SetColor(S::Small_Light[i], sw ? lamps::kFree : lamps::kOff);
  }
}

void Cs_Open16::Open_Init() {
  for (int i = 0; i < 16; ++i) DL01_Time[i] = 1.0f + 0.3f * static_cast<float>(i);
  AllLight_cnt = 5;
  AllLight_sw = false;
  Open_All(false);
}

// Every countdown drains at 5 a second: entry 0 starts at 1.0 and lights after about 0.2 s, entry
// 15 starts at 5.5 and lights after about 1.1 s. Entry 15 starts highest, so its end means the
// whole grid is lit.
bool Cs_Open16::Open_PB_S1() {
  for (int i = 0; i < 16; ++i) {
    DL01_Time[i] -= 5.0f * eng::Time::deltaTime();
    if (DL01_Time[i] <= 0) {
      lamps::Show(S::Link_Light[DL01_Num[i] - 1], true);
      lamps::SetAlpha(S::Small_Light[i], 1);
      if (i == 15) return true;
    }
  }
  return false;
}

void Cs_Open16::SetOpenStop() {
  OpenFlow_PB = "PB_End";
  if (Sound_Music) Sound_Music->Stop();
  Open_All(false);
  r_cnt = 0;
  r1 = 0;
  r2 = 15;
  if (Sound_Eft) {
    Sound_Eft->loop = true;
    Sound_Eft->Play();
  }
}

bool Cs_Open16::Run_FreeLight(int32_t FreeNum) {
  if (!DelayTime_Chk(0.02f)) return false;
  lamps::SetColor(S::Small_Light[r1], lamps::kFree);
  if (r1 >= 1) lamps::SetColor(S::Small_Light[r1 - 1], {0, 1, 0, 0});
  r1 = r1 + 1 == 16 ? 0 : r1 + 1;
  lamps::SetColor(S::Small_Light[r2], lamps::kFree);
  if (r2 <= 14) lamps::SetColor(S::Small_Light[r2 + 1], {0, 1, 0, 0});
  r2 = r2 - 1 == -1 ? 15 : r2 - 1;
  DelayTime_Zero();
  r_cnt += 1;
  // r1 has already moved on and equals r_cnt modulo 16, so FreeNum 2 ends at step 33 and FreeNum 1
  // at step 48. A number outside 1 to 16 would never match.
  if (r_cnt >= 33 && r1 == FreeNum - 1) {
    Open_All(false);
    if (Sound_Eft) Sound_Eft->Stop();
    return true;
  }
  return false;
}

void Cs_Open16::PlayWinMusic() {
  if (!Sound_Music) return;
  Sound_Music->loop = true;
  Sound_Music->Play();
}

void Cs_Open16::DelayTime_Zero() { NowTimer = eng::Time::time(); }

bool Cs_Open16::DelayTime_Chk(float _time) const { return eng::Time::time() > NowTimer + _time; }

ENG_COMPONENT(Cs_Open16, eng::Field("r1", &Cs_Open16::r1), eng::Field("r2", &Cs_Open16::r2),
              eng::Field("r_cnt", &Cs_Open16::r_cnt));
