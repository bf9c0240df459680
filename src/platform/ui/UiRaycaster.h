#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class GameObject;
class Scene;

/// The UI of a scene in drawing order, and the element a pointer lands on. The renderer draws in
/// this order and input picks from its end, so what is seen on top is what is pressed.
class UiRaycaster {
 public:
  /// Every active object carrying a RectTransform under an enabled, active canvas: canvases by
  /// sorting order (scene order on ties), and within a canvas parents before children in
  /// hierarchy order. A canvas nested in another draws as part of the outer one. With
  /// `with_fading`, hidden notices still fading out are drawn too (never for input).
  static std::vector<GameObject*> draw_order(const Scene& scene, bool with_fading = false);
  /// True when the object catches pointers: an enabled Image marked as raycast target, or an
  /// enabled Button (pressable or not: a greyed-out button still covers what lies beneath).
  static bool is_raycast_target(const GameObject& object);
  /// True for an open panel's backdrop: an enabled Image at least half opaque that covers the
  /// whole screen and takes its presses. Nothing beneath it can be pressed.
  static bool is_backdrop(const GameObject& object);
  /// The part of `order` that shows: from the last backdrop on. What a backdrop takes the presses
  /// of is not drawn either, so the HUD's notices never show through a panel's title.
  static std::vector<GameObject*> shown(const std::vector<GameObject*>& order);
  /// The last raycast target in `order` whose rectangle holds `canvas_point`, or nullptr.
  static GameObject* topmost(const std::vector<GameObject*>& order, glm::vec2 canvas_point);
  /// The topmost raycast target of the scene's UI at `canvas_point`, or nullptr.
  static GameObject* topmost(const Scene& scene, glm::vec2 canvas_point);
};

}  // namespace engine
