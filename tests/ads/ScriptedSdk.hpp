/*
 * Turns each load request into a stored callback that the test completes by hand. A Load call
 * appends to the list for its ad type; Fill or Fail then calls the newest callback of that list,
 * and a filled ad writes its own shows and destroys to the same shared log. Rewards wait in the ad
 * until the test calls Reward. The mediation side works with counters and a ready flag instead of
 * the log.
 */
#pragma once
// A scripted stand-in for both advertising SDKs. It records every request the controllers make
// and lets a test finish loads and fire any event, whenever it likes, from whichever thread it
// likes (OnOtherThread). Nothing happens by itself.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/sdk/AdNetworkSdk.hpp"
#include "ads/sdk/MediationSdk.hpp"

namespace ads_test {

using namespace ads::sdk;

/// Runs `fn` on a fresh thread and waits for it.
inline void OnOtherThread(const std::function<void()>& fn) { std::thread(fn).join(); }

/// Every call into the double, in order ("show interstitial", "create banner" ...).
struct CallLog {
  // Guards calls, since a test may drive the controllers from a second thread; read through Get
  // rather than directly.
  std::mutex mutex;
  std::vector<std::string> calls;
  void Add(const std::string& c) {
    std::lock_guard lock(mutex);
    calls.push_back(c);
  }
  // Returns a copy, so a test can walk the entries while another thread keeps adding.
  std::vector<std::string> Get() {
    std::lock_guard lock(mutex);
    return calls;
  }
};

// Common behaviour of the four full-screen ad types: the derived structs only route their Show
// into Present, with or without a reward callback.
template <class Base>
class ScriptedAd : public Base {
 public:
  ScriptedAd(std::shared_ptr<CallLog> log, std::string kind) : log_(log), kind_(kind) {}
  bool showable = true;  // what the SDK says beyond shown / destroyed
  bool shown = false;
  bool destroyed = false;
  std::function<void(const AdReward&)> onReward;
  std::function<void()> onShow;  // a test's look at the world at the moment of the show
  // An ad can be shown once; clearing showable lets a test make a fresh ad refuse as well.
  bool CanShowAd() const override { return showable && !shown && !destroyed; }
  // Only sets the flag and logs, so a test holding the pointer can still inspect the ad
  // afterwards.
  void Destroy() override {
    destroyed = true;
    log_->Add("destroy " + kind_);
  }
  std::optional<std::string> ResponseInfo() const override { return "scripted"; }
  // The flag, the callback and the log entry are in place before onShow runs, so the hook sees the
  // ad as already shown. CanShowAd is not consulted, so a show of an unusable ad still appears in
  // the log.
  void Present(std::function<void(const AdReward&)> reward) {
    shown = true;
    onReward = std::move(reward);
    log_->Add("show " + kind_);
    if (onShow) onShow();
  }
  // Needs an earlier Show with a reward callback: before that, and for the types that pass
  // nullptr, onReward is empty and calling it throws std::bad_function_call.
  void Reward(double amount = 10) { onReward(AdReward{"coins", amount}); }

 private:
  std::shared_ptr<CallLog> log_;
  std::string kind_;
};

struct ScriptedInterstitial : ScriptedAd<InterstitialAd> {
  using ScriptedAd::ScriptedAd;
  void Show() override { Present(nullptr); }
};
struct ScriptedAppOpen : ScriptedAd<AppOpenAd> {
  using ScriptedAd::ScriptedAd;
  void Show() override { Present(nullptr); }
};
struct ScriptedRewarded : ScriptedAd<RewardedAd> {
  using ScriptedAd::ScriptedAd;
  void Show(std::function<void(const AdReward&)> r) override { Present(std::move(r)); }
};
struct ScriptedRewardedInterstitial : ScriptedAd<RewardedInterstitialAd> {
  using ScriptedAd::ScriptedAd;
  void Show(std::function<void(const AdReward&)> r) override { Present(std::move(r)); }
};

// Keeps no visible or loaded state; what happened to a banner can be read only from the order of
// the log entries.
struct ScriptedBanner : BannerView {
  explicit ScriptedBanner(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  void LoadAd(const AdRequest&) override { log_->Add("load banner"); }
  void Show() override { log_->Add("show banner"); }
  void Hide() override { log_->Add("hide banner"); }
  void Destroy() override { log_->Add("destroy banner"); }
  std::shared_ptr<CallLog> log_;
};

// One request waiting for its result. Entries stay in their list after being completed, so the
// list size is the number of requests made.
template <class Ad>
struct PendingLoad {
  std::string unit;
  LoadCallback<Ad> callback;
};

class ScriptedAdNetwork : public AdNetworkSdk {
 public:
  // Shared with every banner and filled ad, so their entries interleave in call order and the log
  // lives as long as any of them.
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  // Empty until Initialize is called; the test invokes it to play the SDK's finished start-up.
  std::function<void()> initHandler;
  std::vector<PendingLoad<InterstitialAd>> interstitialLoads;
  std::vector<PendingLoad<RewardedAd>> rewardedLoads;
  std::vector<PendingLoad<RewardedInterstitialAd>> rewardedInterstitialLoads;
  std::vector<PendingLoad<AppOpenAd>> appOpenLoads;
  std::vector<std::string> bannerUnits;
  std::vector<std::shared_ptr<ScriptedBanner>> banners;
  std::map<int, std::function<void(AppState)>> appStateListeners;

  void SetiOSAppPauseOnBackground(bool) override { log->Add("ios pause"); }
  void Initialize(std::function<void()> done) override {
    log->Add("initialize");
    initHandler = std::move(done);
  }
  void RunOnMainThread(std::function<void()> action) override;
  AdSize FullWidthAnchoredAdaptiveSize() override { return {480, 50}; }
  // The banner is also kept in banners, so a test can reach it after the controller lets go; size
  // and position are dropped.
  std::shared_ptr<BannerView> CreateBanner(const std::string& unit, AdSize, AdPosition) override {
    log->Add("create banner");
    bannerUnits.push_back(unit);
    banners.push_back(std::make_shared<ScriptedBanner>(log));
    return banners.back();
  }
  // Only the unit and the callback are kept. Nothing is answered here, so the controller stays in
  // its loading state until the test fills or fails the request.
  void LoadInterstitial(const std::string& u, const AdRequest&, LoadCallback<InterstitialAd> cb) override {
    log->Add("load interstitial");
    interstitialLoads.push_back({u, std::move(cb)});
  }
  void LoadRewarded(const std::string& u, const AdRequest&, LoadCallback<RewardedAd> cb) override {
    log->Add("load rewarded");
    rewardedLoads.push_back({u, std::move(cb)});
  }
  void LoadRewardedInterstitial(const std::string& u, const AdRequest&,
                                LoadCallback<RewardedInterstitialAd> cb) override {
    log->Add("load rewarded interstitial");
    rewardedInterstitialLoads.push_back({u, std::move(cb)});
  }
  void LoadAppOpen(const std::string& u, const AdRequest&, LoadCallback<AppOpenAd> cb) override {
    log->Add("load app open");
    appOpenLoads.push_back({u, std::move(cb)});
  }
  int AddAppStateListener(std::function<void(AppState)> l) override {
    // Ids run 1, 2, 3 and are not reused, so removing one listener cannot hit a later one.
    appStateListeners[nextListener_] = std::move(l);
    return nextListener_++;
  }
  void RemoveAppStateListener(int id) override { appStateListeners.erase(id); }

  // ---- What a test fires ----
  void FireAppState(AppState s) {
    // Calls the listeners in id order on the calling thread. A listener must not remove itself
    // from inside the call, as that would invalidate the loop's iterator.
    for (auto& [id, l] : appStateListeners) l(s);
  }
  /// Finishes the last load of that list with a fresh ad, which it returns.
  template <class Concrete, class Ad>
  std::shared_ptr<Concrete> Fill(std::vector<PendingLoad<Ad>>& loads, const std::string& kind) {
    auto ad = std::make_shared<Concrete>(log, kind);
    // Runs the callback before Fill returns, on the calling thread. A load must have been
    // requested first, because back() on an empty vector is undefined; a second Fill without a new
    // request calls the same callback again.
    loads.back().callback(ad, std::nullopt);
    return ad;
  }
  template <class Ad>
  void Fail(std::vector<PendingLoad<Ad>>& loads, const std::string& message = "No fill.") {
    // A failure is a null ad together with an error, the reverse of what Fill passes; it needs a
    // pending request too.
    loads.back().callback(nullptr, AdError{3, message});
  }
  std::shared_ptr<ScriptedInterstitial> FillInterstitial() {
    return Fill<ScriptedInterstitial>(interstitialLoads, "interstitial");
  }
  std::shared_ptr<ScriptedRewarded> FillRewarded() {
    return Fill<ScriptedRewarded>(rewardedLoads, "rewarded");
  }
  std::shared_ptr<ScriptedRewardedInterstitial> FillRewardedInterstitial() {
    return Fill<ScriptedRewardedInterstitial>(rewardedInterstitialLoads, "rewarded interstitial");
  }
  std::shared_ptr<ScriptedAppOpen> FillAppOpen() {
    return Fill<ScriptedAppOpen>(appOpenLoads, "app open");
  }

 private:
  int nextListener_ = 1;
};

// Load and Show only count. The test sets ready itself: loading does not raise it and showing does
// not clear it.
template <class Base>
class ScriptedMediationObject : public Base {
 public:
  int loads = 0;
  int shows = 0;
  bool ready = false;
  void Load() override { ++loads; }
  bool IsReady() const override { return ready; }
  void Show() override { ++shows; }
};

using ScriptedMediationRewarded = ScriptedMediationObject<MediationRewardedAd>;
using ScriptedMediationInterstitial = ScriptedMediationObject<MediationInterstitialAd>;

// Holds the most recently created ad of each type, while the unit lists keep the whole history of
// requests. Both pointers are null until the matching Create call.
class ScriptedMediation : public MediationSdk {
 public:
  std::string appKey;
  int initializeCalls = 0;
  std::vector<std::string> rewardedUnits, interstitialUnits;
  std::shared_ptr<ScriptedMediationRewarded> rewarded;
  std::shared_ptr<ScriptedMediationInterstitial> interstitial;

  void Initialize(const std::string& key) override {
    appKey = key;
    ++initializeCalls;
  }
  std::shared_ptr<MediationRewardedAd> CreateRewardedAd(const std::string& unit) override {
    rewardedUnits.push_back(unit);
    rewarded = std::make_shared<ScriptedMediationRewarded>();
    return rewarded;
  }
  std::shared_ptr<MediationInterstitialAd> CreateInterstitialAd(const std::string& unit) override {
    interstitialUnits.push_back(unit);
    interstitial = std::make_shared<ScriptedMediationInterstitial>();
    return interstitial;
  }
};

}  // namespace ads_test
