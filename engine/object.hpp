#pragma once
// Named objects with a transform, a parent, children and components. Objects are owned by the
// world; everything else holds weak handles (ObjectRef) that read as empty once the object has
// been destroyed at the end of a frame.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/math.hpp"

namespace eng {

class GameObject;
class Component;
class Routine;
namespace internal {
struct Access;
}

/// A weak handle on an object: empty when never set or once the object is gone.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* obj);  // NOLINT: a raw object converts to its handle
  // Objects are made and destroyed on the main thread alone, which is where handles are read:
  // an object not gone at this moment stays at least until the frame's end. So no owning
  // pointer is taken (and let go) at every look.
  GameObject* get() const { return ptr_.expired() ? nullptr : raw_; }
  GameObject* operator->() const { return get(); }
  /// Only on a handle that is not empty.
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return get() == o.get(); }

 private:
  std::weak_ptr<GameObject> ptr_;
  GameObject* raw_ = nullptr;
};

/// A weak handle on a component of type T; empty once its object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c);  // NOLINT
  T* get() const { return obj_.get() ? comp_ : nullptr; }
  T* operator->() const { return get(); }
  /// Only on a handle that is not empty.
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  GameObject* object() const { return obj_.get(); }

 private:
  ObjectRef obj_;
  T* comp_ = nullptr;
};

/// Base of every behaviour. The engine calls the hooks in this order of a component's life:
/// Awake (created, after its template's fields are wired), Start (once, before its first
/// Update), Update / FixedUpdate / OnCollisionEnter / pointer events while its object is active
/// in the hierarchy, and OnDestroy. OnApplicationQuit comes when the run ends cleanly.
class Component {
 public:
  virtual ~Component() = default;
  /// Only once the component is attached (AddComponent or a template); the object owns it.
  GameObject& gameObject() const { return *owner_; }
  const std::string& typeName() const { return typeName_; }

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnCollisionEnter(GameObject& /*other*/) {}
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerClick() {}
  virtual void OnDestroy() {}
  /// The run is ending cleanly (the window closed, SIGTERM or SIGINT in a window, Quit, the
  /// end of a headless run, the page left): the last moment to settle what is owed and save
  /// it. Only started components of objects still alive hear it, active or not, before
  /// anything is torn down. It must pay each thing once however often it is called.
  virtual void OnApplicationQuit() {}
  /// Called when the object becomes active / inactive in the hierarchy.
  virtual void OnEnable() {}
  virtual void OnDisable() {}

  /// Starts a routine that resumes in later frames; it ends with this component's object.
  /// Only on a component attached to an object (asserts).
  void StartRoutine(Routine routine);
  /// Ends every routine this component started.
  void StopAllRoutines();

  bool enabled = true;

  /// A new T, marked with the frame hooks T has of its own: AddComponent and the templates make
  /// every component this way, and the frame loop calls no Update or FixedUpdate of the base's,
  /// which do nothing.
  template <class T, class... Args>
  static std::unique_ptr<T> Make(Args&&... args);

 private:
  friend class GameObject;
  friend class World;
  friend struct internal::Access;
  GameObject* owner_ = nullptr;
  std::string typeName_;
  bool awoken_ = false;
  bool started_ = false;
  bool ownUpdate_ = true;  // made some other way: called, as any might have one
  bool ownFixedUpdate_ = true;
  long long order_ = 0;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  /// OnEnable / OnDisable reach the subtree only when this changes its activeInHierarchy.
  void SetActive(bool active);
  /// True once Destroy has been asked for; the object goes at the end of the frame.
  bool destroying() const { return destroying_; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 localPosition() const { return local_; }
  void SetLocalPosition(Vec3 local);
  /// Rotation about the screen's z axis, degrees counter-clockwise, relative to the parent.
  float angle() const;
  void SetLocalAngle(float degrees);
  float localAngle() const { return angle_; }
  /// Bumped on every transform change of this object or an ancestor's re-parenting; lets the
  /// physics layer notice that code moved an object.
  unsigned long transformVersion() const;

  GameObject* parent() const { return parent_; }
  /// Re-parents; `keepWorld` keeps the world position (otherwise the local one is kept).
  /// Never under itself or its own subtree (asserts).
  void SetParent(GameObject* parent, bool keepWorld = true);
  const std::vector<GameObject*>& children() const { return children_; }
  /// Depth-first search of this object's subtree (itself included), active or not; nullptr
  /// when no object there has that name.
  GameObject* FindInTree(const std::string& name);

  /// The object owns the new component; the pointer lasts as long as the object.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  /// The first component that is a T (or derives from it); nullptr when there is none.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Depth-first, this object first; inactive objects (and what is under them) are passed over
  /// unless `includeInactive`. nullptr when there is none.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// The first component registered under exactly that type name; nullptr when there is none.
  Component* GetComponentByName(const std::string& typeName) const;

  /// Template data the object was made from; copies are made from it. nullptr for an object
  /// made by code.
  const void* templateNode() const { return templateNode_; }

 private:
  friend class World;
  friend class ObjectRef;
  friend struct internal::Access;
  Component* Attach(std::unique_ptr<Component> c, const std::string& typeName);
  void NotifyActive(bool nowActive);

  std::string name_;
  bool active_ = true;
  bool destroying_ = false;
  Vec3 local_;
  float angle_ = 0;
  unsigned long transformVersion_ = 0;
  bool followed_ = false;  // the physics follows its moves (internal::Access::Follow)
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const void> templateDoc_;  // keeps the parsed file alive
  const void* templateNode_ = nullptr;
  long long order_ = 0;
  unsigned long activeMark_ = 0;  // frame-loop bookkeeping: last pass that found it active
};

/// The type name under which a component class registered itself (see registry.hpp); the
/// compiler's name of the type when it never registered.
template <class T>
const std::string& ComponentTypeName();

// ---- templates ----

template <class T>
Ref<T>::Ref(T* c) : obj_(c ? &c->gameObject() : nullptr), comp_(c) {}

template <class T, class... Args>
std::unique_ptr<T> Component::Make(Args&&... args) {
  auto made = std::make_unique<T>(std::forward<Args>(args)...);
  Component& c = *made;
  c.ownUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  c.ownFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  return made;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  return static_cast<T*>(
      Attach(Component::Make<T>(std::forward<Args>(args)...), ComponentTypeName<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (GameObject* ch : children_)
    if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

}  // namespace eng
