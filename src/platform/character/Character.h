#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

/// A walking figure with health: it walks towards points on the ground, takes damage, and is dead
/// at a health of 0 or less (then it no longer walks).
class Character : public Behaviour {
 public:
  float health = 100.0f;   ///< dead at 0 or less
  float walkSpeed = 1.5f;  ///< metres per second

  template <typename S>
  static void describe(S& s) {
    s.field("health", &Character::health)
        .field("walkSpeed", &Character::walkSpeed)
        .method("TakeDamage", &Character::take_damage);
  }

  /// True at a health of 0 or less.
  bool is_dead() const { return !(health > 0.0f); }
  /// Lowers the health by `amount` (negative or non-finite amounts do nothing).
  void take_damage(float amount);
  /// Walks this frame's share of the way to `point` on the ground plane and faces it; stops
  /// `stop_distance` short of it. True once it is that close.
  bool move_towards(const glm::vec3& point, float stop_distance = 0.1f);
  /// Turns to face `point` on the ground plane.
  void face(const glm::vec3& point);
  /// The distance to `point` on the ground plane.
  float ground_distance(const glm::vec3& point) const;
};

}  // namespace engine
