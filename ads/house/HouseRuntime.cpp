#include "ads/house/HouseRuntime.hpp"

#include "ads/house/HouseAdsDriver.hpp"
#include "engine/world.hpp"

namespace ads::sdk {

HouseRuntime::HouseRuntime(HouseSettings settings, HouseDelivery delivery)
    : settings_(settings), dice_(settings_.seed), delivery_(delivery) {
  if (delivery_ != HouseDelivery::InFlush) worker_ = std::thread([this] { WorkerLoop(); });
}

HouseRuntime::~HouseRuntime() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void HouseRuntime::After(float seconds, std::function<void()> fn) {
  EnsureDriver();
  timers_.push_back({eng::Time::time() + seconds, std::move(fn)});
}

void HouseRuntime::Deliver(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(fn));
  }
  wake_.notify_one();
}

bool HouseRuntime::Roll(float chance) {
  if (chance <= 0) return false;
  if (chance >= 1) return true;
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(dice_) < chance;
}

void HouseRuntime::Tick() {
  float now = eng::Time::time();
  std::vector<std::function<void()>> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (now >= it->due) {
      due.push_back(std::move(it->fn));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& fn : due) fn();  // may add timers
}

void HouseRuntime::Flush() {
  std::unique_lock lock(mutex_);
  if (jobs_.empty() && !busy_) return;  // most frames: nothing to hand over, no thread to wake
  if (delivery_ == HouseDelivery::InFlush) {
    // What a job delivers runs in this same Flush, as the worker would run it before idling.
    while (!jobs_.empty()) {
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      job = nullptr;
      lock.lock();
    }
    return;
  }
  flushing_ = true;
  wake_.notify_one();
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  flushing_ = false;
}

void HouseRuntime::EnsureDriver() {
  if (driver_) return;
  // A hidden object that ticks the timers every frame; made again if a test wiped the world.
  eng::GameObject* obj = eng::World::Create("HouseAdsRuntime");
  obj->AddComponent<HouseAdsDriver>()->runtime = weak_from_this();
  driver_ = obj;
}

void HouseRuntime::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] {
      return stop_ || (!jobs_.empty() && (delivery_ == HouseDelivery::RealTime || flushing_));
    });
    if (stop_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    job();
    job = nullptr;  // what it held is released off the lock, too
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace ads::sdk
