#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

/// A rectangle in canvas pixels (x, y of the lower-left corner; y grows upwards).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  /// True when `point` lies inside or on the edge.
  bool contains(const glm::vec2& point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
};

/// The size of the reference canvas that every UI layout is written for.
inline constexpr glm::vec2 kCanvasSize{1280.0f, 720.0f};

/// Places a UI element within its parent's rectangle: anchors, pivot, position and size.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  /// A second layout used while the screen is tall (see screen_is_portrait; the five values
  /// below).
  bool portrait = false;
  glm::vec2 portraitAnchorMin{0.5f, 0.5f};
  glm::vec2 portraitAnchorMax{0.5f, 0.5f};
  glm::vec2 portraitPivot{0.5f, 0.5f};
  glm::vec2 portraitPosition{0.0f};
  glm::vec2 portraitSize{100.0f, 100.0f};

  template <typename S>
  static void describe(S& s) {
    s.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("portrait", &RectTransform::portrait)
        .field("portraitAnchorMin", &RectTransform::portraitAnchorMin)
        .field("portraitAnchorMax", &RectTransform::portraitAnchorMax)
        .field("portraitPivot", &RectTransform::portraitPivot)
        .field("portraitPosition", &RectTransform::portraitPosition)
        .field("portraitSize", &RectTransform::portraitSize);
  }

  /// The element's rectangle in reference canvas pixels, by its portrait layout when it has one
  /// and the screen is portrait.
  Rect canvas_rect() const;
  /// The pivot of the layout in use now.
  glm::vec2 current_pivot() const {
    return portrait && screen_is_portrait() ? portraitPivot : pivot;
  }
  /// True while the screen is at least 4 high for 3 wide. Portrait layouts are made for a canvas
  /// that tall; a window nearer square keeps the landscape layout, which fits any window whose
  /// width the canvas fills.
  static bool screen_is_portrait();
  /// What a UI root lays out in: the whole window in canvas pixels, so that elements anchored to
  /// an edge sit at the window's edge on any shape of screen (the reference canvas headless).
  static Rect screen_rect();
};

/// Marks the root of a UI tree drawn over the world; higher sort orders draw on top.
class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;

  template <typename S>
  static void describe(S& s) {
    s.field("sortingOrder", &Canvas::sortingOrder);
  }
};

}  // namespace engine
