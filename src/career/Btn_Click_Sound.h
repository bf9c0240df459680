#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// Plays the scene's shared click sound (the object named "Button_Sound") when its button is
/// pressed.
class Btn_Click_Sound : public engine::Behaviour {
 public:
  static void describe(engine::Schema<Btn_Click_Sound>&) {}

  void OnPointerDown(engine::PointerEvent& event) override;
};
