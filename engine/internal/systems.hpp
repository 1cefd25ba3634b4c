#pragma once
#include <cstdint>
// Hooks between the frame loop and the subsystems. Not for game code.
#include <cstddef>
#include <memory>

#include "engine/object.hpp"

namespace eng::internal {

/// The one door to objects' and components' private lifecycle state.
void NoteUnstarted(Component* c);

struct Access {
  static void Wake(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    NoteUnstarted(&c);
    c.Awake();
  }
  static bool Awake(const Component& c) { return c.awoken_; }
  static void Start(Component& c) {
    if (!c.awoken_ || c.started_) return;
    c.started_ = true;
    c.Start();
  }
  static void SetTemplate(GameObject& o, std::shared_ptr<const void> doc, const void* node) {
    o.templateDoc_ = std::move(doc);
    o.templateNode_ = node;
  }
  static std::shared_ptr<const void> TemplateDoc(const GameObject& o) { return o.templateDoc_; }
  static unsigned long& ActiveMark(GameObject& o) { return o.activeMark_; }
  /// Creation order of objects and components: unique and never reused, so a stable key
  /// where a heap address would make the walk depend on the allocator.
  static long long Order(const GameObject& o) { return o.order_; }
  static long long Order(const Component& c) { return c.order_; }
  static bool OwnUpdate(const Component& c) { return c.ownUpdate_; }
  static bool OwnFixedUpdate(const Component& c) { return c.ownFixedUpdate_; }
  /// The physics follows the moves of this object and of every object above it (a move of
  /// any of them moves it): they count in g_transformMoves from now on, and so will the new
  /// parents it or they are given.
  static void Follow(GameObject& o) {
    for (GameObject* p = &o; p && !p->followed_; p = p->parent_) p->followed_ = true;
  }
  static Component* Attach(GameObject& o, std::unique_ptr<Component> c, const std::string& t) {
    return o.Attach(std::move(c), t);
  }
};

inline bool g_loadingTemplate = false;
/// Bumped whenever the set of live, active objects or their components may have changed.
inline unsigned long g_structureVersion = 0;
/// Bumped by every transform change (a move, a turn, a re-parenting) of an object the physics
/// follows (Access::Follow): while it stands still, no such object's transformVersion() has
/// changed. A picture or a label moved every frame (the plunger, a lamp) leaves it alone.
inline unsigned long g_transformMoves = 0;

void WakeTree(GameObject* root);
/// Removes a tree at once, without callbacks (a template that failed half-way).
void DropNow(GameObject* root);
void StartIfNeeded(Component& c);
bool IsAwake(const Component& c);

void BeginInputFrame();
void DispatchPointer();
void PhysicsStep(float dt);
void DeliverCollisions();
void ResetSystems();

/// A screen was left (a root object destroyed): the templates, pictures and clips only it used
/// go, and the memory they took is handed back to the system.
void ReleaseUnusedFiles();
size_t ReleaseUnusedTemplates();
size_t ReleaseUnusedTextures();
size_t ReleaseUnusedClips();

void RegisterPhysics(Component& c);
void ResetPhysics();
void ResetUi();
void ResetAudio();
/// The end of the mix (16-bit samples, in place): the channels' headroom made up, then a peak
/// limiter whose gain is carried from one buffer to the next in `gain`. No sample leaves at or
/// above the ceiling of -0.5 dBFS.
void LimitMix(int16_t* samples, int count, float& gain);
/// Drops the parsed template files, so a fresh world reads them again (tests, the fuzzer).
void ForgetTemplates();

}  // namespace eng::internal
