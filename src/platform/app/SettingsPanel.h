#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Text;

/// The settings panel of the menus and pause panels: each button changes one of the player's
/// settings, stores it and applies it at once; the value texts show what is set.
class SettingsPanel : public Behaviour {
 public:
  Ref<Text> volumeText;    ///< "0%" to "100%"
  Ref<Text> steeringText;  ///< the steering mode
  Ref<Text> qualityText;   ///< the drawing tier
  Ref<Text> handText;      ///< which hand the pedals are for

  template <typename S>
  static void describe(S& s) {
    s.field("volumeText", &SettingsPanel::volumeText)
        .field("steeringText", &SettingsPanel::steeringText)
        .field("qualityText", &SettingsPanel::qualityText)
        .field("handText", &SettingsPanel::handText)
        .method("VolumeDown", &SettingsPanel::volume_down)
        .method("VolumeUp", &SettingsPanel::volume_up)
        .method("NextSteering", &SettingsPanel::next_steering)
        .method("NextQuality", &SettingsPanel::next_quality)
        .method("NextHand", &SettingsPanel::next_hand);
  }

  void OnEnable() override { show(); }
  void Start() override { show(); }

  /// A tenth quieter or louder.
  void volume_down();
  void volume_up();
  /// Arrows, then the steering wheel, then tilt, then the arrows again.
  void next_steering();
  /// Switches between the low and the high drawing tier (the next screen draws with it).
  void next_quality();
  /// Switches the dashboard's pedals between the right and the left hand.
  void next_hand();

 private:
  void change_volume(int steps);
  void show();
};

}  // namespace engine
