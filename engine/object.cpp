/*
 * Implements the object tree: activity, transforms, parenting and lookup by name. World position
 * and angle are not stored but worked out from the parent chain at each call, so moving a parent
 * touches none of its children. Changes are announced through counters instead: g_structureVersion
 * for activity and parenting, g_transformMoves for moves of followed objects, which the physics
 * compares before each step.
 */
#include "engine/object.hpp"

#include <algorithm>
#include <cassert>

#include "engine/internal/systems.hpp"
#include "engine/world.hpp"

namespace eng {

ObjectRef::ObjectRef(GameObject* obj) {
  if (obj) ptr_ = obj->weak_from_this();
  // An object no shared_ptr owns yields an expired weak pointer, and the handle then stays empty.
  if (!ptr_.expired()) raw_ = obj;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  active_ = active;
  ++internal::g_structureVersion;
  // Sent after active_ changes, so hooks see the new state; under an inactive parent nothing
  // changed in the hierarchy.
  if (parentActive) NotifyActive(active);
}

void GameObject::NotifyActive(bool nowActive) {
  for (auto& c : components_) {
    if (!c->awoken_) continue;
    if (nowActive)
      c->OnEnable();
    else
      c->OnDisable();
  }
  // A child switched off itself was inactive before and still is, so its subtree hears nothing.
  for (GameObject* ch : children_)
    if (ch->active_) ch->NotifyActive(nowActive);
}

Vec3 GameObject::position() const {
  if (!parent_) return local_;
  Vec3 p = parent_->position();
  float deg = parent_->angle();
  if (deg == 0) return p + local_;  // the usual case: no trigonometry
  float a = deg * 3.14159265358979f / 180.0f;
  float c = std::cos(a), s = std::sin(a);
  // With the parent at (10, 0) turned 90 degrees, local (5, 0) lands at (10, 5).
  return {p.x + c * local_.x - s * local_.y, p.y + s * local_.x + c * local_.y, p.z + local_.z};
}

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) return SetLocalPosition(world);
  Vec3 p = parent_->position();
  if (parent_->angle() == 0) return SetLocalPosition(world - p);
  float a = -parent_->angle() * 3.14159265358979f / 180.0f;
  float c = std::cos(a), s = std::sin(a);
  Vec3 d = world - p;
  // The inverse of position(): offset (0, 5) under a parent at 90 degrees is turned by -90 to
  // local (5, 0).
  SetLocalPosition({c * d.x - s * d.y, s * d.x + c * d.y, d.z});
}

void GameObject::SetLocalPosition(Vec3 local) {
  local_ = local;
  ++transformVersion_;
  if (followed_) ++internal::g_transformMoves;
}

void GameObject::SetLocalAngle(float degrees) {
  angle_ = degrees;
  ++transformVersion_;
  if (followed_) ++internal::g_transformMoves;
}

float GameObject::angle() const { return parent_ ? parent_->angle() + angle_ : angle_; }

unsigned long GameObject::transformVersion() const {
  unsigned long v = transformVersion_;
  // Adding the ancestors' counters lets a parent's move show here without visiting its children.
  for (const GameObject* o = parent_; o; o = o->parent_) v += o->transformVersion_;
  return v;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  // A parent inside this object's own subtree would turn the hierarchy into a loop.
  for ([[maybe_unused]] const GameObject* p = parent; p; p = p->parent_) assert(p != this);
  // World place and angle must be read before the parent changes, as both are derived from it.
  Vec3 world = position();
  float worldAngle = angle();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (parent_ && followed_) internal::Access::Follow(*parent_);
  ++internal::g_structureVersion;
  if (keepWorld) {
    // A world angle of 90 under a parent at 30 becomes a local 60.
    angle_ = worldAngle - (parent_ ? parent_->angle() : 0.0f);
    SetPosition(world);
  }
  // Needed even without keepWorld: the local values stay, but the world place may differ under the
  // new parent.
  ++transformVersion_;
  if (followed_) ++internal::g_transformMoves;
}

GameObject* GameObject::FindInTree(const std::string& name) {
  if (name_ == name) return this;
  for (GameObject* ch : children_)
    if (GameObject* f = ch->FindInTree(name)) return f;
  return nullptr;
}

Component* GameObject::GetComponentByName(const std::string& typeName) const {
  for (auto& c : components_)
    if (c->typeName_ == typeName) return c.get();
  return nullptr;
}

}  // namespace eng
