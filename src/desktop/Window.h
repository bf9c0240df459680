#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine::desktop {

/// How the game window opens.
struct WindowSettings {
  std::string title = "Confetti Drive";  ///< the window's caption
  glm::ivec2 size{1280, 720};            ///< in screen coordinates
  bool fullscreen = false;               ///< cover the whole screen
  bool vsync = true;                     ///< wait for the display's refresh when it can
  bool gles = false;  ///< an OpenGL ES 3.0 context, as phones and browsers give, for testing
};

/// The game's SDL window with its OpenGL 3.3 core (or ES 3.0) context; the only owner of both.
class Window {
 public:
  /// Opens the window; on failure returns nullptr and puts the reason in `error`.
  static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// The window's size in screen coordinates (what mouse and touch positions are measured in).
  glm::ivec2 size() const;
  /// The size of the drawable in pixels (larger than size() on high-density screens).
  glm::ivec2 drawable_size() const;
  /// True while the window covers the whole screen.
  bool fullscreen() const { return fullscreen_; }
  /// Switches between a window and the whole screen.
  void set_fullscreen(bool on);
  /// True when buffer swaps wait for the display's refresh.
  bool vsync() const { return vsync_; }
  /// Shows the frame just drawn.
  void swap();
  /// The SDL window, for input that needs it.
  SDL_Window* sdl_window() const { return window_; }

 private:
  Window() = default;
  bool enable_vsync();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = false;
};

}  // namespace engine::desktop
