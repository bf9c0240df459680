#include "platform/app/BrowserLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace engine {
namespace {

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
  reap_when_done(pid);
  return true;
}

}  // namespace engine
