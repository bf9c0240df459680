#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/media/Texture.h"

namespace engine {

/// A surface look shared for the run: colour, main texture and named colour properties.
class Material : public Asset {
 public:
  /// How the renderer shades the surface.
  enum class Shading { Lit, Unlit };

  /// The base colour.
  const Color& color() const { return color_; }
  void set_color(const Color& c) { color_ = c; }
  /// The main texture (may be empty).
  const Ref<Texture>& main_texture() const { return main_texture_; }
  void set_main_texture(Ref<Texture> t) { main_texture_ = std::move(t); }
  /// A named colour property such as "_EmissionColor" (black when never set).
  Color get_color(const std::string& property) const;
  void set_color(const std::string& property, const Color& c);
  /// Lit or unlit shading.
  Shading shading() const { return shading_; }

  /// Reads materials/<name>.json: {"color": [r,g,b,a], "texture": "textures/x", "emission": [...],
  /// "unlit": bool}.
  static std::shared_ptr<Material> load_file(const std::string& path);

 private:
  Color color_;
  Ref<Texture> main_texture_;
  std::map<std::string, Color> colors_;
  Shading shading_ = Shading::Lit;
};

}  // namespace engine
