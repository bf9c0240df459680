/*
 * Checks how the border and scale of a sprite are read from its JSON file, and that unusable
 * values are refused with a LoadError. Each test hands JSON text to read, which writes it to disk
 * and loads it through the asset cache like any other sprite.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/core/Asset.h"
#include "platform/core/LoadContext.h"
#include "platform/media/Texture.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// Sprite files written into a fresh assets folder, read through the asset cache.
class SpriteFile : public ::testing::Test {
 protected:
  SpriteFile() {
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which the destructor deletes.
    dir_ = std::filesystem::temp_directory_path() / ("confetti-sprite-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_ / "sprites");
    std::filesystem::create_directories(dir_ / "textures");
    std::ofstream(dir_ / "build.json") << R"({"scenes": []})";
    std::ofstream(dir_ / "textures/skin.png") << "png";
  }
  ~SpriteFile() override { std::filesystem::remove_all(dir_); }
  std::shared_ptr<Sprite> read(const std::string& json) {
    std::ofstream(dir_ / "sprites/s.json") << json;
    Harness h(dir_.string());
    // Every call rewrites the same sprites/s.json, so without clearing the cache a second read
    // could return the sprite of the first.
    Assets::clear();
    return Assets::get<Sprite>("sprites/s");
  }
  std::filesystem::path dir_;
};

TEST_F(SpriteFile, ReadsANineSliceBorderInTexturePixels) {
  const auto s =
      read(R"({"texture": "textures/skin", "border": [34, 30, 34, 40], "pixelsPerUnit": 2})");
  EXPECT_EQ(s->border(), glm::vec4(34, 30, 34, 40));
  EXPECT_FLOAT_EQ(s->pixels_per_unit(), 2);
  const auto plain = read(R"({"texture": "textures/skin"})");
  EXPECT_EQ(plain->border(), glm::vec4(0));
  EXPECT_FLOAT_EQ(plain->pixels_per_unit(), 1);
}

TEST_F(SpriteFile, RefusesBordersThatCannotSliceAPicture) {
  // 1e300 is a valid JSON number but too large for a float, so it has to be refused along with
  // wrong counts, types and signs.
  for (const char* bad : {
           R"({"texture": "textures/skin", "border": [1, 2, 3]})",
           R"({"texture": "textures/skin", "border": [1, -2, 3, 4]})",
           R"({"texture": "textures/skin", "border": [1, "a", 3, 4]})",
           R"({"texture": "textures/skin", "border": 5})",
           R"({"texture": "textures/skin", "border": [1, 2, 3, 1e300]})",
           R"({"texture": "textures/skin", "pixelsPerUnit": 0})",
           R"({"texture": "textures/skin", "pixelsPerUnit": -1})",
       }) {
    EXPECT_THROW(read(bad), LoadError) << bad;
  }
}

}  // namespace
}  // namespace engine::test
