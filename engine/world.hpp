#pragma once
// The world: every live object, the frame loop and game time. One world per process; tests
// reset it between cases.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/registry.hpp"

namespace eng {

/// Game time, frozen while the app is in the background.
struct Time {
  /// Seconds of game time since the world started, as the game's 32-bit time marks hold it.
  static float time();
  /// The same clock at full precision, for spans measured over very long runs.
  static double timeAsDouble();
  static float deltaTime();  ///< duration of the last frame in seconds
  static float fixedDeltaTime();
  static long long frameCount();
};

/// One seeded generator for the whole game, so a headless run repeats for a given seed.
struct Random {
  static void Seed(unsigned seed);
  /// Uniform integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  /// Uniform float in [min, max].
  static float Range(float min, float max);
};

class World {
 public:
  /// Creates an empty object at the root (or under `parent`). The world owns it; the pointer
  /// stays valid until the object is destroyed at the end of a frame, or a Reset.
  static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
  /// Creates the tree of the template at a resource path ("Prefabs/GameMenu"). Throws
  /// TemplateError on a broken template.
  static GameObject* Instantiate(const std::string& templatePath, GameObject* parent = nullptr);
  /// The textures that template's components name (with those of the templates it includes),
  /// in the order it loads them: for loading them ahead of Instantiate, one at a time. What is
  /// broken in the template is left to Instantiate to report.
  static std::vector<std::string> TexturesOf(const std::string& templatePath);
  /// Copies an object (from the data it was made of, with its current name, place and active
  /// flag) under `parent` (or the original's parent).
  static GameObject* Instantiate(GameObject& original, GameObject* parent = nullptr);
  /// First active object of that name, in creation order, passing over objects marked for
  /// destruction; nullptr when there is none.
  static GameObject* Find(const std::string& name);
  /// Every object of that name, active or not.
  static std::vector<GameObject*> FindAll(const std::string& name);
  /// Marks the object (and its children) for destruction at the end of the frame. nullptr, or
  /// an object already marked, is ignored.
  static void Destroy(GameObject* obj);
  static void Destroy(const ObjectRef& obj) { Destroy(obj.get()); }
  /// Root objects in creation order.
  static std::vector<GameObject*> Roots();
  static size_t ObjectCount();

  /// Runs one frame of `dt` seconds in the documented order.
  static void Step(float dt);
  /// Drops every object and routine and restarts time (tests, a new run).
  static void Reset();
  /// Pauses game time (background / focus lost) or resumes it.
  static void SetPaused(bool paused);
  static bool paused();
  /// Work to do on the main thread during the next frame; callable from any thread.
  static void RunOnMainThread(std::function<void()> action);
  /// The run ends cleanly: the main-thread work still waiting is done (a report an SDK has
  /// posted is not lost), then every started component of every object still alive hears
  /// OnApplicationQuit. A page may be left more than once (it can come back from the
  /// browser's history): each handler pays what is owed at that moment, so a second call finds
  /// nothing more to pay.
  static void NotifyQuit();

  /// Called at the start of each drawn frame's drawing; the renderer hooks in here. Replaces
  /// the hook set before.
  static void SetDrawHook(std::function<void()> draw);

  /// Every object in creation order, active or not, including those marked for destruction
  /// (see GameObject::destroying). The pointers stay valid until the frame ends or a Reset.
  static std::vector<GameObject*> AllObjects();

 private:
  static void Register(GameObject* obj);
};

}  // namespace eng
