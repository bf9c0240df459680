/*
 * Tests the star reveal shown with a result: stars start hidden, appear one delay apart up to the
 * number asked for, and then the reveal is marked as ended. The fixture keeps its own list of the
 * star objects, hands the same list to the controller and counts the active ones. Resetting, by
 * call or by key, is checked both during and after a reveal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/Spawn.h"
#include "effects/starFxController.h"
#include "platform/app/Keyboard.h"
#include "platform/time/Time.h"
#include "support/Harness.h"

namespace effects::test {
namespace {

using engine::test::Harness;

class StarFxTest : public ::testing::Test {
 protected:
  // Appends to star_list, so a test that calls this twice must clear the list first or the old
  // stars are handed over again.
  starFxController& make(int stars, int ea, float delay = 0.5f) {
    for (int i = 0; i < stars; ++i) star_list.push_back(make_object(h.scene(), "Star"));
    return spawn<starFxController>(h.scene(), "Stars", [&](starFxController& s) {
      s.starFX = star_list;
      s.ea = ea;
      s.delay = delay;
    });
  }
  int shown() const {
    int n = 0;
    for (const auto& star : star_list) n += star->active_self() ? 1 : 0;
    return n;
  }

  Harness h;
  std::vector<engine::Ref<engine::GameObject>> star_list;
};

TEST_F(StarFxTest, RevealsEaStarsOneDelayApartThenEnds) {
  starFxController& fx = make(3, 3);
  EXPECT_EQ(shown(), 0) << "every star starts hidden";
  h.frames(1);
  EXPECT_EQ(shown(), 1) << "with no delay left the first star comes on the first frame";
  // Looked at half-way between reveals: stars at 0, 0.5 and 1.0 s, the end at 1.5 s.
  struct Step {
    int shown;
    bool ended;
  };
  const Step steps[] = {{1, false}, {2, false}, {3, false}, {3, true}, {3, true}};
  // Moves the samples to about 0.25, 0.75, 1.25, 1.75 and 2.25 s, clear of the reveal moments,
  // where rounding could decide the result.
  h.advance(0.25);
  for (const Step& s : steps) {
    EXPECT_EQ(shown(), s.shown) << "at " << engine::Time::time();
    EXPECT_EQ(fx.isEnd, s.ended) << "at " << engine::Time::time();
    h.advance(0.5);
  }
  EXPECT_EQ(fx.currentEa, 0);
}

TEST_F(StarFxTest, NoStarWithEaZeroAndTheEndComesWithTheFirstRunOut) {
  // The countdown starts with nothing left, so it runs out on the first frame. With no star to
  // show, that first run-out is already the end.
  starFxController& fx = make(3, 0);
  h.frames(1);
  EXPECT_TRUE(fx.isEnd);
  EXPECT_EQ(shown(), 0);
}

TEST_F(StarFxTest, ResetHidesOnlyTheFirstThreeAndStartsOver) {
  starFxController& fx = make(5, 5, 0.1f);
  h.advance(1.0);
  ASSERT_TRUE(fx.isEnd);
  ASSERT_EQ(shown(), 5);
  fx.Reset();
  EXPECT_FALSE(star_list[0]->active_self());
  EXPECT_FALSE(star_list[2]->active_self());
  EXPECT_TRUE(star_list[3]->active_self());
  EXPECT_TRUE(star_list[4]->active_self());
  EXPECT_FALSE(fx.isEnd);
  // Unlike a fresh start, a reset leaves a full delay to wait: 0.05 s is too early for 0.1, and
  // 0.11 s is past it.
  h.advance(0.05);
  EXPECT_FALSE(star_list[0]->active_self()) << "the first star comes one delay after the reset";
  h.advance(0.06);
  EXPECT_TRUE(star_list[0]->active_self());
}

TEST_F(StarFxTest, TheDownArrowResetsDuringAndAfterTheReveal) {
  starFxController& fx = make(3, 3, 0.1f);
  // Stars come at 0 and 0.1 s and the third is due at 0.2, so the key lands in the middle of the
  // reveal.
  h.advance(0.15);
  ASSERT_EQ(shown(), 2);
  engine::Keyboard::press(engine::Key::DownArrow);
  h.frames(1);
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(fx.currentEa, 0);
  h.advance(1.0);
  ASSERT_TRUE(fx.isEnd);
  engine::Keyboard::press(engine::Key::DownArrow);
  h.frames(1);
  EXPECT_FALSE(fx.isEnd) << "an ended reveal listens for the key too";
  h.frames(1);
  EXPECT_EQ(fx.currentEa, 0) << "the key counts for one frame only";
}

TEST_F(StarFxTest, MoreStarsAskedForThanListedOrANegativeCountStillEnd) {
  // Six asked of two listed must show both and run past the end of the list without failing; a
  // negative count shows none. One second leaves room even for six delays of 0.1.
  for (int ea : {6, -4}) {
    // Stars of the previous round stay in the scene but must not be counted by shown().
    star_list.clear();
    starFxController& fx = make(2, ea, 0.1f);
    h.advance(1.0);
    EXPECT_TRUE(fx.isEnd) << "ea " << ea;
    EXPECT_EQ(shown(), ea > 0 ? 2 : 0) << "ea " << ea;
  }
}

}  // namespace
}  // namespace effects::test
