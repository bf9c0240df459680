#include "timed_parking/FailReason.h"

#include "platform/core/Engine.h"
#include "timed_parking/CarCollider.h"
#include "timed_parking/LevelHandler.h"

ENGINE_REGISTER(FailReason);

void FailReason::describe(engine::Schema<FailReason>& s) {
  s.field("line", &FailReason::line);
}

std::string FailReason::reason(const LevelHandler* level, const CarCollider* car) {
  if (level != nullptr && level->times_up()) return "The time ran out.";
  // The third hit marks the crash; the only other way the car fails is into a person.
  if (car != nullptr && car->crash) return "Too many hits.";
  return "You hit a person.";
}

void FailReason::LateUpdate() {
  if (!line) return;
  const engine::Scene& scene = engine::Engine::current().active_scene();
  line->text =
      reason(scene.find_object_of_type<LevelHandler>(), scene.find_object_of_type<CarCollider>());
}
