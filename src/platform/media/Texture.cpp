/*
 * Finds the files behind asset paths and builds textures and sprites from them, throwing on a
 * missing picture or a malformed sprite file. A texture keeps only the name of its file, so no
 * pixels are read here. A sprite is described by a JSON file or, where there is none, by a PNG
 * under the same path.
 */
#include "platform/media/Texture.h"

#include <filesystem>

#include "platform/core/FieldCodec.h"
#include "platform/core/JsonFile.h"

namespace engine {

std::shared_ptr<Texture> Texture::load_file(const std::string& path) {
  const std::string file = Assets::file_for(path, ".png");
  if (!std::filesystem::is_regular_file(file)) throw AssetError("no texture file " + file);
  auto texture = std::make_shared<Texture>();
  texture->file_ = file;
  return texture;
}

namespace {

// Four sides in texture pixels; a side that is not a number from 0 up cannot slice a picture.
glm::vec4 read_border(const nlohmann::json& j, const LoadContext& at) {
  if (!j.is_array() || j.size() != 4) at.fail("expected [left, bottom, right, top]");
  glm::vec4 border;
  for (int i = 0; i < 4; ++i) {
    const auto& side = j[static_cast<std::size_t>(i)];
    // Both limits are written as negated comparisons because NaN fails every comparison and would
    // slip through a plain `< 0` test. 0 is accepted, 1e6 is not.
    if (!side.is_number() || !(side.get<double>() >= 0) || !(side.get<double>() < 1e6)) {
      at.fail("each side is a number of texture pixels from 0 up");
    }
    border[i] = side.get<float>();
  }
  return border;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::load_file(const std::string& path) {
  auto sprite = std::make_shared<Sprite>();
  const std::string json_file = Assets::file_for(path, ".json");
  if (!std::filesystem::is_regular_file(json_file)) {
    // A PNG with the sprite's name is a sprite of the whole picture.
    sprite->texture_ = Assets::get<Texture>(path);
    return sprite;
  }
  const nlohmann::json doc = read_json_file(json_file);
  if (!doc.is_object()) throw LoadError(json_file, "", "a sprite file holds an object");
  LoadContext ctx;
  ctx.file = json_file;
  // Every key is optional: one left out keeps the member's default, so a file without "texture"
  // gives a flat panel with no texture. An unknown key stops the load, so a misspelt one is not
  // silently ignored.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const LoadContext at = ctx.at(it.key());
    if (it.key() == "texture") {
      if (!it->is_string()) at.fail("expected a texture path");
      sprite->texture_ = Assets::get<Texture>(it->get<std::string>());
    } else if (it.key() == "tint") {
      FieldCodec<Color>::load(sprite->tint_, *it, at);
    } else if (it.key() == "border") {
      sprite->border_ = read_border(*it, at);
    } else if (it.key() == "pixelsPerUnit") {
      // Unlike a border side, 0 is refused here.
      if (!it->is_number() || !(it->get<double>() > 0) || !(it->get<double>() < 1e6)) {
        at.fail("expected a positive number of texture pixels per canvas pixel");
      }
      sprite->pixels_per_unit_ = it->get<float>();
    } else {
      at.fail("unknown sprite key '" + it.key() + "'");
    }
  }
  return sprite;
}

}  // namespace engine
