#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The running app: links in the system browser, quitting, the frame-rate target.
class Application {
 public:
  /// Opens an http or https address in the system browser (headless: only logged); false if
  /// refused.
  static bool open_url(std::string_view url);
  /// Asks the app to quit after this frame.
  static void quit();
  /// True once quit was asked for.
  static bool quit_requested();
  /// The frame rate the game asks for (-1: the platform's default).
  static int target_frame_rate();
  /// Sets the frame rate the game asks for.
  static void set_target_frame_rate(int fps);
  /// Chooses whether open_url starts a browser (the desktop game) or only logs (headless runs).
  static void set_browser_enabled(bool enabled);
};

/// The device screen: its sleep timeout and size.
class Screen {
 public:
  /// Never dim the screen.
  static constexpr int kNeverSleep = -1;
  /// The sleep timeout in seconds, or kNeverSleep.
  static int sleep_timeout();
  /// Sets the sleep timeout.
  static void set_sleep_timeout(int seconds);
};

}  // namespace engine
