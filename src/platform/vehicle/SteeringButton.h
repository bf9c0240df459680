#pragma once

#include "platform/vehicle/HeldControl.h"

namespace engine {

/// An on-screen left or right steering button: steers while held (when neither steering switch
/// of the vehicle controller is on).
class SteeringButton : public HeldControl {
 public:
  int direction = 1;  ///< -1 steers left, 1 right

  template <typename S>
  static void describe(S& s) {
    s.field("direction", &SteeringButton::direction).field("vehicle", &SteeringButton::vehicle);
  }

 protected:
  void hold(VehicleController& car, bool down) override;
};

}  // namespace engine
