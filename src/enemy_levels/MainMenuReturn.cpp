/*
 * A button action that loads a scene by build index.
 */
#include "enemy_levels/MainMenuReturn.h"

#include "platform/core/Engine.h"

ENGINE_REGISTER(MainMenuReturn);

namespace {
// Tied to the build's scene order: reordering the scenes changes what this opens.
constexpr int kMainMenuBuildIndex = 1;
}

void MainMenuReturn::describe(engine::Schema<MainMenuReturn>& s) {
  s.method("load_main_menu", &MainMenuReturn::load_main_menu);
}

void MainMenuReturn::load_main_menu() {
  engine::SceneManager::load_scene(kMainMenuBuildIndex);
}
