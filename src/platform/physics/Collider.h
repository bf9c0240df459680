#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/OrientedBox.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// The solid or trigger shape of an object. It moves with the nearest rigid body above it (or on
/// its own object), and stands still in the world when there is none.
class Collider : public Behaviour {
 public:
  template <typename S>
  static void describe(S& s) {
    s.field("isTrigger", &Collider::trigger_, &Collider::settings_changed);
  }

  ~Collider() override;

  void OnEnable() override;
  void OnDisable() override;

  /// The shape's centre in the object's local space.
  virtual glm::vec3 shape_center() const = 0;
  /// The shape's full size in the object's local space (before the object's scale).
  virtual glm::vec3 shape_size() const = 0;

  /// The exact world-space axis-aligned box around the shape's eight corners, without any margin.
  Bounds bounds() const;
  /// The shape as an oriented box in world space.
  OrientedBox world_box() const;
  /// True for a trigger volume: it reports overlaps and stops nothing.
  bool is_trigger() const { return trigger_; }
  /// Makes the collider a trigger or a solid; the physics sees it at its next step.
  void set_trigger(bool trigger);
  /// The rigid body this collider moves with (on its own object or the nearest above), or null.
  Rigidbody* attached_rigidbody() const;
  /// True while the physics world simulates this collider (enabled, active, in the live scene).
  bool in_world() const { return world_ != nullptr; }
  /// A number that tells colliders apart for the lifetime of the program.
  std::uint32_t id() const { return id_; }

 protected:
  /// Tells the physics to look at the trigger flag and the shape again at its next step: it
  /// watches only what it was told about.
  void settings_changed();

 private:
  friend class PhysicsWorld;

  bool trigger_ = false;
  PhysicsWorld* world_ = nullptr;
  std::uint64_t arrival_ = 0;  // order of arrival in the world
  std::uint32_t id_ = next_id();
  static std::uint32_t next_id();
};

}  // namespace engine
