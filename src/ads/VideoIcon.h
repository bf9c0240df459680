/*
 * Declares a component with an empty schema and no callbacks.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// Marks a watch-video icon.
class VideoIcon : public engine::Behaviour {
 public:
  static void describe(engine::Schema<VideoIcon>&) {}
};
