#pragma once
// The collider names a ball reacts to. Everything else is treated alike.
#include <string>

namespace ball_names {

/// "Ball_" and exactly one more part: another ball.
bool IsBall(const std::string& name);
/// "釘子L1" .. "釘子L5", "釘子R1" .. "釘子R5".
bool IsSidePin(const std::string& name);
/// "釘子m001" .. "釘子m006".
bool IsMiddlePin(const std::string& name);
/// 1 .. 16 for "WallDown01" .. "WallDown16", otherwise 0.
int PocketNumber(const std::string& name);

}  // namespace ball_names
