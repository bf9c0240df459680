#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/PairTracker.h"
#include "platform/physics/PhysicsEvents.h"

namespace engine {

class Collider;
class RaycastVehicle;
class Rigidbody;
namespace physics_detail {
class BulletScene;
}

/// The physics of an engine: a Bullet world stepped at the fixed 0.02 s step, and the trigger and
/// collision callbacks of what moved in it. Every engine makes one (see `Engine::subsystem`).
class PhysicsWorld : public FrameHooks {
 public:
  /// The physics of `engine`, made by the engine itself through its subsystem factory.
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The physics world of the running engine, or null when no engine runs.
  static PhysicsWorld* current();

  /// One fixed step: bring transforms in, step Bullet, write them back, then dispatch the events.
  void fixed_step() override;
  /// Sends the exits of colliders that were switched off or destroyed since the last step.
  void end_frame(float unscaled_dt) override;
  void scene_unloading(Scene& scene) override;
  void scene_loaded(Scene& scene) override;
  /// Lets the colliders and bodies of a destroyed object go at the next step or frame end.
  void destroy_queued(GameObject& object) override;

  /// The world's gravity (metres per second squared).
  glm::vec3 gravity() const;
  /// Changes the gravity for every body.
  void set_gravity(const glm::vec3& gravity);
  /// The number of fixed steps run so far.
  std::uint64_t step_count() const { return steps_; }

  /// Sends a trigger callback to both colliders' objects (and their bodies' objects) as a step
  /// does.
  void send_trigger(PhysicsEventKind kind, Collider& a, Collider& b);
  /// Sends a collision enter to both sides as a step does, with no contact points.
  void send_collision(Collider& a, Collider& b);

  /// The trigger pairs overlapping after the last step (collider ids), for tools and tests.
  const std::vector<PairTracker::Key>& trigger_pairs() const { return triggers_.touching(); }
  /// The solid pairs in contact after the last step (collider ids).
  const std::vector<PairTracker::Key>& contact_pairs() const { return contacts_.touching(); }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class RaycastVehicle;

  void add(Collider& collider);
  void remove(Collider& collider, bool quietly = false);
  void settings_changed(Collider& collider);
  void add(Rigidbody& rigidbody);
  void remove(Rigidbody& rigidbody);
  void add(RaycastVehicle& vehicle);
  void remove(RaycastVehicle& vehicle);
  physics_detail::BulletScene& bullet() { return *bullet_; }

  void leave_destroyed();
  void run_vehicle_controls();
  void collect_triggers();
  void collect_contacts();
  void end_pairs(Collider& collider, bool quietly);
  void flush();

  Engine& engine_;
  std::unique_ptr<physics_detail::BulletScene> bullet_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  // Members whose object is being destroyed, in order of arrival (as they leave Bullet).
  std::vector<Collider*> leaving_colliders_;
  std::vector<Rigidbody*> leaving_bodies_;
  std::vector<RaycastVehicle*> vehicles_;
  PairTracker triggers_;
  PairTracker contacts_;
  EventQueue events_;
  bool stepping_ = false;
  bool unloading_ = false;
  std::uint64_t steps_ = 0;
  std::uint64_t arrivals_ = 0;
};

}  // namespace engine
