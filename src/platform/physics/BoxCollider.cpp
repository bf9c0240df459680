/*
 * Registers the box collider and reports each change of its centre or size through
 * `settings_changed`.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Registry.h"

namespace engine {

ENGINE_REGISTER(BoxCollider);

void BoxCollider::set_center(const glm::vec3& center) {
  center_ = center;
  settings_changed();
}

void BoxCollider::set_size(const glm::vec3& size) {
  size_ = size;
  settings_changed();
}

}  // namespace engine
