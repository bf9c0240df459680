/*
 * Remembers which car took the press, so that release and disabling share one path; with no car
 * held, that path calls no hold().
 */
#include "platform/vehicle/HeldControl.h"

#include "platform/vehicle/VehicleController.h"

namespace engine {

void HeldControl::OnPointerDown(PointerEvent&) {
  VehicleController* car = target_vehicle(vehicle);
  if (car == nullptr) return;
  hold(*car, true);
  pressed_ = car;
}

void HeldControl::OnPointerUp(PointerEvent&) {
  OnDisable();
}

void HeldControl::OnDisable() {
  if (VehicleController* car = pressed_.get()) hold(*car, false);
  pressed_.reset();
}

}  // namespace engine
