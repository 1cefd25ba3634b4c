#pragma once
// The per-machine statics: play state and lamp arrays. One set per machine class (a template
// over the machine's traits), shared by its controller, its ball bodies and its rules, and
// outliving the machine object; the next machine's set-up re-initialises them.
#include <array>
#include <cstdint>
#include <string>

#include "engine/object.hpp"
#include "game/common/States.hpp"

template <class Traits>
struct MachineStatics {
  static constexpr int kLamps = Traits::kBalls;

  static inline PlayState Play_Pa = PlayState::None;
  static inline std::array<eng::ObjectRef, kLamps> Small_Light{};
  static inline int32_t LinkLine_Cnt = 0;
  static inline std::array<eng::ObjectRef, kLamps> Link_Light{};
  static inline std::array<int32_t, kLamps> Link_LightSw{};
  static inline std::array<int32_t, kLamps> Link_LightSw1{};
  static inline int32_t FreeNum_Sw = 0;
  static inline int32_t FreeNum = 1;
  static inline int32_t IsFreePinBall = 0;

  /// Back to the values of a fresh process (tests and the simulator run many machines).
  static void ResetStatics() {
    Play_Pa = PlayState::None;
    Small_Light = {};
    LinkLine_Cnt = 0;
    Link_Light = {};
    Link_LightSw = {};
    Link_LightSw1 = {};
    FreeNum_Sw = 0;
    FreeNum = 1;
    IsFreePinBall = 0;
  }
};
