#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiSound.h"

/// Horn button: sounds the horn of its own object while held, resuming where the last release
/// stopped it. The horn is its press sound: the button gives no click on top.
class Car_Horn : public engine::Behaviour, public engine::SoundsOwnPress {
 public:
  static void describe(engine::Schema<Car_Horn>&) {}

  void OnPointerDown(engine::PointerEvent& event) override;
  void OnPointerUp(engine::PointerEvent& event) override;
};
