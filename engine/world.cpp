#include "engine/world.hpp"

#include <algorithm>
#include <cassert>
#include <mutex>
#include <random>

#include "engine/internal/systems.hpp"
#include "engine/log.hpp"
#include "engine/routine.hpp"

namespace eng {
namespace {

// Physics runs at 100 steps a second: the fastest launch (~14 m/s) then moves the 9-unit ball
// under 1.5 radii a step, which keeps pin contacts crisp without relying on CCD alone.
constexpr float kFixedStep = 0.01f;
// A stall longer than this (a dragged window, a debugger) is dropped instead of replayed.
constexpr float kMaxCatchUp = 0.1f;

struct RoutineSlot {
  Component* owner;
  ObjectRef object;
  std::shared_ptr<Routine> routine;
  double resumeAt;
};

struct State {
  std::vector<std::shared_ptr<GameObject>> objects;  // creation order
  std::vector<GameObject*> pendingDestroy;
  std::vector<Component*> unstarted;  // awake, waiting for their object to be active
  // Beside each of them: its object was found inactive at the last look, and nothing has been
  // switched on or off since (g_structureVersion still unstartedSeen).
  std::vector<bool> unstartedAsleep;
  // Where the others are among them: a frame looks at those alone (most waiting components wait
  // for a hidden screen, and a frame has two looks).
  std::vector<size_t> unstartedAwake;
  unsigned long unstartedSeen = ~0ul;
  std::vector<RoutineSlot> routines;
  std::mutex queueMutex;
  std::vector<std::function<void()>> mainQueue;
  std::function<void()> drawHook;
  long long nextOrder = 1;
  // Game time is summed in double: a float sum of 1/60 s frames runs fast from 2^18 s (about
  // three days) and stops at 2^19 s, and every wait with it.
  double time = 0;
  float delta = 0, accumulator = 0;
  long long frames = 0;
  bool paused = false;
  bool inFixedStep = false;
  std::mt19937 rng{12345};
};

State& S() {
  static State s;
  return s;
}

void CollectSubtree(GameObject* obj, std::vector<GameObject*>& out) {
  out.push_back(obj);
  for (GameObject* ch : obj->children()) CollectSubtree(ch, out);
}

void MarkActive(GameObject* o, unsigned long mark) {
  if (!o->activeSelf() || o->destroying()) return;
  internal::Access::ActiveMark(*o) = mark;
  for (GameObject* ch : o->children()) MarkActive(ch, mark);
}

// Components of active objects that have an Update, and those that have a FixedUpdate, each in
// creation order.
struct ActiveLists {
  std::vector<Component*> update, fixedUpdate;
};
using ComponentList = std::shared_ptr<const ActiveLists>;

// One walk of the tree marks what is active, rather than every object climbing its parents.
// The lists are shared, not copied, by the passes of the frame: a pass that changes the
// structure gets new lists and goes on over its own.
ComponentList ActiveComponents() {
  static unsigned long mark = 0;
  static unsigned long builtFor = ~0ul;
  static ComponentList cached;
  if (cached && builtFor == internal::g_structureVersion) return cached;
  builtFor = internal::g_structureVersion;
  ++mark;
  for (auto& obj : S().objects)
    if (!obj->parent()) MarkActive(obj.get(), mark);
  ActiveLists out;
  for (auto& obj : S().objects) {
    if (internal::Access::ActiveMark(*obj) != mark) continue;
    for (auto& c : obj->components()) {
      if (internal::Access::OwnUpdate(*c)) out.update.push_back(c.get());
      if (internal::Access::OwnFixedUpdate(*c)) out.fixedUpdate.push_back(c.get());
    }
  }
  cached = std::make_shared<const ActiveLists>(std::move(out));
  return cached;
}

}  // namespace

// ---- Time and Random ----

float Time::time() { return static_cast<float>(S().time); }
double Time::timeAsDouble() { return S().time; }
float Time::deltaTime() { return S().inFixedStep ? kFixedStep : S().delta; }
float Time::fixedDeltaTime() { return kFixedStep; }
long long Time::frameCount() { return S().frames; }

void Random::Seed(unsigned seed) { S().rng.seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(S().rng);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(S().rng);
}

// ---- Component routines ----

void Component::StartRoutine(Routine routine) {
  // A routine ends with its owner: one started before the component is attached would be
  // dropped unheard.
  assert(owner_ && "StartRoutine on a component that belongs to no object");
  auto r = std::make_shared<Routine>(std::move(routine));
  // The first stretch runs now, as the caller expects when it starts a routine.
  if (!r->Resume()) return;
  S().routines.push_back({this, ObjectRef(owner_), r, S().time + r->waitSeconds()});
}

void Component::StopAllRoutines() {
  auto& rs = S().routines;
  rs.erase(std::remove_if(rs.begin(), rs.end(), [this](auto& r) { return r.owner == this; }),
           rs.end());
}

// ---- World ----

void World::Register(GameObject* obj) { obj->order_ = S().nextOrder++; }

GameObject* World::Create(const std::string& name, GameObject* parent) {
  auto obj = std::make_shared<GameObject>(name);
  Register(obj.get());
  ++internal::g_structureVersion;
  S().objects.push_back(obj);
  if (parent) obj->SetParent(parent, false);
  return obj.get();
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const std::string& typeName) {
  c->owner_ = this;
  c->typeName_ = typeName;
  c->order_ = S().nextOrder++;
  ++internal::g_structureVersion;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // A component added by code is created at once; template loading wires fields first and
  // wakes the whole tree afterwards.
  if (!internal::g_loadingTemplate) internal::Access::Wake(*raw);
  return raw;
}


bool internal::IsAwake(const Component& c) { return Access::Awake(c); }
void internal::StartIfNeeded(Component& c) { Access::Start(c); }

void internal::NoteUnstarted(Component* c) {
  S().unstartedAwake.push_back(S().unstarted.size());
  S().unstarted.push_back(c);
  S().unstartedAsleep.push_back(false);
}

void internal::WakeTree(GameObject* root) {
  std::vector<GameObject*> all;
  CollectSubtree(root, all);
  for (GameObject* o : all)
    for (size_t i = 0; i < o->components().size(); ++i) Access::Wake(*o->components()[i]);
}

void internal::DropNow(GameObject* root) {
  ++g_structureVersion;
  std::vector<GameObject*> all;
  CollectSubtree(root, all);
  auto& un = S().unstarted;
  un.erase(std::remove_if(un.begin(), un.end(),
                          [&](Component* c) {
                            return std::find(all.begin(), all.end(), &c->gameObject()) != all.end();
                          }),
           un.end());
  S().unstartedAsleep.clear();  // no longer beside their components: looked at afresh
  S().unstartedAwake.clear();
  S().unstartedSeen = ~0ul;
  if (root->parent()) root->SetParent(nullptr, false);
  auto& objs = S().objects;
  objs.erase(std::remove_if(objs.begin(), objs.end(),
                            [&](auto& o) {
                              return std::find(all.begin(), all.end(), o.get()) != all.end();
                            }),
             objs.end());
}

GameObject* World::Find(const std::string& name) {
  for (auto& obj : S().objects)
    if (obj->name() == name && !obj->destroying() && obj->activeInHierarchy()) return obj.get();
  return nullptr;
}

std::vector<GameObject*> World::FindAll(const std::string& name) {
  std::vector<GameObject*> out;
  for (auto& obj : S().objects)
    if (obj->name() == name && !obj->destroying()) out.push_back(obj.get());
  return out;
}

void World::Destroy(GameObject* obj) {
  if (!obj || obj->destroying()) return;
  std::vector<GameObject*> all;
  CollectSubtree(obj, all);
  for (GameObject* o : all) o->destroying_ = true;
  ++internal::g_structureVersion;
  S().pendingDestroy.push_back(obj);
}

std::vector<GameObject*> World::Roots() {
  std::vector<GameObject*> out;
  for (auto& obj : S().objects)
    if (!obj->parent()) out.push_back(obj.get());
  return out;
}

std::vector<GameObject*> World::AllObjects() {
  std::vector<GameObject*> out;
  for (auto& obj : S().objects) out.push_back(obj.get());
  return out;
}

size_t World::ObjectCount() { return S().objects.size(); }

void World::SetPaused(bool paused) { S().paused = paused; }
bool World::paused() { return S().paused; }

void World::RunOnMainThread(std::function<void()> action) {
  std::lock_guard lock(S().queueMutex);
  S().mainQueue.push_back(std::move(action));
}

void World::SetDrawHook(std::function<void()> draw) { S().drawHook = std::move(draw); }

// ---- The frame ----

namespace {

// None of the waiting components can start now, those known to wait for their object aside.
bool NoneReady(const std::vector<Component*>& waiting, const std::vector<size_t>& awake) {
  for (size_t i : awake) {
    const GameObject& o = waiting[i]->gameObject();
    if (o.destroying() || (waiting[i]->enabled && o.activeInHierarchy())) return false;
  }
  return true;
}

void StartPending() {
  // Only components that have not started are looked at; Start may create more.
  State& s = S();
  const unsigned long seen = internal::g_structureVersion;
  const bool known = s.unstartedSeen == seen && s.unstartedAsleep.size() == s.unstarted.size();
  if (known && NoneReady(s.unstarted, s.unstartedAwake)) return;  // nothing to start or drop
  std::vector<Component*> waiting;
  std::vector<bool> asleep;
  waiting.swap(s.unstarted);
  asleep.swap(s.unstartedAsleep);
  s.unstartedAwake.clear();
  s.unstarted.reserve(waiting.size());
  s.unstartedAsleep.reserve(waiting.size());
  for (size_t i = 0; i < waiting.size(); ++i) {
    Component* c = waiting[i];
    // Its object was inactive, and nothing has been switched since (a Start below may).
    if (known && asleep[i] && internal::g_structureVersion == seen) {
      s.unstarted.push_back(c);
      s.unstartedAsleep.push_back(true);
      continue;
    }
    GameObject& o = c->gameObject();
    if (o.destroying()) continue;
    if (!c->enabled || !o.activeInHierarchy()) {
      if (o.activeInHierarchy()) s.unstartedAwake.push_back(s.unstarted.size());
      s.unstarted.push_back(c);
      s.unstartedAsleep.push_back(!o.activeInHierarchy());
      continue;
    }
    internal::StartIfNeeded(*c);
  }
  // What was found holds only if nothing was switched while looking.
  s.unstartedSeen = internal::g_structureVersion == seen ? seen : ~0ul;
}

void FixedSteps(float dt) {
  State& s = S();
  s.accumulator = std::min(s.accumulator + dt, kMaxCatchUp);
  while (s.accumulator >= kFixedStep) {
    s.accumulator -= kFixedStep;
    s.inFixedStep = true;
    const ComponentList active = ActiveComponents();
    for (Component* c : active->fixedUpdate)
      if (c->enabled) c->FixedUpdate();
    internal::PhysicsStep(kFixedStep);
    internal::DeliverCollisions();
    s.inFixedStep = false;
  }
}

void RunRoutines() {
  State& s = S();
  // Routines started during this pass wait for the next frame.
  std::vector<RoutineSlot> due;
  auto& rs = s.routines;
  for (auto it = rs.begin(); it != rs.end();) {
    GameObject* obj = it->object.get();
    if (!obj || obj->destroying()) {
      it = rs.erase(it);
    } else if (obj->activeInHierarchy() && s.time >= it->resumeAt) {
      due.push_back(*it);
      it = rs.erase(it);
    } else {
      ++it;
    }
  }
  for (RoutineSlot& r : due) {
    if (!r.object.get()) continue;
    if (r.routine->Resume()) {
      r.resumeAt = s.time + r.routine->waitSeconds();
      rs.push_back(r);
    }
  }
}

void DrainMainQueue() {
  std::vector<std::function<void()>> actions;
  {
    std::lock_guard lock(S().queueMutex);
    actions.swap(S().mainQueue);
  }
  for (auto& a : actions) a();
}

void DestroyPending() {
  State& s = S();
  bool screenLeft = false;  // a root object went, and what only it used can go with it
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!s.pendingDestroy.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(s.pendingDestroy);
    for (GameObject* root : batch) {
      screenLeft |= !root->parent();
      std::vector<GameObject*> all;
      CollectSubtree(root, all);
      for (GameObject* o : all)
        for (auto& c : o->components())
          if (internal::IsAwake(*c)) c->OnDestroy();
      auto& un = s.unstarted;
      un.erase(std::remove_if(un.begin(), un.end(),
                              [&](Component* c) { return c->gameObject().destroying(); }),
               un.end());
      internal::DropNow(root);
    }
  }
  if (screenLeft) internal::ReleaseUnusedFiles();
}

}  // namespace

void World::Step(float dt) {
  State& s = S();
  if (!s.paused) {
    s.delta = dt;
    s.time += dt;
    ++s.frames;
    // Input waits while the game is paused, so a key released meanwhile is still seen.
    internal::BeginInputFrame();
    internal::DispatchPointer();
    StartPending();
    FixedSteps(dt);
    StartPending();
    const ComponentList active = ActiveComponents();
    for (Component* c : active->update)
      if (c->enabled) c->Update();
    RunRoutines();
  }
  DrainMainQueue();
  DestroyPending();
  if (s.drawHook) s.drawHook();
}

void World::NotifyQuit() {
  DrainMainQueue();
  for (GameObject* o : AllObjects()) {
    if (o->destroying()) continue;
    // By index: a handler may add a component.
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component& c = *o->components()[i];
      if (c.started_) c.OnApplicationQuit();
    }
  }
}

void World::Reset() {
  State& s = S();
  for (GameObject* root : Roots()) Destroy(root);
  DestroyPending();
  s.objects.clear();
  ++internal::g_structureVersion;
  s.unstarted.clear();
  s.unstartedAsleep.clear();
  s.unstartedAwake.clear();
  s.unstartedSeen = ~0ul;
  s.routines.clear();
  {
    std::lock_guard lock(s.queueMutex);
    s.mainQueue.clear();
  }
  s.time = 0;
  s.delta = s.accumulator = 0;
  s.frames = 0;
  s.paused = false;
  internal::ResetSystems();
}

}  // namespace eng
