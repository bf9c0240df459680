/*
 * Hands the chosen level to the level scene through the preference store: the button's number is
 * written before the load is requested, because Levelmanager and the enemies read it back when
 * they start.
 */
#include "enemy_levels/LevelSelectionmanager.h"

#include "enemy_levels/LevelLookup.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerStore.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(LevelSelectionmanager);

void LevelSelectionmanager::describe(engine::Schema<LevelSelectionmanager>& s) {
  s.field("LoadingPanel", &LevelSelectionmanager::LoadingPanel)
      .method("SetSelectedLevel", &LevelSelectionmanager::SetSelectedLevel);
}

void LevelSelectionmanager::SetSelectedLevel(int LevelNo) {
  engine::prefs().set_int(progress::kCurrentLevel, LevelNo);
  engine::SceneManager::load_scene(enemy_levels::kLevelScene);
  if (LoadingPanel) LoadingPanel->set_active(true);
}
