#pragma once

#include <deque>

#include <glm/glm.hpp>

namespace engine::desktop {

/// One puff of dust or tyre smoke.
struct Puff {
  glm::vec3 position{0.0f};  ///< where it left the tyre
  double born = 0.0;         ///< game seconds
};

/// How a car's puff looks at some age.
struct PuffLook {
  glm::vec3 centre{0.0f};
  float radius = 0.0f;
  float opacity = 0.0f;
};

/// The dust a car's tyres throw up while it brakes hard: watches the car's speed from frame to
/// frame and leaves puffs behind its rear wheels while it slows fast enough.
class TyreDust {
 public:
  /// Slowing (m/s^2) that counts as hard braking; a coasting or gently braked car raises none.
  static constexpr float kHardBraking = 4.0f;
  /// Below this speed (m/s) the tyres no longer skid.
  static constexpr float kMinSpeed = 2.5f;
  /// Seconds a puff lasts.
  static constexpr float kPuffSeconds = 1.3f;
  /// Seconds between puffs from one wheel.
  static constexpr float kPuffEvery = 0.06f;

  /// Follows the car one frame on: its origin, velocity, forward and right axes (world), the
  /// rear wheels' contact points in its own units, and the game clock. A clock that did not move
  /// (a paused game) changes nothing.
  void update(glm::vec3 position, glm::vec3 velocity, glm::vec3 forward, glm::vec3 right,
              const glm::vec3 (&rear_wheels)[2], double now);
  /// The puffs still showing.
  const std::deque<Puff>& puffs() const { return puffs_; }
  /// How a puff looks at `now`.
  static PuffLook look(const Puff& puff, double now);

 private:
  bool seen_ = false;
  double last_time_ = 0.0;
  float last_speed_ = 0.0f;
  float slowing_ = 0.0f;  // m/s^2, smoothed: the physics steps less often than frames are drawn
  double last_puff_ = -1e9;
  std::deque<Puff> puffs_;
};

}  // namespace engine::desktop
