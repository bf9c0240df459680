#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"

namespace engine {

/// A box in world space with its own axes: what a box collider covers, exactly, without margins.
struct OrientedBox {
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};       ///< unit axes of the box (columns)
  glm::vec3 half_size{0.0f};  ///< half the size along each of `axes`

  /// The box of local centre `center` and size `size` under the local-to-world matrix `m`.
  static OrientedBox from_local(const glm::mat4& m, const glm::vec3& center, const glm::vec3& size);

  /// The world-space axis-aligned box around the eight corners.
  Bounds bounds() const;
  /// True when the two boxes overlap by more than a touch (a shared face alone does not count).
  bool overlaps(const OrientedBox& other) const;
};

}  // namespace engine
