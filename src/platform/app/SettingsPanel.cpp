/*
 * Turns button presses into stored settings and refreshes the texts that show them. Most changes
 * read all settings from the store, edit one, write them back and apply them to the engine; the
 * quality tier has its own load and store functions. Each handler ends in show, which reads the
 * store again, so the texts reflect what was stored.
 */
#include "platform/app/SettingsPanel.h"

#include <algorithm>
#include <string>

#include "platform/app/HandedLayout.h"
#include "platform/app/PlayerSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/media/QualityTier.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/ui/Text.h"

namespace engine {

ENGINE_REGISTER(SettingsPanel);

namespace {

const char* steering_name(SteeringMode mode) {
  switch (mode) {
    case SteeringMode::Wheel:
      return "Steering wheel";
    case SteeringMode::Tilt:
      return "Tilt";
    case SteeringMode::Arrows:
      break;
  }
  // Serves Arrows, and gives any unlisted value a name too.
  return "Arrows";
}

// Read, change, write: the store is the only copy of a setting.
template <typename Change>
void change_settings(Change&& change) {
  Engine& engine = Engine::current();
  PlayerSettings settings = PlayerSettings::read(prefs(engine));
  change(settings);
  settings.write(prefs(engine));
  settings.apply(engine);
}

}  // namespace

void SettingsPanel::volume_down() {
  change_volume(-1);
}

void SettingsPanel::volume_up() {
  change_volume(1);
}

void SettingsPanel::change_volume(int steps) {
  change_settings([steps](PlayerSettings& s) {
    // At either end a press changes nothing: 10 + 1 clamps back to 10, and 0 - 1 to 0.
    s.volume = std::clamp(s.volume + steps, 0, PlayerSettings::kVolumeSteps);
  });
  show();
}

void SettingsPanel::next_steering() {
  change_settings([](PlayerSettings& s) {
    s.steering = s.steering == SteeringMode::Arrows  ? SteeringMode::Wheel
                 : s.steering == SteeringMode::Wheel ? SteeringMode::Tilt
                                                     : SteeringMode::Arrows;
  });
  show();
}

void SettingsPanel::next_quality() {
  Prefs& prefs = engine::prefs();
  const auto tier = stored_quality_tier(prefs);
  // An unset tier does not equal Low, so the first press from "Auto" picks Low; later presses
  // alternate between the two and never return to "Auto".
  store_quality_tier(prefs, tier == QualityTier::Low ? QualityTier::High : QualityTier::Low);
  show();
}

void SettingsPanel::next_hand() {
  bool left = false;
  change_settings([&left](PlayerSettings& s) {
    s.left_handed = !s.left_handed;
    left = s.left_handed;
  });
  // PlayerSettings::apply does not handle the hand, so layouts in the active scene are told here;
  // one that starts later reads the store itself.
  for (HandedLayout* layout :
       Engine::current().active_scene().find_objects_of_type<HandedLayout>()) {
    layout->apply(left);
  }
  show();
}

void SettingsPanel::show() {
  Engine& engine = Engine::current();
  const PlayerSettings s = PlayerSettings::read(prefs(engine));
  // Texts left unassigned are skipped, so a panel may show only some of the values.
  if (volumeText) volumeText->text = std::to_string(s.volume * 10) + "%";
  if (steeringText) steeringText->text = steering_name(s.steering);
  if (qualityText) {
    const auto tier = stored_quality_tier(prefs(engine));
    qualityText->text = !tier ? "Auto" : *tier == QualityTier::Low ? "Low" : "High";
  }
  if (handText) handText->text = s.left_handed ? "Pedals left" : "Pedals right";
}

}  // namespace engine
