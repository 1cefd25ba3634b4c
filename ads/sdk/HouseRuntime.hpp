#pragma once
// What both house-ad SDKs share: their settings, one worker thread on which every callback and
// event is delivered (so the game's hand-over to the main thread is exercised for real), timers
// in game time (a load takes its delay of game time, also in a headless run that does not wait
// for the clock), and the dice for fill and failure. The dice are our own generator, so ads
// never shift the game's seeded random sequence.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "ads/sdk/HouseSettings.hpp"
#include "engine/object.hpp"

namespace ads::sdk {

class HouseRuntime : public std::enable_shared_from_this<HouseRuntime> {
 public:
  explicit HouseRuntime(HouseSettings settings);
  ~HouseRuntime();
  HouseRuntime(const HouseRuntime&) = delete;
  HouseRuntime& operator=(const HouseRuntime&) = delete;

  const HouseSettings& settings() const { return settings_; }

  /// Main thread: runs `fn` on the main thread once `seconds` of game time have passed.
  void After(float seconds, std::function<void()> fn);
  /// Any thread: runs `fn` on the worker thread, after everything delivered before it.
  void Deliver(std::function<void()> fn);
  /// Main thread: true with the given chance.
  bool Roll(float chance);
  /// Main thread, every frame (the driver object calls it).
  void Tick();
  /// Blocks until the worker has run everything delivered so far (tests).
  void Flush();

 private:
  struct Timer {
    float due;
    std::function<void()> fn;
  };
  void EnsureDriver();
  void WorkerLoop();

  HouseSettings settings_;
  std::mt19937 dice_;
  std::vector<Timer> timers_;  // main thread only
  eng::ObjectRef driver_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace ads::sdk
