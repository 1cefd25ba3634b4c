#pragma once
// The pictures a run takes: `--screenshot FILE.png` is the last frame; `--screenshot DIR` is a
// folder for every K-th frame (`--every K`) and, in autoplay, the bot's named screens.
#include <string>

#include "app/options.hpp"

namespace app {

struct Shots {
  std::string target;   ///< empty: no pictures
  bool folder = false;  ///< `target` is a folder
  long long every = 0;  ///< a picture of every K-th frame into the folder; 0: none

  /// From --screenshot and --every (checked already: an --every has a folder). A plain run
  /// takes every `defaultEvery`-th frame into a folder unless told otherwise. Makes the folder.
  static Shots From(const Options& o, long long defaultEvery);
  /// After frame `frame` (counted from 1): its picture if it is a K-th one, or the file's if it
  /// is the `last`.
  void AfterFrame(long long frame, bool last) const;
  /// DIR/NAME.png, when there is a folder.
  void Named(const std::string& name) const;
};

}  // namespace app
