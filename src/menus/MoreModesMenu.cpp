#include "menus/MoreModesMenu.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerStore.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(MoreModesMenu);

namespace {
constexpr int kRouteLevels = 15;
constexpr const char* kRouteScene = "Routes";
constexpr const char* kTimedParkingScene = "Garage";
constexpr const char* kEnemyLevelsScene = "Preloader";
}  // namespace

void MoreModesMenu::describe(engine::Schema<MoreModesMenu>& s) {
  s.method("PlayRouteLevel", &MoreModesMenu::PlayRouteLevel)
      .method("OpenTimedParking", &MoreModesMenu::OpenTimedParking)
      .method("OpenEnemyLevels", &MoreModesMenu::OpenEnemyLevels);
}

// A number outside the route levels is a slip in the scene; refusing it keeps "Level" pointing at
// a level the route scene has.
void MoreModesMenu::PlayRouteLevel(int level) {
  if (level < 0 || level >= kRouteLevels) {
    engine::log_warning("MoreModesMenu: there is no route level {}", level);
    return;
  }
  engine::prefs().set_int(progress::kLevel, level);
  engine::SceneManager::load_scene(kRouteScene);
}

void MoreModesMenu::OpenTimedParking() {
  engine::SceneManager::load_scene(kTimedParkingScene);
}

void MoreModesMenu::OpenEnemyLevels() {
  engine::SceneManager::load_scene(kEnemyLevelsScene);
}
