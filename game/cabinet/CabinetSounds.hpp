#pragma once
// The two sound sources every machine's light component keeps on itself: the cabinet tune and
// the free-light effect; and the effects a cabinet plays, kept decoded while it is open.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/object.hpp"

namespace cabinet_sounds {

inline constexpr const char* kBallOnBall = "Sounds/PinBallGame/ballhitball";
inline constexpr const char* kSidePin = "Sounds/PinBallGame/mar1";
inline constexpr const char* kMiddlePin = "Sounds/PinBallGame/mar11";
inline constexpr const char* kPocket = "Sounds/PinBallGame/mar6";
inline constexpr const char* kFreePocket = "Sounds/PinBallGame/HitFreeNum";
inline constexpr const char* kLaunch = "Sounds/PinBallGame/FireBall";
inline constexpr const char* kFreeLight = "Sounds/PinBallGame/FreeLight";
inline constexpr const char* kBet = "Sounds/Bet";
inline constexpr const char* kLine = "Sounds/line";
inline constexpr const char* kWinPaid = "Sounds/add_coin";
inline constexpr const char* kCoinTick = "Sounds/coin_tick";
/// Every effect above. A clip is decoded when it is first loaded, and one first loaded in a
/// play cost its frame tens of milliseconds on a slow phone: the machine loads them all as
/// it opens and keeps them until it closes.
inline constexpr std::array kEffects{kBallOnBall, kSidePin, kMiddlePin, kPocket,   kFreePocket,
                                     kLaunch,     kFreeLight, kBet,     kLine,     kWinPaid,
                                     kCoinTick};

struct Sources {
  eng::AudioSource* music = nullptr;
  eng::AudioSource* effect = nullptr;
  std::string track;  ///< the tune's clip path
  std::vector<std::shared_ptr<eng::AudioClip>> effects;  ///< kEffects, loaded
};

/// Adds both sources to `owner`: one of the five cabinet tunes, drawn at random and looping from
/// now, and the free-light effect loaded, not yet playing; loads every effect (kEffects). Draws
/// one random number.
Sources Start(eng::GameObject& owner);

}  // namespace cabinet_sounds
