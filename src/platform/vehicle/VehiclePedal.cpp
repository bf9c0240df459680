#include "platform/vehicle/VehiclePedal.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

ENGINE_REGISTER(VehiclePedal);

VehicleController* target_vehicle(const Ref<VehicleController>& chosen) {
  if (VehicleController* v = chosen.get()) return v;
  if (!Engine::exists()) return nullptr;
  return Engine::current().active_scene().find_object_of_type<VehicleController>();
}

void VehiclePedal::OnPointerDown(PointerEvent&) {
  VehicleController* v = target_vehicle(vehicle);
  if (v == nullptr) return;
  v->set_pedal(brake, true);
  pressed_ = v;
}

void VehiclePedal::OnPointerUp(PointerEvent&) {
  OnDisable();
}

// A pedal that goes away while held must not leave the car driving by itself.
void VehiclePedal::OnDisable() {
  if (VehicleController* v = pressed_.get()) v->set_pedal(brake, false);
  pressed_.reset();
}

}  // namespace engine
