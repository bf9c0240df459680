/*
 * Applies one button press to the lights and flags of both sides, on behalf of the two indicator
 * buttons.
 */
#include "career/IndicatorPress.h"

#include "career/SceneSwitch.h"

namespace career {

void press_indicator(bool& is_on, const std::vector<engine::Ref<engine::GameObject>>& own_lights,
                     const std::vector<engine::Ref<engine::GameObject>>& other_lights,
                     bool* other_is_on) {
  if (is_on) {
    is_on = false;
    set_all_shown(own_lights, false);
    return;
  }
  is_on = true;
  if (other_is_on != nullptr && !other_lights.empty()) *other_is_on = false;
  set_all_shown(other_lights, false);
  // Lit last, so an object listed on both sides ends up shown.
  set_all_shown(own_lights, true);
}

}  // namespace career
