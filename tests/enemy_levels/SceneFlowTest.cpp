/*
 * Plays the level scene and the menu scene through a Harness and checks what a player would see:
 * the active level, the enemy counter, the win panel and the scene a button leads to. The fixture
 * picks a level by writing kCurrentLevel to the prefs and only then loading the scene. A win is
 * brought about by setting the health of the level's enemies to zero and running a frame, and its
 * lasting effect is read back as the next level's unlock key. The menu test goes the other way,
 * from a button press to the stored level number.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemy_levels/EnemyAiController.h"
#include "enemy_levels/LevelUnlocker.h"
#include "enemy_levels/ListOfEnemies.h"
#include "platform/character/Character.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "progress/PrefKeys.h"
#include "support/Harness.h"

// The game's own enemy-clearing scenes, played through their components.
namespace enemy_levels::test {
namespace {

using engine::GameObject;
using engine::test::Harness;

constexpr int kLevels = 6;

// Looks at direct children and their own flag only, so a child switched on under an inactive
// parent still counts.
int active_children(GameObject& parent) {
  int n = 0;
  for (const auto& child : parent.children()) n += child->active_self() ? 1 : 0;
  return n;
}

class LevelSceneTest : public ::testing::TestWithParam<int> {
 protected:
  void open(int level) {
    h.prefs().set_int(progress::kCurrentLevel, level);
    h.load("Scene 01");
    h.frames(1);
  }
  std::string count_text() {
    return h.at("Canvas/HUD/EnemiesCount").get_component<engine::Text>()->text;
  }
  Harness h;
};

TEST_P(LevelSceneTest, EveryLevelIsWonByClearingItsOwnEnemies) {
  const int level = GetParam();
  open(level);
  GameObject& root = h.at("Levels/Level" + std::to_string(level));
  EXPECT_EQ(root.tag(), "Level" + std::to_string(level));
  // One active child, together with root being active, proves that the other levels are off
  // without naming them.
  EXPECT_EQ(active_children(h.at("Levels")), 1);
  EXPECT_TRUE(root.active_self());
  EXPECT_EQ(active_children(h.at("StartPoints")), 1);
  EXPECT_EQ(h.at("Player").transform().position(), root.transform().position());

  const auto& enemies = root.get_component<ListOfEnemies>()->List_of_enemies;
  // Without a lower bound an empty list would skip the loop below and nothing would be defeated.
  ASSERT_GE(enemies.size(), 2u);
  ASSERT_LE(enemies.size(), 6u);
  EXPECT_EQ(count_text(), "Enemies left : " + std::to_string(enemies.size()));
  for (const auto& enemy : enemies) {
    ASSERT_TRUE(enemy);
    ASSERT_NE(enemy->get_component<EnemyAiController>(), nullptr);
    enemy->get_component<engine::Character>()->health = 0.0f;
  }
  // The counter drops within one frame, but the win panel is looked for only after the result
  // wait, 3.1 seconds later.
  h.frames(1);
  EXPECT_EQ(count_text(), "Enemies left : 0");
  h.advance(3.1);
  EXPECT_TRUE(h.at("Canvas/After_Game_Panel/Win_Game_Panel").active_self());
  // Level 6 is included, so clearing the last level writes the key for number 7.
  EXPECT_EQ(h.prefs().get_int(progress::level_unlocked_key(level + 1)), 1);
}

// "Levels" on the HUD is there during the result wait too: the win is kept when it is tapped.
TEST_P(LevelSceneTest, LevelsTappedRightAfterTheWinKeepsIt) {
  const int level = GetParam();
  open(level);
  for (const auto& enemy : h.at("Levels/Level" + std::to_string(level))
                               .get_component<ListOfEnemies>()
                               ->List_of_enemies) {
    enemy->get_component<engine::Character>()->health = 0.0f;
  }
  h.frames(1);
  h.press(h.at("Canvas/HUD/LevelsButton"));
  h.frames(1);
  ASSERT_EQ(h.scene().name(), "starterMenueScene");
  EXPECT_EQ(h.prefs().get_int(progress::level_unlocked_key(level + 1)), 1);
}

// Range leaves out its end value, so this runs levels 1 to 6.
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelSceneTest, ::testing::Range(1, kLevels + 1));

// A type of its own keeps the stray numbers away from the winning tests, which would otherwise run
// with them too.
class StrayLevelSceneTest : public LevelSceneTest {};

TEST_P(StrayLevelSceneTest, TheSceneComesUpEmptyAndTheWayOutStillWorks) {
  open(GetParam());
  h.press(h.at("Canvas/HUD/AttackButton"));
  h.pointers().down(&h.at("Canvas/HUD/ForwardButton"));
  h.advance(5.0);
  EXPECT_EQ(active_children(h.at("Levels")), 0);
  EXPECT_EQ(active_children(h.at("StartPoints")), 0);
  // The label keeps its prefix without a number, unlike a cleared level, which shows 0.
  EXPECT_EQ(count_text(), "Enemies left : ");
  EXPECT_FALSE(h.at("Canvas/After_Game_Panel").active_self());
  EXPECT_EQ(h.count_logged(engine::LogLevel::Error), 0);

  h.press(h.at("Canvas/HUD/LevelsButton"));
  h.frames(1);
  EXPECT_EQ(h.scene().name(), "starterMenueScene");
  EXPECT_TRUE(h.at("Canvas/LevelPanel").active_self());
}

INSTANTIATE_TEST_SUITE_P(OutOfRange, StrayLevelSceneTest, ::testing::Values(0, 7, -3));

TEST(MenuSceneTest, EachLevelButtonOpensItsOwnLevel) {
  for (int level = 1; level <= kLevels; ++level) {
    // A fresh harness for each level, so a number stored by the previous round cannot satisfy the
    // check.
    Harness h;
    for (int open = 1; open <= kLevels; ++open) {
      h.prefs().set_int(progress::level_unlocked_key(open), 1);
    }
    h.load("starterMenueScene");
    h.frames(1);
    const auto& buttons = h.find<LevelUnlocker>()->List_of_LevelButtons;
    ASSERT_GE(buttons.size(), static_cast<std::size_t>(kLevels));
    ASSERT_TRUE(buttons[level - 1]);
    h.press(h.at("Canvas/MainMenuePanel/PlayButton"));
    h.press(buttons[level - 1]->game_object());
    // Read before another frame runs: the press itself stores the number, and the scene change is
    // seen a frame later.
    EXPECT_EQ(h.prefs().get_int(progress::kCurrentLevel), level);
    h.frames(1);
    EXPECT_EQ(h.scene().name(), "Scene 01");
    EXPECT_TRUE(h.at("Levels/Level" + std::to_string(level)).active_self());
  }
}

}  // namespace
}  // namespace enemy_levels::test
