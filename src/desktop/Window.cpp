/*
 * Opens the game's SDL window with its OpenGL context and keeps both until the Window is
 * destroyed. Window::open runs in a fixed order: context attributes, window, context, driver
 * version check, swap interval. A failure at any of the first checks returns nullptr with a
 * reason, and the half-built Window cleans up after itself.
 */
#include "desktop/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine::desktop {

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
  const int minor = settings.gles ? 0 : 3;
  const char* wanted = settings.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      settings.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, settings.size.x, settings.size.y, flags);
  if (w->window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (w->context_ == nullptr) {
    error = std::string("cannot create an ") + wanted + " context: " + SDL_GetError();
    return nullptr;
  }
  // epoxy gives the version as major times ten plus minor: 3.3 is 33, and ES 3.0 is 30.
  if (epoxy_gl_version() < 30 + minor) {
    error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10) + ", the game needs " + wanted;
    return nullptr;
  }
  w->fullscreen_ = settings.fullscreen;
  w->vsync_ = settings.vsync && w->enable_vsync();
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  return w;
}

// Runs after a failed open too, hence the null checks. The context goes before the window it draws
// to.
Window::~Window() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool Window::enable_vsync() {
  // Adaptive sync lets a late frame show at once instead of waiting a whole refresh.
  if (SDL_GL_SetSwapInterval(-1) == 0) return true;
  return SDL_GL_SetSwapInterval(1) == 0;
}

glm::ivec2 Window::size() const {
  glm::ivec2 s{0, 0};
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::drawable_size() const {
  glm::ivec2 s{0, 0};
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

void Window::set_fullscreen(bool on) {
  // The flag changes only when SDL accepts the switch, so fullscreen() keeps telling the real
  // state.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullscreen_ = on;
  }
}

void Window::swap() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace engine::desktop
