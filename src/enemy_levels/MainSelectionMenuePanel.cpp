/*
 * Shows one of two menu panels according to a static selection that outlives scene loads. PlayGame
 * and Got_Main_Menue write the selection and then call Start, which does the switching, so a
 * button press and a return from a level take the same path.
 */
#include "enemy_levels/MainSelectionMenuePanel.h"

#include "enemy_levels/GameManager.h"
#include "platform/log/Log.h"

ENGINE_REGISTER(MainSelectionMenuePanel);

namespace {
constexpr int kMainPanel = 0;
constexpr int kLevelPanel = 1;

void show(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (panel) panel->set_active(shown);
}
}  // namespace

void MainSelectionMenuePanel::describe(engine::Schema<MainSelectionMenuePanel>& s) {
  s.field("LevelPanel", &MainSelectionMenuePanel::LevelPanel)
      .field("MainMenuePanel", &MainSelectionMenuePanel::MainMenuePanel)
      .method("Start", &MainSelectionMenuePanel::Start)
      .method("PlayGame", &MainSelectionMenuePanel::PlayGame)
      .method("Got_Main_Menue", &MainSelectionMenuePanel::Got_Main_Menue)
      .method("Options", &MainSelectionMenuePanel::Options)
      .method("ExitGame", &MainSelectionMenuePanel::ExitGame);
}

void MainSelectionMenuePanel::Start() {
  // Both values are tested explicitly: any other selection, such as 2, leaves the two panels as
  // they were.
  if (GameManager::In_Level_Panel_Selection == kLevelPanel) {
    show(MainMenuePanel, false);
    show(LevelPanel, true);
  } else if (GameManager::In_Level_Panel_Selection == kMainPanel) {
    show(MainMenuePanel, true);
    show(LevelPanel, false);
  }
}

void MainSelectionMenuePanel::PlayGame() {
  GameManager::In_Level_Panel_Selection = kLevelPanel;
  // Start only applies the selection, so calling it again after the scene has started is fine.
  Start();
}

void MainSelectionMenuePanel::Got_Main_Menue() {
  engine::log_info("back button called");
  GameManager::In_Level_Panel_Selection = kMainPanel;
  Start();
}

void MainSelectionMenuePanel::Options() {}

void MainSelectionMenuePanel::ExitGame() {}
