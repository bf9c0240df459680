/*
 * Tests a win panel that shows one note from a list at each opening and stores in the preferences
 * which comes next. The stored number is read as the component wakes or is enabled again, so a
 * test must set it before calling make. The fixture reports which notes are active by index, and
 * the tests compare that with the number written back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "effects/Spawn.h"
#include "effects/WinnerNotisfication.h"
#include "progress/PrefKeys.h"
#include "support/Harness.h"

namespace effects::test {
namespace {

using engine::test::Harness;

class WinnerNoteTest : public ::testing::Test {
 protected:
  WinnerNotisfication& make(int notes) {
    for (int i = 0; i < notes; ++i) note_list.push_back(make_object(h.scene(), "Note"));
    return spawn<WinnerNotisfication>(h.scene(), "WinPanel",
                                      [&](WinnerNotisfication& w) { w.WinnerNote = note_list; });
  }
  std::vector<int> shown() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < note_list.size(); ++i) {
      if (note_list[i]->active_self()) out.push_back(static_cast<int>(i));
    }
    return out;
  }
  int stored() { return h.prefs().get_int(progress::kWinNote); }

  Harness h;
  std::vector<engine::Ref<engine::GameObject>> note_list;
};

// An empty stored value means the key is absent, as on a first run. shows is a note index, and
// writes is the number left in the preferences afterwards.
struct StoredCase {
  std::optional<int> stored;
  int shows;
  int writes;
};

// Adds parameters to the existing fixture, so parametrised and plain tests share its helpers.
class WinNoteStored : public WinnerNoteTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(WinNoteStored, ShowsOneNoteAndStoresTheNext) {
  const StoredCase& c = GetParam();
  if (c.stored) h.prefs().set_int(progress::kWinNote, *c.stored);
  make(4);
  EXPECT_EQ(shown(), std::vector<int>{c.shows});
  EXPECT_EQ(stored(), c.writes);
}

// With four notes the indices are 0 to 3. Showing note 3 stores 4, one past the end, and the wrap
// happens on the next read: 4 shows note 0 and stores 1. Numbers further out and negative ones
// start over in the same way.
INSTANTIATE_TEST_SUITE_P(Values, WinNoteStored,
                         ::testing::Values(StoredCase{std::nullopt, 0, 1}, StoredCase{2, 2, 3},
                                           StoredCase{3, 3, 4}, StoredCase{4, 0, 1},
                                           StoredCase{9, 0, 1}, StoredCase{-3, 0, 1}));

TEST_F(WinnerNoteTest, EachOpeningShowsTheNextNoteRoundAndRound) {
  WinnerNotisfication& w = make(4);
  // The spawn itself is the first opening, so five more make six entries. at() throws if no note
  // is shown, where [] would be undefined.
  std::vector<int> seen{shown().at(0)};
  for (int i = 0; i < 5; ++i) {
    w.game_object().set_active(false);
    w.game_object().set_active(true);
    ASSERT_EQ(shown().size(), 1u) << "the note of the last opening is hidden again";
    seen.push_back(shown()[0]);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

TEST_F(WinnerNoteTest, AShortListShowsNothingForAMissingNoteButStillCounts) {
  // Index 3 is a valid turn but lies beyond a list of two, so nothing is shown while the count
  // still moves on to 4.
  h.prefs().set_int(progress::kWinNote, 3);
  make(2);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(stored(), 4);
}

}  // namespace
}  // namespace effects::test
