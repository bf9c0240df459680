/*
 * Stores the pressed level's number, shows the loading panel and asks for the "GamePlay" scene.
 */
#include "timed_parking/MeneLevelHandler.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PlayerStore.h"
#include "progress/PrefKeys.h"
#include "timed_parking/SceneRefs.h"

ENGINE_REGISTER(MeneLevelHandler);

namespace {

constexpr float kLoadingSeconds = 5.0f;

}  // namespace

void MeneLevelHandler::describe(engine::Schema<MeneLevelHandler>& s) {
  s.field("loading", &MeneLevelHandler::loading)
      .method("Levels", &MeneLevelHandler::Levels)
      .sequence("Loading", &MeneLevelHandler::Loading);
}

void MeneLevelHandler::Levels(int level) {
  // Must be stored before the scene changes, since LevelHandler::Start reads it there. The number
  // isn't checked here; LevelHandler sets up only 1 to 17.
  engine::prefs().set_int(progress::kSelectedLevel, level);
  start_sequence(Loading());
  // The scene change comes at the next frame and cuts the loading wait short.
  engine::SceneManager::load_scene("GamePlay");
}

engine::Sequence MeneLevelHandler::Loading() {
  timed_parking::set_shown(loading, true);
  co_await engine::wait_seconds(kLoadingSeconds);
}
