#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// Marks the level-complete panel; the complete-panel ads are asked for by the level managers.
class levelcompletead : public engine::Behaviour {
 public:
  static void describe(engine::Schema<levelcompletead>&) {}
};
