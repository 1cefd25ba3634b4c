/*
 * Registers Cs_Ball15 with the engine and exposes three fields by name.
 */
#include "game/game15/Cs_Ball15.hpp"

#include "engine/registry.hpp"

ENG_COMPONENT(Cs_Ball15, eng::Field("Power", &Cs_Ball15::Power),
              eng::Field("BallNum", &Cs_Ball15::BallNum),
              eng::Field("HoldNum", &Cs_Ball15::HoldNum));
