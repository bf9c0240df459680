/*
 * Checks which panel the menu opens, which level buttons it unlocks and how the result buttons
 * lead back to it. The panel choice travels between scenes in a static of GameManager, while the
 * chosen level and the unlock flags travel in the preferences. Both have to be set before the
 * frame in which the start steps read them. Button methods are called directly and change panels
 * and stored values at once, but a scene change needs further frames.
 */
#include <gtest/gtest.h>

#include <optional>

#include "LevelRig.h"
#include "enemy_levels/GameManager.h"
#include "enemy_levels/GameWinLooseManager.h"
#include "enemy_levels/LevelSelectionmanager.h"
#include "enemy_levels/LevelUnlocker.h"
#include "enemy_levels/MainSelectionMenuePanel.h"
#include "platform/ui/Button.h"
#include "progress/PrefKeys.h"
#include "support/Harness.h"

namespace enemy_levels::test {
namespace {

using engine::GameObject;
using engine::test::Harness;

struct PanelCase {
  int selection;
  bool scene_main, scene_level;  // as the scene has them
  bool main, level;              // after the menu's start step
};

class MenuPanelTest : public ::testing::TestWithParam<PanelCase> {
 protected:
  Harness h;
};

TEST_P(MenuPanelTest, TheStoredChoiceOpensItsPanelAndAnyOtherLeavesThemAlone) {
  const PanelCase& c = GetParam();
  // Set before the first frame, because the menu's start step reads it there.
  GameManager::In_Level_Panel_Selection = c.selection;
  GameObject& main = object(h.scene(), "MainMenuePanel");
  GameObject& level = object(h.scene(), "LevelPanel");
  // Fixing both panels first makes a panel that was left alone distinguishable from one that was
  // switched.
  main.set_active(c.scene_main);
  level.set_active(c.scene_level);
  auto& menu = object(h.scene(), "Menu").add_component<MainSelectionMenuePanel>();
  menu.MainMenuePanel = &main;
  menu.LevelPanel = &level;
  h.frames(1);
  EXPECT_EQ(main.active_self(), c.main);
  EXPECT_EQ(level.active_self(), c.level);
}

// 0 opens the main panel and 1 the level panel. For 2 and -1 the state after equals the state
// before, tried once with both shown and once with both hidden. The last case starts with both
// open, so the main panel has to be closed as well.
INSTANTIATE_TEST_SUITE_P(Choices, MenuPanelTest,
                         ::testing::Values(PanelCase{0, false, true, true, false},
                                           PanelCase{1, true, false, false, true},
                                           PanelCase{2, true, true, true, true},
                                           PanelCase{-1, false, false, false, false},
                                           PanelCase{1, true, true, false, true}));

TEST(MenuButtonsTest, PlayAndBackSwitchPanelsAndRememberTheChoice) {
  Harness h;
  GameObject& main = object(h.scene(), "MainMenuePanel");
  GameObject& level = object(h.scene(), "LevelPanel");
  auto& menu = object(h.scene(), "Menu").add_component<MainSelectionMenuePanel>();
  menu.MainMenuePanel = &main;
  menu.LevelPanel = &level;
  h.frames(1);

  // No frame runs between the calls and the checks: the panels and the static must change within
  // the call itself.
  menu.PlayGame();
  EXPECT_EQ(GameManager::In_Level_Panel_Selection, 1);
  EXPECT_FALSE(main.active_self());
  EXPECT_TRUE(level.active_self());
  // The log keeps its lines, so the absence has to be checked before Got_Main_Menue writes this
  // one.
  EXPECT_FALSE(h.logged("back button called"));

  menu.Got_Main_Menue();
  EXPECT_EQ(GameManager::In_Level_Panel_Selection, 0);
  EXPECT_TRUE(main.active_self());
  EXPECT_FALSE(level.active_self());
  EXPECT_TRUE(h.logged("back button called"));
}

// Level buttons by stored flag: 1 opens, 0 (or absent) locks, anything else keeps the scene's.
struct FlagCase {
  // An empty optional leaves the key out of the preferences, which is a different state from a
  // stored 0 although both lock the button.
  std::optional<int> stored;
  bool scene_open;
  bool open;
};

class LevelButtonTest : public ::testing::TestWithParam<FlagCase> {
 protected:
  // Buttons of levels 1 to 3, all set in the scene as the case says.
  std::vector<engine::Button*> menu_with_buttons(bool scene_open) {
    auto& unlocker = object(h.scene(), "Menu").add_component<LevelUnlocker>();
    std::vector<engine::Button*> buttons;
    for (int level = 1; level <= 3; ++level) {
      auto& b = object(h.scene(), "Level" + std::to_string(level)).add_component<engine::Button>();
      b.set_interactable(scene_open);
      // The position in the list decides the level: the first entry is level 1, so the flag of
      // level 3 drives buttons[2].
      unlocker.List_of_LevelButtons.emplace_back(&b);
      buttons.push_back(&b);
    }
    return buttons;
  }
  Harness h;
};

// Level 3 alone gets a flag. Level 2 is the control and must end up locked each time, so a flag
// applied to the wrong entry would show.
TEST_P(LevelButtonTest, FollowsTheLevelsFlag) {
  const FlagCase& c = GetParam();
  if (c.stored) h.prefs().set_int(progress::level_unlocked_key(3), *c.stored);
  const auto buttons = menu_with_buttons(c.scene_open);
  h.frames(1);
  EXPECT_EQ(buttons[2]->interactable(), c.open);
  EXPECT_FALSE(buttons[1]->interactable()) << "level 2 has no flag";
}

// For 0 the button starts open and for 1 closed, so the start step has to change it. The value 2
// is tried from both states and must keep each.
INSTANTIATE_TEST_SUITE_P(Flags, LevelButtonTest,
                         ::testing::Values(FlagCase{std::nullopt, true, false},
                                           FlagCase{0, true, false}, FlagCase{1, false, true},
                                           FlagCase{2, true, true}, FlagCase{2, false, false},
                                           FlagCase{-1, true, true}));

// Level 1 differs from the others in that its flag is repaired: absent or 0 becomes 1 in the
// preferences, and the button opens in the same frame.
TEST(FirstLevelTest, IsAlwaysOpen) {
  struct Case {
    std::optional<int> stored;
    int after;
    bool scene_open;
    bool open;
  };
  const Case cases[] = {
      {std::nullopt, 1, false, true},
      {0, 1, false, true},
      {1, 1, false, true},
      {2, 2, true, true},  // an odd value stays; the scene has the button open
  };
  for (const Case& c : cases) {
    // A new harness for each case keeps a flag repaired in one from reaching the next.
    Harness fresh;
    if (c.stored) fresh.prefs().set_int(progress::level_unlocked_key(1), *c.stored);
    auto& unlocker = object(fresh.scene(), "Menu").add_component<LevelUnlocker>();
    auto& first = object(fresh.scene(), "Level1").add_component<engine::Button>();
    first.set_interactable(c.scene_open);
    unlocker.List_of_LevelButtons.emplace_back(&first);
    fresh.frames(1);
    EXPECT_EQ(fresh.prefs().get_int(progress::level_unlocked_key(1)), c.after);
    EXPECT_EQ(first.interactable(), c.open);
  }
}

TEST(LevelButtonListTest, EmptyEntriesAreSkipped) {
  Harness h;
  h.prefs().set_int(progress::level_unlocked_key(2), 1);
  auto& unlocker = object(h.scene(), "Menu").add_component<LevelUnlocker>();
  auto& second = object(h.scene(), "Level2").add_component<engine::Button>();
  second.set_interactable(false);
  // The empty entry still takes up its place, so the second button remains level 2 and is opened
  // by the flag of level 2.
  unlocker.List_of_LevelButtons = {nullptr, &second};
  h.frames(1);
  EXPECT_TRUE(second.interactable());
  EXPECT_EQ(h.count_logged(engine::LogLevel::Error), 0);
}

TEST(LevelSelectionTest, StoresTheLevelShowsTheLoadingPanelAndOpensTheLevelScene) {
  Harness h;
  GameObject& loading = object(h.scene(), "LoadingPanel");
  loading.set_active(false);
  auto& selection = object(h.scene(), "Menu").add_component<LevelSelectionmanager>();
  selection.LoadingPanel = &loading;
  selection.SetSelectedLevel(4);
  // The stored level and the loading panel are there at once; the scene changes only in the frame
  // below.
  EXPECT_EQ(h.prefs().get_int(progress::kCurrentLevel), 4);
  EXPECT_TRUE(loading.active_self());
  h.frames(1);
  EXPECT_EQ(h.scene().name(), "Scene 01");
  // The new scene learns the level from the preferences, not from the menu object, which went with
  // its scene.
  EXPECT_TRUE(h.at("Levels/Level4").active_self());
}

TEST(ResultButtonsTest, TheMenuComesBackOnTheChosenPanel) {
  struct Case {
    int state;
    bool level_panel;
  };
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    Harness h;
    h.prefs().set_int(progress::kCurrentLevel, 2);
    h.load("Scene 01");
    h.frames(1);
    // Stores the choice and starts the return to the menu: 1 asks for the level panel, 0 for the
    // main panel.
    h.find<GameWinLooseManager>()->Set_Panel_Selection_state(c.state);
    EXPECT_EQ(GameManager::In_Level_Panel_Selection, c.state);
    h.frames(2);
    // Fatal, because the canvas paths below belong to the menu scene and mean nothing in another
    // one.
    ASSERT_EQ(h.scene().name(), "starterMenueScene");
    EXPECT_EQ(h.at("Canvas/LevelPanel").active_self(), c.level_panel);
    EXPECT_EQ(h.at("Canvas/MainMenuePanel").active_self(), !c.level_panel);
  }
}

TEST(ResultButtonsTest, RestartPlaysTheSameLevelAgain) {
  Harness h;
  h.prefs().set_int(progress::kCurrentLevel, 3);
  h.load("Scene 01");
  h.frames(1);
  // Takes no level number. The stored CurrentLevel brings level 3 back, so the restart must leave
  // it unchanged.
  h.find<GameWinLooseManager>()->Restart_Level();
  h.frames(2);
  EXPECT_EQ(h.scene().name(), "Scene 01");
  EXPECT_TRUE(h.at("Levels/Level3").active_self());
  EXPECT_EQ(h.prefs().get_int(progress::kCurrentLevel), 3);
}

}  // namespace
}  // namespace enemy_levels::test
