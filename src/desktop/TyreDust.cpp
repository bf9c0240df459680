/*
 * Compares the car's forward speed between frames and drops a puff at both rear wheels while the
 * smoothed slowing stays high enough. Old puffs leave from the front of the queue, which works
 * because they are added in order of birth.
 */
#include "desktop/TyreDust.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

void TyreDust::update(glm::vec3 position, glm::vec3 velocity, glm::vec3 forward, glm::vec3 right,
                      const glm::vec3 (&rear_wheels)[2], double now) {
  while (!puffs_.empty() && now - puffs_.front().born > kPuffSeconds) puffs_.pop_front();
  const double dt = now - last_time_;
  const float speed = std::abs(glm::dot(velocity, forward));
  if (!seen_ || dt > 0.5) {
    // A first sight, or after a jump in time (a scene load): nothing to compare with yet.
    seen_ = true;
    last_time_ = now;
    last_speed_ = speed;
    slowing_ = 0.0f;
    return;
  }
  if (dt <= 1e-4) return;
  const float step = static_cast<float>(dt);
  // Moves part of the way to the newest slowing, by step * 8 and at most fully. At 60 frames a
  // second, a drop of 0.1 m/s is 6 m/s^2 and the weight is 0.133, so slowing_ goes from 0 to 0.8.
  slowing_ += ((last_speed_ - speed) / step - slowing_) * std::min(step * 8.0f, 1.0f);
  last_time_ = now;
  last_speed_ = speed;
  if (speed < kMinSpeed || slowing_ < kHardBraking || now - last_puff_ < kPuffEvery) return;
  last_puff_ = now;
  const glm::vec3 up = glm::cross(forward, right);
  for (const glm::vec3& wheel : rear_wheels) {
    puffs_.push_back({position + right * wheel.x + up * wheel.y + forward * wheel.z, now});
  }
}

PuffLook TyreDust::look(const Puff& puff, double now) {
  const float t = std::clamp(static_cast<float>((now - puff.born) / kPuffSeconds), 0.0f, 1.0f);
  // Swells and rises as it thins out.
  return {puff.position + glm::vec3(0.0f, 0.25f + 0.7f * t, 0.0f), 0.35f + 1.2f * t,
          0.55f * (1.0f - t) * (1.0f - t)};
}

}  // namespace engine::desktop
