#pragma once

#include <glm/glm.hpp>

namespace engine::desktop {

/// An off-screen multisampled colour and depth buffer the world is drawn into, then resolved
/// onto the window; works alike on OpenGL 3.3, OpenGL ES 3.0 and WebGL 2.
class MultisampleTarget {
 public:
  MultisampleTarget() = default;
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  /// Binds a buffer of `size` pixels with up to `samples` samples, (re)making it when the size
  /// changed; false (and the window bound) when the driver has no multisampling to give.
  bool bind(glm::ivec2 size, int samples);
  /// Resolves the samples onto the window's framebuffer and binds the window again.
  void resolve() const;

 private:
  void release();

  glm::ivec2 size_{0};
  int samples_ = 0;
  unsigned framebuffer_ = 0;
  unsigned color_ = 0;
  unsigned depth_ = 0;
};

}  // namespace engine::desktop
