/*
 * Joins the enemy-clearing components through the scene's tags and the stored level number, so
 * each finds the same layout and message object without holding references to the others.
 */
#include "enemy_levels/LevelLookup.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PlayerStore.h"
#include "progress/PrefKeys.h"

namespace enemy_levels {

std::string level_tag(int level) {
  return "Level" + std::to_string(level);
}

int stored_current_level() {
  return engine::prefs().get_int(progress::kCurrentLevel);
}

engine::GameObject* find_level_root(int level) {
  return engine::SceneManager::active_scene().find_with_tag(level_tag(level));
}

engine::GameObject* find_screen_message_object() {
  return engine::SceneManager::active_scene().find_with_tag(kScreenMessageTag);
}

// The lower bound is tested before the cast, since a negative level would turn into a huge size:
// with 3 entries, 1 to 3 pass, 0 and 4 fail.
bool names_entry(int level, std::size_t count) {
  return level >= 1 && static_cast<std::size_t>(level) <= count;
}

}  // namespace enemy_levels
