#pragma once

// Internal to the physics folder: the only header outside Bullet itself that names Bullet types.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Bounds.h"
#include "platform/physics/Collision.h"
#include "platform/physics/OrientedBox.h"

class btRaycastVehicle;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class RaycastVehicle;

namespace physics_detail {

struct BodySlot;

/// What the Bullet world holds for one collider.
struct ColliderSlot {
  Collider* collider = nullptr;
  const GameObject* owner = nullptr;  ///< the object carrying it
  std::uint32_t id = 0;
  std::uint64_t arrival = 0;               ///< order of arrival in the world
  ColliderSlot* next_on_object = nullptr;  ///< the next collider on the same object
  bool touched = false;                    ///< its object or one above moved since the last refresh
  BodySlot* body = nullptr;                ///< the body it moves with, once placed
  bool placed = false;
  bool trigger = false;                ///< as placed; a change of `isTrigger` places it anew
  const GameObject* parent = nullptr;  ///< as placed; moving the object elsewhere places it anew
  std::unique_ptr<btBoxShape> shape;
  btVector3 half{0, 0, 0};                    ///< the half sizes `shape` was made with
  std::unique_ptr<btCollisionObject> object;  ///< own object: a static solid or any trigger
  glm::mat4 seen_matrix{0.0f};  ///< the object's local-to-world matrix last given to Bullet
  glm::vec3 seen_center{0.0f}, seen_size{0.0f};
  btTransform child_pose = btTransform::getIdentity();  ///< pose inside the body, for a solid
  OrientedBox box;                                      ///< world shape as of the last sync
  Bounds aabb;
};

/// What the Bullet world holds for one rigid body: a compound of its solid colliders.
struct BodySlot {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderSlot*> solids;    ///< compound children in child order (by id)
  std::vector<ColliderSlot*> triggers;  ///< trigger colliders riding along
  bool never_sleeps = false;            ///< a vehicle chassis must not fall asleep
  int vehicles = 0;
  // Settings as last applied to Bullet.
  float mass = -1.0f;
  bool kinematic = false;
  bool gravity = true;
  float drag = -1.0f, angular_drag = -1.0f;
  int constraints = -1;
  glm::vec3 center_of_mass{0.0f};
  // The transform's world pose after the last write-back: a different pose is a teleport.
  glm::vec3 seen_position{0.0f};
  glm::quat seen_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocity_before_step{0.0f};
};

/// One raycast vehicle on a body.
struct VehicleSlot {
  RaycastVehicle* handle = nullptr;
  BodySlot* body = nullptr;
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  std::unique_ptr<btActionInterface> action;
};

/// A pair of colliders in contact after a step, with what the first one felt.
struct ContactReport {
  ColliderSlot* a = nullptr;
  ColliderSlot* b = nullptr;
  float min_separation = 0.0f;
  std::vector<ContactPoint> points;  ///< normals point towards `a`
  glm::vec3 impulse_on_a{0.0f};
  glm::vec3 relative_velocity{0.0f};  ///< b's velocity minus a's, before the step
};

btVector3 to_bt(const glm::vec3& v);
glm::vec3 to_glm(const btVector3& v);
btQuaternion to_bt(const glm::quat& q);
glm::quat to_glm(const btQuaternion& q);

/// The Bullet world and everything the engine's components put into it.
class BulletScene {
 public:
  /// An empty world with the earth's gravity.
  BulletScene();
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  /// Takes a collider in; it is placed (static, on a body, trigger) at the next refresh.
  void add(Collider& collider);
  /// Takes a collider out of the world at once.
  void remove(Collider& collider);
  /// Takes a rigid body in, with an empty shape until its colliders are placed.
  void add(Rigidbody& rigidbody);
  /// Takes a body out at once; its colliders stand still until the next refresh places them.
  void remove(Rigidbody& rigidbody);
  /// Takes a vehicle in; it is built once its body is in the world.
  void add(RaycastVehicle& vehicle);
  /// Takes a vehicle out at once.
  void remove(RaycastVehicle& vehicle);

  /// What the world holds for a body, a collider (by component or id), or null.
  BodySlot* body(const Rigidbody& rigidbody) const;
  ColliderSlot* collider(const Collider& collider) const;
  ColliderSlot* collider(std::uint32_t id) const;
  /// Every collider in the order it came in.
  const std::vector<ColliderSlot*>& colliders() const { return collider_order_; }
  const std::vector<BodySlot*>& bodies() const { return body_order_; }

  /// Notes that the colliders on `object` and below it may have moved or changed.
  void touch(const GameObject& object);
  /// Notes that one collider's settings (trigger, shape) may have changed.
  void touch(ColliderSlot& slot);
  /// Places new colliders, picks up teleports, shape and setting changes of what was touched
  /// before a step.
  void refresh();
  /// Advances the world by `dt` seconds.
  void step(float dt);
  /// Writes moved bodies back into their transforms and brings riding triggers along.
  void write_back();
  /// Appends every overlapping pair in which one side is a trigger and one side moves with a body.
  void overlaps(std::vector<std::pair<ColliderSlot*, ColliderSlot*>>& out);
  /// Appends every pair of solid colliders whose surfaces are within Bullet's contact distance.
  void contacts(std::vector<ContactReport>& out);

  /// Applies the body's settings (kinematic, mass, gravity, damping, freezes) to Bullet now.
  void apply_settings(BodySlot& slot);
  /// The gravity of the world.
  glm::vec3 gravity() const;
  /// Changes the gravity for every body that falls.
  void set_gravity(const glm::vec3& gravity);
  /// The Bullet world itself.
  btDiscreteDynamicsWorld& world() { return *world_; }

 private:
  void place(ColliderSlot& slot);
  void unplace(ColliderSlot& slot);
  void rebuild_compound(BodySlot& slot);
  void sync_body(BodySlot& slot);
  void sync_children(BodySlot& slot);
  void sync_own_object(ColliderSlot& slot);
  void build_vehicle(VehicleSlot& slot);
  void drop_vehicle(VehicleSlot& slot);
  void drive_vehicles(float dt);
  void read_wheels();
  void update_trigger_box(ColliderSlot& slot);
  BodySlot* wanted_body(const ColliderSlot& slot) const;
  btTransform body_pose(const BodySlot& slot) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  // Lookups by component; the vectors keep the order of arrival, since Bullet's results depend on
  // the order of calls and the same script must give the same motion.
  std::unordered_map<const Collider*, std::unique_ptr<ColliderSlot>> collider_slots_;
  std::unordered_map<std::uint32_t, ColliderSlot*> by_id_;
  std::vector<ColliderSlot*> collider_order_;
  std::vector<ColliderSlot*> pending_;
  std::unordered_map<const GameObject*, ColliderSlot*> by_object_;  // first of a chain
  std::vector<ColliderSlot*> touched_;
  std::uint64_t arrivals_ = 0;
  std::unordered_map<const Rigidbody*, std::unique_ptr<BodySlot>> body_slots_;
  std::vector<BodySlot*> body_order_;
  std::unordered_map<const RaycastVehicle*, std::unique_ptr<VehicleSlot>> vehicle_slots_;
  std::vector<VehicleSlot*> vehicle_order_;
};

}  // namespace physics_detail
}  // namespace engine
