#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class VehicleController;

/// An on-screen left or right steering button: steers while held (when neither steering switch
/// of the vehicle controller is on).
class SteeringButton : public Behaviour {
 public:
  int direction = 1;               ///< -1 steers left, 1 right
  Ref<VehicleController> vehicle;  ///< the car it steers; the scene's first one when empty

  template <typename S>
  static void describe(S& s) {
    s.field("direction", &SteeringButton::direction).field("vehicle", &SteeringButton::vehicle);
  }

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnDisable() override;

 private:
  Ref<VehicleController> pressed_;
};

}  // namespace engine
