// Links opened in the system browser.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

struct Children {
  int running = 0;
  // Exited and never collected.
  int zombies = 0;
};

Children children() {
  Children found;
  const std::string parent = std::to_string(::getpid());
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (name) state ppid ...": the name may hold spaces, so read after its closing bracket.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state, ppid;
    rest >> state >> ppid;
    if (ppid != parent) continue;
    (state == "Z" ? found.zombies : found.running) += 1;
  }
  return found;
}

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::set_quiet(true);
    char pattern[] = "/tmp/confetti-opener-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    bin_ = pattern;
    // A stand-in for the desktop's opener: starts nothing, exits at once.
    std::ofstream(bin_ / "xdg-open") << "#!/bin/sh\nexit 0\n";
    fs::permissions(bin_ / "xdg-open", fs::perms::owner_all);
    old_path_ = ::getenv("PATH");
    ::setenv("PATH", (bin_.string() + ":" + old_path_).c_str(), 1);
    engine::Application::set_browser_enabled(true);
  }
  void TearDown() override {
    engine::Application::set_browser_enabled(false);
    ::setenv("PATH", old_path_.c_str(), 1);
    fs::remove_all(bin_);
    engine::Log::set_quiet(false);
  }

  fs::path bin_;
  std::string old_path_;
};

TEST_F(OpenUrlTest, EveryOpenedLinkIsReaped) {
  ASSERT_EQ(children().zombies, 0);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(engine::Application::open_url("https://example.org/"));
  // The opener exits at once; give it a generous while to end and be collected.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  Children now = children();
  while ((now.running > 0 || now.zombies > 0) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    now = children();
  }
  EXPECT_EQ(now.zombies, 0);
  EXPECT_EQ(now.running, 0);
}

}  // namespace
