#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine::desktop {

/// Saves what the framebuffer holds now (the frame drawn, before the swap) as a PNG.
class Screenshot {
 public:
  /// Writes the `size` pixels of the back buffer to `file`; false (logged) when it cannot.
  static bool save(const std::string& file, glm::ivec2 size);
};

}  // namespace engine::desktop
