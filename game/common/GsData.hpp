#pragma once
// Run-wide game state. Plain public statics: every screen reads and writes them directly, and
// they outlive the machine, the lobby and the loading screen.
#include <cstdint>

struct GsData {
  /// The balance of a first start, and of a stored one too small to play on.
  static constexpr int32_t kFirstStartCoins = 1000;

  static int32_t MyCoins;    ///< coin balance; stored under PrefKeys::Credit
  static int32_t MyTickets;  ///< kept for save compatibility; nothing reads it
  static int32_t LanguageMode;  ///< 1 English texts, 0 Traditional Chinese texts
  static bool ReShowCoins;
  static bool IsShowBonusGameUI;
  static int32_t BetMax;  ///< largest bet; the bet button wraps to 10 above it
  static bool IsSoundOff;    ///< the rules' switch of all sound (a global pause); stored
  static bool IsMusicOff;    ///< the player's music setting, beside the rules; stored
  static bool IsEffectsOff;  ///< the player's effects setting, beside the rules; stored
  static int32_t Ads_Cnt;   ///< message-dialog confirmations towards the next interstitial
  static int32_t Ads_mode;  ///< dialog's interstitial turn: 0 mediation first, 1 ad network

  /// Back to the values of a fresh start (tests and the simulator start many runs in one process).
  static void ResetForNewRun();
};

/// A card record kept with the run-wide data; no component uses it.
struct CARDINFO {
  int32_t cSw = 0;
  int32_t cSlt = 0;
  int32_t cPx = 0;
  int32_t cPy = 0;
  int32_t Num = 0;
  int32_t cSee = 0;
  int32_t cType = 0;
  int32_t cValue = 0;
  float ccValue = 0;
};
