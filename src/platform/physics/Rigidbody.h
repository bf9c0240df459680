#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class PhysicsWorld;

/// Bits of `Rigidbody::constraints`: world axes a body may not move along or turn about.
namespace freeze {
inline constexpr int kPositionX = 1 << 0;
inline constexpr int kPositionY = 1 << 1;
inline constexpr int kPositionZ = 1 << 2;
inline constexpr int kRotationX = 1 << 3;
inline constexpr int kRotationY = 1 << 4;
inline constexpr int kRotationZ = 1 << 5;
inline constexpr int kPosition = kPositionX | kPositionY | kPositionZ;
inline constexpr int kRotation = kRotationX | kRotationY | kRotationZ;
inline constexpr int kAll = kPosition | kRotation;
}  // namespace freeze

/// Puts an object under the physics: gravity, contacts and forces move it, unless it is kinematic,
/// in which case it stays where its transform puts it and only pushes others.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;             ///< kilograms; values that are not positive and finite count as 1
  bool isKinematic = false;      ///< moved by its transform only (see `set_kinematic`)
  bool useGravity = true;        ///< falls under the world's gravity
  float drag = 0.0f;             ///< share of the speed lost per second, 0 to 1
  float angularDrag = 0.05f;     ///< share of the turning speed lost per second, 0 to 1
  int constraints = 0;           ///< `freeze` bits
  glm::vec3 centerOfMass{0.0f};  ///< in the object's local space

  template <typename S>
  static void describe(S& s) {
    s.field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("constraints", &Rigidbody::constraints)
        .field("centerOfMass", &Rigidbody::centerOfMass)
        .method("SetKinematic", &Rigidbody::set_kinematic);
  }

  ~Rigidbody() override;

  void OnEnable() override;
  void OnDisable() override;

  /// True while the body ignores forces and keeps the pose its transform gives it.
  bool is_kinematic() const { return isKinematic; }
  /// Switches kinematic on (the body stops at once and keeps its pose) or off (physics moves it
  /// again).
  void set_kinematic(bool kinematic);
  /// Linear velocity in metres per second (zero while kinematic).
  glm::vec3 velocity() const;
  /// Sets the linear velocity; ignored while kinematic.
  void set_velocity(const glm::vec3& velocity);
  /// Angular velocity in radians per second about the world axes.
  glm::vec3 angular_velocity() const;
  /// Sets the angular velocity; ignored while kinematic.
  void set_angular_velocity(const glm::vec3& velocity);
  /// Pushes with `force` newtons through the centre of mass during the next physics step.
  void add_force(const glm::vec3& force);
  /// The centre of mass in world space.
  glm::vec3 world_center_of_mass() const;
  /// True while the physics world simulates this body (its object active in the live scene).
  bool in_world() const { return world_ != nullptr; }

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  std::uint64_t arrival_ = 0;  // order of arrival in the world
  // Kept for a body that is not in the world yet, applied when it joins.
  glm::vec3 pending_velocity_{0.0f};
  glm::vec3 pending_angular_{0.0f};
};

}  // namespace engine
