/*
 * Finds one counter in the active scene and passes it the knock.
 */
#include "shared/ObstacleHits.h"

#include "platform/core/Engine.h"

void ObstacleHits::report() {
  ObstacleHits* counter = nullptr;
  engine::SceneManager::active_scene().for_each([&](engine::GameObject& o) {
    if (!o.active_in_hierarchy()) return true;
    if (auto found = o.get_components<ObstacleHits>(); !found.empty()) counter = found.front();
    return counter == nullptr;
  });
  // Called after the walk over the scene, not during it.
  if (counter != nullptr) counter->OnVehicleCollision();
}
