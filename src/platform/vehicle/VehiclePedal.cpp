/*
 * Passes a press or release to the car's pedal flag that `brake` selects.
 */
#include "platform/vehicle/VehiclePedal.h"

#include "platform/core/Registry.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

ENGINE_REGISTER(VehiclePedal);

void VehiclePedal::hold(VehicleController& car, bool down) {
  car.set_pedal(brake, down);
}

}  // namespace engine
