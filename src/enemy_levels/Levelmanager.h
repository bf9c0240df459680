#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "enemy_levels/ListOfEnemies.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// Opens the chosen level of "Scene 01": activates its layout, puts the player on the layout's
/// root and takes the layout's enemy list.
class Levelmanager : public engine::Behaviour {
 public:
  /// Entry i is the layout of level i + 1.
  std::vector<engine::Ref<engine::GameObject>> List_of_Levels;
  engine::Ref<engine::GameObject> Player;

 private:
  int Current_Level = 1;
  engine::Ref<engine::GameObject> Level;
  engine::Ref<ListOfEnemies> CurrentLevel_EnemyController;
  glm::vec3 Update_position{0.0f};

 public:
  static void describe(engine::Schema<Levelmanager>& s);

  void Start() override;

  int Get_Current_Level();
  void set_active_current_level(int currentLevel);
  void Update_Players_Position(const engine::Ref<engine::GameObject>& player,
                               const glm::vec3& to_update);
  engine::Ref<ListOfEnemies> GetCurrentEnemyController();
  /// 0 while no level layout was found.
  int GetEnemiesCount();
};
