/*
 * Gives the world an antialiased buffer to be drawn into. Each frame calls bind, draws, then calls
 * resolve, which copies the result to the window. The buffers are kept between frames and remade
 * only when the size or the sample count changes.
 */
#include "desktop/MultisampleTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::desktop {
namespace {

// OpenGL ES resolves samples only into a window buffer of the very same format, so the samples
// take the window's: with or without alpha.
GLenum window_color_format() {
  // This leaves the window bound, so bind has to attach its buffers after calling it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint alpha = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER,
                                        epoxy_is_desktop_gl() ? GL_BACK_LEFT : GL_BACK,
                                        GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
  return alpha > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace

MultisampleTarget::~MultisampleTarget() {
  release();
}

// GL ignores the name 0 when deleting, so this also works on a target that was never made. Zeroing
// framebuffer_ makes the next bind build anew.
void MultisampleTarget::release() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  size_ = glm::ivec2(0);
}

bool MultisampleTarget::bind(glm::ivec2 size, int samples) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // The capped count is what gets stored and compared: asking for 8 where the driver allows 4
  // stores 4, and the next frame doesn't rebuild.
  samples = std::min(samples, static_cast<int>(most));
  if (samples < 2 || size.x <= 0 || size.y <= 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  if (framebuffer_ == 0 || size != size_ || samples != samples_) {
    release();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, window_color_format(), size.x,
                                     size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x,
                                     size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      release();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    size_ = size;
    samples_ = samples;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

// Call this only after bind returned true. Colour alone is copied, between equal rectangles as
// OpenGL ES demands of a multisample resolve; the depth samples stay behind.
void MultisampleTarget::resolve() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::desktop
