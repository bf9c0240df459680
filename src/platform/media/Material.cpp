/*
 * Holds a material's colours and fills them from a JSON object, one key at a time. The base colour
 * has its own field but also answers to the property name "_Color", while other named colours live
 * in a map. Keys absent from the file leave the defaults in place.
 */
#include "platform/media/Material.h"

#include "platform/core/FieldCodec.h"
#include "platform/core/JsonFile.h"

namespace engine {

Color Material::get_color(const std::string& property) const {
  if (property == "_Color") return color_;
  // Uses find because indexing the map would add an entry for each name merely asked about.
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::black() : it->second;
}

void Material::set_color(const std::string& property, const Color& c) {
  if (property == "_Color") {
    color_ = c;
    return;
  }
  colors_[property] = c;
}

std::shared_ptr<Material> Material::load_file(const std::string& path) {
  const std::string file = Assets::file_for(path, ".json");
  const nlohmann::json doc = read_json_file(file);
  if (!doc.is_object()) throw LoadError(file, "", "a material file holds an object");
  auto material = std::make_shared<Material>();
  LoadContext ctx;
  ctx.file = file;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // The context for this key goes to the codecs and failures below, so an error can point at the
    // entry that caused it.
    const LoadContext at = ctx.at(it.key());
    if (it.key() == "color") {
      FieldCodec<Color>::load(material->color_, *it, at);
    } else if (it.key() == "emission") {
      // Stored under the property name, so get_color("_EmissionColor") returns what the file gave.
      FieldCodec<Color>::load(material->colors_["_EmissionColor"], *it, at);
    } else if (it.key() == "texture") {
      if (!it->is_string()) at.fail("expected a texture path");
      material->main_texture_ = Ref<Texture>(Assets::get<Texture>(it->get<std::string>()));
    } else if (it.key() == "unlit") {
      if (!it->is_boolean()) at.fail("expected true or false");
      material->shading_ = it->get<bool>() ? Shading::Unlit : Shading::Lit;
    } else {
      // Unknown keys are reported rather than skipped, so a misspelt "emision" does not pass
      // unnoticed as a material without emission.
      at.fail("unknown material key '" + it.key() + "'");
    }
  }
  return material;
}

}  // namespace engine
