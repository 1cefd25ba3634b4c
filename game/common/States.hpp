#pragma once
// The game's vocabulary of states, one name each: the states of a play, and the words the game
// and the ad controllers write on the ad command board (AdInfo, MediationAdsInfo, Ads). The log
// and the tests print each as the rules write it (PlayState::Play, "Show_Ok"); the code names it by
// its constant, so a misspelt state or word does not compile.
#include <ostream>
#include <string_view>

enum class PlayState {
  None,  ///< before the machine's first frame
  Init0,
  Init,
  GoPlay1,
  Play,
  WaitNext,
  AdsShow,
  WaitAD,
  ShowWin,
  ShowWinAdd,
  Over,
};

/// Every state, None first, in the order a play meets them.
inline constexpr PlayState kPlayStates[] = {
    PlayState::None,    PlayState::Init0,  PlayState::Init,    PlayState::GoPlay1,
    PlayState::Play,    PlayState::WaitNext, PlayState::AdsShow, PlayState::WaitAD,
    PlayState::ShowWin, PlayState::ShowWinAdd, PlayState::Over};

/// The state as the rules name it ("" for None).
constexpr std::string_view StateName(PlayState s) {
  switch (s) {
    case PlayState::None: return "";
    case PlayState::Init0: return "PA_Init0";
    case PlayState::Init: return "PA_Init";
    case PlayState::GoPlay1: return "PA_GoPlay1";
    case PlayState::Play: return "PA_Play";
    case PlayState::WaitNext: return "PA_WaitNext";
    case PlayState::AdsShow: return "Pa_Ads_Show";
    case PlayState::WaitAD: return "Pa_WaitAD";
    case PlayState::ShowWin: return "PA_ShowWin";
    case PlayState::ShowWinAdd: return "PA_ShowWinAdd";
    case PlayState::Over: return "PA_Over";
  }
  return "";
}

/// At rest between plays: the machine's first state or the one a play ends in.
constexpr bool AtRest(PlayState s) { return s == PlayState::Init || s == PlayState::Init0; }

/// From the scoring of a play (its last balls at rest) to the end of its banner's count: the
/// states in which the play's TotalWin is owed to the player.
constexpr bool IsScoredPlayState(PlayState pa) {
  return pa == PlayState::AdsShow || pa == PlayState::WaitAD || pa == PlayState::ShowWin || pa == PlayState::ShowWinAdd;
}

inline std::ostream& operator<<(std::ostream& out, PlayState s) { return out << StateName(s); }

/// The words written on the ad command board, as the rules spell them (a board field cleared
/// is ""). Commands from the game, reports from the controllers, and what a dialog's ad is for.
namespace board {
inline constexpr const char* kShow = "Show";
inline constexpr const char* kHide = "Hide";
inline constexpr const char* kLoad = "Load";
inline constexpr const char* kDestroy = "Destory";  // sic: the rules' spelling
inline constexpr const char* kYes = "Yes";
inline constexpr const char* kFailed = "Failed";
inline constexpr const char* kOpened = "Opened";
inline constexpr const char* kClose = "Close";
inline constexpr const char* kClosed = "Closed";
inline constexpr const char* kShowOk = "Show_Ok";
inline constexpr const char* kUnknown = "Unknown";
inline constexpr const char* kNothing = "nothing";
inline constexpr const char* kRewardedShowOk = "Rewarded_ShowOk";
inline constexpr const char* kRewardedShowError = "Rewarded_ShowError";
inline constexpr const char* kInterstitialShowOk = "Interstitial_ShowOk";
inline constexpr const char* kInterstitialShowing = "Interstitial_ShowIng";  // sic
inline constexpr const char* kInterstitialShowError = "Interstitial_ShowError";
inline constexpr const char* kCoins = "Coins";  ///< Ads_mode: the video is for free coins
}  // namespace board
