/*
 * Mirrors an object's bottom-anchored children left to right. The first apply records each child's
 * placement as it then stands, and every apply computes from that record rather than from the
 * current rect, so repeated calls never mirror twice.
 */
#include "platform/app/HandedLayout.h"

#include "platform/app/PlayerSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(HandedLayout);

void HandedLayout::Start() {
  apply(PlayerSettings::read(prefs()).left_handed);
}

// The scene's own layout is the right hand's; it is kept so that switching back restores it.
void HandedLayout::capture() {
  captured_ = true;
  for (const auto& child : game_object().children()) {
    auto* rt = child->get_component<RectTransform>();
    // Both y anchors must be exactly 0, so a child stretched upwards is not recorded.
    if (rt == nullptr || rt->anchorMin.y != 0.0f || rt->anchorMax.y != 0.0f) continue;
    placed_.push_back({rt, rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition});
  }
}

void HandedLayout::apply(bool left_handed) {
  if (!captured_) capture();
  for (const Placed& p : placed_) {
    RectTransform* rt = p.rect.get();
    if (rt == nullptr) continue;
    if (left_handed) {
      // Min and max trade places as they mirror, which keeps min at or below max: 0.1 to 0.3
      // becomes 0.7 to 0.9.
      rt->anchorMin = {1.0f - p.anchor_max.x, p.anchor_min.y};
      rt->anchorMax = {1.0f - p.anchor_min.x, p.anchor_max.y};
      rt->pivot = {1.0f - p.pivot.x, p.pivot.y};
      rt->anchoredPosition = {-p.position.x, p.position.y};
    } else {
      rt->anchorMin = p.anchor_min;
      rt->anchorMax = p.anchor_max;
      rt->pivot = p.pivot;
      rt->anchoredPosition = p.position;
    }
  }
}

}  // namespace engine
