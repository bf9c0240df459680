/*
 * Works out the steering mode from the vehicle controller's static switches on each update and
 * shows the matching controls, so a changed switch takes effect without any notification.
 */
#include "platform/vehicle/ControlModeView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

ENGINE_REGISTER(ControlModeView);

namespace {

void show_all(const std::vector<Ref<GameObject>>& objects, bool shown) {
  for (const Ref<GameObject>& o : objects) {
    // Empty references are skipped, and set_active is called only on a real change, not every
    // frame.
    if (o && o->active_self() != shown) o->set_active(shown);
  }
}

}  // namespace

SteeringMode ControlModeView::mode() {
  if (VehicleController::tiltSteering) return SteeringMode::Tilt;
  return VehicleController::steeringWheel ? SteeringMode::Wheel : SteeringMode::Arrows;
}

void ControlModeView::Update() {
  const SteeringMode now = mode();
  show_all(arrows, now == SteeringMode::Arrows);
  show_all(wheel, now == SteeringMode::Wheel);
  show_all(tilt, now == SteeringMode::Tilt);
}

}  // namespace engine
