#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "platform/prefs/Prefs.h"

namespace engine {
namespace {

using test::error_count;
using test::ScratchDir;

constexpr int kRounds = 40;
constexpr int kMaxAcksBeforeKill = 60;
constexpr int kPipeTimeoutMs = 10000;

// The child counts up the way the game does (read, change, write) and acknowledges each
// write only after set_int has returned.
[[noreturn]] void count_forever(const std::filesystem::path& path, int ack_fd) {
  Log::set_quiet(true);
  auto prefs = Prefs::open_file(path);
  for (;;) {
    const int next = prefs->get_int("Counter") + 1;
    prefs->set_int("Counter", next);
    if (::write(ack_fd, &next, sizeof next) != sizeof next) ::_exit(1);
  }
}

class Child {
 public:
  explicit Child(const std::filesystem::path& path) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      count_forever(path, fds[1]);
    }
    ::close(fds[1]);
    ack_fd_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (ack_fd_ >= 0) ::close(ack_fd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0 && ack_fd_ >= 0; }

  // The next acknowledged value; nullopt once the child is gone or silent for too long.
  std::optional<int> next_ack() {
    pollfd ready{ack_fd_, POLLIN, 0};
    if (::poll(&ready, 1, kPipeTimeoutMs) != 1) return std::nullopt;
    int value = 0;
    if (::read(ack_fd_, &value, sizeof value) != sizeof value) return std::nullopt;
    return value;
  }

  // Kills the child; returns whether it died of that kill and not of something else first.
  bool kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    const bool reaped = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int ack_fd_ = -1;
};

TEST(PrefsCrashTest, NoAcknowledgedWriteIsLostToAKill) {
  Log::clear();
  Log::set_quiet(true);
  ScratchDir dir;
  const auto path = dir / "prefs.db";
  const unsigned seed = std::random_device()();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  int acknowledged = 0;

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    Child child(path);
    ASSERT_TRUE(child.started());
    // Some rounds kill the child while it is still opening (and maybe creating) the store.
    const int acks_before_kill = std::uniform_int_distribution<>(0, kMaxAcksBeforeKill)(random);
    for (int i = 0; i < acks_before_kill; ++i) {
      const auto ack = child.next_ack();
      ASSERT_TRUE(ack) << "the child stopped acknowledging";
      acknowledged = *ack;
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<>(0, 2000)(random)));
    ASSERT_TRUE(child.kill());
    // Acks already in the pipe were sent after their write returned: they count too.
    while (const auto ack = child.next_ack()) acknowledged = *ack;

    const int stored = Prefs::open_file(path)->get_int("Counter");
    ASSERT_GE(stored, acknowledged) << "an acknowledged write was lost";
    ASSERT_LE(stored, acknowledged + 1) << "more writes stored than the child made";
    acknowledged = stored;
  }
  EXPECT_GT(acknowledged, kRounds) << "the rounds barely wrote anything";
  EXPECT_EQ(error_count(), 0) << "a killed writer must never leave a file that looks corrupt";
  Log::set_quiet(false);
}

}  // namespace
}  // namespace engine
