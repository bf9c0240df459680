#pragma once

#include <map>
#include <string>

#include <glm/glm.hpp>

namespace engine::desktop {

/// GPU copies of the game's PNG textures, decoded once per file for the run, plus the plain
/// textures the renderers draw flat colours and round shapes with.
class TextureCache {
 public:
  /// Makes the plain textures (needs a current GL context).
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The texture of a PNG file; a file that cannot be read gives the white texture (logged once).
  unsigned get(const std::string& file);
  /// The size in pixels of a texture get() returned (1 x 1 for the plain ones).
  glm::ivec2 size_of(unsigned texture) const;
  /// A 1 x 1 opaque white texture.
  unsigned white() const { return white_; }
  /// A white disc with a soft edge on a transparent square.
  unsigned disc() const { return disc_; }

 private:
  std::map<std::string, unsigned> textures_;
  std::map<unsigned, glm::ivec2> sizes_;
  unsigned white_ = 0;
  unsigned disc_ = 0;
};

}  // namespace engine::desktop
