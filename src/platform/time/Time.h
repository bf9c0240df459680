#pragma once

#include <cstdint>

namespace engine {

/// The game's clock: scaled and unscaled frame time, the global time scale and the fixed step.
class Time {
 public:
  /// The global time scale (1 normal, 0.00001 paused, 0 frozen).
  static float time_scale();
  /// Sets the global time scale; negative or non-finite values are taken as 0.
  static void set_time_scale(float scale);
  /// Scaled seconds of this frame; 0.02 inside physics callbacks.
  static float delta_time();
  /// Real seconds of this frame.
  static float unscaled_delta_time();
  /// The physics step, 0.02 s.
  static float fixed_delta_time();
  /// Scaled seconds since the run began.
  static double time();
  /// Real seconds since the run began.
  static double unscaled_time();
  /// Frames run so far.
  static std::uint64_t frame_count();
};

}  // namespace engine
