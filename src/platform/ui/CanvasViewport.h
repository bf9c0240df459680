#pragma once

#include <glm/glm.hpp>

#include "platform/ui/RectTransform.h"

namespace engine {

/// Where the 1280 x 720 reference canvas sits in a window: scaled evenly to fit and centred, so
/// that layouts keep their aspect on any window shape.
class CanvasViewport {
 public:
  /// The fit of the canvas into a window of `window_size` pixels (a zero size gives scale 0).
  static CanvasViewport fit(glm::vec2 window_size);

  /// Window pixels per canvas pixel.
  float scale() const { return scale_; }
  /// The canvas's lower-left corner in window pixels measured from the lower-left corner.
  glm::vec2 offset() const { return offset_; }
  /// The window's size in pixels.
  glm::vec2 window_size() const { return window_size_; }

  /// A window point (pixels from the top-left corner, y down) in canvas pixels (y up).
  glm::vec2 canvas_from_window(glm::vec2 top_left_px) const;
  /// A canvas point in window pixels from the lower-left corner (y up), as the renderer draws.
  glm::vec2 window_from_canvas(glm::vec2 canvas_point) const;
  /// The whole window in canvas pixels; wider than the canvas on wide windows, taller on tall ones.
  Rect window_in_canvas() const;

 private:
  float scale_ = 0;
  glm::vec2 offset_{0.0f};
  glm::vec2 window_size_{0.0f};
};

}  // namespace engine
