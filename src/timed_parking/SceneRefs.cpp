/*
 * Null-tolerant object switching and fixed-decimal text for times.
 */
#include "timed_parking/SceneRefs.h"

#include <fmt/format.h>

namespace timed_parking {

void set_shown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->set_active(shown);
}

std::string seconds_text(float seconds, int decimals) {
  // 12.5 with 2 decimals gives "12.50".
  return fmt::format("{:.{}f}", seconds, decimals);
}

}  // namespace timed_parking
