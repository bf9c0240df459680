#include "career/RoutePanelButtons.h"

#include "career/SceneSwitch.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/time/Time.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(RoutePanelButtons);

namespace {

constexpr int kMainMenuScene = 1;

}  // namespace

void RoutePanelButtons::describe(engine::Schema<RoutePanelButtons>& schema) {
  schema.method("Home", &RoutePanelButtons::home).method("Replay", &RoutePanelButtons::replay);
}

void RoutePanelButtons::home() {
  engine::Time::set_time_scale(1.0f);
  engine::SceneManager::load_scene(kMainMenuScene);
}

void RoutePanelButtons::replay() {
  engine::Time::set_time_scale(1.0f);
  career::apply_sound_key(engine::prefs().get_int(progress::kBgSound), 0, 1);
  const engine::Scene& scene = engine::SceneManager::active_scene();
  engine::SceneManager::load_scene(scene.name());
}
