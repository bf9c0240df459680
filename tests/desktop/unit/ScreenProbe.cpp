/*
 * Measures UI text and lists the visible UI objects for the screen tests, using one shared font so
 * that wrapping and line heights agree between them.
 */
#include "ScreenProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "desktop/UiRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"

namespace engine::test {

desktop::Font& game_font() {
  static std::unique_ptr<desktop::Font> f = [] {
    std::string error;
    auto loaded = desktop::Font::load(CONFETTI_ASSETS_DIR "/fonts/LeagueSpartan-Bold.otf", error,
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_TRUE(loaded) << error;
    return loaded;
  }();
  return *f;
}

bool overlaps(const Rect& a, const Rect& b) {
  // The comparisons are strict, so touching is not overlapping: x 0 to 10 beside x 10 to 15 fails
  // on 10 < 10.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect ink_rect(const Text& text, const Rect& box) {
  const float size = static_cast<float>(text.current_font_size());
  const auto lines = game_font().wrap(text.text, size, box.width);
  float width = 0;
  for (const auto& line : lines) width = std::max(width, line.width);
  const float height = game_font().line_height(size) * static_cast<float>(lines.size());
  const desktop::TextAlign align = desktop::UiRenderer::alignment_of(text.alignment);
  // The alignment is the share of the free space put before the text: 60 wide in a box of 100 at
  // 0.5 starts 20 in.
  return {box.x + (box.width - width) * align.horizontal,
          box.y + (box.height - height) * align.vertical, width, height};
}

std::vector<GameObject*> visible_ui(const Scene& scene) {
  return UiRaycaster::shown(UiRaycaster::draw_order(scene));
}

}  // namespace engine::test
