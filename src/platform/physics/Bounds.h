#pragma once

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned box in world space: a centre and the half sizes along the world axes.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  /// The box spanning two corners (in any order).
  static Bounds from_min_max(const glm::vec3& a, const glm::vec3& b);

  /// The corner with the smallest coordinates.
  glm::vec3 min() const { return center - extents; }
  /// The corner with the largest coordinates.
  glm::vec3 max() const { return center + extents; }
  /// The full size along each world axis.
  glm::vec3 size() const { return extents * 2.0f; }

  /// True when `point` lies inside the box or on its surface.
  bool contains(const glm::vec3& point) const;
  /// True when `other` lies wholly inside this box (faces may touch).
  bool contains(const Bounds& other) const;
  /// True when the two boxes share any point, a touching face included.
  bool intersects(const Bounds& other) const;
  /// Grows the box so that it also holds `point`.
  void encapsulate(const glm::vec3& point);
};

}  // namespace engine
