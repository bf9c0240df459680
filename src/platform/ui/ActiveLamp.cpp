#include "platform/ui/ActiveLamp.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

namespace engine {

ENGINE_REGISTER(ActiveLamp);

bool ActiveLamp::lit(double seconds) const {
  if (!watch || !watch->active_in_hierarchy()) return false;
  if (!(blinkSeconds > 0) || !std::isfinite(blinkSeconds)) return true;
  // Real time, so that a lamp blinks on at the pause panel's crawl as well.
  return std::fmod(seconds, 2.0 * blinkSeconds) < blinkSeconds;
}

void ActiveLamp::Update() {
  if (auto* image = game_object().get_component<Image>()) {
    image->color = lit(Engine::current().unscaled_time) ? onColor : offColor;
  }
}

}  // namespace engine
