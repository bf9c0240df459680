#include "platform/app/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

extern char** environ;

namespace engine {
namespace {

bool& browser_enabled() {
  static bool enabled = false;
  return enabled;
}

bool safe_web_address(std::string_view url) {
  if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
  // Control characters have no place in an address and could confuse the opener.
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// xdg-open hands the address to the browser and exits; its exit must be collected, or every link
// leaves a zombie behind for the rest of the run. Waiting for this one child alone leaves the
// children of anyone else in the process to their own owners.
void reap_when_done(pid_t pid) {
  std::thread([pid] {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

bool Application::open_url(std::string_view url) {
  if (!safe_web_address(url)) {
    log_warning("open_url refused '{}': only http and https addresses are opened", url);
    return false;
  }
  log_info("open_url {}", url);
  if (!browser_enabled()) return true;
  // No shell: the address reaches xdg-open as one argument, whatever characters it holds.
  std::string address(url);
  char opener[] = "xdg-open";
  char* argv[] = {opener, address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    log_error("open_url: could not start xdg-open");
    return false;
  }
  reap_when_done(pid);
  return true;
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
