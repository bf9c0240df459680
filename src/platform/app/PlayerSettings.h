#pragma once

#include <string_view>

#include "platform/vehicle/ControlModeView.h"

namespace engine {

class Engine;
class Prefs;

/// The player's settings, each a preference of its own, read back within range whatever the
/// store holds, and applied to the engine at the start of a run and whenever one changes.
struct PlayerSettings {
  /// Volume steps of a tenth; absent means full.
  static constexpr std::string_view kVolumePref = "SettingsVolume";
  /// 0 arrows, 1 steering wheel, 2 tilt; absent means arrows.
  static constexpr std::string_view kSteeringPref = "SettingsSteering";
  /// 1: the pedals on the left and the steering on the right.
  static constexpr std::string_view kLeftHandedPref = "SettingsLeftHanded";
  static constexpr int kVolumeSteps = 10;

  int volume = kVolumeSteps;  ///< 0 to kVolumeSteps
  SteeringMode steering = SteeringMode::Arrows;
  bool left_handed = false;

  /// The settings stored in `prefs`.
  static PlayerSettings read(const Prefs& prefs);
  /// Stores every setting.
  void write(Prefs& prefs) const;
  /// Sets the engine's player volume and the vehicle controller's steering switches.
  void apply(Engine& engine) const;
};

/// The steering switches' values for `mode`.
void set_steering_mode(SteeringMode mode);

}  // namespace engine
