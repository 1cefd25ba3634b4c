#pragma once
#include "game/cabinet/BallBody.hpp"
#include "game/game15/Machine15.hpp"

/// A ball of machine 15; it lights the lamps of Cs_PlayBall15.
class Cs_Ball15 : public BallBody<Machine15> {};
