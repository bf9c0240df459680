/*
 * Moves an object between its waking pose and a finished pose through one number, progress_, which
 * Update steps by direction_ and apply turns into a local position and rotation. Each pose is
 * computed afresh from the start pose saved in Awake, so rounding does not build up over repeated
 * plays, and Awake has to run before the first apply.
 */
#include "platform/extras/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace engine {

ENGINE_REGISTER(Tween);

namespace {

glm::vec3 finite(const glm::vec3& v) {
  return {std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f,
          std::isfinite(v.z) ? v.z : 0.0f};
}

}  // namespace

void Tween::Awake() {
  start_position_ = transform().local_position();
  start_rotation_ = transform().local_rotation();
}

void Tween::OnEnable() {
  if (playOnEnable) play();
}

void Tween::play() {
  direction_ = progress_ < 1.0f ? 1 : 0;
  // A zero, negative or NaN duration makes the step a full 1, so this one Update reaches the end
  // pose within the call.
  if (!(duration > 0.0f) && direction_ != 0) Update();
}

void Tween::play_backwards() {
  direction_ = progress_ > 0.0f ? -1 : 0;
  if (!(duration > 0.0f) && direction_ != 0) Update();
}

void Tween::rewind() {
  direction_ = 0;
  progress_ = 0.0f;
  apply();
}

void Tween::Update() {
  if (direction_ == 0) return;
  // With a duration of 2 and a delta of 0.5 the step is 0.25, so four updates go from 0 to 1.
  const float step =
      duration > 0.0f && std::isfinite(duration) ? Time::delta_time() / duration : 1.0f;
  progress_ = std::clamp(progress_ + step * static_cast<float>(direction_), 0.0f, 1.0f);
  // The clamp yields exactly 0 or 1 at the ends, so comparing floats for equality is reliable
  // here.
  if (progress_ == 0.0f || progress_ == 1.0f) direction_ = 0;
  apply();
}

void Tween::apply() {
  const float t = easeInOut ? progress_ * progress_ * (3.0f - 2.0f * progress_) : progress_;
  Transform& tr = transform();
  tr.set_local_position(start_position_ + finite(moveBy) * t);
  // Multiplying the turn on the right applies it about the object's own axes; on the left it would
  // turn about the parent's.
  tr.set_local_rotation(start_rotation_ * Transform::euler_to_quat(finite(turnBy) * t));
}

}  // namespace engine
