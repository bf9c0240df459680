/*
 * Builds, tests and grows axis-aligned boxes stored as a centre and half sizes. The tests and
 * encapsulate work on the min and max corners, derived afresh on each call, and from_min_max turns
 * corners back into the stored form.
 */
#include "platform/physics/Bounds.h"

namespace engine {

Bounds Bounds::from_min_max(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 lo = glm::min(a, b);
  const glm::vec3 hi = glm::max(a, b);
  // Corners at 2 and 6 on an axis give centre 4 and extent 2.
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool Bounds::contains(const glm::vec3& point) const {
  const glm::vec3 lo = min();
  const glm::vec3 hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
         point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::contains(const Bounds& other) const {
  return contains(other.min()) && contains(other.max());
}

bool Bounds::intersects(const Bounds& other) const {
  const glm::vec3 a_lo = min(), a_hi = max();
  const glm::vec3 b_lo = other.min(), b_hi = other.max();
  return a_lo.x <= b_hi.x && b_lo.x <= a_hi.x && a_lo.y <= b_hi.y && b_lo.y <= a_hi.y &&
         a_lo.z <= b_hi.z && b_lo.z <= a_hi.z;
}

void Bounds::encapsulate(const glm::vec3& point) {
  *this = from_min_max(glm::min(min(), point), glm::max(max(), point));
}

}  // namespace engine
