/*
 * Computes UI rectangles in canvas pixels from the window's shape, resolving each element against
 * its parent's rectangle, recursively up to the root.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/CanvasViewport.h"

namespace engine {

ENGINE_REGISTER(RectTransform);
ENGINE_REGISTER(Canvas);

Rect RectTransform::screen_rect() {
  if (!Engine::exists()) return {0, 0, kCanvasSize.x, kCanvasSize.y};
  const Engine& engine = Engine::current();
  return CanvasViewport::fit({engine.screen_width, engine.screen_height}).window_in_canvas();
}

bool RectTransform::screen_is_portrait() {
  if (!Engine::exists()) return false;
  const Engine& engine = Engine::current();
  // Multiplying avoids a division: 960 x 1280 gives 3840 >= 3840, portrait; 1000 x 1280 gives 3840
  // < 4000, not.
  return engine.screen_height * 3 >= engine.screen_width * 4;
}

Rect RectTransform::canvas_rect() const {
  Rect parent = screen_rect();
  if (GameObject* p = game_object().parent()) {
    // A direct parent without a RectTransform leaves the whole screen as the frame; ancestors
    // further up are not searched.
    if (auto* rt = p->get_component<RectTransform>()) parent = rt->canvas_rect();
  }
  const bool tall = portrait && screen_is_portrait();
  const glm::vec2 a_min = tall ? portraitAnchorMin : anchorMin;
  const glm::vec2 a_max = tall ? portraitAnchorMax : anchorMax;
  const glm::vec2 piv = tall ? portraitPivot : pivot;
  const glm::vec2 origin{parent.x, parent.y};
  const glm::vec2 span{parent.width, parent.height};
  const glm::vec2 lo = origin + a_min * span;
  const glm::vec2 hi = origin + a_max * span;
  const glm::vec2 size = (hi - lo) + (tall ? portraitSize : sizeDelta);
  const glm::vec2 pivot_at = lo + (hi - lo) * piv + (tall ? portraitPosition : anchoredPosition);
  // In a 1280 x 720 parent at the origin, the default layout has its pivot at (640, 360) and its
  // corner at (590, 310).
  const glm::vec2 corner = pivot_at - size * piv;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace engine
