/*
 * Registers Text and picks its font size afresh on each call; a portraitFontSize of zero or below
 * falls back to fontSize.
 */
#include "platform/ui/Text.h"

#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(Text);

int Text::current_font_size() const {
  return portraitFontSize > 0 && RectTransform::screen_is_portrait() ? portraitFontSize : fontSize;
}

}  // namespace engine
