#pragma once
// Where things are on the playfield both machines share, in world units (y up): the launch lane
// up the right edge, the launcher at its foot, and the lines the rules draw across the field.
// The walls themselves are the templates'; these are the places the code asks about.
#include "engine/math.hpp"

namespace playfield {

/// The layer the balls are drawn on.
inline constexpr float kBallZ = 4;
/// A play's balls wait in a row here, over the pockets' floors, until the floors open and they
/// drop to the return channel (each over its pocket: the machine's BallX).
inline constexpr float kWaitingRowY = 270;

/// The launcher: the ball it fires stands here (a ball put on it, or put back after falling
/// back).
inline constexpr eng::Vec3 kLauncher{459, 186, kBallZ};
/// A play's first ball rolls along the return channel and stops by itself here, a unit short
/// of the launcher, at its height.
inline constexpr float kFirstBallStopX = 458;
/// How far a ball may stand from either of those places and still be on the launcher.
inline constexpr float kOnLauncherSlack = 2;

inline bool OnLauncher(eng::Vec3 p) {
  return p.x > kFirstBallStopX - kOnLauncherSlack && p.x < kLauncher.x + kOnLauncherSlack &&
         p.y > kLauncher.y - kOnLauncherSlack && p.y < kLauncher.y + kOnLauncherSlack;
}

/// Right of this a ball is in the lane.
inline constexpr float kLaneX = 450;
/// The lane's foot: a ball in the lane below this has fallen back onto the launcher.
inline constexpr float kLaneFootY = 185;

inline bool FellBack(eng::Vec3 p) { return p.x > kLaneX && p.y < kLaneFootY; }

/// The lane's inner wall, between the lane and the field.
inline constexpr float kInnerWallX = 445;
/// Left of this a ball is over the field, not in the lane: the field's own pull acts on it.
inline constexpr float kOverFieldX = 430;
/// The band of the field in which a launched ball is pressed down by its launch power.
inline constexpr float kPressBottomY = 400, kPressTopY = 680;

inline bool InPressBand(eng::Vec3 p) {
  return p.x < kOverFieldX && p.y > kPressBottomY && p.y < kPressTopY;
}

/// Left of this a ball is well inside the field.
inline constexpr float kFieldX = 380;
/// Below this, a launched ball well inside the field is on its way down: the next ball may go
/// on the launcher.
inline constexpr float kOnItsWayY = 660;

inline bool OnItsWay(eng::Vec3 p) { return p.x < kFieldX && p.y < kOnItsWayY; }

/// Clear of the inner wall on the field's side, and below its top with room to spare: a ball
/// there has come over the wall and cannot roll back into the lane.
inline constexpr float kClearOfWallX = 440, kBelowWallTopY = 700;

/// A launched ball that has reached the field for good (the playfield tools' measure of a
/// launch).
inline bool ReachedField(eng::Vec3 p) {
  return p.x < kFieldX || (p.x < kClearOfWallX && p.y < kBelowWallTopY);
}

/// Below this a ball is down among the pockets.
inline constexpr float kPocketsTopY = 340;

}  // namespace playfield
