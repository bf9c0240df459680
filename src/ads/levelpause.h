#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// Marks the pause panel; the pause ads are asked for by the level managers.
class levelpause : public engine::Behaviour {
 public:
  static void describe(engine::Schema<levelpause>&) {}
};
