/*
 * Moves and turns a figure on the ground plane, ignoring height differences, and keeps its health.
 * Invalid speeds and stop distances count as 0.
 */
#include "platform/character/Character.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace engine {

ENGINE_REGISTER(Character);

namespace {

glm::vec3 flat(const glm::vec3& v) {
  return {v.x, 0.0f, v.z};
}

}  // namespace

void Character::take_damage(float amount) {
  // Without this test a NaN amount would make the health NaN, which is_dead() reports as dead.
  if (!std::isfinite(amount) || amount <= 0.0f) return;
  health -= amount;
}

float Character::ground_distance(const glm::vec3& point) const {
  return glm::length(flat(point - transform().position()));
}

void Character::face(const glm::vec3& point) {
  Transform& t = transform();
  const glm::vec3 here = t.position();
  const glm::vec3 there{point.x, here.y, point.z};
  // A point straight above or below gives no direction to turn to, so the figure keeps its
  // heading.
  if (glm::length(there - here) > 1e-4f) t.look_at(there);
}

bool Character::move_towards(const glm::vec3& point, float stop_distance) {
  const float stop = std::isfinite(stop_distance) ? std::max(stop_distance, 0.0f) : 0.0f;
  const float left = ground_distance(point) - stop;
  if (left <= 0.0f) return true;
  if (is_dead()) return false;
  face(point);
  const float speed = std::isfinite(walkSpeed) ? std::max(walkSpeed, 0.0f) : 0.0f;
  // Capping the step at `left` prevents overshooting: 1.5 metres per second over 0.02 seconds is
  // 0.03 metres, or less on arrival.
  const float step = std::min(speed * Time::delta_time(), left);
  Transform& t = transform();
  t.set_position(t.position() + glm::normalize(flat(point - t.position())) * step);
  return step >= left;
}

}  // namespace engine
