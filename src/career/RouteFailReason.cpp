/*
 * Chooses the fail line from the clock that Game_Play still holds when the panel is enabled.
 */
#include "career/RouteFailReason.h"

#include "career/Game_Play.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

ENGINE_REGISTER(RouteFailReason);

void RouteFailReason::describe(engine::Schema<RouteFailReason>& s) {
  s.field("line", &RouteFailReason::line);
}

std::string RouteFailReason::reason(float seconds_left) {
  // Zero or less means the clock ran out; a scene without a Game_Play counts as 0.
  return seconds_left > 0 ? "The limousine went into the water." : "The time ran out.";
}

void RouteFailReason::OnEnable() {
  if (!line) return;
  const auto* route = engine::Engine::current().active_scene().find_object_of_type<Game_Play>();
  line->text = reason(route != nullptr ? route->timer : 0.0f);
}
