#pragma once

#include <glm/glm.hpp>

namespace engine {

/// A press or release of a pointer (mouse button or touch) on a UI element.
struct PointerEvent {
  int pointer_id = 0;          ///< which touch or mouse button
  glm::vec2 position{0.0f};    ///< in reference canvas pixels
  bool released_over = false;  ///< on release: the pointer is still over the pressed element
};

}  // namespace engine
