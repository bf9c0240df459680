#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include "platform/core/Asset.h"

#include "platform/core/Color.h"

namespace engine {

/// An image asset; headless runs keep only its file, the desktop renderer decodes the pixels.
class Texture : public Asset {
 public:
  /// The image file on disk (a PNG).
  const std::string& file() const { return file_; }
  /// Reads textures/<name>.png.
  static std::shared_ptr<Texture> load_file(const std::string& path);

 private:
  std::string file_;
};

/// A picture for UI images: a texture (or none, for a flat panel) and a tint.
class Sprite : public Asset {
 public:
  /// The sprite's texture (may be null for a plain colour).
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// The sprite's own tint, multiplied with the image colour.
  const Color& tint() const { return tint_; }
  /// The sides that keep their size when the sprite is stretched (nine-slice), in texture
  /// pixels: left, bottom, right, top; all 0 for a picture that stretches whole.
  const glm::vec4& border() const { return border_; }
  /// Texture pixels per canvas pixel of the border (2 for a picture drawn at double resolution).
  float pixels_per_unit() const { return pixels_per_unit_; }
  /// Reads sprites/<name>.json: {"texture": "textures/x", "tint": [r,g,b,a], "border": [l, b, r,
  /// t], "pixelsPerUnit": 2}, or a PNG of that name.
  static std::shared_ptr<Sprite> load_file(const std::string& path);

 private:
  std::shared_ptr<Texture> texture_;
  Color tint_;
  glm::vec4 border_{0.0f};
  float pixels_per_unit_ = 1.0f;
};

}  // namespace engine
