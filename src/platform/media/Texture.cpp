/*
 * Loads textures and sprites by asset path. A texture only checks that its PNG exists and
 * remembers the file name, without reading pixels here. A sprite is described by a JSON file or,
 * without one, is made straight from the texture of the same path.
 */
#include "platform/media/Texture.h"

#include <filesystem>

#include "platform/core/FieldCodec.h"
#include "platform/core/JsonFile.h"

namespace engine {

std::shared_ptr<Texture> Texture::load_file(const std::string& path) {
  const std::string file = Assets::file_for(path, ".png");
  // A missing picture is therefore reported at load time, while a damaged one is not noticed at
  // this point.
  if (!std::filesystem::is_regular_file(file)) throw AssetError("no texture file " + file);
  auto texture = std::make_shared<Texture>();
  texture->file_ = file;
  return texture;
}

std::shared_ptr<Sprite> Sprite::load_file(const std::string& path) {
  auto sprite = std::make_shared<Sprite>();
  const std::string json_file = Assets::file_for(path, ".json");
  // The JSON file is looked for first, so it wins when a PNG of the same name exists too.
  if (!std::filesystem::is_regular_file(json_file)) {
    // A PNG with the sprite's name is a sprite of the whole picture.
    sprite->texture_ = Assets::get<Texture>(path);
    return sprite;
  }
  const nlohmann::json doc = read_json_file(json_file);
  if (!doc.is_object()) throw LoadError(json_file, "", "a sprite file holds an object");
  LoadContext ctx;
  ctx.file = json_file;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const LoadContext at = ctx.at(it.key());
    if (it.key() == "texture") {
      if (!it->is_string()) at.fail("expected a texture path");
      // The path is looked up as its own asset path, not relative to the sprite's file.
      sprite->texture_ = Assets::get<Texture>(it->get<std::string>());
    } else if (it.key() == "tint") {
      FieldCodec<Color>::load(sprite->tint_, *it, at);
    } else {
      at.fail("unknown sprite key '" + it.key() + "'");
    }
  }
  return sprite;
}

}  // namespace engine
