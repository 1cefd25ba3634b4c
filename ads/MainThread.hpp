#pragma once
// SDK callbacks may arrive on any thread. Every controller handler is wrapped with OnMain: the
// call is queued for the main thread, where it runs during a frame, and only while the owning
// object still exists. So the board, the handles and the flags are touched on the main thread
// alone.
#include <functional>
#include <tuple>

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace ads {

template <class... Args, class F>
std::function<void(Args...)> OnMain(const eng::ObjectRef& owner, F fn) {
  return [owner, fn](Args... args) {
    eng::World::RunOnMainThread([owner, fn, saved = std::make_tuple(args...)] {
      if (owner.get()) std::apply(fn, saved);
    });
  };
}

}  // namespace ads
