/*
 * Keeps a slider's value within its limits and maps it to a fraction.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"

namespace engine {

ENGINE_REGISTER(Slider);

void Slider::set_value(float value) {
  // Limits may be reversed, but `std::clamp` needs them in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value_ = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
}

float Slider::normalized() const {
  const float span = maxValue - minValue;
  return span == 0 ? 0.0f : (value_ - minValue) / span;
}

}  // namespace engine
