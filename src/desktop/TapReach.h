#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/RectTransform.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::desktop {

class AdOverlay;

/// Where a finger could land on a control. Keys and game controllers stand in for taps, so they
/// reach only what a tap could reach: nothing under a full-screen panel, a banner or a full-screen
/// ad.
class TapReach {
 public:
  /// Taps on the UI of `scene` as it stands now, with `ads` on top in a window of `window` canvas
  /// pixels.
  TapReach(const Scene& scene, const AdOverlay& ads, const Rect& window);

  /// A canvas point at which a tap lands on `control` (or on one of its children) rather than on
  /// whatever is drawn over it; none for a control covered wholly or not on the UI.
  std::optional<glm::vec2> spot(GameObject& control) const;
  /// The first active object with an enabled component registered as `type_name`, when a tap
  /// could reach it; else nullptr.
  GameObject* reachable(const char* type_name) const;
  /// The scene's UI objects in draw order, bottom first.
  const std::vector<GameObject*>& order() const { return order_; }

 private:
  const Scene& scene_;
  const AdOverlay& ads_;
  Rect window_;
  std::vector<GameObject*> order_;
};

}  // namespace engine::desktop
