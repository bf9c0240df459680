#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiSound.h"

/// Plays the scene's shared click sound (the object named "Button_Sound") when its button is
/// pressed, or the UI's own click in a scene without one.
class Btn_Click_Sound : public engine::Behaviour, public engine::SoundsOwnPress {
 public:
  static void describe(engine::Schema<Btn_Click_Sound>&) {}

  void OnPointerDown(engine::PointerEvent& event) override;
};
