/*
 * Reads the back buffer, reverses the row order, makes each pixel opaque and writes a PNG; it
 * needs a current GL context and must run before the swap, after which the back buffer's contents
 * are undefined.
 */
#include "desktop/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

#include "platform/log/Log.h"

namespace engine::desktop {

bool Screenshot::save(const std::string& file, glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return false;
  const auto row = static_cast<std::size_t>(size.x) * 4;
  std::vector<unsigned char> pixels(row * static_cast<std::size_t>(size.y));
  // Rows are read without padding, to match the `row` stride the buffer is sized with.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL hands the bottom row first; a PNG starts at the top. The window is opaque whatever
  // alpha the blending left behind.
  std::vector<unsigned char> flipped(pixels.size());
  // With a height of 3, output row 0 comes from source row 2.
  for (int y = 0; y < size.y; ++y) {
    const auto from = pixels.begin() +
                      static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(size.y - 1 - y));
    std::copy(from, from + static_cast<std::ptrdiff_t>(row),
              flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  }
  // Alpha is the fourth byte of each pixel, hence the start at 3.
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (stbi_write_png(file.c_str(), size.x, size.y, 4, flipped.data(), static_cast<int>(row)) == 0) {
    log_error("screenshot: cannot write {}", file);
    return false;
  }
  log_info("screenshot saved to {}", file);
  return true;
}

}  // namespace engine::desktop
