#include "platform/physics/OrientedBox.h"

#include <cmath>

namespace engine {
namespace {

// Keeps a degenerate (zero or non-finite) axis from poisoning the separating-axis test.
glm::vec3 unit_or(const glm::vec3& v, const glm::vec3& fallback, float& length) {
  length = glm::length(v);
  if (!std::isfinite(length) || length < 1e-12f) {
    length = 0.0f;
    return fallback;
  }
  return v / length;
}

float finite_or_zero(float v) {
  return std::isfinite(v) ? std::abs(v) : 0.0f;
}

}  // namespace

OrientedBox OrientedBox::from_local(const glm::mat4& m, const glm::vec3& center,
                                    const glm::vec3& size) {
  OrientedBox box;
  const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
  const bool finite = std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z);
  box.center = finite ? c : glm::vec3(0.0f);
  const glm::vec3 basis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    float scale = 0.0f;
    box.axes[i] = unit_or(glm::vec3(m[i]), basis[i], scale);
    box.half_size[i] = finite_or_zero(size[i]) * scale * 0.5f;
  }
  return box;
}

Bounds OrientedBox::bounds() const {
  // The extent along a world axis is the sum of the box axes' projections onto it.
  glm::vec3 extent{0.0f};
  for (int i = 0; i < 3; ++i) extent += glm::abs(axes[i]) * half_size[i];
  return {center, extent};
}

bool OrientedBox::overlaps(const OrientedBox& other) const {
  // Separating-axis test over the 3 + 3 face normals and the 9 edge cross products. The face
  // tests are exact, so that boxes which only share a face do not overlap; the edge tests get a
  // little slack, since two parallel edges give a zero axis that would otherwise "separate"
  // anything.
  constexpr float kParallel = 1e-6f;
  glm::mat3 r, abs_r, slack_r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(axes[i], other.axes[j]);
      abs_r[i][j] = std::abs(r[i][j]);
      slack_r[i][j] = abs_r[i][j] + kParallel;
    }
  }
  const glm::vec3 d = other.center - center;
  const glm::vec3 t{glm::dot(d, axes[0]), glm::dot(d, axes[1]), glm::dot(d, axes[2])};
  const glm::vec3& a = half_size;
  const glm::vec3& b = other.half_size;
  for (int i = 0; i < 3; ++i) {
    const float rb = b[0] * abs_r[i][0] + b[1] * abs_r[i][1] + b[2] * abs_r[i][2];
    if (std::abs(t[i]) >= a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a[0] * abs_r[0][j] + a[1] * abs_r[1][j] + a[2] * abs_r[2][j];
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(tj) >= ra + b[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a[i1] * slack_r[i2][j] + a[i2] * slack_r[i1][j];
      const float rb = b[j1] * slack_r[i][j2] + b[j2] * slack_r[i][j1];
      const float dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (dist >= ra + rb) return false;
    }
  }
  return true;
}

}  // namespace engine
