#pragma once

#include <glm/glm.hpp>

namespace engine {

class GameObject;

/// How UI animations change an element as drawn: its opacity and a map applied over its place on
/// the canvas.
struct UiLook {
  float alpha = 1.0f;
  glm::mat3 map{1.0f};
};

/// A component that changes how its object and everything under it is drawn (fading, growing,
/// drifting) but never its layout or active state, so that the game, its scripts and the
/// pointer see the element where it stands. UI animations run on real time: a paused or frozen
/// game still shows a notice arrive and a counter roll.
class UiAnimated {
 public:
  virtual ~UiAnimated() = default;
  /// The opacity it gives its subtree now, 0 to 1.
  virtual float drawn_alpha() const { return 1.0f; }
  /// The growth it gives its subtree now, about the centre of its rectangle.
  virtual float drawn_scale() const { return 1.0f; }
  /// The drift it gives its subtree now, in canvas pixels.
  virtual glm::vec2 drawn_offset() const { return glm::vec2(0.0f); }

  /// What the animations on `object` and its UI parents do to it together.
  static UiLook look_of(const GameObject& object);

 protected:
  /// The share, 0 to 1, of `seconds` real seconds gone since the real time `since`; a length of
  /// 0 or less (or not a number) is over at once.
  static float share_since(double since, float seconds);
  /// Starts fast and settles gently: t 0..1 to 0..1.
  static float ease_out(float t);
};

}  // namespace engine
