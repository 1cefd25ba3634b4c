#pragma once
// The command line, read once and checked whole before anything starts: every option of every
// mode (the game, --headless, --autoplay, sim) with its value's range. An unknown option, a bad
// or missing value, an option given twice or one the mode would ignore stops the program with
// one line naming it and the usage, exit code 2. Both "--seed 7" and "--seed=7" are read.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
  /// "" for the game (in a window, or --headless), "autoplay" or "sim".
  std::string mode;

  // The game and the bot.
  bool headless = false;
  std::string scene = "Scenes/Start";
  std::optional<long long> frames;  ///< stop after this many frames; none: run until quit
  std::string screenshot;           ///< FILE.png or DIR; "" for no pictures
  std::optional<long long> every;   ///< with a folder: a picture of every K-th frame
  std::optional<unsigned> seed;
  std::string lang;      ///< "" for the system's language
  std::string prefs;     ///< "" for the user's data folder
  std::string ads;       ///< "" for the settings as written
  bool gpuRenderer = false;
  bool verbose = false;  ///< the whole debug log on stderr (LogDebug's lines too)

  // The bot and the simulator.
  std::optional<long long> plays;

  // The simulator.
  static constexpr long long kSimPlays = 100;  ///< its --plays when none is given
  int machine = 16;
  long long block = 500;
  bool stuck = false;
  int jobs = 1;  ///< blocks played at once, each by a process of its own
  /// Only these blocks (first, last), for a partial result; none: the whole run.
  std::optional<std::pair<long long, long long>> blocks;
  /// `sim merge FILE...`: partial results combined into the report of their run.
  bool simMerge = false;
  std::vector<std::string> mergeFiles;

  /// Whether --screenshot names a folder rather than one picture: always for the bot, else
  /// unless it ends with ".png".
  bool ScreenshotFolder() const;
};

/// What reading the command line came to: options to run with, or an exit code (0 after
/// --help or --version, 2 after a refusal, each already printed).
struct ParsedCommandLine {
  std::optional<Options> options;
  int exitCode = 0;
};

/// `args` is everything after the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace app
