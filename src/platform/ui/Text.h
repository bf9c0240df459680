#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/Texture.h"

namespace engine {

/// A line of UI text with colour, size and alignment.
class Text : public Behaviour {
 public:
  std::string text;
  Color color = Color::black();
  int fontSize = 24;
  std::string alignment = "center";  ///< "left", "center" or "right"
  /// The size while the screen is taller than wide, where the canvas is drawn smaller (0: the
  /// same as `fontSize`).
  int portraitFontSize = 0;

  template <typename S>
  static void describe(S& s) {
    s.field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("portraitFontSize", &Text::portraitFontSize);
  }

  /// The size in canvas pixels for the screen's shape now.
  int current_font_size() const;
};

}  // namespace engine
