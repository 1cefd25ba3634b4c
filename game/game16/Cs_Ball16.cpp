/*
 * Registers machine 16's ball with the engine, together with three of its fields.
 */
#include "game/game16/Cs_Ball16.hpp"

#include "engine/registry.hpp"

ENG_COMPONENT(Cs_Ball16, eng::Field("Power", &Cs_Ball16::Power),
              eng::Field("BallNum", &Cs_Ball16::BallNum),
              eng::Field("HoldNum", &Cs_Ball16::HoldNum));
