/*
 * Reads and sets clock fields of the current `Engine`, holding no state of its own.
 */
#include "platform/time/Time.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace engine {

float Time::time_scale() {
  return Engine::current().time_scale;
}

void Time::set_time_scale(float scale) {
  // Infinity passes `> 0`, hence the separate finite test.
  Engine::current().time_scale = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f;
}

float Time::delta_time() {
  const Engine& e = Engine::current();
  // Inside a fixed step the constant replaces the frame's delta, whatever the time scale.
  return e.in_fixed_step ? fixed_delta_time() : e.delta_time;
}

float Time::unscaled_delta_time() {
  return Engine::current().unscaled_delta_time;
}
float Time::fixed_delta_time() {
  return 0.02f;
}
double Time::time() {
  return Engine::current().scaled_time;
}
double Time::unscaled_time() {
  return Engine::current().unscaled_time;
}
std::uint64_t Time::frame_count() {
  return Engine::current().frame_count;
}

}  // namespace engine
