#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/vehicle/VehicleInput.h"

namespace engine {

class GameObject;
class Rigidbody;

/// Drives the car its object is: four wheels on Bullet's raycast vehicle, with throttle, brake and
/// steering from on-screen pedals and steering, the keyboard, the device's tilt or a script. Tuned
/// as a heavy limousine; the controls are read once per fixed step, so the same inputs give the
/// same motion. Needs a `Rigidbody` on the same object.
class VehicleController : public Behaviour {
 public:
  float motorForce = 8000.0f;         ///< newtons at the rear wheels from standstill
  float brakeForce = 15000.0f;        ///< newtons over all wheels at full brake
  float rollingResistance = 700.0f;   ///< newtons that slow a coasting car
  float topSpeed = 95.0f;             ///< km/h; the drive fades out towards it
  float reverseSpeed = 20.0f;         ///< km/h
  float maxSteerAngle = 35.0f;        ///< degrees up to parking speeds
  float highSpeedSteerAngle = 10.0f;  ///< degrees at top speed
  float steerSpeed = 2.5f;            ///< steering travel (full lock = 1) per second
  float tiltSensitivity = 2.0f;       ///< tilt that gives full lock = 1 / sensitivity
  float wheelBase = 3.8f;             ///< metres between the axles
  float trackWidth = 1.7f;            ///< metres between left and right wheels
  float wheelRadius = 0.4f;
  float wheelHeight = 0.68f;  ///< height of the suspension tops above the object's origin
  float suspensionRestLength = 0.35f;
  float suspensionStiffness = 25.0f;         ///< spring rate per kilogram of the car
  float suspensionCompression = 4.4f;        ///< damping while a spring compresses
  float suspensionDamping = 2.3f;            ///< damping while a spring extends
  float frictionSlip = 2.0f;                 ///< tyre grip as a multiple of the wheel's load
  float rollInfluence = 0.1f;                ///< 1 rolls like a real car, 0 never tips
  std::vector<Ref<GameObject>> wheelModels;  ///< front left, front right, rear left, rear right

  /// Steer by tilting the device.
  static bool tiltSteering;
  /// Steer with the on-screen steering wheel; with both switches off the steering buttons steer.
  static bool steeringWheel;

  template <typename S>
  static void describe(S& s) {
    s.field("motorForce", &VehicleController::motorForce)
        .field("brakeForce", &VehicleController::brakeForce)
        .field("rollingResistance", &VehicleController::rollingResistance)
        .field("topSpeed", &VehicleController::topSpeed)
        .field("reverseSpeed", &VehicleController::reverseSpeed)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
        .field("steerSpeed", &VehicleController::steerSpeed)
        .field("tiltSensitivity", &VehicleController::tiltSensitivity)
        .field("wheelBase", &VehicleController::wheelBase)
        .field("trackWidth", &VehicleController::trackWidth)
        .field("wheelRadius", &VehicleController::wheelRadius)
        .field("wheelHeight", &VehicleController::wheelHeight)
        .field("suspensionRestLength", &VehicleController::suspensionRestLength)
        .field("suspensionStiffness", &VehicleController::suspensionStiffness)
        .field("suspensionCompression", &VehicleController::suspensionCompression)
        .field("suspensionDamping", &VehicleController::suspensionDamping)
        .field("frictionSlip", &VehicleController::frictionSlip)
        .field("rollInfluence", &VehicleController::rollInfluence)
        .field("wheelModels", &VehicleController::wheelModels)
        .static_field("tiltSteering", &tiltSteering)
        .static_field("steeringWheel", &steeringWheel)
        .static_field("keyboardThrottle", &VehicleInput::throttle)
        .static_field("keyboardBrake", &VehicleInput::brake)
        .static_field("keyboardSteer", &VehicleInput::steer)
        .static_field("tilt", &VehicleInput::tilt);
  }

  /// A controller with the limousine's tuning; the car is built when it is enabled.
  VehicleController();
  ~VehicleController() override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  /// Holds the accelerator or the brake pedal down (true) or lets it go.
  void set_pedal(bool brake, bool down);
  /// Holds a steering button: -1 left, 1 right; `down` false lets it go.
  void set_steer_button(int direction, bool down);
  /// The on-screen steering wheel's position, -1 (left) to 1 (right).
  void set_wheel_steer(float steer);
  /// Overrides every other input until `clear_script_input` (throttle < 0 brakes, and reverses
  /// once stopped).
  void set_script_input(float throttle, float steer);
  /// Hands the car back to the pedals, buttons, keys and tilt.
  void clear_script_input();

  /// Signed speed along the car's forward axis, km/h (negative when reversing).
  float speed_kmh() const;
  /// The front wheels' steering angle in degrees (right > 0).
  float steer_angle() const;
  /// The raycast vehicle, or null when the object has no rigid body.
  RaycastVehicle* vehicle() const { return vehicle_.get(); }

 private:
  struct Drive {
    float throttle = 0, brake = 0, steer = 0;
  };

  void control_step();
  Drive read_inputs() const;
  float steering_input() const;
  float steer_limit(float speed) const;
  void build();
  void place_wheel_models();

  std::unique_ptr<RaycastVehicle> vehicle_;
  Ref<Rigidbody> body_;
  bool throttle_pedal_ = false;
  bool brake_pedal_ = false;
  bool steer_left_ = false;
  bool steer_right_ = false;
  float wheel_steer_ = 0;
  bool scripted_ = false;
  Drive script_;
  float steer_ = 0;  // the steering as it is now, -1 to 1
};

/// The car an on-screen control drives: its own `vehicle` field, else the scene's first car.
VehicleController* target_vehicle(const Ref<VehicleController>& chosen);

}  // namespace engine
