#include "enemy_levels/Levelmanager.h"

#include "enemy_levels/GameManager.h"
#include "enemy_levels/LevelLookup.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

ENGINE_REGISTER(Levelmanager);

namespace {
// Before EnemiesControl, which finds the layout by tag once this has made it active.
constexpr int kBeforeEnemiesControl = -10;
}  // namespace

void Levelmanager::describe(engine::Schema<Levelmanager>& s) {
  s.order(kBeforeEnemiesControl)
      .field("List_of_Levels", &Levelmanager::List_of_Levels)
      .field("Player", &Levelmanager::Player)
      .field("Current_Level", &Levelmanager::Current_Level)
      .field("Level", &Levelmanager::Level)
      .field("CurrentLevel_EnemyController", &Levelmanager::CurrentLevel_EnemyController)
      .field("Update_position", &Levelmanager::Update_position)
      .method("set_active_current_level", &Levelmanager::set_active_current_level);
}

// A new level starts unwon: a win carried over from the last level would otherwise show this
// level's result panel with the win content and open the level after it.
void Levelmanager::Start() {
  GameManager::Win_Game_Status = false;
  Current_Level = Get_Current_Level();
  set_active_current_level(Current_Level);
  Level = enemy_levels::find_level_root(Current_Level);
  if (!Level) {
    engine::log_warning("Scene 01 has no layout tagged {}", enemy_levels::level_tag(Current_Level));
    return;
  }
  Update_Players_Position(Player, Level->transform().position());
  CurrentLevel_EnemyController = Level->get_component<ListOfEnemies>();
}

int Levelmanager::Get_Current_Level() {
  return enemy_levels::stored_current_level();
}

void Levelmanager::set_active_current_level(int currentLevel) {
  for (std::size_t i = 0; i < List_of_Levels.size(); ++i) {
    const bool chosen = static_cast<long long>(currentLevel) == static_cast<long long>(i) + 1;
    if (List_of_Levels[i]) List_of_Levels[i]->set_active(chosen);
  }
}

void Levelmanager::Update_Players_Position(const engine::Ref<engine::GameObject>& player,
                                           const glm::vec3& to_update) {
  if (player) player->transform().set_position(to_update);
}

engine::Ref<ListOfEnemies> Levelmanager::GetCurrentEnemyController() {
  return CurrentLevel_EnemyController;
}

int Levelmanager::GetEnemiesCount() {
  if (!CurrentLevel_EnemyController) return 0;
  return static_cast<int>(CurrentLevel_EnemyController->List_of_enemies.size());
}
