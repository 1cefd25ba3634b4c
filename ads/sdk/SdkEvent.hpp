#pragma once
// A list of handlers that an SDK fires, possibly from its own worker thread, while the game
// subscribes from the main thread. The lock only guards the list; handlers run unlocked, so a
// handler may subscribe more or fire other events.
#include <functional>
#include <mutex>
#include <vector>

namespace ads::sdk {

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void Subscribe(Handler h) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(h));
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  void Fire(const Args&... args) const {
    std::vector<Handler> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (const Handler& h : copy) h(args...);
  }
  size_t size() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

}  // namespace ads::sdk
