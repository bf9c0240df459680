// The shared rules of the saved progress: key spelling, the career unlock rule, the balance and
// the unlock range of a record.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/prefs/Prefs.h"
#include "progress/Balance.h"
#include "progress/CareerUnlock.h"
#include "progress/PrefKeys.h"
#include "progress/UnlockRange.h"

namespace {

// Checks the arithmetic of saved progress without an engine or a scene. The rules that read and
// write records run against an in-memory store, new for each test, and are checked twice: by what
// they return and by what they leave stored. Key spelling and the unlock range need no store. The
// int limits serve as inputs to show that results stop at the ends of the range instead of
// wrapping.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class ProgressRulesTest : public ::testing::Test {
 protected:
  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open_memory();
};

TEST(PrefKeysTest, NumberedKeysAreDecimalWithoutPadding) {
  EXPECT_EQ(progress::livery_key(0), "PlayerCar0Purchased");
  EXPECT_EQ(progress::livery_key(3), "PlayerCar3Purchased");
  EXPECT_EQ(progress::livery_key(12), "PlayerCar12Purchased");
  EXPECT_EQ(progress::level_unlocked_key(2), "LevelUnlocked2");
}

// The numbered key for 2 is "LevelUnlocked2", while the other record has a key of its own. Writing
// either one must not change what the other reads.
TEST_F(ProgressRulesTest, TimedAndEnemyUnlockKeysStayApart) {
  prefs->set_int(progress::level_unlocked_key(2), 1);
  EXPECT_EQ(prefs->get_int(progress::kLevelUnlocked), 0);
  prefs->set_int(progress::kLevelUnlocked, 7);
  EXPECT_EQ(prefs->get_int(progress::level_unlocked_key(2)), 1);
}

// The record rises by one when the finished level is at or above it, and otherwise stays.
// Finishing 5 with a record of 3 gives 4, not 6.
struct UnlockCase {
  int stored;
  int finished;
  int expected;
};

class CareerUnlockTest : public ProgressRulesTest,
                         public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(CareerUnlockTest, RaisesOnlyFromTheHighestOpenLevel) {
  const UnlockCase c = GetParam();
  prefs->set_int(progress::kUnlockLevels, c.stored);
  EXPECT_EQ(progress::raise_career_unlock(*prefs, c.finished), c.expected);
  EXPECT_EQ(prefs->get_int(progress::kUnlockLevels), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Records, CareerUnlockTest,
                         ::testing::Values(UnlockCase{0, 0, 1},    // fresh store, first level
                                           UnlockCase{3, 3, 4},    // highest open level
                                           UnlockCase{3, 1, 3},    // replay changes nothing
                                           UnlockCase{3, 5, 4},    // past the record: one step
                                           UnlockCase{9, 9, 10},   // the last level writes 10
                                           UnlockCase{-4, 0, -3},  // a damaged record still steps
                                           UnlockCase{kMax, kMax, kMax}));  // no wrap-round

TEST_F(ProgressRulesTest, AbsentRecordCountsAsZero) {
  EXPECT_EQ(progress::raise_career_unlock(*prefs, 0), 1);
}

// A negative amount is a charge, and the balance may fall below zero: 100 with -500 gives -400.
struct BalanceCase {
  int stored;
  int amount;
  int expected;
};

class ChangeBalanceTest : public ProgressRulesTest,
                          public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(ChangeBalanceTest, ReadsChangesAndWrites) {
  const BalanceCase c = GetParam();
  prefs->set_int(progress::kTotalCoins, c.stored);
  EXPECT_EQ(progress::change_balance(*prefs, c.amount), c.expected);
  EXPECT_EQ(prefs->get_int(progress::kTotalCoins), c.expected);
}

// The last two cases would pass the int limits by 49990, so the balance stops at the limit.
INSTANTIATE_TEST_SUITE_P(Amounts, ChangeBalanceTest,
                         ::testing::Values(BalanceCase{0, 1000, 1000}, BalanceCase{1500, -1500, 0},
                                           BalanceCase{100, -500, -400},  // parking debts
                                           BalanceCase{kMax - 10, 50000, kMax},
                                           BalanceCase{kMin + 10, -50000, kMin}));

// A purchase needs a balance at least equal to the price: 600000 buys at 600000 and leaves 0,
// while 599999 is refused and kept. A debt of -500 is below even a price of 0, so that is refused
// too.
struct SpendCase {
  int stored;
  int price;
  bool bought;
  int left;
};

class TrySpendTest : public ProgressRulesTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(TrySpendTest, RefusesWithoutWritingWhenShort) {
  const SpendCase c = GetParam();
  prefs->set_int(progress::kTotalCoins, c.stored);
  EXPECT_EQ(progress::try_spend(*prefs, c.price), c.bought);
  EXPECT_EQ(prefs->get_int(progress::kTotalCoins), c.left);
}

INSTANTIATE_TEST_SUITE_P(Prices, TrySpendTest,
                         ::testing::Values(SpendCase{599999, 600000, false, 599999},
                                           SpendCase{600000, 600000, true, 0},
                                           SpendCase{600001, 600000, true, 1},
                                           SpendCase{-500, 0, false, -500}));

TEST_F(ProgressRulesTest, SpendingFromAnAbsentBalanceWritesNothing) {
  EXPECT_FALSE(progress::try_spend(*prefs, 1));
  // Reading the balance would give 0 whether it was absent or stored as 0, so the key itself is
  // looked for.
  EXPECT_FALSE(prefs->has_key(progress::kTotalCoins));
}

// The record is the highest open index, so the count is one more, limited to the number of
// buttons: 4 of 10 opens 5. Negative records open none.
struct RangeCase {
  int record;
  int buttons;
  int open;
};

class UnlockRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(UnlockRangeTest, NeverPastTheLastButton) {
  const RangeCase c = GetParam();
  EXPECT_EQ(progress::unlocked_count(c.record, c.buttons), c.open);
}

// With no buttons at all the count is 0 even for a record of 3, and kMax must give 10 although
// adding one to it would overflow.
INSTANTIATE_TEST_SUITE_P(Records, UnlockRangeTest,
                         ::testing::Values(RangeCase{-1, 10, 0}, RangeCase{kMin, 10, 0},
                                           RangeCase{0, 10, 1}, RangeCase{4, 10, 5},
                                           RangeCase{9, 10, 10}, RangeCase{10, 10, 10},
                                           RangeCase{25, 10, 10}, RangeCase{kMax, 10, 10},
                                           RangeCase{3, 0, 0}));

}  // namespace
