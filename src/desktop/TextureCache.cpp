/*
 * Loads picture files into GL textures on first request and answers later requests for the same
 * path from a map. A file that fails is stored too, under the white texture's id, so its warning
 * is logged once and it is not tried again. The cache owns the textures it hands out, and its
 * destructor deletes them, which needs the GL context to be still current.
 */
#include "desktop/TextureCache.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/Log.h"

namespace engine::desktop {
namespace {

GLuint upload(int width, int height, const unsigned char* rgba, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return id;
}

std::vector<unsigned char> disc_pixels(int side) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(side * side * 4), 255);
  const float r = side * 0.5f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Distance from the texel's middle to the disc's centre; opacity falls from 1 to 0 over the
      // last texel of the radius. With a side of 64, the leftmost texel of row 32 has d = 31.504,
      // so alpha is 0.496 and is stored as 126.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      const float alpha = std::clamp(r - d, 0.0f, 1.0f);
      pixels[static_cast<std::size_t>((y * side + x) * 4 + 3)] =
          static_cast<unsigned char>(alpha * 255.0f);
    }
  }
  return pixels;
}

}  // namespace

TextureCache::TextureCache() {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = upload(1, 1, white, false);
  constexpr int kDiscSide = 64;
  disc_ = upload(kDiscSide, kDiscSide, disc_pixels(kDiscSide).data(), true);
}

TextureCache::~TextureCache() {
  for (const auto& [file, id] : textures_) {
    // Several failed files may share the white id, so it is skipped here and deleted once below.
    if (id != white_) glDeleteTextures(1, &id);
  }
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &disc_);
}

glm::ivec2 TextureCache::size_of(unsigned texture) const {
  // Plain textures have no entry; 1 x 1 lets callers divide by the size without meeting zero.
  const auto it = sizes_.find(texture);
  return it == sizes_.end() ? glm::ivec2(1) : it->second;
}

unsigned TextureCache::get(const std::string& file) {
  if (auto it = textures_.find(file); it != textures_.end()) return it->second;
  int width = 0, height = 0, channels = 0;
  // Textures are stored top row first; GL wants the bottom row first.
  stbi_set_flip_vertically_on_load(1);
  GLuint id = white_;
  // A picture larger than the GPU takes would draw as nothing; it is refused before decoding.
  GLint max_side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_side);
  // If stbi_info fails, this test is passed over and stbi_load below fails in turn and supplies
  // the reason for the log.
  if (stbi_info(file.c_str(), &width, &height, &channels) &&
      (width > max_side || height > max_side)) {
    log_warning("texture {} is {} x {}, more than the {} pixels a side the GPU takes; drawn plain",
                file, width, height, max_side);
    textures_.emplace(file, id);
    return id;
  }
  unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    log_warning("texture {} cannot be read ({}); drawn plain", file, stbi_failure_reason());
  } else {
    id = upload(width, height, pixels, true);
    sizes_[id] = {width, height};
    stbi_image_free(pixels);
  }
  textures_.emplace(file, id);
  return id;
}

}  // namespace engine::desktop
