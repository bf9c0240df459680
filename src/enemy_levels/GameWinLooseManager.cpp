/*
 * Button actions that leave the level by loading a scene, either the menu or the level scene
 * again.
 */
#include "enemy_levels/GameWinLooseManager.h"

#include "enemy_levels/GameManager.h"
#include "enemy_levels/LevelLookup.h"
#include "platform/core/Engine.h"

ENGINE_REGISTER(GameWinLooseManager);

void GameWinLooseManager::describe(engine::Schema<GameWinLooseManager>& s) {
  s.method("Set_Panel_Selection_state", &GameWinLooseManager::Set_Panel_Selection_state)
      .method("Restart_Level", &GameWinLooseManager::Restart_Level);
}

void GameWinLooseManager::Set_Panel_Selection_state(int State) {
  // Set before the load so that the menu's Start finds it.
  GameManager::In_Level_Panel_Selection = State;
  engine::SceneManager::load_scene(enemy_levels::kMenuScene);
}

void GameWinLooseManager::Restart_Level() {
  // The stored level number is left unchanged, so the same layout is chosen again.
  engine::SceneManager::load_scene(enemy_levels::kLevelScene);
}
