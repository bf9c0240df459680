#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class VehicleController;

/// An on-screen accelerator or brake pedal: held down while the pointer presses it.
class VehiclePedal : public Behaviour {
 public:
  bool brake = false;              ///< the brake pedal; the accelerator when false
  Ref<VehicleController> vehicle;  ///< the car it drives; the scene's first one when empty

  template <typename S>
  static void describe(S& s) {
    s.field("brake", &VehiclePedal::brake).field("vehicle", &VehiclePedal::vehicle);
  }

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnDisable() override;

  /// True while the pedal is held.
  bool held() const { return static_cast<bool>(pressed_); }

 private:
  Ref<VehicleController> pressed_;
};

/// The car an on-screen control drives: its own `vehicle` field, else the scene's first car.
VehicleController* target_vehicle(const Ref<VehicleController>& chosen);

}  // namespace engine
