/*
 * Gives game code static access to settings held by the current engine, and opens web addresses
 * after checking them.
 */
#include "platform/app/Application.h"

#include "platform/app/BrowserLauncher.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Process-wide rather than per engine, and off until set_browser_enabled(true); the reference lets
// that setter assign to it.
bool& browser_enabled() {
  static bool enabled = false;
  return enabled;
}

bool safe_web_address(std::string_view url) {
  if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
  // Control characters have no place in an address and could confuse the opener.
  for (unsigned char c : url) {
    // Needs the unsigned type: as a negative signed char, a UTF-8 byte such as 0xC3 would count as
    // below 0x20 and be refused.
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace

bool Application::open_url(std::string_view url) {
  if (!safe_web_address(url)) {
    log_warning("open_url refused '{}': only http and https addresses are opened", url);
    return false;
  }
  log_info("open_url {}", url);
  // With the browser off, an accepted address still reports success and leaves only the log line.
  if (!browser_enabled()) return true;
  return launch_browser(url);
}

void Application::quit() {
  Engine::current().quit_requested = true;
}
bool Application::quit_requested() {
  return Engine::current().quit_requested;
}
int Application::target_frame_rate() {
  return Engine::current().target_frame_rate;
}
void Application::set_target_frame_rate(int fps) {
  Engine::current().target_frame_rate = fps;
}
void Application::set_browser_enabled(bool enabled) {
  browser_enabled() = enabled;
}

int Screen::sleep_timeout() {
  return Engine::current().sleep_timeout;
}
void Screen::set_sleep_timeout(int seconds) {
  Engine::current().sleep_timeout = seconds;
}

}  // namespace engine
