#pragma once
// Rigid bodies and colliders in world units (the screen's design pixels). Internally the
// simulation runs in metres at 100 units = 1 m, stepped at Time::fixedDeltaTime().
//
// An object with colliders and no Rigidbody is a static body. Colliders and the body belong to
// the same object; an inactive object's body takes no part in the simulation.
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace eng {

struct Physics {
  /// World gravity in units per second squared (default (0, -981)).
  static void SetGravity(Vec2 g);
  static Vec2 gravity();
  /// Number of bodies the simulation holds (benchmarks, tests).
  static int BodyCount();
};

class Rigidbody : public Component {
 public:
  // Template fields.
  float mass = 1;
  float gravityScale = 1;
  bool isKinematic = false;
  bool bullet = false;
  bool fixedRotation = false;
  float linearDamping = 0;

  Vec2 velocity() const;
  /// Before the body exists (an object not yet awake or active) it is kept for its first step.
  void SetVelocity(Vec2 v);
  void SetUseGravity(bool on);
  bool useGravity() const { return gravityScale != 0; }
  /// Kinematic bodies are moved only by code; switching to kinematic stops the body.
  void SetKinematic(bool on);
  void SetMass(float m);
  /// A continuous force (units x kg / s^2) applied over the next physics step.
  void AddForce(Vec2 force);
  /// Continuous collision detection against moving bodies too.
  void SetContinuous(bool on);
  /// Locks every axis: the body stays exactly where it is.
  void SetFrozen(bool on);
  bool frozen() const { return frozen_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend struct PhysicsSystem;
  Vec2 pendingForce_;
  bool frozen_ = false;
  bool hasPendingVelocity_ = false;
  Vec2 pendingVelocity_;
};

class Collider : public Component {
 public:
  // Template fields.
  float restitution = 0;
  float friction = 0.2f;
  float density = 1;
  Vec2 offset;

  /// Turns collisions with this collider on or off.
  void SetColliderEnabled(bool on);
  bool colliderEnabled() const { return colliderEnabled_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend struct PhysicsSystem;
  bool colliderEnabled_ = true;
};

class CircleCollider : public Collider {
 public:
  float radius = 5;
};

class BoxCollider : public Collider {
 public:
  Vec2 size{10, 10};
};

/// A chain of segments (walls, curves). `loop` closes it.
class EdgeCollider : public Collider {
 public:
  std::vector<Vec2> points;
  bool loop = false;
};

/// A convex polygon of 3 to 8 points; any other count is refused with an error line and the
/// collider takes no part.
class PolygonCollider : public Collider {
 public:
  std::vector<Vec2> points;
};

}  // namespace eng
