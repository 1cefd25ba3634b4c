/*
 * Turns the program's arguments into a checked options object, or into an exit code when there is
 * nothing to run. The parser library fills the fields through references and applies the per-value
 * checks; the rules that span several options run after it, once the mode is known. Those later
 * checks work on how often each option was given, so they rely on the parse having finished. Help
 * and the version go to standard output with code 0, while a refusal goes to standard error with
 * the usage text and code 2.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "app/sim_blocks.hpp"

namespace app {
namespace {

// Stands above the option list in the help and below the message of a refusal, so its closing
// newline ends both kinds of output.
constexpr const char* kUsage =
    "usage: pachinko [options]               the game in a window (F11: full screen)\n"
    "       pachinko --headless [options]    no window, no sound device, fixed 1/60 s frames\n"
    "       pachinko --autoplay [options]    a bot plays through the screens, prints a JSON summary\n"
    "       pachinko sim [sim options]       the playfield simulator, prints JSON\n"
    "       pachinko sim merge FILE...       partial results of sim --blocks, as one run's JSON\n"
    "       pachinko --help | --version\n";

// As an upper bound it excludes no long long, so its one effect is to select the "at least"
// wording in WholeNumber.
constexpr long long kNoLimit = LLONG_MAX;

// "N from 1 to 9" rather than the library's type names and floating-point bounds, and a word
// that is no number at all said as such.
CLI::Validator WholeNumber(long long lo, long long hi) {
  // The library takes an empty string from the check as acceptance and any other string as the
  // error text.
  return CLI::Validator(
      [lo, hi](std::string& v) -> std::string {
        long long n = 0;
        const char* end = v.data() + v.size();
        auto [stop, ec] = std::from_chars(v.data(), end, n);
        // The whole word must be consumed: "12x" stops at the x and is refused, as are an empty
        // word, a leading '+' and a number too large for long long.
        if (ec == std::errc{} && stop == end && n >= lo && n <= hi) return "";
        if (hi == kNoLimit) return "'" + v + "' is not a whole number of at least " + std::to_string(lo);
        return "'" + v + "' is not a whole number from " + std::to_string(lo) + " to " +
               std::to_string(hi);
      },
      "");
}

// "FIRST..LAST", two whole numbers from 0, FIRST at most LAST.
std::optional<std::pair<long long, long long>> BlockRange(const std::string& v) {
  const size_t dots = v.find("..");
  if (dots == std::string::npos) return std::nullopt;
  long long a = 0, b = 0;
  const char* end = v.data() + v.size();
  // The first number must end exactly at the dots and the second at the end of the word, so "0..3"
  // gives {0, 3}, while "1...3", "2.." and "3..1" give nothing.
  auto [stopA, ecA] = std::from_chars(v.data(), v.data() + dots, a);
  auto [stopB, ecB] = std::from_chars(v.data() + dots + 2, end, b);
  if (ecA != std::errc{} || stopA != v.data() + dots || ecB != std::errc{} || stopB != end ||
      dots == 0 || a < 0 || b < a)
    return std::nullopt;
  return std::make_pair(a, b);
}

CLI::Validator OneOf(std::initializer_list<const char*> values) {
  // Copied because the check runs during the later parse, when the initializer list's own array no
  // longer exists.
  std::vector<std::string> allowed(values.begin(), values.end());
  return CLI::Validator(
      [allowed](std::string& v) -> std::string {
        std::string list;
        for (const std::string& a : allowed) {
          if (v == a) return "";
          // The list grows while the search goes on and is used only when nothing matched, so by
          // then it holds every allowed value.
          list += (list.empty() ? "" : ", ") + a;
        }
        return "'" + v + "' is not one of " + list;
      },
      "");
}

// No "Usage:" line of the library's own: ours stands first.
class Formatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override { return ""; }
};

// Only prints; the caller still has to return the exit code.
void Refuse(const std::string& line) {
  std::fprintf(stderr, "pachinko: %s\n%s", line.c_str(), kUsage);
}

// The library words a missing value as "--frames: 1 required N missing".
std::string Reworded(const CLI::ParseError& e) {
  std::string what = e.what();
  // The length test comes first because size() - 8 would wrap around on a shorter message. The
  // sample above becomes "--frames needs a value"; other errors keep the library's wording.
  if (e.get_name() == "ArgumentMismatch" && what.size() > 8 &&
      what.compare(what.size() - 8, 8, " missing") == 0) {
    if (size_t colon = what.find(':'); colon != std::string::npos)
      return what.substr(0, colon) + " needs a value";
  }
  return what;
}

}  // namespace

bool Options::ScreenshotFolder() const {
  if (screenshot.empty()) return false;
  // Depends on the mode as well as the name: "a.png" is a file for the game but a folder for the
  // bot. A bare ".png" has no name before the ending and counts as a folder.
  bool isFile = screenshot.size() > 4 && screenshot.compare(screenshot.size() - 4, 4, ".png") == 0;
  return mode == "autoplay" || !isFile;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  // The options below keep references to these fields, so the object must stay in place until
  // parsing is done.
  Options o;
  CLI::App cli{"", "pachinko"};
  auto formatter = std::make_shared<Formatter>();
  formatter->label("Subcommands", "Modes");
  formatter->column_width(26);
  cli.formatter(formatter);
  cli.set_help_flag("-h,--help", "this help: every option of every mode");
  bool version = false;
  cli.add_flag("--version", version, "the program's version");

  // One occurrence each; a second is refused below rather than silently winning or losing.
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Held as a word for the parser and turned into the gpuRenderer flag after the parse.
  std::string renderer;
  const std::string both = "The game and --autoplay";
  cli.add_flag("--headless", o.headless,
               "no window, no sound device, as fast as the CPU allows, the same run for a seed")
      ->group(both);
  cli.add_option("--screenshot", o.screenshot,
                 "FILE.png: the last frame; DIR: every K-th frame (and the bot's screens)")
      ->type_name("FILE.png|DIR")
      ->group(both);
  cli.add_option("--every", o.every,
                 "with --screenshot DIR: default 60 in the game, none with --autoplay")
      ->type_name("K")
      ->check(WholeNumber(1, kNoLimit))
      ->group(both);
  cli.add_option("--seed", o.seed,
                 "the game's random numbers and the ads' dice (default 1, the clock in a window)")
      ->type_name("N")
      ->check(WholeNumber(1, UINT32_MAX))
      ->group(both);
  cli.add_option("--lang", o.lang, "override the system language")
      ->type_name("en|zh-TW|zh-CN")
      ->check(OneOf({"en", "zh-TW", "zh-CN"}))
      ->group(both);
  cli.add_option("--prefs", o.prefs,
                 "stored preferences (default: the user's data folder; the bot's own scratch file)")
      ->type_name("FILE")
      ->group(both);
  cli.add_option("--ads", o.ads, "behaviour of the house ads (default: as the settings say)")
      ->type_name("on|off|flaky")
      ->check(OneOf({"on", "off", "flaky"}))
      ->group(both);
  cli.add_option("--renderer", renderer,
                 "how a window draws (default software; gpu: OpenGL); headless: software")
      ->type_name("software|gpu")
      ->check(OneOf({"software", "gpu"}))
      ->group(both);

  const std::string game = "The game only";
  // The pointers are kept so that, once the mode is known, options belonging to the other mode can
  // be refused by their count.
  std::vector<CLI::Option*> gameOnly = {
      cli.add_option("--scene", o.scene, "start from this template instead of Scenes/Start")
          ->type_name("PATH")
          ->group(game),
      cli.add_option("--frames", o.frames, "stop after N frames")
          ->type_name("N")
          ->check(WholeNumber(1, kNoLimit))
          ->group(game)};

  const std::string bot = "--autoplay";
  bool autoplayFlag = false;
  cli.add_flag("--autoplay", autoplayFlag, "a bot plays through the screens as a player would")
      ->group(bot);
  std::vector<CLI::Option*> botOnly = {
      cli.add_option("--plays", o.plays, "plays in all, shared between the machines (default 4)")
          ->type_name("N")
          ->check(WholeNumber(1, INT_MAX))
          ->group(bot)};
  cli.add_flag("--verbose", o.verbose,
               "the whole debug log on stderr (by default the game's warnings and errors, what is "
               "stored where; the bot: warnings and errors)")
      ->group(both);
  CLI::App* autoplayWord = cli.add_subcommand("autoplay", "the same as --autoplay");
  // Lets options after the word reach the ones declared above, so "autoplay --plays 8" means the
  // same as "--autoplay --plays 8".
  autoplayWord->fallthrough();

  CLI::App* sim = cli.add_subcommand("sim", "the playfield simulator: seeded plays, JSON on stdout");
  // What neither knows is gathered, to be named below in the program's own words.
  cli.allow_extras();
  sim->allow_extras();
  sim->add_option("--machine", o.machine, "the machine to play (default 16)")
      ->type_name("16|15")
      ->check(OneOf({"16", "15"}));
  // Writes the same field as the bot's --plays but with a wider range; --seed is shared in the
  // same way. This is safe to share because options placed before the word sim are refused below.
  sim->add_option("--plays", o.plays,
                  "plays to simulate (default " + std::to_string(Options::kSimPlays) + ")")
      ->type_name("N")
      ->check(WholeNumber(1, kNoLimit));
  sim->add_option("--seed", o.seed, "seed of the plays (default 1)")
      ->type_name("N")
      ->check(WholeNumber(1, UINT32_MAX));
  sim->add_option("--block", o.block, "plays per block of the block statistics (default 500)")
      ->type_name("N")
      ->check(WholeNumber(1, kNoLimit));
  sim->add_flag("--stuck", o.stuck, "print where the balls of an unsettled play stopped");
  sim->add_option("--jobs", o.jobs, "blocks played at once, a process each (default 1)")
      ->type_name("N")
      ->check(WholeNumber(1, 1024));
  // Kept as text because the range can be checked against the run only when --plays and --block
  // are both known.
  std::string blocks;
  sim->add_option("--blocks", blocks, "only blocks FIRST to LAST (from 0): a partial result")
      ->type_name("FIRST..LAST")
      ->check(CLI::Validator(
          [](std::string& v) -> std::string {
            return BlockRange(v) ? "" : "'" + v + "' is not FIRST..LAST (whole numbers, FIRST <= LAST)";
          },
          ""));
  CLI::App* merge = sim->add_subcommand("merge", "partial results of --blocks as one run's JSON");
  merge->add_option("FILE", o.mergeFiles, "partial results")->type_name("FILE...");
  merge->allow_extras();

  // The library takes arguments from the back of the vector, so "sim --plays 9" is passed as "9",
  // "--plays", "sim".
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // the library's order
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // The help request is itself a kind of ParseError, so its handler has to come before the
    // general one, or asking for help would be reported as a refusal.
    std::printf("%s\n%s", kUsage, cli.help("", CLI::AppFormatMode::All).c_str());
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    Refuse(Reworded(e));
    return {std::nullopt, 2};
  }
  if (version) {
    std::printf("pachinko %s\n", PACHINKO_VERSION);
    return {std::nullopt, 0};
  }

  // The word sim wins over --autoplay here; the combination "--autoplay sim" is then refused
  // below, as a top-level option that does not apply to sim.
  o.mode = *sim ? "sim" : (autoplayFlag || *autoplayWord) ? "autoplay" : "";
  o.gpuRenderer = renderer == "gpu";
  auto refused = [](const std::string& line) {
    Refuse(line);
    return ParsedCommandLine{std::nullopt, 2};
  };
  // Innermost first, so a stray word is reported against the part that collected it.
  for (const CLI::App* part : {merge, sim, &cli}) {
    std::vector<std::string> extra = part->remaining();
    if (extra.empty()) continue;
    const std::string& first = extra.front();
    std::string of = part == sim ? " of sim" : part == merge ? " of sim merge" : "";
    // Only the name is quoted, without its value: "sim --foo=3" yields "--foo is not an option of
    // sim". A lone "-" is treated as a plain word.
    if (first.size() > 1 && first[0] == '-')
      return refused(first.substr(0, first.find('=')) + " is not an option" + of);
    std::string line = "'" + first;
    line += "' is not an option";
    line += of;
    if (part == &cli) line += " or a mode";
    return refused(line);
  }
  // The merge part is left out because its FILE argument counts once per file, so two partial
  // results would look like a repeated option.
  for (const CLI::App* part : {static_cast<const CLI::App*>(&cli), static_cast<const CLI::App*>(sim)})
    for (const CLI::Option* opt : part->get_options())
      if (opt->count() > 1) return refused(opt->get_name() + " is given more than once");
  if (o.mode == "sim") {
    for (const CLI::Option* opt : cli.get_options())
      if (opt->count() > 0)
        return refused(opt->get_name() + " does not apply to sim (its options follow the word sim)");
    o.simMerge = merge->parsed();
    if (o.simMerge) {
      // Merging plays nothing, so even a valid sim option is refused. This also means the --blocks
      // check below is never reached with a merge.
      for (const CLI::Option* opt : sim->get_options())
        if (opt->count() > 0) return refused(opt->get_name() + " does not apply to sim merge");
      if (o.mergeFiles.empty()) return refused("sim merge needs the partial results to merge");
    }
    if (!blocks.empty()) {
      // The validator has already accepted this text, so the result holds a value and can be
      // dereferenced below.
      o.blocks = BlockRange(blocks);
      sim::RunSpec run;
      run.plays = o.plays.value_or(Options::kSimPlays);
      run.block = o.block;
      // Blocks count from 0: with 4 blocks, 2..3 passes and 2..4 is refused, naming 3 as the last.
      // Testing the end is enough, since the start is never greater.
      if (o.blocks->second >= run.BlockCount())
        return refused("--blocks: '" + blocks + "' goes past the run's last block, " +
                       std::to_string(run.BlockCount() - 1) + " (--plays " +
                       std::to_string(run.plays) + " in blocks of " +
                       std::to_string(o.block) + ")");
    }
  } else {
    const char* mode = o.mode.empty() ? "the game" : "--autoplay";
    for (const CLI::Option* opt : o.mode.empty() ? botOnly : gameOnly)
      if (opt->count() > 0)
        return refused(opt->get_name() + " does not apply to " + mode);
    // Needs the mode set above, because ScreenshotFolder reads it: --every with "a.png" is refused
    // in the game but accepted with --autoplay.
    if (o.every && !o.ScreenshotFolder())
      return refused("--every K needs --screenshot DIR (a folder to write into)");
  }
  return {std::move(o), 0};
}

}  // namespace app
