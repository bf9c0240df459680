#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// Hides its object `delay` seconds after each time it is shown (alerts, short effects).
class EnableFalseAfterDelay : public engine::Behaviour {
 public:
  float delay = 0.0f;

  static void describe(engine::Schema<EnableFalseAfterDelay>& s);

  void OnEnable() override;

  void EnableFalse();
};
