#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace engine {

/// A box-shaped collider: `center` and `size` in the object's local space.
class BoxCollider : public Collider {
 public:
  template <typename S>
  static void describe(S& s) {
    s.template inherits<Collider>()
        .field("center", &BoxCollider::center_, &BoxCollider::settings_changed)
        .field("size", &BoxCollider::size_, &BoxCollider::settings_changed);
  }

  glm::vec3 shape_center() const override { return center_; }
  glm::vec3 shape_size() const override { return size_; }
  /// Moves the box centre (object space); the physics sees it at its next step.
  void set_center(const glm::vec3& center);
  /// Resizes the box (full size before the object's scale); the physics sees it at its next step.
  void set_size(const glm::vec3& size);

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace engine
