/*
 * Resolves a UI element's rectangle by recursing up through parents, starting from the full canvas
 * where the parent has no `RectTransform`.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace engine {

ENGINE_REGISTER(RectTransform);
ENGINE_REGISTER(Canvas);

Rect RectTransform::canvas_rect() const {
  Rect parent{0, 0, kCanvasSize.x, kCanvasSize.y};
  if (GameObject* p = game_object().parent()) {
    if (auto* rt = p->get_component<RectTransform>()) parent = rt->canvas_rect();
  }
  const glm::vec2 origin{parent.x, parent.y};
  const glm::vec2 span{parent.width, parent.height};
  const glm::vec2 lo = origin + anchorMin * span;
  const glm::vec2 hi = origin + anchorMax * span;
  // `sizeDelta` adds to the anchor span: anchors 0 to 1 across 1280 with -20 give 1260.
  const glm::vec2 size = (hi - lo) + sizeDelta;
  const glm::vec2 pivot_at = lo + (hi - lo) * pivot + anchoredPosition;
  const glm::vec2 corner = pivot_at - size * pivot;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace engine
