/*
 * Logs each hand-over before passing the action to the engine's world to run.
 */
#include "tests/ads/ScriptedSdk.hpp"

#include "engine/world.hpp"

namespace ads_test {

void ScriptedAdNetwork::RunOnMainThread(std::function<void()> action) {
  log->Add("run on main thread");
  eng::World::RunOnMainThread(std::move(action));
}

}  // namespace ads_test
