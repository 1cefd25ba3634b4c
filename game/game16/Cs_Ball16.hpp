#pragma once
#include "game/cabinet/BallBody.hpp"
#include "game/game16/Machine16.hpp"

/// A ball of machine 16; it lights the lamps of Cs_PlayBall16.
class Cs_Ball16 : public BallBody<Machine16> {};
