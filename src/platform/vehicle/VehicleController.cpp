/*
 * Turns driver input into wheel forces and a steering angle for a raycast vehicle. Enabling builds
 * the vehicle from the tuning fields and hooks `control_step` to run before its steps. The input
 * setters only store state; `control_step` reads it through `read_inputs`, picks drive or brake
 * from the signed speed, and moves `steer_` gradually towards the wanted steering. `LateUpdate`
 * then copies the wheel poses to the models.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace engine {

ENGINE_REGISTER(VehicleController);

bool VehicleController::tiltSteering = false;
bool VehicleController::steeringWheel = false;

namespace {

constexpr float kKmh = 3.6f;
// Below this speed (m/s) the brake pedal reverses and the accelerator no longer brakes a reverse.
constexpr float kStopped = 0.5f;
constexpr float kReverseShare = 0.6f;
// Full lock stays available up to parking speeds; above them the lock narrows towards top speed.
constexpr float kFullLockBelow = 15.0f / kKmh;
constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;

float finite_or(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}
// NaN has to be replaced first, because `std::clamp` would pass it through. Infinity also becomes
// 0, not 1.
float unit(float v) {
  return std::clamp(finite_or(v, 0.0f), 0.0f, 1.0f);
}
float signed_unit(float v) {
  return std::clamp(finite_or(v, 0.0f), -1.0f, 1.0f);
}
// Zero counts as unusable too. Callers that pass a fallback of 0, as for the forces, turn a bad
// value into no force.
float positive(float v, float fallback) {
  return (std::isfinite(v) && v > 0.0f) ? v : fallback;
}

}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

void VehicleController::OnEnable() {
  build();
}

// Built afresh on every enable, so that a scene's field values (read before) are the ones used.
void VehicleController::OnDisable() {
  vehicle_.reset();
}

void VehicleController::build() {
  if (vehicle_) return;
  auto* body = get_component<Rigidbody>();
  if (body == nullptr) {
    log_error("VehicleController on '{}' needs a Rigidbody on the same object", name());
    return;
  }
  body_ = body;
  const float x = positive(trackWidth, 1.7f) * 0.5f;
  // Half distances, since the wheels sit evenly about the object's origin: a wheel base of 3.8
  // puts the axles at z 1.9 and -1.9.
  const float z = positive(wheelBase, 3.8f) * 0.5f;
  const float y = finite_or(wheelHeight, 0.68f);
  const float radius = positive(wheelRadius, 0.4f);
  const float rest = positive(suspensionRestLength, 0.35f);
  std::vector<WheelSpec> wheels(4);
  wheels[kFrontLeft] = {{-x, y, z}, radius, rest, true};
  wheels[kFrontRight] = {{x, y, z}, radius, rest, true};
  wheels[kRearLeft] = {{-x, y, -z}, radius, rest, false};
  wheels[kRearRight] = {{x, y, -z}, radius, rest, false};
  SuspensionSpec suspension;
  // An unusable field leaves the default of `SuspensionSpec` in place.
  suspension.stiffness = positive(suspensionStiffness, suspension.stiffness);
  suspension.compression = positive(suspensionCompression, suspension.compression);
  suspension.relaxation = positive(suspensionDamping, suspension.relaxation);
  suspension.friction_slip = positive(frictionSlip, suspension.friction_slip);
  suspension.roll_influence = unit(rollInfluence);
  vehicle_ = std::make_unique<RaycastVehicle>(*body, std::move(wheels), suspension);
  // The hook captures `this`, so the vehicle must not outlive this component; `vehicle_` is its
  // owner.
  vehicle_->before_step = [this] { control_step(); };
}

// ---- inputs ----

void VehicleController::set_pedal(bool brake, bool down) {
  (brake ? brake_pedal_ : throttle_pedal_) = down;
}

void VehicleController::set_steer_button(int direction, bool down) {
  // The sides have separate flags, so releasing one button leaves the other held. A direction of 0
  // changes nothing.
  if (direction < 0) steer_left_ = down;
  if (direction > 0) steer_right_ = down;
}

void VehicleController::set_wheel_steer(float steer) {
  wheel_steer_ = signed_unit(steer);
}

void VehicleController::set_script_input(float throttle, float steer) {
  scripted_ = true;
  script_.throttle = unit(throttle);
  // A throttle of -0.4 is stored as throttle 0 and brake 0.4, so a script never presses both.
  script_.brake = unit(-finite_or(throttle, 0.0f));
  script_.steer = signed_unit(steer);
}

void VehicleController::clear_script_input() {
  scripted_ = false;
}

float VehicleController::steering_input() const {
  float steer = 0.0f;
  if (tiltSteering) {
    steer = VehicleInput::tilt * finite_or(tiltSensitivity, 1.0f);
  } else if (steeringWheel) {
    steer = wheel_steer_;
  } else {
    // Both buttons held cancel out to 0.
    steer = (steer_right_ ? 1.0f : 0.0f) - (steer_left_ ? 1.0f : 0.0f);
  }
  // The desktop's steering keys work in every mode.
  if (finite_or(VehicleInput::steer, 0.0f) != 0.0f) steer = VehicleInput::steer;
  return signed_unit(steer);
}

VehicleController::Drive VehicleController::read_inputs() const {
  if (scripted_) return script_;
  Drive d;
  // The stronger of pedal and key wins; they are not added.
  d.throttle = std::max(throttle_pedal_ ? 1.0f : 0.0f, unit(VehicleInput::throttle));
  d.brake = std::max(brake_pedal_ ? 1.0f : 0.0f, unit(VehicleInput::brake));
  d.steer = steering_input();
  return d;
}

// ---- the drive ----

float VehicleController::speed_kmh() const {
  const Rigidbody* body = body_.get();
  if (body == nullptr) return 0.0f;
  // The projection leaves out sideways sliding. Dividing the result by `kKmh` gives m/s again, as
  // the callers below do.
  return glm::dot(body->velocity(), transform().forward()) * kKmh;
}

float VehicleController::steer_limit(float speed) const {
  // Keeps top speed at least 1 m/s above the full-lock speed, so the division below never meets
  // zero.
  const float top = std::max(positive(topSpeed, 95.0f) / kKmh, kFullLockBelow + 1.0f);
  const float share =
      std::clamp((std::abs(speed) - kFullLockBelow) / (top - kFullLockBelow), 0.0f, 1.0f);
  const float low = std::clamp(finite_or(maxSteerAngle, 32.0f), 0.0f, 60.0f);
  const float high = std::clamp(finite_or(highSpeedSteerAngle, low), 0.0f, 60.0f);
  // With angles 35 and 10 and a top speed of 95, 55 km/h gives a share of (55 - 15) / (95 - 15) =
  // 0.5, so 22.5 degrees.
  return low + (high - low) * share;
}

float VehicleController::steer_angle() const {
  const float speed = speed_kmh() / kKmh;
  return steer_ * steer_limit(speed);
}

void VehicleController::control_step() {
  Rigidbody* body = body_.get();
  if (body == nullptr || !vehicle_) return;
  const float speed = speed_kmh() / kKmh;
  // A kinematic body gets empty input, which also lets the steering return to the middle.
  const Drive in = body->is_kinematic() ? Drive{} : read_inputs();
  float engine = 0.0f, brake = 0.0f;
  if (in.throttle > 0.0f) {
    if (speed < -kStopped) {
      brake = positive(brakeForce, 0.0f) * in.throttle;
    } else {
      const float top = positive(topSpeed, 95.0f) / kKmh;
      engine =
          positive(motorForce, 0.0f) * in.throttle * std::clamp(1.0f - speed / top, 0.0f, 1.0f);
    }
  }
  // When both pedals are pressed near standstill, the throttle wins and the car does not reverse.
  if (in.brake > 0.0f) {
    if (speed > kStopped) {
      brake = std::max(brake, positive(brakeForce, 0.0f) * in.brake);
    } else if (in.throttle == 0.0f) {
      const float top = positive(reverseSpeed, 20.0f) / kKmh;
      // Speed is negative here when backing, so the force fades to 0 at `reverseSpeed`. Full brake
      // at -10 km/h with a limit of 20 gives 8000 * 0.6 * 0.5 = 2400 newtons backwards.
      engine = -positive(motorForce, 0.0f) * kReverseShare * in.brake *
               std::clamp(1.0f + speed / top, 0.0f, 1.0f);
    }
  }
  // Rolling resistance acts only when neither drive nor brake does.
  if (engine == 0.0f && brake == 0.0f) brake = std::max(finite_or(rollingResistance, 0.0f), 0.0f);
  const float travel = positive(steerSpeed, 2.5f) * Time::fixed_delta_time();
  // At 2.5 per second, a 0.02 s step moves at most 0.05, so the middle to full lock takes 20
  // steps.
  steer_ += std::clamp(in.steer - steer_, -travel, travel);
  const float angle = glm::radians(steer_ * steer_limit(speed));
  for (int i = 0; i < vehicle_->wheel_count(); ++i) {
    const bool front = i == kFrontLeft || i == kFrontRight;
    // The two rear wheels share the drive and all four share the brake, so the fields stay totals
    // for the car.
    vehicle_->set_wheel(i, front ? 0.0f : engine * 0.5f, brake * 0.25f, front ? angle : 0.0f);
  }
}

// ---- looks ----

void VehicleController::LateUpdate() {
  place_wheel_models();
}

void VehicleController::place_wheel_models() {
  if (!vehicle_) return;
  const int count = std::min(static_cast<int>(wheelModels.size()), vehicle_->wheel_count());
  for (int i = 0; i < count; ++i) {
    GameObject* model = wheelModels[static_cast<std::size_t>(i)].get();
    // An empty entry is skipped but keeps its index, so later models still match their wheels.
    if (model == nullptr) continue;
    const WheelPose pose = vehicle_->wheel_pose(i);
    model->transform().set_position(pose.position);
    model->transform().set_rotation(pose.rotation);
  }
}

VehicleController* target_vehicle(const Ref<VehicleController>& chosen) {
  if (VehicleController* v = chosen.get()) return v;
  // Without an engine there is no scene to search, so callers must handle null.
  if (!Engine::exists()) return nullptr;
  return Engine::current().active_scene().find_object_of_type<VehicleController>();
}

}  // namespace engine
