#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// Marks a loading screen; the loading ads are asked for by the menu.
class loadingad : public engine::Behaviour {
 public:
  static void describe(engine::Schema<loadingad>&) {}
};
