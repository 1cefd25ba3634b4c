#pragma once
// The pictures a run takes: `--screenshot FILE.png` is the last frame; `--screenshot DIR` is a
// folder for every K-th frame (`--every K`) and, in autoplay, the bot's named screens.
#include <optional>
#include <string>

#include "app/modes.hpp"

namespace app {

struct Shots {
  std::string target;   ///< empty: no pictures
  bool folder = false;  ///< `target` is a folder
  long long every = 0;  ///< a picture of every K-th frame into the folder; 0: none

  /// Reads --screenshot and --every. The autoplay bot always writes into a folder; a plain run
  /// takes every 60th frame into a folder unless told otherwise. An --every that would be
  /// ignored (no folder to write into, or not a positive count) is refused: nullopt, with one
  /// line on stderr.
  static std::optional<Shots> Read(const CommandLine& cl, bool alwaysFolder,
                                   long long defaultEvery);
  /// After frame `frame` (counted from 1): its picture if it is a K-th one, or the file's if it
  /// is the `last`.
  void AfterFrame(long long frame, bool last) const;
  /// DIR/NAME.png, when there is a folder.
  void Named(const std::string& name) const;
};

}  // namespace app
