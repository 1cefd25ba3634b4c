#pragma once
// A ball of either machine: shapes its flight, queues on the return channel, launches when
// asked and, its main duty, recognises the pocket it drops into and lights that lamp in its
// own machine's statics. Traits give the machine's differences:
//   kBalls, kLogPocket, SettledPosition(Vec3 contact) -> Vec3, SmallLampPosition(i).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"
#include "game/cabinet/BallNames.hpp"
#include "game/cabinet/CabinetSounds.hpp"
#include "game/cabinet/Lamps.hpp"
#include "game/cabinet/MachineStatics.hpp"
#include "game/cabinet/Playfield.hpp"
#include "game/cabinet/PocketCount.hpp"

template <class Traits>
class BallBody : public eng::Component {
  using S = MachineStatics<Traits>;

 public:
  int32_t Power = 0;
  bool canGo = false;
  int32_t BallNum = 0;
  int32_t HoldNum = 0;
  int32_t IsWallDown = 0;
  eng::AudioSource* Sound_Eft = nullptr;

  void Awake() override {
    if (auto* rb = Body()) rb->SetVelocity({0, 0});
    Sound_Eft = gameObject().template AddComponent<eng::AudioSource>();
    Sound_Eft->rolloff = "linear";
  }

  void FixedUpdate() override {
    if (!canGo) return;
    eng::Rigidbody* rb = Body();
    if (!rb) return;
    eng::Vec3 p = gameObject().position();
    if (playfield::InPressBand(p)) {
      rb->SetMass(1);
      rb->AddForce({0, static_cast<float>(-10 * Power)});
      if (!rb->bullet) rb->SetContinuous(true);
    } else {
      rb->AddForce({0, p.x < playfield::kOverFieldX ? -150.0f : -100.0f});
    }
  }

  void ReSetBall(int32_t num) {
    BallNum = num;
    IsWallDown = 0;
    if (auto* rb = Body()) {
      rb->SetUseGravity(true);
      rb->SetVelocity({0, static_cast<float>(num - 100)});
    }
    eng::DebugInfo(gameObject().name() + " OK");
  }

  void Ball_Fire(int32_t power) {
    canGo = true;
    Power = power;
    if (auto* rb = Body()) {
      rb->SetKinematic(false);
      rb->SetVelocity({0, 9.0f * power});
      rb->SetUseGravity(true);
    }
    eng::Physics::SetGravity({0, -280});
  }

  void ReadyFire() {
    gameObject().SetPosition(playfield::kLauncher);
    if (auto* rb = Body()) rb->SetKinematic(true);
  }

  /// Balls drawn stacked on this one, when it settled in its pocket.
  int32_t stackedOnMe() const { return stacked_; }

  void OnCollisionEnter(eng::GameObject& other) override {
    if (canGo)
      HitWhileInPlay(other);
    else
      HitWhileQueued(other);
  }

 private:
  // Looked up once found: a component stays with its object for the object's life.
  eng::Rigidbody* Body() {
    if (!body_) body_ = gameObject().template GetComponent<eng::Rigidbody>();
    return body_;
  }

  void PlaySound(const char* clip) {
    Sound_Eft->SetClip(clip);
    Sound_Eft->Play();
  }

  // Unlaunched balls queue towards the launcher; ball 0 puts itself on it.
  void HitWhileQueued(eng::GameObject& other) {
    const std::string& n = other.name();
    eng::Rigidbody* rb = Body();
    if (ball_names::IsBall(n)) {
      if (rb) rb->SetKinematic(true);
      PlaySound(cabinet_sounds::kBallOnBall);
    } else if (n == "Wall_Down1") {
      if (rb) rb->SetVelocity({80, 0});
      if (BallNum == 0) {
        gameObject().SetPosition(
            {playfield::kFirstBallStopX, playfield::kLauncher.y, gameObject().position().z});
        if (rb) rb->SetKinematic(true);
      }
    }
  }

  void HitWhileInPlay(eng::GameObject& other) {
    const std::string& n = other.name();
    eng::Vec3 p = gameObject().position();
    if (ball_names::IsBall(n)) {
      LandOnBall(other, p);
      return;
    }
    if (n == "Wall_Up") {
      if (eng::Rigidbody* rb = Body(); rb && rb->velocity().x > 0)
        rb->SetVelocity({rb->velocity().x, static_cast<float>(-Power)});
      return;
    }
    if (n == "Wall_Right1" || n == "隔板") return;
    if (ball_names::IsSidePin(n)) {
      PlaySound(cabinet_sounds::kSidePin);
      return;
    }
    if (ball_names::IsMiddlePin(n)) PlaySound(cabinet_sounds::kMiddlePin);
    if (int pocket = ball_names::PocketNumber(n); pocket > S::kLamps) {
      // A pocket name this machine has no lamp for: a stray collider in the template. Taking
      // it would index past the lamp arrays, so the contact is dropped and said so.
      eng::LogWarning(gameObject().name() + ": no pocket " + std::to_string(pocket) +
                      " on this machine; contact with '" + n + "' ignored");
      return;
    } else if (pocket > 0) {
      IsWallDown = pocket;
    }
    PocketStep(p);
  }

  void LandOnBall(eng::GameObject& other, eng::Vec3 p) {
    // A ball already at rest is what others land on. Both sides of a contact hear it, and the
    // falling ball may be marked first; taking that mark as a landing would wipe the settled
    // ball's pocket and switch off its collider, and the next ball would drop through it.
    if (IsWallDown != 0) return;
    auto* otherBall = other.template GetComponent<BallBody>();
    if (!(p.y < playfield::kPocketsTopY && p.x < playfield::kInnerWallX && otherBall &&
          otherBall->IsWallDown != 0))
      return;
    if (eng::Rigidbody* rb = Body()) rb->SetFrozen(true);
    for (eng::Collider* c : gameObject().template GetComponents<eng::Collider>())
      c->SetColliderEnabled(false);
    PlaySound(cabinet_sounds::kBallOnBall);
    IsWallDown = 99;
    StackOn(*otherBall);
  }

  // A resting ball has no collider, so later balls pass through it to the pocket's settled
  // ball and would all be drawn where they met it. Each one is put on top of the pocket's
  // column instead, as far as the pocket is deep; the balls beyond stand behind the column's
  // top ball, and the pocket then says how many it holds. Only the picture moves; the rule
  // (99, frozen, no collider) is as it was.
  void StackOn(BallBody& other) {
    BallBody* base = &other;
    if (other.IsWallDown == 99 && other.base_)
      if (auto* b = other.base_->template GetComponent<BallBody>()) base = b;
    base_ = &base->gameObject();
    base->stacked_ += 1;
    const int rows = base->ColumnRows();
    const float d = Diameter();
    eng::Vec3 p = base->gameObject().position();
    p.y += d * static_cast<float>(std::min(base->stacked_, rows));
    gameObject().SetPosition({p.x, p.y, gameObject().position().z});
    if (base->stacked_ > rows)
      pocket_count::Show(base->gameObject(), base->stacked_ + 1, {0, d * static_cast<float>(rows)},
                         d);
  }

  // Rows of balls the pocket of this settled ball shows on it: those that stay under the
  // pocket's small lamp.
  int ColumnRows() const {
    const int k = IsWallDown;
    if (k < 1 || k > S::kLamps) return 0;
    float lampBottom = Traits::SmallLampPosition(k - 1).y;
    if (const eng::GameObject* lamp = S::Small_Light[k - 1].get())
      if (const auto* s = lamp->template GetComponent<eng::Sprite>())
        lampBottom -= s->drawnSize().y / 2;
    const float room = lampBottom - (gameObject().position().y + Diameter() / 2);
    return std::max(0, static_cast<int>(std::floor(room / Diameter())));
  }

  float Diameter() const {
    auto* c = gameObject().template GetComponent<eng::CircleCollider>();
    return c ? 2 * c->radius : 18.0f;
  }

  // A pocket number in IsWallDown lights that lamp and fixes the ball where it is.
  void PocketStep(eng::Vec3 p) {
    if (IsWallDown <= 0 || IsWallDown > S::kLamps) return;  // 99: resting on a ball, lit nothing
    const int k = IsWallDown;
    if constexpr (Traits::kLogPocket) eng::DebugInfo("IsWallDown:" + std::to_string(k));
    const char* clip = cabinet_sounds::kPocket;
    if (S::FreeNum_Sw == 1) {
      S::FreeNum_Sw = 0;
      if (S::FreeNum == k) {
        S::IsFreePinBall = 1;
        clip = cabinet_sounds::kFreePocket;
      } else if (S::FreeNum >= 1 && S::FreeNum <= S::kLamps) {
        lamps::SetColor(S::Small_Light[S::FreeNum - 1], lamps::kOff);
      }
    }
    PlaySound(clip);
    lamps::SetColor(S::Small_Light[k - 1], lamps::kLit);
    lamps::Show(S::Link_Light[k - 1], true);
    if (S::Link_LightSw[k - 1] == 0) S::Link_LightSw[k - 1] = 1;
    Freeze(p);
  }

  void Freeze(eng::Vec3 p) {
    gameObject().SetPosition(Traits::SettledPosition(p));
    if (eng::Rigidbody* rb = Body()) rb->SetFrozen(true);
  }

  eng::ObjectRef base_;  // the settled ball this one rests on (99 only)
  eng::Rigidbody* body_ = nullptr;
  int32_t stacked_ = 0;
};
