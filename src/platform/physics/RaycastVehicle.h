#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Ref.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
class BulletScene;
}

/// Where a wheel sits on the chassis and how big it is (chassis object's local space, metres).
struct WheelSpec {
  glm::vec3 connection{0.0f};  ///< top of the suspension
  float radius = 0.4f;
  float rest_length = 0.35f;  ///< suspension length with no load
  bool front = false;
};

/// How the suspension and tyres of every wheel behave.
struct SuspensionSpec {
  float stiffness = 25.0f;      ///< spring rate per kilogram of chassis
  float compression = 4.4f;     ///< damping while compressing
  float relaxation = 2.3f;      ///< damping while extending
  float travel = 0.3f;          ///< longest compression in metres
  float friction_slip = 2.0f;   ///< tyre grip as a multiple of the wheel's load
  float roll_influence = 0.1f;  ///< 1 rolls like a real car, 0 never rolls over
};

/// One wheel after the last physics step.
struct WheelPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< steering and spin included
  bool grounded = false;
};

/// Bullet's raycast vehicle on a rigid body: four (or any number of) wheels on springs that push,
/// brake and steer the chassis. Its controls are read once per fixed step, so that the same
/// inputs always give the same motion.
class RaycastVehicle {
 public:
  /// A vehicle on `chassis`; it drives once the body is in the physics world.
  RaycastVehicle(Rigidbody& chassis, std::vector<WheelSpec> wheels, SuspensionSpec suspension);
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  /// Called at every fixed step before the world moves: the place to set the controls.
  std::function<void()> before_step;

  /// Sets one wheel's drive force and brake force (newtons) and steering angle (radians, right >
  /// 0).
  void set_wheel(int wheel, float engine_force, float brake_force, float steering);
  /// The number of wheels.
  int wheel_count() const { return static_cast<int>(wheels_.size()); }
  /// The wheels' setup.
  const std::vector<WheelSpec>& wheels() const { return wheels_; }
  const SuspensionSpec& suspension() const { return suspension_; }
  /// Wheel `i` after the last step (the rest pose before the first); a default pose when out of
  /// range.
  WheelPose wheel_pose(int i) const;
  /// The chassis body, or null once it is gone.
  Rigidbody* chassis() const;
  /// True once the vehicle is built in the physics world.
  bool in_world() const { return built_; }

 private:
  friend class PhysicsWorld;
  friend class physics_detail::BulletScene;

  struct Control {
    float engine_force = 0, brake_force = 0, steering = 0;
  };

  Ref<Rigidbody> chassis_;
  std::vector<WheelSpec> wheels_;
  SuspensionSpec suspension_;
  std::vector<Control> controls_;
  std::vector<WheelPose> poses_;
  bool built_ = false;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
