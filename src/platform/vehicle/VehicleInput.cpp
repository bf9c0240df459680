/*
 * Holds the shared driving input, which starts at rest until written.
 */
#include "platform/vehicle/VehicleInput.h"

namespace engine {

float VehicleInput::throttle = 0.0f;
float VehicleInput::brake = 0.0f;
float VehicleInput::steer = 0.0f;
float VehicleInput::tilt = 0.0f;

}  // namespace engine
