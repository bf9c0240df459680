#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace engine {

/// Whether a move or turn is measured along the object's own axes or the world's.
enum class Space { Self, World };

/// Position, rotation and scale of a scene object, local to its parent and in the world.
class Transform : public Component {
 public:
  template <typename S>
  static void describe(S&) {}
  ~Transform() override;

  /// Position in world space.
  glm::vec3 position() const;
  /// Moves the object to a world-space position.
  void set_position(const glm::vec3& world);
  /// Position relative to the parent.
  const glm::vec3& local_position() const { return local_position_; }
  /// Sets the position relative to the parent.
  void set_local_position(const glm::vec3& local) {
    local_position_ = local;
    note_moved();
  }
  /// Rotation in world space.
  glm::quat rotation() const;
  /// Sets the world-space rotation.
  void set_rotation(const glm::quat& world);
  /// Rotation relative to the parent.
  const glm::quat& local_rotation() const { return local_rotation_; }
  /// Sets the rotation relative to the parent.
  void set_local_rotation(const glm::quat& local) {
    local_rotation_ = glm::normalize(local);
    note_moved();
  }
  /// World rotation as Euler angles in degrees (x, y, z), each in [0, 360).
  glm::vec3 euler_angles() const;
  /// Sets the world rotation from Euler angles in degrees (applied z, then x, then y).
  void set_euler_angles(const glm::vec3& degrees);
  /// Local rotation as Euler angles in degrees.
  glm::vec3 local_euler_angles() const;
  /// Sets the local rotation from Euler angles in degrees.
  void set_local_euler_angles(const glm::vec3& degrees);
  /// Scale relative to the parent.
  const glm::vec3& local_scale() const { return local_scale_; }
  /// Sets the scale relative to the parent.
  void set_local_scale(const glm::vec3& scale) {
    local_scale_ = scale;
    note_moved();
  }
  /// Scale in the world (the product of the chain's scales).
  glm::vec3 lossy_scale() const;

  /// The object's forward (+z), right (+x) and up (+y) directions in world space.
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  /// Turns the object so that its forward axis points at `target` (world space).
  void look_at(const glm::vec3& target, const glm::vec3& world_up = {0, 1, 0});
  /// Moves by `offset`, along the object's own axes (Self) or the world's.
  void translate(const glm::vec3& offset, Space space = Space::Self);
  /// Turns by Euler angles in degrees about the object's own axes (Self) or the world's.
  void rotate(const glm::vec3& degrees, Space space = Space::Self);
  /// Turns by `degrees` about `axis`.
  void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);

  /// A local point of this object in world space.
  glm::vec3 transform_point(const glm::vec3& local) const;
  /// A world point in this object's local space.
  glm::vec3 inverse_transform_point(const glm::vec3& world) const;
  /// A local direction of this object in world space (rotation only).
  glm::vec3 transform_direction(const glm::vec3& local) const;
  /// The local-to-world matrix.
  glm::mat4 local_to_world() const;

  /// The parent's transform, or nullptr for a root object.
  Transform* parent() const;

  /// Euler angles in degrees to a quaternion, in the engine's z-x-y order.
  static glm::quat euler_to_quat(const glm::vec3& degrees);
  /// A quaternion to Euler angles in degrees, each in [0, 360).
  static glm::vec3 quat_to_euler(const glm::quat& q);

  /// Tells the engine that the pose changed (every setter does; so does a new parent), so that
  /// the physics looks at what moved and nothing else.
  void note_moved();

 private:
  friend class Engine;
  bool moved_listed_ = false;  // on the engine's list of transforms moved since the last step
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
};

}  // namespace engine
