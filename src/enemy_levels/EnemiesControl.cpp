#include "enemy_levels/EnemiesControl.h"

#include <climits>

#include "enemy_levels/GameManager.h"
#include "enemy_levels/LevelLookup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerStore.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(EnemiesControl);

namespace {
constexpr const char* kWinMessage = "You Win";
// Levelmanager activates the chosen layout in its own start step; only then can the layout's
// root be found by its tag.
constexpr int kAfterLevelmanager = 10;
}  // namespace

void EnemiesControl::describe(engine::Schema<EnemiesControl>& s) {
  s.order(kAfterLevelmanager)
      .field("NoOfEnemies", &EnemiesControl::NoOfEnemies)
      .field("Enemies", &EnemiesControl::Enemies)
      .field("Screen_Message_controller", &EnemiesControl::Screen_Message_controller)
      .method("DecrementEnemie", &EnemiesControl::DecrementEnemie);
}

void EnemiesControl::Start() {
  engine::GameObject* messages = enemy_levels::find_screen_message_object();
  Screen_Message_controller = messages ? messages->get_component<OnScreenMsgController>() : nullptr;
  engine::GameObject* root = enemy_levels::find_level_root(enemy_levels::stored_current_level());
  Enemies = root ? root->get_component<ListOfEnemies>() : nullptr;
  // Without a layout or list the count is 0, yet no win follows from that alone, since only
  // DecrementEnemie checks for one.
  NoOfEnemies = Enemies ? static_cast<int>(Enemies->List_of_enemies.size()) : 0;
  if (Screen_Message_controller) Screen_Message_controller->Update_Enemy_Record(NoOfEnemies);
}

void EnemiesControl::DecrementEnemie() {
  if (NoOfEnemies > INT_MIN) --NoOfEnemies;
  if (Screen_Message_controller) Screen_Message_controller->Update_Enemy_Record(NoOfEnemies);
  if (!IsGameOver()) return;
  unlock_next_level();
  if (Screen_Message_controller) Screen_Message_controller->Update_Player_status(kWinMessage);
}

// Won with the last enemy: a player who leaves before the result panel keeps the next level.
void EnemiesControl::unlock_next_level() {
  const int level = enemy_levels::stored_current_level();
  // A stored level at the top of the int range has no next level to open.
  if (level < INT_MAX) engine::prefs().set_int(progress::level_unlocked_key(level + 1), 1);
}

bool EnemiesControl::IsGameOver() {
  if (NoOfEnemies != 0) return false;
  GameManager::Win_Game_Status = true;
  return true;
}
