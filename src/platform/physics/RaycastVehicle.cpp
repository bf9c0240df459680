/*
 * Keeps the setup, controls and poses of a vehicle's wheels in three arrays that share one index.
 * Setters only store controls for the physics step, and the object joins the current physics world
 * when built and leaves it when destroyed.
 */
#include "platform/physics/RaycastVehicle.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

float finite_or_zero(float v) {
  return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

RaycastVehicle::RaycastVehicle(Rigidbody& chassis, std::vector<WheelSpec> wheels,
                               SuspensionSpec suspension)
    : chassis_(&chassis),
      wheels_(std::move(wheels)),
      suspension_(suspension),
      controls_(wheels_.size()),
      poses_(wheels_.size()) {
  const Transform& t = chassis.transform();
  for (std::size_t i = 0; i < wheels_.size(); ++i) {
    const WheelSpec& w = wheels_[i];
    // Rest pose: the wheel hangs its unloaded suspension length below the connection, so a
    // connection at y 0.5 with length 0.35 gives local y 0.15.
    poses_[i].position = t.transform_point(w.connection - glm::vec3(0.0f, w.rest_length, 0.0f));
    poses_[i].rotation = t.rotation();
  }
  if (PhysicsWorld* world = PhysicsWorld::current()) world->add(*this);
}

RaycastVehicle::~RaycastVehicle() {
  if (world_ != nullptr) world_->remove(*this);
}

void RaycastVehicle::set_wheel(int wheel, float engine_force, float brake_force, float steering) {
  if (wheel < 0 || wheel >= wheel_count()) return;
  Control& c = controls_[static_cast<std::size_t>(wheel)];
  c.engine_force = finite_or_zero(engine_force);
  // Braking has no direction, so -300 is stored as 300.
  c.brake_force = std::abs(finite_or_zero(brake_force));
  c.steering = finite_or_zero(steering);
}

Rigidbody* RaycastVehicle::chassis() const {
  return chassis_.get();
}

WheelPose RaycastVehicle::wheel_pose(int i) const {
  if (i < 0 || i >= wheel_count()) return {};
  return poses_[static_cast<std::size_t>(i)];
}

}  // namespace engine
