#pragma once
// Resumable routines: a component writes
//
//   eng::Routine Blink() { for (;;) { Flip(); co_await eng::WaitForSeconds{0.3f}; } }
//   ... StartRoutine(Blink());
//
// and the world resumes it once that much game time has passed. A routine ends with its
// owner's object; it is never resumed while the object is inactive.
#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

class Routine {
 public:
  struct promise_type {
    float waitSeconds = 0;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Runs until the next wait; returns false once the routine has finished.
  bool Resume() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    return !handle_.done();
  }
  float waitSeconds() const { return handle_ ? handle_.promise().waitSeconds : 0; }

 private:
  std::coroutine_handle<promise_type> handle_;
};

/// Suspends the routine for at least this many seconds of game time.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

}  // namespace eng
