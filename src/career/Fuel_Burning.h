#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// On the accelerator: fuel burns while the button is held.
class Fuel_Burning : public engine::Behaviour {
 public:
  static void describe(engine::Schema<Fuel_Burning>&) {}

  void OnPointerDown(engine::PointerEvent& event) override;
  void OnPointerUp(engine::PointerEvent& event) override;
  void OnDisable() override;
};
