/*
 * Moves the player's settings between the preference store, a plain struct and the running engine.
 * Reading brings bad values back into range, while writing stores the fields unchecked.
 */
#include "platform/app/PlayerSettings.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

PlayerSettings PlayerSettings::read(const Prefs& prefs) {
  PlayerSettings s;
  // An absent volume keeps the full default, unlike a stored 0, which means silence.
  if (prefs.has_key(kVolumePref)) {
    s.volume = std::clamp(prefs.get_int(kVolumePref), 0, kVolumeSteps);
  }
  switch (prefs.get_int(kSteeringPref)) {
    case 1:
      s.steering = SteeringMode::Wheel;
      break;
    case 2:
      s.steering = SteeringMode::Tilt;
      break;
    default:
      s.steering = SteeringMode::Arrows;
  }
  s.left_handed = prefs.get_int(kLeftHandedPref) == 1;
  return s;
}

void PlayerSettings::write(Prefs& prefs) const {
  prefs.set_int(kVolumePref, volume);
  // The enumerator's number is stored, so it must agree with the cases in read.
  prefs.set_int(kSteeringPref, static_cast<int>(steering));
  prefs.set_int(kLeftHandedPref, left_handed ? 1 : 0);
}

void PlayerSettings::apply(Engine& engine) const {
  // The casts prevent integer division: 7 steps give 0.7, not 0.
  engine.player_volume = static_cast<float>(volume) / static_cast<float>(kVolumeSteps);
  set_steering_mode(steering);
}

void set_steering_mode(SteeringMode mode) {
  VehicleController::tiltSteering = mode == SteeringMode::Tilt;
  VehicleController::steeringWheel = mode == SteeringMode::Wheel;
}

}  // namespace engine
