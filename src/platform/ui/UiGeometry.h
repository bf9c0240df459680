#pragma once

#include <glm/glm.hpp>

namespace engine {

class GameObject;

/// Where a UI element lies on the canvas as drawn: its rectangle, turned about z and scaled by
/// its own transform and its UI parents', each about its pivot. A spinning wheel or a popup
/// growing from nothing is pressed where it is seen.
class UiGeometry {
 public:
  /// The map from the element's plain rectangle (RectTransform::canvas_rect) to the canvas.
  static glm::mat3 to_canvas(const GameObject& object);
  /// True when `canvas_point` lies on the element as drawn; never for an element scaled flat.
  static bool contains(const GameObject& object, glm::vec2 canvas_point);
};

}  // namespace engine
