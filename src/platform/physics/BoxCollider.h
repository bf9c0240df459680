#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace engine {

/// A box-shaped collider: `center` and `size` in the object's local space.
class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};  ///< the box centre in the object's local space
  glm::vec3 size{1.0f};    ///< the full size before the object's scale

  template <typename S>
  static void describe(S& s) {
    s.template inherits<Collider>()
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
  }

  glm::vec3 shape_center() const override { return center; }
  glm::vec3 shape_size() const override { return size; }
};

}  // namespace engine
