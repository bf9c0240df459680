#include "platform/physics/BulletShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletScene.h"

namespace engine::physics_detail {
namespace {

constexpr float kMinHalfSize = 0.0005f;
constexpr float kMaxMargin = 0.04f;

}  // namespace

float sane_mass(float mass) {
  return (std::isfinite(mass) && mass > 0.0f) ? mass : 1.0f;
}

float unit_share(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

glm::vec3 sane_vec(const glm::vec3& v) {
  return {std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f,
          std::isfinite(v.z) ? v.z : 0.0f};
}

BoxFrame box_frame(const OrientedBox& box) {
  // Axes under a sheared parent need not be square to each other; Bullet needs a rotation.
  const glm::vec3 x = box.axes[0];
  glm::vec3 y = box.axes[1] - glm::dot(box.axes[1], x) * x;
  y = glm::length(y) > 1e-6f ? glm::normalize(y) : glm::vec3(0, 1, 0);
  const glm::vec3 z = glm::cross(x, y);
  const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  const glm::vec3 half = glm::max(box.half_size, glm::vec3(kMinHalfSize));
  return {btTransform(basis, to_bt(box.center)), to_bt(half)};
}

// Bullet keeps its margin inside the box, so a thin box needs a thinner margin.
void make_box(ColliderSlot& slot, const btVector3& half) {
  slot.shape = std::make_unique<btBoxShape>(half);
  slot.shape->setMargin(std::min({kMaxMargin, half.x() * 0.5f, half.y() * 0.5f, half.z() * 0.5f}));
  slot.half = half;
}

// The local-to-object matrix of `from` seen from its ancestor `to`, with `to`'s world scale.
// Built from local values only, so it is bit-for-bit the same while nothing between them moves.
glm::mat4 matrix_below(const GameObject& from, const GameObject& to) {
  glm::mat4 m(1.0f);
  for (const GameObject* o = &from; o != nullptr && o != &to; o = o->parent()) {
    const Transform& t = o->transform();
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.local_position()) *
                            glm::mat4_cast(t.local_rotation()) *
                            glm::scale(glm::mat4(1.0f), t.local_scale());
    m = local * m;
  }
  return glm::scale(glm::mat4(1.0f), to.transform().lossy_scale()) * m;
}

}  // namespace engine::physics_detail
