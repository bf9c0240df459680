#pragma once

#include <optional>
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
  /// The size while the screen is portrait, where the canvas is drawn smaller (0: the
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

  /// What is drawn: the text, or for a moment a stand-in (a number rolling towards it).
  const std::string& drawn() const { return stand_in_ ? *stand_in_ : text; }
  /// Draws `stand_in` in place of the text until cleared (nullopt); the text itself stays.
  void set_stand_in(std::optional<std::string> stand_in) { stand_in_ = std::move(stand_in); }

 private:
  std::optional<std::string> stand_in_;
};

}  // namespace engine
