/*
 * Bounds the fill amount; NaN would slip through a clamp, so non-finite input gives 0.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"

namespace engine {

ENGINE_REGISTER(Image);

void Image::set_fill_amount(float amount) {
  fill_amount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine
