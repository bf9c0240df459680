/*
 * Pauses, resumes and leaves a route through two global settings, the time scale and the master
 * volume, and through the active state of the panel's own object.
 */
#include "career/RoutePanelButtons.h"

#include "career/SceneSwitch.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/time/Time.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(RoutePanelButtons);

namespace {

constexpr int kMainMenuScene = 1;
// The game's pause: sequences crawl rather than stop, as in every other level.
constexpr float kPausedTimeScale = 0.00001f;

// A stored 0 gives full volume and 1 gives silence, so a player with the sound off keeps it off
// after a pause.
void apply_sound_switch() {
  career::apply_sound_key(engine::prefs().get_int(progress::kBgSound), 0, 1);
}

}  // namespace

void RoutePanelButtons::describe(engine::Schema<RoutePanelButtons>& schema) {
  schema.method("Pause", &RoutePanelButtons::pause)
      .method("Resume", &RoutePanelButtons::resume)
      .method("Home", &RoutePanelButtons::home)
      .method("Replay", &RoutePanelButtons::replay);
}

void RoutePanelButtons::pause() {
  engine::Time::set_time_scale(kPausedTimeScale);
  engine::AudioListener::set_volume(0.0f);
  game_object().set_active(true);
}

void RoutePanelButtons::resume() {
  engine::Time::set_time_scale(1.0f);
  apply_sound_switch();
  game_object().set_active(false);
}

void RoutePanelButtons::home() {
  // The time scale is global, so it is set back before the menu loads.
  engine::Time::set_time_scale(1.0f);
  engine::SceneManager::load_scene(kMainMenuScene);
}

void RoutePanelButtons::replay() {
  engine::Time::set_time_scale(1.0f);
  apply_sound_switch();
  const engine::Scene& scene = engine::SceneManager::active_scene();
  // Loading by the active scene's own name lets the same panel serve whichever route it sits in.
  engine::SceneManager::load_scene(scene.name());
}
