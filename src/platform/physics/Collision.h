#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two colliders touch, seen from the collider that receives the callback.
struct ContactPoint {
  glm::vec3 point{0.0f};   ///< world position of the contact
  glm::vec3 normal{0.0f};  ///< unit normal pointing from the other collider towards this one
  float separation = 0;    ///< distance between the surfaces; negative while they interpenetrate
};

/// What `OnCollisionEnter` learns about a new contact: the other side and how hard it was.
struct Collision {
  Collider* collider = nullptr;       ///< the other collider (never null inside the callback)
  Rigidbody* rigidbody = nullptr;     ///< the other collider's rigid body, or null for a static one
  glm::vec3 relative_velocity{0.0f};  ///< the other body's velocity minus this body's
  glm::vec3 impulse{0.0f};  ///< total impulse the contact applied to this body in the step
  std::vector<ContactPoint> contacts;  ///< empty when the contact was sent by a script

  /// The other collider's scene object.
  GameObject& game_object() const;
  /// The other collider's transform.
  Transform& transform() const;
};

}  // namespace engine
