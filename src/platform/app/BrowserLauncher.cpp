#include "platform/app/BrowserLauncher.h"

#include <spawn.h>

#include <string>

#include "platform/log/Log.h"

extern char** environ;

namespace engine {

bool launch_browser(std::string_view checked_url) {
  // No shell: the address reaches xdg-open as one argument, whatever characters it holds.
  std::string address(checked_url);
  char opener[] = "xdg-open";
  char* argv[] = {opener, address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    log_error("open_url: could not start xdg-open");
    return false;
  }
  return true;
}

}  // namespace engine
