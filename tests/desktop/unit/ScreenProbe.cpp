#include "ScreenProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"

namespace engine::test {
namespace {

// An opaque backdrop over the whole screen hides whatever was drawn before it.
bool covers_screen(const GameObject& object) {
  const auto* image = object.get_component<Image>();
  if (image == nullptr || !image->enabled() || image->color.a < 0.5f) return false;
  const Rect r = object.get_component<RectTransform>()->canvas_rect();
  const Rect s = RectTransform::screen_rect();
  return r.x <= s.x + 1 && r.y <= s.y + 1 && r.x + r.width >= s.x + s.width - 1 &&
         r.y + r.height >= s.y + s.height - 1;
}

}  // namespace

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
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect ink_rect(const Text& text, const Rect& box) {
  const float size = static_cast<float>(text.current_font_size());
  const auto lines = game_font().wrap(text.text, size, box.width);
  float width = 0;
  for (const auto& line : lines) width = std::max(width, line.width);
  const float height = game_font().line_height(size) * static_cast<float>(lines.size());
  const std::string& a = text.alignment;
  const float h = a.find("left") != std::string::npos    ? 0.0f
                  : a.find("right") != std::string::npos ? 1.0f
                                                         : 0.5f;
  const float v = a.find("upper") != std::string::npos || a.find("top") != std::string::npos ? 1.0f
                  : a.find("lower") != std::string::npos || a.find("bottom") != std::string::npos
                      ? 0.0f
                      : 0.5f;
  return {box.x + (box.width - width) * h, box.y + (box.height - height) * v, width, height};
}

std::vector<GameObject*> visible_ui(const Scene& scene) {
  std::vector<GameObject*> order = UiRaycaster::draw_order(scene);
  std::size_t first = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (covers_screen(*order[i])) first = i;
  }
  order.erase(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(first));
  return order;
}

}  // namespace engine::test
