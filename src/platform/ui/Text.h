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

  template <typename S>
  static void describe(S& s) {
    s.field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment);
  }
};

}  // namespace engine
