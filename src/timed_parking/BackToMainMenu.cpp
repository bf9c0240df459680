#include "timed_parking/BackToMainMenu.h"

#include "platform/core/Engine.h"
#include "timed_parking/MainMenuButtonHandler.h"
#include "timed_parking/SceneRefs.h"

ENGINE_REGISTER(BackToMainMenu);

void BackToMainMenu::describe(engine::Schema<BackToMainMenu>& s) {
  s.field("loading", &BackToMainMenu::loading).method("OnMainMenu", &BackToMainMenu::OnMainMenu);
}

void BackToMainMenu::OnMainMenu() {
  // Coming back in from the main menu starts at the menu's first spot, not the level selection.
  MainMenuButtonHandler::LevelSelectionPanel = false;
  timed_parking::set_shown(loading, true);
  engine::SceneManager::load_scene(kMainMenuScene);
}
