#include "engine/physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/internal/systems.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace eng {
namespace {

constexpr float kUnitsPerMetre = 100.0f;
inline b2Vec2 ToM(Vec2 v) { return {v.x / kUnitsPerMetre, v.y / kUnitsPerMetre}; }
inline Vec2 ToU(b2Vec2 v) { return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre}; }
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

long long OrderOf(const GameObject& o) { return internal::Access::Order(o); }
long long OrderOf(const Component& c) { return internal::Access::Order(c); }

// What a Box2D fixture stands for: its object, and which collider and which of its segments.
struct FixtureTag {
  GameObject* object;
  long long collider;  // the collider's creation order
  int child;
};
using PairKey = std::pair<std::pair<long long, int>, std::pair<long long, int>>;

PairKey KeyOf(const FixtureTag& x, const FixtureTag& y) {
  auto a = std::make_pair(x.collider, x.child), b = std::make_pair(y.collider, y.child);
  return a < b ? PairKey{a, b} : PairKey{b, a};
}

const FixtureTag& TagOf(b2Fixture* f) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps a fixture's user data as an integer
  return *reinterpret_cast<const FixtureTag*>(f->GetUserData().pointer);
}

struct FixtureRec {
  b2Fixture* fixture;
  std::unique_ptr<FixtureTag> tag;
};

struct BodyRec {
  GameObject* object = nullptr;  // the record goes in the object's OnDestroy, before the object
  b2Body* body = nullptr;
  unsigned long version = 0;
  std::map<long long, std::vector<FixtureRec>> fixtures;  // by the collider's creation order
};

}  // namespace

// Box2D's results are not a function of the present bodies alone. Its broad phase keeps an AABB
// tree whose shape, and a numbering of proxies from a free list, come from every fixture ever
// made, moved, switched off and on or dropped; the order in which it finds new pairs, and so the
// order of its contacts and of their solving, follows that tree. A ball that meets two fixtures
// in one step (the joint of two wall segments) goes one way or the other by that order. A machine
// a few hundred plays old therefore sent the same launch into another pocket than a fresh one,
// and kept doing so: the run settled into a pocket distribution of its own.
// So every walk goes in creation order (never by heap address), and whenever the set of
// simulated bodies changes (a body or collider made or removed, a body switched on or off) the
// Box2D world is built anew from the present bodies in creation order, keeping each body's place,
// velocity and type. Between such changes nothing is rebuilt.
struct PhysicsSystem : b2ContactListener {
  std::unique_ptr<b2World> world;
  Vec2 gravity{0, -981};
  std::map<long long, BodyRec> bodies;  // by the object's creation order
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> rigidbodies;
  // Each rigid body beside its record, found again whenever bodies come or go (a rebuild).
  std::vector<std::pair<Rigidbody*, BodyRec*>> moving;
  // The forces pushed for the coming step, taken off again after it. Box2D would clear every
  // body's force after a step, a walk over all of them (the field's pins included), where only
  // these few ever carry one; x + f - f is x again, exactly.
  std::vector<std::pair<b2Body*, b2Vec2>> pushed;
  std::vector<Component*> fresh;  // registered since the last step: bodies and fixtures to make
  bool removed = false;           // a body or fixture went since the last step
  std::set<long long> refused;    // colliders whose shape was refused (logged once)
  // A step visits the bodies only for what may have changed since the last: which are
  // simulated follows the objects' structure (g_structureVersion), where they are follows the
  // moves of their objects and of those above them (g_transformMoves: every object the bridge
  // has made a body for is followed). Nothing else switches a body on or off or moves it.
  unsigned long checkedStructure = ~0ul;  // the structure every body's on/off was checked for
  unsigned long syncedMoves = ~0ul;       // the moves up to which every body sits on its object
  // Pairs that touched when the world was last rebuilt: their contacts are found again in the
  // next step, and that is no new contact.
  std::set<PairKey> stillTouching;
  // Contacts begun in this step; each pair has its earlier-created object first.
  struct Contact {
    long long first, second;
    ObjectRef a, b;
  };
  std::vector<Contact> contacts;

  PhysicsSystem() { MakeWorld(); }

  void NewWorld() {
    world = std::make_unique<b2World>(ToM(gravity));
    world->SetContactListener(this);
    world->SetAutoClearForces(false);  // TakeBackForces does it
    pushed.clear();
  }

  void MakeWorld() {
    NewWorld();
    bodies.clear();
    moving.clear();
    refused.clear();
    stillTouching.clear();
    removed = false;
    checkedStructure = syncedMoves = ~0ul;
  }

  void BeginContact(b2Contact* c) override {
    const FixtureTag& ta = TagOf(c->GetFixtureA());
    const FixtureTag& tb = TagOf(c->GetFixtureB());
    if (!stillTouching.empty() && stillTouching.erase(KeyOf(ta, tb))) return;
    GameObject* a = ta.object;
    GameObject* b = tb.object;
    if (OrderOf(*b) < OrderOf(*a)) std::swap(a, b);
    contacts.push_back({OrderOf(*a), OrderOf(*b), ObjectRef(a), ObjectRef(b)});
  }

  static PhysicsSystem& Get() {
    static PhysicsSystem s;
    return s;
  }

  BodyRec* Find(GameObject* o) {
    auto it = bodies.find(OrderOf(*o));
    return it == bodies.end() ? nullptr : &it->second;
  }

  b2Body* BodyOf(const Component& c) {
    BodyRec* r = Find(&c.gameObject());
    return r ? r->body : nullptr;
  }

  void ApplyType(Rigidbody& rb, b2Body* b) {
    bool kinematic = rb.isKinematic || rb.frozen_;
    b->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    if (kinematic) {
      b->SetLinearVelocity({0, 0});
      b->SetAngularVelocity(0);
    }
    b->SetFixedRotation(rb.fixedRotation || rb.frozen_);
    b->SetGravityScale(rb.gravityScale);
    b->SetBullet(rb.bullet);
    b->SetLinearDamping(rb.linearDamping);
    ApplyMass(rb, b);
  }

  void ApplyMass(Rigidbody& rb, b2Body* b) {
    if (b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float scale = md.mass > 0 ? rb.mass / md.mass : 1.0f;
    md.mass = rb.mass;
    md.I = md.I > 0 ? md.I * scale : 0.001f;
    b->SetMassData(&md);
  }

  static bool Simulated(const GameObject& obj) {
    return obj.activeInHierarchy() && !obj.destroying();
  }

  // A body's own state, carried over a rebuild.
  struct Motion {
    b2Transform xf;
    b2Vec2 v;
    float w;
  };

  void Rebuild() {
    std::map<long long, Motion> kept;
    for (auto& [order, rec] : bodies)
      if (rec.body)
        kept[order] = {rec.body->GetTransform(), rec.body->GetLinearVelocity(),
                       rec.body->GetAngularVelocity()};
    stillTouching.clear();
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext())
      if (c->IsTouching()) stillTouching.insert(KeyOf(TagOf(c->GetFixtureA()), TagOf(c->GetFixtureB())));

    NewWorld();
    for (auto& [order, rec] : bodies) {
      GameObject* obj = rec.object;
      rec.fixtures.clear();
      b2BodyDef def;
      auto k = kept.find(order);
      if (k != kept.end()) {
        def.position = k->second.xf.p;
        def.angle = k->second.xf.q.GetAngle();
      } else {
        def.position = ToM(obj->position().xy());
        def.angle = obj->angle() * kDegToRad;
        rec.version = obj->transformVersion();
      }
      def.type = b2_staticBody;
      def.enabled = Simulated(*obj);
      // Awake, so that resting contacts are found again at once (and not heard as new);
      // a body at rest falls asleep again as it would have.
      def.awake = true;
      rec.body = world->CreateBody(&def);
    }
    for (Collider* c : colliders) AddFixtures(*c, bodies[OrderOf(c->gameObject())]);
    for (Rigidbody* rb : rigidbodies) {
      auto it = bodies.find(OrderOf(rb->gameObject()));
      b2Body* b = it->second.body;
      ApplyType(*rb, b);
      bool held = rb->isKinematic || rb->frozen_;
      if (auto k = kept.find(it->first); k != kept.end()) {
        if (!held) {
          b->SetLinearVelocity(k->second.v);
          b->SetAngularVelocity(k->second.w);
        }
      } else if (rb->hasPendingVelocity_ && !held) {
        b->SetLinearVelocity(ToM(rb->pendingVelocity_));
      }
      rb->hasPendingVelocity_ = false;
    }
  }

  void AddFixtures(Collider& c, BodyRec& rec) {
    const long long order = OrderOf(c);
    if (refused.count(order)) return;  // said once, with a log line
    auto& list = rec.fixtures[order];
    b2FixtureDef fd;
    fd.restitution = c.restitution;
    fd.friction = c.friction;
    fd.density = c.density;
    auto add = [&](const b2Shape& shape) {
      auto tag = std::make_unique<FixtureTag>(
          FixtureTag{&c.gameObject(), order, static_cast<int>(list.size())});
      fd.shape = &shape;
      fd.userData.pointer = reinterpret_cast<uintptr_t>(tag.get());
      list.push_back({rec.body->CreateFixture(&fd), std::move(tag)});
    };
    if (auto* circle = dynamic_cast<CircleCollider*>(&c)) {
      b2CircleShape s;
      s.m_radius = circle->radius / kUnitsPerMetre;
      s.m_p = ToM(circle->offset);
      add(s);
    } else if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
      b2PolygonShape s;
      s.SetAsBox(box->size.x / 2 / kUnitsPerMetre, box->size.y / 2 / kUnitsPerMetre,
                 ToM(box->offset), 0);
      add(s);
    } else if (auto* edge = dynamic_cast<EdgeCollider*>(&c)) {
      // Two-sided segments: a ball may meet a wall from either side.
      size_t n = edge->points.size();
      for (size_t i = 0; i + 1 < n + (edge->loop ? 1 : 0); ++i) {
        b2EdgeShape s;
        s.SetTwoSided(ToM(edge->points[i] + c.offset), ToM(edge->points[(i + 1) % n] + c.offset));
        add(s);
      }
    } else if (auto* poly = dynamic_cast<PolygonCollider*>(&c)) {
      std::vector<b2Vec2> pts;
      for (Vec2 p : poly->points) pts.push_back(ToM(p + c.offset));
      if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) {
        LogError("PHYSICS: polygon on '" + c.gameObject().name() + "' needs 3 to 8 points");
        refused.insert(order);
        return;
      }
      b2PolygonShape s;
      s.Set(pts.data(), static_cast<int>(pts.size()));
      add(s);
    }
    SetFilter(c, rec);
    if (Rigidbody* rb = c.gameObject().GetComponent<Rigidbody>()) ApplyMass(*rb, rec.body);
  }

  void SetFilter(Collider& c, BodyRec& rec) {
    b2Filter f;
    if (!c.colliderEnabled_) f.categoryBits = f.maskBits = 0;
    for (FixtureRec& fx : rec.fixtures[OrderOf(c)]) fx.fixture->SetFilterData(f);
  }

  void Sync() {
    bool changed = removed || !fresh.empty();
    for (Component* c : fresh) {
      bodies[OrderOf(c->gameObject())].object = &c->gameObject();
      internal::Access::Follow(c->gameObject());
    }
    fresh.clear();
    removed = false;
    if (changed || checkedStructure != internal::g_structureVersion) {
      for (auto& [order, rec] : bodies)
        changed |= !rec.body || rec.body->IsEnabled() != Simulated(*rec.object);
      checkedStructure = internal::g_structureVersion;
    }
    if (changed) {
      Rebuild();
      moving.clear();
      for (Rigidbody* rb : rigidbodies) moving.emplace_back(rb, Find(&rb->gameObject()));
    }
    if (changed || syncedMoves != internal::g_transformMoves) {
      for (auto& [order, rec] : bodies) {
        GameObject* obj = rec.object;
        if (obj->transformVersion() != rec.version) {  // moved by code: teleport the body
          rec.body->SetTransform(ToM(obj->position().xy()), obj->angle() * kDegToRad);
          rec.version = obj->transformVersion();
        }
      }
      syncedMoves = internal::g_transformMoves;
    }
    for (auto [rb, rec] : moving) {
      if (rb->pendingForce_ == Vec2{}) continue;
      b2Body* b = rec->body;
      if (b->GetType() == b2_dynamicBody) {
        const b2Vec2 f = ToM(rb->pendingForce_);
        b->ApplyForceToCenter(f, true);
        pushed.emplace_back(b, f);
      }
      rb->pendingForce_ = {};
    }
  }

  // After a step every body is back to no force. A body that fell asleep in the step has
  // dropped its force already (and is not woken for this).
  void TakeBackForces() {
    for (auto [b, f] : pushed) b->ApplyForceToCenter(-f, false);
    pushed.clear();
  }

  void WriteBack() {
    // The moves made here are the bodies' own; they leave every body on its object unless a
    // moved object carries others along (its children).
    const bool wasSynced = syncedMoves == internal::g_transformMoves;
    bool carried = false;
    for (auto [rb, rec] : moving) {
      if (!rec || rec->body->GetType() == b2_staticBody || !rec->body->IsEnabled()) continue;
      // A held body has not moved: leave its exact position alone (metres round-trip inexactly).
      if (rec->body->GetType() == b2_kinematicBody && rec->body->GetLinearVelocity() == b2Vec2_zero)
        continue;
      GameObject& obj = rb->gameObject();
      Vec2 p = ToU(rec->body->GetPosition());
      obj.SetPosition({p.x, p.y, obj.position().z});
      if (!rb->fixedRotation) obj.SetLocalAngle(rec->body->GetAngle() / kDegToRad);
      rec->version = obj.transformVersion();
      carried |= !obj.children().empty();
    }
    if (wasSynced && !carried) syncedMoves = internal::g_transformMoves;
  }

  void Remove(GameObject* obj) {
    auto it = bodies.find(OrderOf(*obj));
    if (it == bodies.end()) return;
    if (it->second.body) world->DestroyBody(it->second.body);
    bodies.erase(it);
    removed = true;
  }

  void Forget(Collider* c) {
    fresh.erase(std::remove(fresh.begin(), fresh.end(), c), fresh.end());
    colliders.erase(std::remove(colliders.begin(), colliders.end(), c), colliders.end());
    refused.erase(OrderOf(*c));
    if (BodyRec* rec = Find(&c->gameObject())) {
      if (rec->body)
        for (FixtureRec& f : rec->fixtures[OrderOf(*c)]) rec->body->DestroyFixture(f.fixture);
      rec->fixtures.erase(OrderOf(*c));
      removed = true;
    }
    DropIfUnused(&c->gameObject());
  }

  void Forget(Rigidbody* rb) {
    fresh.erase(std::remove(fresh.begin(), fresh.end(), rb), fresh.end());
    rigidbodies.erase(std::remove(rigidbodies.begin(), rigidbodies.end(), rb), rigidbodies.end());
    removed = true;  // the body stays, static, if colliders remain: a change all the same
    DropIfUnused(&rb->gameObject());
  }

  void DropIfUnused(GameObject* obj) {
    BodyRec* rec = Find(obj);
    if (!rec) return;
    bool any = false;
    for (Collider* c : colliders) any |= &c->gameObject() == obj;
    for (Rigidbody* r : rigidbodies) any |= &r->gameObject() == obj;
    if (!any) Remove(obj);
  }
};

namespace {
PhysicsSystem& P() { return PhysicsSystem::Get(); }
}  // namespace

void Physics::SetGravity(Vec2 g) {
  P().gravity = g;
  P().world->SetGravity(ToM(g));
}
Vec2 Physics::gravity() { return P().gravity; }
int Physics::BodyCount() { return P().world->GetBodyCount(); }

// ---- Rigidbody ----

Vec2 Rigidbody::velocity() const {
  b2Body* b = P().BodyOf(*this);
  if (!b) return hasPendingVelocity_ ? pendingVelocity_ : Vec2{};
  return ToU(b->GetLinearVelocity());
}

void Rigidbody::SetVelocity(Vec2 v) {
  b2Body* b = P().BodyOf(*this);
  if (!b) {
    pendingVelocity_ = v;
    hasPendingVelocity_ = true;
    return;
  }
  if (frozen_ || isKinematic) return;  // held by the program: velocity has no say
  b->SetLinearVelocity(ToM(v));
  b->SetAwake(true);
}

void Rigidbody::SetUseGravity(bool on) {
  gravityScale = on ? 1.0f : 0.0f;
  if (b2Body* b = P().BodyOf(*this)) b->SetGravityScale(gravityScale);
}

void Rigidbody::SetKinematic(bool on) {
  isKinematic = on;
  if (b2Body* b = P().BodyOf(*this)) P().ApplyType(*this, b);
}

void Rigidbody::SetMass(float m) {
  mass = m;
  if (b2Body* b = P().BodyOf(*this)) P().ApplyMass(*this, b);
}

void Rigidbody::AddForce(Vec2 force) { pendingForce_ = pendingForce_ + force; }

void Rigidbody::SetContinuous(bool on) {
  bullet = on;
  if (b2Body* b = P().BodyOf(*this)) b->SetBullet(on);
}

void Rigidbody::SetFrozen(bool on) {
  frozen_ = on;
  if (b2Body* b = P().BodyOf(*this)) P().ApplyType(*this, b);
}

void Rigidbody::Awake() { internal::RegisterPhysics(*this); }
void Rigidbody::OnDestroy() { P().Forget(this); }

// ---- Collider ----

void Collider::SetColliderEnabled(bool on) {
  colliderEnabled_ = on;
  if (BodyRec* rec = P().Find(&gameObject())) P().SetFilter(*this, *rec);
}

void Collider::Awake() { internal::RegisterPhysics(*this); }
void Collider::OnDestroy() { P().Forget(this); }

// ---- Frame-loop hooks ----

namespace internal {

void RegisterPhysics(Component& c) {
  if (auto* col = dynamic_cast<Collider*>(&c)) P().colliders.push_back(col);
  if (auto* rb = dynamic_cast<Rigidbody*>(&c)) P().rigidbodies.push_back(rb);
  P().fresh.push_back(&c);
}

void PhysicsStep(float dt) {
  P().Sync();
  P().world->Step(dt, 8, 3);
  P().TakeBackForces();
  P().stillTouching.clear();  // found again in that step, or parted
  P().WriteBack();
}

void DeliverCollisions() {
  auto pairs = std::move(P().contacts);
  P().contacts.clear();
  // Box2D reports them in the order its broad phase pairs proxies, which follows the history of
  // the world (proxies made, moved and dropped); creation order does not.
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  });
  for (auto& [first, second, a, b] : pairs) {
    for (int side = 0; side < 2; ++side) {
      GameObject* self = side == 0 ? a.get() : b.get();
      GameObject* other = side == 0 ? b.get() : a.get();
      if (!self || !other || self->destroying() || !self->activeInHierarchy()) continue;
      for (size_t i = 0; i < self->components().size(); ++i) {
        Component& c = *self->components()[i];
        if (c.enabled) c.OnCollisionEnter(*other);
      }
    }
  }
}

void ResetPhysics() {
  P().colliders.clear();
  P().rigidbodies.clear();
  P().contacts.clear();
  P().fresh.clear();
  P().gravity = {0, -981};
  P().MakeWorld();
}

}  // namespace internal

ENG_COMPONENT(Rigidbody, Field("mass", &Rigidbody::mass),
              Field("gravityScale", &Rigidbody::gravityScale),
              Field("isKinematic", &Rigidbody::isKinematic), Field("bullet", &Rigidbody::bullet),
              Field("fixedRotation", &Rigidbody::fixedRotation),
              Field("linearDamping", &Rigidbody::linearDamping));

namespace {

// Every collider's own fields, then the surface every shape shares. An edge has no area, so no
// density: a template that gives one is told so.
template <class C, class... Shape>
bool RegisterCollider(const std::string& name, Shape... shape) {
  return RegisterComponent<C>(name, shape..., Field("restitution", &Collider::restitution),
                              Field("friction", &Collider::friction),
                              Field("offset", &Collider::offset));
}
template <class C, class... Shape>
bool RegisterSolidCollider(const std::string& name, Shape... shape) {
  return RegisterCollider<C>(name, shape..., Field("density", &Collider::density));
}

[[maybe_unused]] const bool registeredColliders =
    RegisterSolidCollider<CircleCollider>("CircleCollider",
                                          Field("radius", &CircleCollider::radius)) &&
    RegisterSolidCollider<BoxCollider>("BoxCollider", Field("size", &BoxCollider::size)) &&
    RegisterCollider<EdgeCollider>("EdgeCollider", Field("points", &EdgeCollider::points),
                                   Field("loop", &EdgeCollider::loop)) &&
    RegisterSolidCollider<PolygonCollider>("PolygonCollider",
                                           Field("points", &PolygonCollider::points));

}  // namespace

}  // namespace eng
