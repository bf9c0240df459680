/*
 * Turns press and release into set_steer_button calls on a car. Release and disable share one
 * path, so disabling a held button also lets go of the steering.
 */
#include "platform/vehicle/SteeringButton.h"

#include "platform/core/Registry.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehiclePedal.h"

namespace engine {

ENGINE_REGISTER(SteeringButton);

void SteeringButton::OnPointerDown(PointerEvent&) {
  VehicleController* v = target_vehicle(vehicle);
  if (v == nullptr) return;
  v->set_steer_button(direction, true);
  // Remembered so that the release reaches the same car even if the vehicle field changes
  // meanwhile.
  pressed_ = v;
}

void SteeringButton::OnPointerUp(PointerEvent&) {
  OnDisable();
}

void SteeringButton::OnDisable() {
  if (VehicleController* v = pressed_.get()) v->set_steer_button(direction, false);
  pressed_.reset();
}

}  // namespace engine
