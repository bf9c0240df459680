#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

// What the components of the enemy-clearing scenes share: the names of the two scenes they move
// between, the tags that join a level's layout, enemies and messages, and the chosen level.
namespace enemy_levels {

inline constexpr std::string_view kMenuScene = "starterMenueScene";
inline constexpr std::string_view kLevelScene = "Scene 01";
inline constexpr std::string_view kScreenMessageTag = "ScreenMessageController";

/// The tag of level `level`'s layout root: "Level" followed by the number.
std::string level_tag(int level);

/// The level chosen in the menu, as stored (any value; callers check it against their arrays).
int stored_current_level();

/// The active root of level `level`'s layout in the loaded scene, or nullptr.
engine::GameObject* find_level_root(int level);

/// The active object tagged "ScreenMessageController" in the loaded scene, or nullptr.
engine::GameObject* find_screen_message_object();

/// True when `level` (from 1) names an entry of an array of `count` entries.
bool names_entry(int level, std::size_t count);

}  // namespace enemy_levels
