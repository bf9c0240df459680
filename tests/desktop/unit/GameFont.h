#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "desktop/Font.h"

namespace engine::test {

/// The font the game draws with: its display font, with the fallback for the symbols it lacks.
inline desktop::Font& game_font() {
  static std::unique_ptr<desktop::Font> font = [] {
    std::string error;
    auto loaded = desktop::Font::load(CONFETTI_ASSETS_DIR "/fonts/LeagueSpartan-Bold.otf", error,
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_TRUE(loaded) << error;
    return loaded;
  }();
  return *font;
}

}  // namespace engine::test
