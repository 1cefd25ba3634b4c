#pragma once
// How the loading screen reaches the app-open advertisement without depending on the ads
// module: the module that owns the app-open manager fills these in when it starts. Left
// empty, the advertisement counts as never available and the loading screen moves on.
#include <functional>

struct AppOpenAds {
  /// An app-open advertisement is loaded and fresh enough to show.
  static inline std::function<bool()> IsAdAvailable;
  /// Shows it, or records that it was not ready.
  static inline std::function<void()> ShowAdIfAvailable;
  /// How far the last show has come; above 2 means it is over one way or another.
  static inline std::function<int()> NowShowStep;

  static bool Available() { return IsAdAvailable && IsAdAvailable(); }
  static void Show() {
    if (ShowAdIfAvailable) ShowAdIfAvailable();
  }
  /// With nothing attached a show is over at once.
  static int ShowStep() { return NowShowStep ? NowShowStep() : 3; }
  static void Detach() {
    IsAdAvailable = nullptr;
    ShowAdIfAvailable = nullptr;
    NowShowStep = nullptr;
  }
};
