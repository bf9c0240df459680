#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// Marks the level-fail panel; the fail-panel ads are asked for by the level managers.
class levelfailad : public engine::Behaviour {
 public:
  static void describe(engine::Schema<levelfailad>&) {}
};
