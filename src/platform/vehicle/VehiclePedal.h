#pragma once

#include "platform/vehicle/HeldControl.h"

namespace engine {

/// An on-screen accelerator or brake pedal: held down while the pointer presses it.
class VehiclePedal : public HeldControl {
 public:
  bool brake = false;  ///< the brake pedal; the accelerator when false

  template <typename S>
  static void describe(S& s) {
    s.field("brake", &VehiclePedal::brake).field("vehicle", &VehiclePedal::vehicle);
  }

 protected:
  void hold(VehicleController& car, bool down) override;
};

}  // namespace engine
