/*
 * Start() launches a sequence that suspends itself for kPreloaderSeconds and then loads the menu
 * scene, so the wait costs no blocked frames and needs no Update().
 */
#include "enemy_levels/PreloaderScript.h"

#include "enemy_levels/LevelLookup.h"
#include "platform/core/Engine.h"

ENGINE_REGISTER(PreloaderScript);

namespace {
constexpr float kPreloaderSeconds = 4.0f;
}

void PreloaderScript::describe(engine::Schema<PreloaderScript>& s) {
  s.sequence("WaitAndGotoMainMenue", &PreloaderScript::WaitAndGotoMainMenue);
}

void PreloaderScript::Start() {
  start_sequence(WaitAndGotoMainMenue());
}

engine::Sequence PreloaderScript::WaitAndGotoMainMenue() {
  co_await engine::wait_seconds(kPreloaderSeconds);
  engine::SceneManager::load_scene(enemy_levels::kMenuScene);
}
