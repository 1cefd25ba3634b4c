#include "engine/internal/systems.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace eng::internal {

void ReleaseUnusedFiles() {
  const size_t released = ReleaseUnusedTemplates() + ReleaseUnusedTextures() + ReleaseUnusedClips();
#ifdef __GLIBC__
  // Freed pictures leave holes in the heap that the allocator would otherwise keep.
  if (released) malloc_trim(0);
#endif
  (void)released;
}

void ResetSystems() {
  ResetPhysics();
  ResetUi();
  ResetAudio();
  ForgetTemplates();
}

}  // namespace eng::internal
