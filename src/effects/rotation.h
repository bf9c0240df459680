#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// Turns its object about its own z axis at 60 degrees per second.
class rotation : public engine::Behaviour {
 public:
  static void describe(engine::Schema<rotation>&) {}

  void Update() override;
};
