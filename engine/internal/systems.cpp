#include "engine/internal/systems.hpp"

namespace eng::internal {

void ResetSystems() {
  ResetPhysics();
  ResetUi();
  ResetAudio();
}

}  // namespace eng::internal
