#pragma once

namespace engine {

/// What the device says about driving: the desktop sets the keys, a phone the tilt. Every vehicle
/// controller reads it; the registry puts it back to rest at the start of every run.
struct VehicleInput {
  static float throttle;  ///< keyboard accelerator, 0 to 1
  static float brake;     ///< keyboard brake, 0 to 1
  static float steer;     ///< keyboard steering, -1 (left) to 1 (right)
  static float tilt;      ///< sideways tilt of the device, -1 (left) to 1 (right)
};

}  // namespace engine
