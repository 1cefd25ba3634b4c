#pragma once
// What both house-ad SDKs share: their settings, one worker thread on which every callback and
// event is delivered (so the game's hand-over to the main thread is exercised for real), timers
// in game time (a load takes its delay of game time, also in a headless run that does not wait
// for the clock), and the dice for fill and failure. The dice are our own generator, so ads
// never shift the game's seeded random sequence.
//
// A headless run is many times faster than the clock, so a worker left to run on its own would
// hand its callbacks to the main thread at whatever frame the scheduler allows, and no two runs
// would agree. There the worker runs in lockstep with the frames: what is delivered during a
// frame waits until the frame loop calls Flush() after it. The browser build has no threads:
// there Flush() itself runs what was delivered, at the same frames as the lockstep worker.
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "ads/house/HouseSettings.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"

namespace ads::sdk {

/// When the worker runs what is delivered to it.
enum class HouseDelivery {
  RealTime,  ///< at once (the windowed game)
  Lockstep,  ///< only inside Flush(), which the frame loop calls after every frame (headless)
  InFlush,   ///< as Lockstep, but run by Flush() on its own thread, with no worker (browser)
};

class HouseRuntime : public std::enable_shared_from_this<HouseRuntime> {
 public:
  HouseRuntime(HouseSettings settings, HouseDelivery delivery);
  ~HouseRuntime();
  HouseRuntime(const HouseRuntime&) = delete;
  HouseRuntime& operator=(const HouseRuntime&) = delete;

  const HouseSettings& settings() const { return settings_; }

  /// Main thread: runs `fn` on the main thread once `seconds` of game time have passed.
  void After(float seconds, std::function<void()> fn);
  /// Any thread: runs `fn` on the worker thread, after everything delivered before it (in
  /// lockstep, during the next Flush()).
  void Deliver(std::function<void()> fn);
  /// Main thread: true with the given chance.
  bool Roll(float chance);
  /// Main thread, every frame (the driver object calls it).
  void Tick();
  /// Main thread, between frames: lets the worker run everything delivered so far (and what
  /// that delivers in turn) and blocks until it has. A delivery thus reaches the main-thread
  /// queue before the next frame, at the same frame in every run.
  void Flush();
  HouseDelivery delivery() const { return delivery_; }
  /// Main thread: the pictures of the loaded ad of a kind, held from its load to its show.
  std::vector<std::shared_ptr<eng::Texture>>& loadedPictures(HouseKind kind) {
    return loadedPictures_[static_cast<size_t>(kind)];
  }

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
  std::array<std::vector<std::shared_ptr<eng::Texture>>, kHouseKinds> loadedPictures_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  const HouseDelivery delivery_;
  bool flushing_ = false;
  bool busy_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace ads::sdk
