/*
 * Moves a camera after its target in late update. A frame finds the target, eases yaw_ towards its
 * heading, derives the wanted place from that yaw, eases the position towards it and aims at the
 * target. snap_ skips the easing for one frame. Non-finite settings are replaced before they are
 * used.
 */
#include "platform/vehicle/FollowCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/time/Time.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

ENGINE_REGISTER(FollowCamera);

namespace {

constexpr float kPi = 3.14159265358979f;

float finite_or(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

// The share of the remaining way covered in `dt` at `rate` per second, the same at any frame rate.
float ease(float rate, float dt) {
  // At rate 5 and dt 0.02 this is 1 - e^-0.1, about 0.095. A negative or non-finite rate gives 0,
  // so nothing moves.
  return 1.0f - std::exp(-std::max(finite_or(rate, 0.0f), 0.0f) * dt);
}

float heading_of(const Transform& t) {
  const glm::vec3 f = t.forward();
  return std::atan2(f.x, f.z);
}

float toward_angle(float from, float to, float share) {
  // The remainder is the shorter way round: from 170 to -170 degrees it gives +20, not -340.
  float delta = std::remainder(to - from, 2.0f * kPi);
  return from + delta * share;
}

}  // namespace

void FollowCamera::Awake() {
  if (get_component<Camera>() == nullptr) game_object().add_component<Camera>();
}

void FollowCamera::OnEnable() {
  snap_ = true;
}

Camera* FollowCamera::camera() const {
  return attached() ? get_component<Camera>() : nullptr;
}

GameObject* FollowCamera::find_target() {
  if (GameObject* t = target.get()) return t;
  if (auto* car = Engine::current().active_scene().find_object_of_type<VehicleController>()) {
    // Stored in the field, so the scene is searched only while the target is empty.
    target.reset(&car->game_object());
  }
  return target.get();
}

glm::vec3 FollowCamera::place_for(const glm::vec3& target_position, float yaw) const {
  const float back = finite_or(distance, 9.0f);
  return target_position +
         glm::vec3(-std::sin(yaw) * back, finite_or(height, 3.5f), -std::cos(yaw) * back);
}

void FollowCamera::LateUpdate() {
  GameObject* followed = find_target();
  // snap_ stays set without a target, so the first frame that has one still jumps.
  if (followed == nullptr) return;
  const Transform& t = followed->transform();
  const glm::vec3 target_position = t.position();
  const float heading = heading_of(t);
  Transform& self = transform();
  if (snap_) {
    yaw_ = heading;
    self.set_position(place_for(target_position, yaw_));
    snap_ = false;
  } else {
    const float dt = Time::delta_time();
    yaw_ = toward_angle(yaw_, heading, ease(rotationDamping, dt));
    const glm::vec3 wanted = place_for(target_position, yaw_);
    self.set_position(self.position() + (wanted - self.position()) * ease(positionDamping, dt));
  }
  self.look_at(target_position + glm::vec3(0.0f, finite_or(lookHeight, 1.2f), 0.0f));
}

}  // namespace engine
