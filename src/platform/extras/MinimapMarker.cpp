/*
 * Filters the scene's markers down to those that show and picks the closest by a linear search.
 */
#include "platform/extras/MinimapMarker.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace engine {

ENGINE_REGISTER(MinimapMarker);

std::vector<MinimapMarker*> MinimapMarker::shown(const Scene& scene) {
  std::vector<MinimapMarker*> markers = scene.find_objects_of_type<MinimapMarker>();
  std::erase_if(markers, [](const MinimapMarker* m) { return !m->shows(); });
  return markers;
}

MinimapMarker* MinimapMarker::nearest(const Scene& scene, const glm::vec3& from) {
  MinimapMarker* best = nullptr;
  float best_distance = INFINITY;
  for (MinimapMarker* marker : shown(scene)) {
    const glm::vec3 at = marker->transform().position();
    // Height is left out: from the origin, a marker at (3, 50, 4) is 5 away and beats one at (6,
    // 0, 0).
    const float d = glm::length(glm::vec2(at.x - from.x, at.z - from.z));
    // On a tie the earlier marker in scene order stays; a NaN distance never wins.
    if (d < best_distance) {
      best = marker;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace engine
