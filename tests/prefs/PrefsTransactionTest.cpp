// Writes made together: all of them are stored, or none.
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "platform/prefs/Prefs.h"

namespace engine {
namespace {

using test::error_count;

class PrefsTransactionTest : public test::StoreFileTest {
 protected:
  void SetUp() override {
    StoreFileTest::SetUp();
    Prefs::open_file(path_)->set_int("TotalCoins", 900000);
  }

  // The store as the next run of the game finds it.
  std::unique_ptr<Prefs> reopen() { return Prefs::open_file(path_); }
};

TEST_F(PrefsTransactionTest, WritesAreStoredTogetherAndSeenInside) {
  auto prefs = reopen();
  const bool stored = prefs->transaction([&] {
    prefs->set_int("TotalCoins", prefs->get_int("TotalCoins") - 700000);
    EXPECT_EQ(prefs->get_int("TotalCoins"), 200000);
    prefs->transaction([&] { prefs->set_int("ADSUNLOCK", 1); });
  });
  EXPECT_TRUE(stored);
  prefs.reset();
  auto next_run = reopen();
  EXPECT_EQ(next_run->get_int("TotalCoins"), 200000);
  EXPECT_EQ(next_run->get_int("ADSUNLOCK"), 1);
  EXPECT_EQ(error_count(), 0);
}

// The second write fails (as on a full disk): the first one must not stay behind alone, in this
// run or the next, and the store goes on taking writes afterwards.
TEST_F(PrefsTransactionTest, AFailedWriteUndoesTheOthers) {
  test::refuse_writes_of(path_, "ADSUNLOCK");
  auto prefs = reopen();
  const bool stored = prefs->transaction([&] {
    prefs->set_int("TotalCoins", 200000);
    prefs->transaction([&] { prefs->set_int("ADSUNLOCK", 1); });
    prefs->set_int("unlock_levels", 9);
  });
  EXPECT_FALSE(stored);
  EXPECT_EQ(prefs->get_int("TotalCoins"), 900000);
  EXPECT_FALSE(prefs->has_key("unlock_levels"));
  EXPECT_GE(error_count(), 1);
  prefs->set_int("Level", 3);
  EXPECT_TRUE(prefs->transaction([&] { prefs->set_int("LevelP", 4); }));
  prefs.reset();
  auto next_run = reopen();
  EXPECT_EQ(next_run->get_int("TotalCoins"), 900000);
  EXPECT_FALSE(next_run->has_key("unlock_levels"));
  EXPECT_EQ(next_run->get_int("Level"), 3);
  EXPECT_EQ(next_run->get_int("LevelP"), 4);
}

TEST_F(PrefsTransactionTest, AnExceptionUndoesTheWritesAndIsPassedOn) {
  auto prefs = reopen();
  EXPECT_THROW(prefs->transaction([&] {
    prefs->set_int("TotalCoins", 0);
    prefs->transaction([] { throw std::runtime_error("mid-purchase"); });
  }),
               std::runtime_error);
  EXPECT_EQ(prefs->get_int("TotalCoins"), 900000);
  EXPECT_TRUE(prefs->transaction([&] { prefs->set_int("TotalCoins", 1); }));
  EXPECT_EQ(reopen()->get_int("TotalCoins"), 1);
}

// A process killed between the two writes: the next run finds neither.
TEST_F(PrefsTransactionTest, ACrashBetweenTheWritesKeepsNeither) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto prefs = Prefs::open_file(path_);
    prefs->transaction([&] {
      prefs->set_int("TotalCoins", 200000);
      ::_exit(0);
    });
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto next_run = reopen();
  EXPECT_EQ(next_run->get_int("TotalCoins"), 900000);
  EXPECT_EQ(error_count(), 0);
}

}  // namespace
}  // namespace engine
