/*
 * Each LateUpdate finds the nearest shown marker, then hides the pointer or turns it that way.
 */
#include "platform/extras/GuideArrow.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/extras/MinimapMarker.h"

namespace engine {

ENGINE_REGISTER(GuideArrow);

void GuideArrow::LateUpdate() {
  const Scene* scene = game_object().scene();
  if (!pointer || scene == nullptr) return;
  const glm::vec3 at = transform().position();
  const MinimapMarker* target = MinimapMarker::nearest(*scene, at);
  // Stays zero without a target, so the distance is 0 and the arrow hides.
  glm::vec2 way{0.0f};
  if (target != nullptr) {
    const glm::vec3 to = target->transform().position();
    way = {to.x - at.x, to.z - at.z};
  }
  const float distance = glm::length(way);
  // The 0.01 floor keeps a zero or negative nearDistance from showing an arrow with no direction;
  // a non-finite position hides it too.
  const bool shows = std::isfinite(distance) && distance > std::max(nearDistance, 0.01f);
  if (pointer->active_self() != shows) pointer->set_active(shows);
  // Level with the ground, whatever the car's pitch and roll on a kerb.
  if (shows) pointer->transform().set_euler_angles({0, glm::degrees(std::atan2(way.x, way.y)), 0});
}

}  // namespace engine
