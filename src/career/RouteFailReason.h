#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

/// The line of a route's fail panel that says why: the clock ran out, or the car went into the
/// water. Written as the panel shows.
class RouteFailReason : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> line;

  static void describe(engine::Schema<RouteFailReason>& s);

  void OnEnable() override;

  /// Why a route with `seconds_left` on its clock failed.
  static std::string reason(float seconds_left);
};
