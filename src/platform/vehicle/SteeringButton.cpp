/*
 * Passes a press or release to the car's steering flag on the side `direction` gives.
 */
#include "platform/vehicle/SteeringButton.h"

#include "platform/core/Registry.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

ENGINE_REGISTER(SteeringButton);

void SteeringButton::hold(VehicleController& car, bool down) {
  car.set_steer_button(direction, down);
}

}  // namespace engine
