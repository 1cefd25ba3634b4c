/*
 * Clears physics, UI, audio and parsed templates in one call.
 */
#include "engine/internal/systems.hpp"

namespace eng::internal {

void ResetSystems() {
  ResetPhysics();
  ResetUi();
  ResetAudio();
  ForgetTemplates();
}

}  // namespace eng::internal
