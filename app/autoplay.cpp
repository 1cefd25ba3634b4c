// pachinko --headless --autoplay [--plays N] [--seed S] [--lang ...] [--prefs FILE]
//          [--screenshot DIR [--every K]]
//
// A bot that plays the whole game through its screens as a player would: it waits for the
// loading screen to hand over, opens machine 16 from the lobby, presses the panel buttons, plays
// by holding and releasing the fire button (pointer events), leaves, does the same on machine 15,
// and quits from the lobby. It keeps a ledger of every coin that moves, explained by what the
// screens were doing at that frame, and fails when a coin cannot be explained or the balance,
// the ledger and the stored balance disagree. The summary is one JSON object on stdout; its ad
// counts are the ads the house SDKs actually put on screen.
//
// SIGTERM or SIGINT stops the bot at the next frame: it still prints the summary of the run so
// far, with "stopped" naming the signal, and the process exits with 128 + the signal's number.
// Exit codes: 0 a clean run, 1 the ledger does not balance, 2 a template or a frame failed,
// 3 the bot gave up on a screen.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/house/HouseStats.hpp"
#include "ads/sdk/SdkProvider.hpp"
#include "app/drawn_texts.hpp"
#include "app/modes.hpp"
#include "app/shots.hpp"
#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/GsData.hpp"
#include "game/common/PrefKeys.hpp"
#include "game/common/Reward.hpp"
#include "game/game15/Cs_PlayBall15.hpp"
#include "game/game16/Cs_PlayBall16.hpp"

namespace {

constexpr float kFrame = eng::App::kHeadlessFrame;
constexpr int kPockets = 16;
constexpr int kReward = reward::kCoins;
/// Longer than any play of sixteen balls with an advertisement after it; a play still running
/// then has a ball that will not come down.
constexpr float kPlayLimit = 180.0f;
/// The root object of a full-screen house advertisement.
constexpr const char* kAdOverlay = "HouseAd";

/// A step of the bot that did not happen in time; the run stops with a clear message.
struct AutoplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A stop signal arrived; the run ends where it stands.
struct Stopped {
  int signal;
};

// What the bot reads of the machine on screen, whichever machine it is.
struct MachineView {
  std::string name;     ///< "16" or "15"
  std::string button;   ///< the lobby button that opens it
  std::string templ;    ///< its template
  std::function<eng::Component*()> find;
  std::function<PlayState()> state;
  std::function<int()> bet;
  std::function<bool()> bonusCounting;  ///< machine 16's free-lamp bonus is being counted in
  std::function<std::vector<int>()> pockets;
};

template <class C>
C* FindController() {
  for (eng::GameObject* o : eng::World::AllObjects())
    if (!o->destroying())
      if (auto* c = o->GetComponent<C>()) return c;
  return nullptr;
}

template <class C>
MachineView ViewOf(std::string name, std::string button, std::string templ, bool hasBonus) {
  MachineView v;
  v.name = std::move(name);
  v.button = std::move(button);
  v.templ = std::move(templ);
  v.find = [] { return FindController<C>(); };
  v.state = [] { return C::Play_Pa; };
  v.bet = [] {
    C* c = FindController<C>();
    return c ? c->TotalBet : 0;
  };
  v.bonusCounting = [hasBonus] { return hasBonus && C::IsFreePinBall == 2; };
  v.pockets = [] {
    std::vector<int> out;
    if (C* c = FindController<C>())
      for (auto* b : c->JS_Ball)
        if (b) out.push_back(b->IsWallDown);
    return out;
  };
  return v;
}

std::vector<MachineView> Machines() {
  return {ViewOf<Cs_PlayBall16>("16", "BTN_PlayPinBall_01", "Prefabs/PinBallGame/PinBallGame_16",
                                true),
          ViewOf<Cs_PlayBall15>("15", "BTN_PlayPinBall_02", "Prefabs/PinBallGame/PinBallGame_15",
                                false)};
}


// Every coin that moves, explained by the frame it moved in.
struct Ledger {
  int64_t start = 0, stakes = 0, wins = 0, bonuses = 0, rewards = 0, unexplained = 0;
  std::vector<std::string> problems;

  int64_t Expected() const { return start - stakes + wins + bonuses + rewards; }
  void Problem(std::string what) {
    if (problems.size() < 20) problems.push_back(std::move(what));
  }
};

// Board and machine state at the start of a frame, to tell what moved the coins in it.
struct FrameBefore {
  int32_t coins = 0;
  PlayState state = PlayState::None;
  int bet = 0;
  bool bonus = false;
  std::string mediationFlow, videoShowed;
};

class Bot {
 public:
  Bot(const app::Options& o, app::Shots shots)
      : plays_(static_cast<int>(o.plays.value_or(4))),
        rng_(o.seed.value_or(1)),
        shots_(std::move(shots)),
        lang_(o.lang.empty() ? "en" : o.lang),
        machines_(Machines()) {}

  int Run() {
    auto wall0 = std::chrono::steady_clock::now();
    ads::sdk::HouseStats::Reset();
    int code = 0;
    try {
      Play();
    } catch (const Stopped& s) {
      stopped_ = app::SignalName(s.signal);
      code = 128 + s.signal;
    } catch (const AutoplayError& e) {
      Shot("stopped");  // what the screen showed when the bot gave up
      std::fprintf(stderr, "autoplay: %s\n", e.what());
      errors_.push_back(e.what());
      code = 3;
    } catch (const eng::TemplateError& e) {
      // A designer's typo ends every kind of run the same way: its one line, exit code 2.
      eng::LogError(e.what());  // the loader's line names file, object and field
      errors_.push_back(e.what());
      code = 2;
    } catch (const std::exception& e) {
      eng::LogError(std::string("APP: a frame failed: ") + e.what());
      errors_.push_back(e.what());
      code = 2;
    }
    // A finished or stopped run ends as the game's own close does: the play on screen is
    // settled. A run that failed is not settled: its state is not to be trusted.
    if (code == 0 || !stopped_.empty()) Settle();
    wall_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    bool balanced = CheckLedger();
    for (const auto& fault : drawn_.faults()) {
      std::fprintf(stderr, "autoplay: %s\n", fault.c_str());
      errors_.push_back(fault);
      if (code == 0) code = 1;
    }
    PrintSummary(balanced);
    if (code == 0 && !balanced) code = 1;
    return code;
  }

 private:
  // ---- the run ----

  void Play() {
    eng::World::Instantiate("Scenes/Start");
    Frame();
    ledger_.start = GsData::MyCoins;  // the loading screen has restored the balance by now
    Frames(10);
    Shot("loading");
    WaitFor("the lobby", 60, [] { return eng::World::Find("GameMenu") != nullptr; });
    Frames(5);
    Shot("lobby-" + lang_);

    std::vector<const MachineView*> present;
    for (const auto& m : machines_)
      if (eng::Resources::Exists(m.templ, ".json")) present.push_back(&m);
      else eng::LogWarning("AUTOPLAY: no template for machine " + m.name + "; skipped");
    if (present.empty()) throw AutoplayError("no machine template exists; nothing to play");
    for (size_t i = 0; i < present.size(); ++i) {
      int share = plays_ / static_cast<int>(present.size());
      if (static_cast<int>(i) < plays_ % static_cast<int>(present.size())) ++share;
      PlayMachine(*present[i], share);
    }
    Press("BTN_QUIT");
    Frame();
    if (!eng::Platform::quitRequested()) throw AutoplayError("the lobby's Quit did not end the run");
  }

  void PlayMachine(const MachineView& m, int plays) {
    Enter(m);
    machinePlays_[m.name] = 0;
    PressPanel(m);
    Shot("machine" + m.name);
    for (int i = 0; i < plays; ++i) {
      Outcome o = PlayOnce(m);
      if (o == Outcome::Refused) break;
      if (o == Outcome::Stuck) {
        // A player whose ball never comes down leaves the machine and comes back.
        Leave(m);
        Enter(m);
        continue;
      }
      if (machinePlays_[m.name] == 1) Shot("machine" + m.name + "-after-play");
    }
    Leave(m);
  }

  void Enter(const MachineView& m) {
    Press(m.button);
    Frame();
    WaitFor("machine " + m.name + " to open", 10, [&] { return m.find() != nullptr; });
    WaitFor("machine " + m.name + " to set up", 10, [&] { return AtRest(m.state()); });
  }

  void Leave(const MachineView& m) {
    DismissDialog();
    Press("MyBTN_Exit");
    Frame();
    WaitFor("the lobby after machine " + m.name, 10,
            [] { return eng::World::Find("GameMenu") != nullptr; });
    if (m.find()) throw AutoplayError("machine " + m.name + " still exists after Exit");
    Frames(3);
  }

  // Bet, sound off and on, the pay table opened and closed, free coins.
  void PressPanel(const MachineView& m) {
    for (int i = 0; i < 2; ++i) Press("MyBTN_Bet"), Frames(3);
    Press("MyBTN_SoundOff"), Frames(3);
    Press("MyBTN_SoundOff"), Frames(3);
    Press("MyBTN_PayTable"), Frames(10);
    Shot("paytable" + m.name);
    const char* close = eng::World::Find("BTN_Close_En") ? "BTN_Close_En" : "BTN_Close";
    Press(close), Frames(3);
    if (eng::World::Find("PayTableUI") || eng::World::Find("PayTableUI_En"))
      throw AutoplayError("the pay table of machine " + m.name + " did not close");
    Press("MyBTN_FreeCoins");
    Frames(3);
    DismissDialog();
    Frames(3);
  }

  enum class Outcome { Played, Refused, Stuck };

  // One play: Start, then a hold of the fire button whenever a ball waits on the launcher,
  // until the machine is back in its resting state.
  Outcome PlayOnce(const MachineView& m) {
    DismissDialog();
    if (!eng::World::Find("MyBTN_Start")) return Refused(m, "the Start button is hidden");
    if (GsData::MyCoins < m.bet()) return Refused(m, "the balance is below the bet");
    Press("MyBTN_Start");
    Frame();
    if (AtRest(m.state())) return Refused(m, "Start did not begin a play");
    const float limit = eng::Time::time() + kPlayLimit;
    while (!AtRest(m.state())) {
      if (eng::Time::time() > limit) {
        ++stuckPlays_;
        std::string what = "a play of machine " + m.name + " did not end within " +
                           std::to_string(static_cast<int>(kPlayLimit)) + " s (state " +
                           std::string(StateName(m.state())) + "); the bot left the machine";
        std::fprintf(stderr, "autoplay: %s\n", what.c_str());
        notes_.push_back(what);
        if (stuckPlays_ == 1) Shot("stuck" + m.name);
        return Outcome::Stuck;
      }
      if (AdvertOnScreen()) {
        Frame();
        continue;
      }
      DismissDialog();
      if (m.state() == PlayState::Play)
        HoldFire();
      else
        Frame();
    }
    for (int w : m.pockets())
      if (w >= 1 && w <= kPockets) ++pockets_[w - 1];
    ++machinePlays_[m.name];
    ++totalPlays_;
    int32_t stored = eng::Prefs::GetInt(PrefKeys::Credit, -1);
    if (stored != GsData::MyCoins)
      ledger_.Problem("after play " + std::to_string(totalPlays_) + " the stored balance is " +
                      std::to_string(stored) + ", the balance " + std::to_string(GsData::MyCoins));
    return Outcome::Played;
  }

  Outcome Refused(const MachineView& m, const std::string& why) {
    eng::LogWarning("AUTOPLAY: machine " + m.name + ": " + why + "; no more plays here");
    notes_.push_back("machine " + m.name + ": " + why);
    return Outcome::Refused;
  }

  void HoldFire() {
    eng::GameObject* fire = eng::World::Find("BTN_Fire");
    if (!fire) throw AutoplayError("no fire button on screen");
    eng::Vec2 p = fire->position().xy();
    std::uniform_real_distribution<float> hold(0.6f, 1.2f);
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): a seed's presses stay as they were
    int frames = static_cast<int>(hold(rng_) / kFrame + 0.5f);
    eng::Input::PointerDown(p);
    Frames(frames);
    eng::Input::PointerUp(p);
    Frame();
  }

  // A full-screen advertisement takes all input until it is over; the bot sits it out as a
  // player would (headless, the house ads close themselves once they have run).
  static bool AdvertOnScreen() { return eng::World::Find(kAdOverlay) != nullptr; }
  void SitOutAdverts() {
    WaitFor("a full-screen advertisement to end", 120, [] { return !AdvertOnScreen(); });
  }

  // A message (a reward, or no video to show) waits for its OK.
  void DismissDialog() {
    SitOutAdverts();
    if (eng::World::Find("MsgTip") && eng::World::Find("Btn_OK")) {
      eng::ClickObject("Btn_OK");
      Frame();
    }
  }

  // An open message takes every touch, so it is answered first, as a player would.
  void Press(const std::string& name) {
    DismissDialog();
    if (!eng::ClickObject(name)) throw AutoplayError("no active button '" + name + "' to press");
  }

  template <class F>
  void WaitFor(const std::string& what, float seconds, F done) {
    const float limit = eng::Time::time() + seconds;
    while (!done()) {
      if (eng::Time::time() > limit)
        throw AutoplayError("waited " + std::to_string(static_cast<int>(seconds)) + " s for " + what);
      Frame();
    }
  }

  // ---- frames and the ledger ----

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  void Frame() {
    if (int sig = app::StopSignal()) throw Stopped{sig};
    FrameBefore b = Snapshot();
    eng::App::Frame();
    ads::sdk::FlushHouseAds();
    ++frames_;
    shots_.AfterFrame(frames_, false);
    drawn_.Check();
    if (frames_ > 1) Account(b, false);
  }

  // The close: what the machine credits then is what its play owed (a win, a bonus), or a
  // finished video's reward still waiting.
  void Settle() {
    FrameBefore b = Snapshot();
    eng::World::NotifyQuit();
    Account(b, /*closing=*/true);
  }

  const MachineView* OnScreen() const {
    for (const auto& m : machines_)
      if (m.find()) return &m;
    return nullptr;
  }

  FrameBefore Snapshot() const {
    FrameBefore b;
    b.coins = GsData::MyCoins;
    if (const MachineView* m = OnScreen()) {
      b.state = m->state();
      b.bet = m->bet();
      b.bonus = m->bonusCounting();
    }
    b.mediationFlow = MediationAdsInfo::MediationAds_Flow;
    b.videoShowed = AdInfo::IsVideoShowed;
    return b;
  }

  void Account(const FrameBefore& b, bool closing) {
    int64_t delta = static_cast<int64_t>(GsData::MyCoins) - b.coins;
    if (delta == 0) return;
    // A reward report that this frame consumed paid one reward.
    int reports = 0;
    if (b.mediationFlow == "Rewarded_ShowOk" && MediationAdsInfo::MediationAds_Flow != b.mediationFlow)
      ++reports;
    if (b.videoShowed == "Show_Ok" && AdInfo::IsVideoShowed.empty()) ++reports;
    ledger_.rewards += int64_t{kReward} * reports;
    int64_t rest = delta - int64_t{kReward} * reports;
    const MachineView* m = OnScreen();
    PlayState after = m ? m->state() : PlayState::None;
    if (rest < 0 && AtRest(b.state) && !AtRest(after) && -rest == b.bet) {
      ledger_.stakes += -rest;
      rest = 0;
    }
    if (rest > 0 && closing) {
      (b.bonus && !IsScoredPlayState(b.state) ? ledger_.bonuses : ledger_.wins) += rest;
      rest = 0;
    }
    if (rest > 0 && b.state == PlayState::ShowWinAdd) {
      int64_t w = std::min<int64_t>(rest, 10);
      ledger_.wins += w;
      rest -= w;
    }
    if (rest > 0 && (b.bonus || (m && m->bonusCounting()))) {
      ledger_.bonuses += rest;
      rest = 0;
    }
    if (rest != 0) {
      ledger_.unexplained += rest;
      ledger_.Problem("frame " + std::to_string(frames_) + ": " + std::to_string(rest) +
                      " coins moved in state '" + std::string(StateName(b.state)) + "' with nothing to explain them");
    }
  }

  bool CheckLedger() {
    int64_t expected = ledger_.Expected();
    finalBalance_ = GsData::MyCoins;
    // What reached the file, not only the store in memory.
    eng::Prefs::Open(eng::Prefs::Path());
    storedBalance_ = eng::Prefs::GetInt(PrefKeys::Credit, -1);
    bool ok = ledger_.unexplained == 0 && expected == finalBalance_;
    if (expected != finalBalance_)
      ledger_.Problem("the balance is " + std::to_string(finalBalance_) + ", the ledger says " +
                      std::to_string(expected));
    if (totalPlays_ > 0 && storedBalance_ != finalBalance_ && !eng::Prefs::Path().empty()) {
      ok = false;
      ledger_.Problem("the stored balance " + std::to_string(storedBalance_) +
                      " differs from the final balance " + std::to_string(finalBalance_));
    }
    if (!ledger_.problems.empty()) ok = false;
    for (const auto& p : ledger_.problems) std::fprintf(stderr, "autoplay: ledger: %s\n", p.c_str());
    return ok;
  }

  void PrintSummary(bool balanced) {
    nlohmann::json j;
    j["plays"] = totalPlays_;
    j["plays_per_machine"] = machinePlays_;
    j["stuck_plays"] = stuckPlays_;
    j["stakes"] = ledger_.stakes;
    j["wins"] = ledger_.wins;
    j["bonuses"] = ledger_.bonuses;
    j["rewards"] = ledger_.rewards;
    j["start_balance"] = ledger_.start;
    j["final_balance"] = finalBalance_;
    j["stored_balance"] = storedBalance_;
    j["pockets"] = pockets_;
    j["ads"] = AdsShown();
    j["frames"] = frames_;
    j["game_seconds"] = eng::Time::time();
    j["wall_seconds"] = wall_;
    j["language"] = lang_;
    j["ledger_balanced"] = balanced;
    j["errors"] = errors_;
    if (!stopped_.empty()) j["stopped"] = stopped_;
    j["notes"] = notes_;
    // The errors quote the log, which may hold bytes of a broken file that are no UTF-8.
    std::printf("%s\n", j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    std::fflush(stdout);
  }

  // What came on screen, not what the board asked for: a request that failed to open or found
  // no ad is no show. Rewarded interstitials pay like videos and count with them.
  static nlohmann::json AdsShown() {
    using ads::sdk::HouseKind;
    using ads::sdk::HouseStats;
    return {{"app_open", HouseStats::Shown(HouseKind::AppOpen)},
            {"interstitial", HouseStats::Shown(HouseKind::Interstitial) +
                                 HouseStats::Shown(HouseKind::MediationInterstitial)},
            {"rewarded", HouseStats::Shown(HouseKind::Rewarded) +
                             HouseStats::Shown(HouseKind::MediationRewarded) +
                             HouseStats::Shown(HouseKind::RewardedInterstitial)},
            {"banner_shows", HouseStats::Shown(HouseKind::Banner)}};
  }

  void Shot(const std::string& name) { shots_.Named(name); }

  int plays_;
  std::mt19937 rng_;
  app::Shots shots_;
  std::string lang_;
  std::vector<MachineView> machines_;
  Ledger ledger_;
  app::DrawnTexts drawn_;
  std::array<int, kPockets> pockets_{};
  std::map<std::string, int> machinePlays_;
  int totalPlays_ = 0;
  long long frames_ = 0;
  int stuckPlays_ = 0;
  int64_t finalBalance_ = 0, storedBalance_ = 0;
  double wall_ = 0;
  std::vector<std::string> errors_, notes_;
  std::string stopped_;  ///< the signal that stopped the run, if one did
};

int RunAutoplay(const app::Options& o) {
  // The bot's named screens, and every K-th frame when asked; none by default.
  app::Shots shots = app::Shots::From(o, 0);
  if (!eng::App::headless())
    eng::LogWarning("AUTOPLAY: running in a window; add --headless for a fast, repeatable run");
  eng::SetLogQuiet(!o.verbose);
  // Without --prefs the bot plays on a store of its own, never on the player's saved balance.
  std::string scratch;
  if (o.prefs.empty()) {
    scratch = (std::filesystem::temp_directory_path() /
               ("pachinko-autoplay-" + std::to_string(::getpid()) + ".json"))
                  .string();
    std::filesystem::remove(scratch);
    eng::Prefs::Open(scratch);
  }
  int code = Bot(o, std::move(shots)).Run();
  if (!scratch.empty()) std::filesystem::remove(scratch);
  return code;
}

[[maybe_unused]] const bool registered = app::RegisterMode("autoplay", RunAutoplay);

}  // namespace
