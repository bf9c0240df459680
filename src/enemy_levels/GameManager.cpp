/*
 * Defines the static state shared by the menu and the result panel; being static, it outlives
 * scene loads.
 */
#include "enemy_levels/GameManager.h"

ENGINE_REGISTER(GameManager);

int GameManager::In_Level_Panel_Selection = 0;
bool GameManager::Win_Game_Status = false;

void GameManager::describe(engine::Schema<GameManager>& s) {
  s.static_field("In_Level_Panel_Selection", &GameManager::In_Level_Panel_Selection)
      .static_field("Win_Game_Status", &GameManager::Win_Game_Status);
}
