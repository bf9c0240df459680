/*
 * Drives the enemy counter and the message controller directly, without enemy controllers, to fix
 * the rules of a level's result. DecrementEnemie lowers the count, and reaching exactly zero
 * reports the win and opens the next level at once. A loss is reported by clearing the static win
 * flag and then calling Update_Player_status. The first report of either kind decides the result,
 * and its panel follows three seconds later.
 */
#include <gtest/gtest.h>

#include "LevelRig.h"
#include "enemy_levels/EnemiesControl.h"
#include "enemy_levels/GameManager.h"
#include "progress/PrefKeys.h"
#include "support/Harness.h"

namespace enemy_levels::test {
namespace {

using engine::test::Harness;

class EnemyCountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.prefs().set_int(progress::kCurrentLevel, 2);
    msg = add_messages(h.scene());
    layout = add_layout(h.scene(), 2, 3);
    control = &layout.root->add_component<EnemiesControl>();
    h.frames(1);
  }
  // Three matches the number of enemies laid out in SetUp, so this ends exactly on the win.
  void remove_all() {
    for (int i = 0; i < 3; ++i) control->DecrementEnemie();
  }
  // Tests only that the key exists, whatever value it holds.
  bool unlocked(int level) { return h.prefs().has_key(progress::level_unlocked_key(level)); }

  Harness h;
  MessageRig msg;
  LayoutRig layout;
  EnemiesControl* control = nullptr;
};

TEST_F(EnemyCountTest, CountsDownToAWinThatOpensTheNextLevelAtOnceAndItsPanelThreeSecondsLater) {
  EXPECT_EQ(msg.count->text, "Enemies left : 3");
  for (const char* left : {"Enemies left : 2", "Enemies left : 1"}) {
    control->DecrementEnemie();
    EXPECT_EQ(msg.count->text, left);
    EXPECT_EQ(msg.status->text, "");
  }
  control->DecrementEnemie();
  EXPECT_EQ(msg.count->text, "Enemies left : 0");
  EXPECT_EQ(msg.status->text, "You Win");
  EXPECT_TRUE(GameManager::Win_Game_Status);
  // Written with the last enemy: a player who leaves before the panel keeps the next level.
  EXPECT_EQ(h.prefs().get_int(progress::level_unlocked_key(3)), 1);
  EXPECT_FALSE(unlocked(2)) << "only the level after the one won opens";

  // 2.9 and then 0.2 more seconds close in on the three-second wait from both sides.
  h.advance(2.9);
  EXPECT_FALSE(msg.after->active_self());
  h.advance(0.2);
  EXPECT_TRUE(msg.after->active_self());
  EXPECT_TRUE(msg.win->active_self());
  EXPECT_FALSE(msg.loose->active_self());
}

TEST_F(EnemyCountTest, ADecrementPastZeroShowsANegativeCountAndNoSecondWin) {
  remove_all();
  h.advance(3.1);
  ASSERT_TRUE(msg.after->active_self());
  // The panel and the text are cleared so that a second win would be visible in either.
  msg.after->set_active(false);
  msg.status->text = "";

  control->DecrementEnemie();
  EXPECT_EQ(msg.count->text, "Enemies left : -1");
  EXPECT_EQ(msg.status->text, "") << "the win is for a count of exactly 0";
  h.advance(3.5);
  EXPECT_FALSE(msg.after->active_self()) << "no second result panel";
}

TEST_F(EnemyCountTest, ALossOpensTheLossContentOnceThreeSecondsAfterItsFirstReport) {
  GameManager::Win_Game_Status = false;
  msg.controller->Update_Player_status("You Loose !");
  h.advance(1.0);
  msg.controller->Update_Player_status("You Loose !");
  EXPECT_EQ(msg.status->text, "You Loose !");

  // This is 3.1 s after the first report but only 2.1 s after the second, so a wait restarted by
  // the second would still be running.
  h.advance(2.1);
  ASSERT_TRUE(msg.after->active_self());
  EXPECT_TRUE(msg.loose->active_self());
  EXPECT_FALSE(msg.win->active_self());
  msg.after->set_active(false);
  // Now 4.1 s after the first report, past the point where a wait begun by the second would have
  // ended.
  h.advance(1.0);
  EXPECT_FALSE(msg.after->active_self()) << "a later report starts no result of its own";
  EXPECT_FALSE(unlocked(3));
}

// One result per attempt: a loss reported after the win changes neither the text nor the panel.
TEST_F(EnemyCountTest, TheFirstReportDecidesTheLevel) {
  remove_all();
  h.advance(1.0);
  // The flag says loss from here on, yet the win content is expected below: the panel follows the
  // first report, not the flag's value when it opens.
  GameManager::Win_Game_Status = false;
  msg.controller->Update_Player_status("You Loose !");
  EXPECT_EQ(msg.status->text, "You Win");
  h.advance(2.1);
  EXPECT_TRUE(msg.win->active_self());
  EXPECT_FALSE(msg.loose->active_self());
  EXPECT_TRUE(unlocked(3));
}

}  // namespace
}  // namespace enemy_levels::test
