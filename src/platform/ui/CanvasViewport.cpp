/*
 * Fits the reference canvas into a window and converts points between the two, leaving scale 0 for
 * unusable sizes.
 */
#include "platform/ui/CanvasViewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasViewport CanvasViewport::fit(glm::vec2 window_size) {
  CanvasViewport v;
  if (!(window_size.x > 0 && window_size.y > 0) || !std::isfinite(window_size.x) ||
      !std::isfinite(window_size.y)) {
    return v;
  }
  v.window_size_ = window_size;
  // The tighter axis decides: 1920 x 1200 gives min(1.5, 1.67) = 1.5, so the canvas covers 1920 x
  // 1080 with offset (0, 60).
  v.scale_ = std::min(window_size.x / kCanvasSize.x, window_size.y / kCanvasSize.y);
  v.offset_ = (window_size - kCanvasSize * v.scale_) * 0.5f;
  return v;
}

glm::vec2 CanvasViewport::canvas_from_window(glm::vec2 top_left_px) const {
  if (scale_ <= 0) return {0, 0};
  const glm::vec2 bottom_left_px{top_left_px.x, window_size_.y - top_left_px.y};
  return (bottom_left_px - offset_) / scale_;
}

glm::vec2 CanvasViewport::window_from_canvas(glm::vec2 canvas_point) const {
  return offset_ + canvas_point * scale_;
}

Rect CanvasViewport::window_in_canvas() const {
  if (scale_ <= 0) return {0, 0, kCanvasSize.x, kCanvasSize.y};
  // In that window the result starts at y = -40 and is 800 high.
  const glm::vec2 lo = -offset_ / scale_;
  const glm::vec2 size = window_size_ / scale_;
  return {lo.x, lo.y, size.x, size.y};
}

}  // namespace engine
