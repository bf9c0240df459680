#pragma once

#include <string>
#include <vector>

#include "desktop/UiBatch.h"
#include "platform/core/Color.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace engine::desktop {

class UiBatch;

/// Draws a scene's canvases: images (with their fills), sliders, text, and buttons in their
/// normal, hovered, pressed and disabled tints, as their UI animations show them now.
class UiRenderer {
 public:
  /// A renderer drawing through `batch`.
  explicit UiRenderer(UiBatch& batch) : batch_(batch) {}

  /// Draws the UI objects in `order` (from UiRaycaster::draw_order); `hovered` is the button
  /// under the mouse, if any, and `focused` the object of the button the menu focus is on.
  void draw(const std::vector<GameObject*>& order, const Button* hovered,
            const GameObject* focused = nullptr);

  /// The rim drawn around text of colour `ink`: dark under light text, light under dark.
  static Color outline_for(const Color& ink);
  /// Where a Text's `alignment` ("left", "upper right", ...) places it in its box.
  static TextAlign alignment_of(const std::string& alignment);

 private:
  void draw_image(const Image& image, const Rect& r, const Color& tint);
  void draw_sliced(const Rect& r, const Sprite& sprite, const Color& color, unsigned texture);
  void draw_radial(const Rect& r, float amount, const Color& color, unsigned texture);
  void draw_slider(const Slider& slider, const Rect& r, float alpha);
  void draw_text(const Text& text, const Rect& r, float alpha);
  void draw_focus(const GameObject& focused);

  UiBatch& batch_;
};

}  // namespace engine::desktop
