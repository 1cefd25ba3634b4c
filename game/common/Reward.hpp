#pragma once
// A finished rewarded video pays the same wherever the player is, in the lobby or at a
// machine; each screen only says so in its own words.
#include <cstdint>

namespace reward {

/// Coins one finished rewarded video pays.
inline constexpr int32_t kCoins = 500;

/// Takes one waiting report of a finished rewarded video, the mediation's before the ad
/// network's; false when none waits. A report taken is cleared, so it pays once.
bool TakeFinished();
/// Pays one video into the balance and stores the balance.
void Credit();

}  // namespace reward
