/*
 * Combines the UI animations on an object and its ancestors into one opacity and one canvas map,
 * and gives animations their shared timing and easing curves.
 */
#include "platform/ui/UiAnimated.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Keeps the rectangle's centre fixed before the offset is added: with centre 100 and scale 1.2 the
// translation is -20, so 100 stays at 100 and 150 goes to 160.
glm::mat3 grow_and_drift(const Rect& r, float scale, glm::vec2 offset) {
  const glm::vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  glm::mat3 m(1.0f);
  m[0][0] = m[1][1] = scale;
  m[2] = glm::vec3(centre * (1.0f - scale) + offset, 1.0f);
  return m;
}

}  // namespace

UiLook UiAnimated::look_of(const GameObject& object) {
  UiLook look;
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    const auto* rt = o->get_component<RectTransform>();
    if (rt == nullptr) break;
    for (const auto& component : o->components()) {
      const auto* animated = dynamic_cast<const UiAnimated*>(component.get());
      if (animated == nullptr || !component->alive()) continue;
      look.alpha *= animated->drawn_alpha();
      const float scale = animated->drawn_scale();
      const glm::vec2 offset = animated->drawn_offset();
      if (scale != 1.0f || offset != glm::vec2(0.0f)) {
        // An ancestor's map goes on the left, so it acts on the place the animations below it have
        // already given.
        look.map = grow_and_drift(rt->canvas_rect(), scale, offset) * look.map;
      }
    }
  }
  return look;
}

// The negated comparison is also true for NaN, which `seconds <= 0` would let through.
float UiAnimated::share_since(double since, float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return 1.0f;
  return std::clamp(static_cast<float>((Time::unscaled_time() - since) / seconds), 0.0f, 1.0f);
}

// Cubic: halfway through the time, 0.5 gives 1 - 0.125 = 0.875.
float UiAnimated::ease_out(float t) {
  const float rest = 1.0f - t;
  return 1.0f - rest * rest * rest;
}

}  // namespace engine
