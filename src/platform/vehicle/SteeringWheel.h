#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class VehicleController;
struct PointerEvent;

/// The on-screen steering wheel: the pointer's sideways distance from the wheel's centre steers
/// (a full half-width is full lock), and the wheel springs back to the middle when let go. Steers
/// only while `VehicleController::steeringWheel` is on.
class SteeringWheel : public Behaviour {
 public:
  Ref<VehicleController> vehicle;  ///< the car it steers; the scene's first one when empty
  float maxRotation = 180.0f;      ///< degrees the wheel image turns at full lock
  float returnSpeed = 3.0f;        ///< travel back to the middle per second once let go

  template <typename S>
  static void describe(S& s) {
    s.field("vehicle", &SteeringWheel::vehicle)
        .field("maxRotation", &SteeringWheel::maxRotation)
        .field("returnSpeed", &SteeringWheel::returnSpeed);
  }

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerDrag(PointerEvent& event) override { drag(event); }
  void OnDisable() override;
  void Update() override;

  /// Follows a pointer that moves while it holds the wheel (the desktop sends its motion here).
  void drag(const PointerEvent& event);
  /// The wheel's position, -1 (left) to 1 (right).
  float value() const { return value_; }
  /// True while a pointer holds the wheel.
  bool held() const { return held_; }

 private:
  float steer_at(const PointerEvent& event) const;
  void apply();

  bool held_ = false;
  int pointer_ = 0;
  float value_ = 0;
};

}  // namespace engine
