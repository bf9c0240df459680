/*
 * Stores each object's pose relative to its parent and works out the world pose on request by
 * walking up the parent chain. Nothing is cached, so a parent's move shows in its children at
 * their next read, and a world read costs more the deeper the object sits. World setters convert
 * through the parent first and then store a local value. Each change made here ends in
 * note_moved(), directly or through another setter, which is how the engine hears of it.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace engine {

ENGINE_REGISTER(Transform);

namespace {

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -90 stays -90 and needs the
// added turn to become 270; 450 becomes 90.
float wrap_degrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  // Values within a rounding step of 360 read as 0, so that 0 does not come back as 359.99997.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}

}  // namespace

Transform::~Transform() {
  if (moved_listed_ && Engine::exists()) Engine::current().forget_moved(*this);
}

void Transform::note_moved() {
  // The flag keeps a transform that is already listed from being reported again, however many
  // setters run. Before the component is attached, or with no engine, a setter just stores its
  // value.
  if (!moved_listed_ && attached() && Engine::exists()) Engine::current().transform_moved(*this);
}

Transform* Transform::parent() const {
  GameObject* p = game_object().parent();
  return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  if (!p) return local_position_;
  return p->transform_point(local_position_);
}

void Transform::set_position(const glm::vec3& world) {
  const Transform* p = parent();
  // Goes through the inverse of the parent's full matrix, so no scale in the parent chain may be
  // 0. Under an unturned parent at x = 10 with scale 2, world x = 14 is stored as 2.
  local_position_ = p ? p->inverse_transform_point(world) : world;
  note_moved();
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * local_rotation_) : local_rotation_;
}

void Transform::set_rotation(const glm::quat& world) {
  const Transform* p = parent();
  // Takes the parent's turn out on the left, mirroring rotation(): under a parent yawed 90
  // degrees, a world yaw of 120 is stored as 30.
  local_rotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  note_moved();
}

glm::vec3 Transform::lossy_scale() const {
  const Transform* p = parent();
  // Multiplies axis by axis and ignores turns between the levels, so a child yawed 90 degrees
  // under a parent scaled (2, 1, 1) still reports its own x as doubled.
  return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

glm::quat Transform::euler_to_quat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first. quat_to_euler() takes the matrix apart in this same order, so
  // the two must change together.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::quat_to_euler(const glm::quat& q) {
  // Inverse of y * x * z: read pitch from the forward axis' y component, then yaw and roll.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the sine just past 1, where asin would return NaN.
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near a pitch of 90 or -90 degrees, yaw and roll turn about the same line and cannot be told
  // apart. The other branch gives the whole turn to yaw: (90, 50, 20) reads back as (90, 30, 0).
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)),
          wrap_degrees(glm::degrees(z))};
}

glm::vec3 Transform::euler_angles() const {
  // The angles may differ from those that were set while meaning the same rotation, since pitch
  // comes from asin: (100, 0, 0) reads back as (80, 180, 180).
  return quat_to_euler(rotation());
}
void Transform::set_euler_angles(const glm::vec3& degrees) {
  set_rotation(euler_to_quat(degrees));
}
glm::vec3 Transform::local_euler_angles() const {
  return quat_to_euler(local_rotation_);
}
void Transform::set_local_euler_angles(const glm::vec3& degrees) {
  local_rotation_ = euler_to_quat(degrees);
  note_moved();
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

void Transform::look_at(const glm::vec3& target, const glm::vec3& world_up) {
  const glm::vec3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  glm::vec3 up_axis = world_up;
  // Looking straight along the up axis leaves no sideways axis to build the rotation from, so z
  // stands in as up.
  if (glm::length(glm::cross(glm::normalize(dir), up_axis)) < 1e-5f) up_axis = {0, 0, 1};
  // glm's look rotation faces -z; our forward is +z, so look along the reverse direction.
  set_rotation(glm::quatLookAtLH(glm::normalize(dir), up_axis));
}

void Transform::translate(const glm::vec3& offset, Space space) {
  set_position(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(const glm::vec3& degrees, Space space) {
  const glm::quat delta = euler_to_quat(degrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes and needs no parent; the world
    // branch multiplies on the left of the world rotation.
    local_rotation_ = glm::normalize(local_rotation_ * delta);
    note_moved();
  } else {
    set_rotation(delta * rotation());
  }
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
  // Normalizing a zero axis would spread NaN into the stored rotation, so such a call does
  // nothing.
  if (glm::length(axis) < 1e-9f) return;
  const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    local_rotation_ = glm::normalize(local_rotation_ * delta);
    note_moved();
  } else {
    set_rotation(delta * rotation());
  }
}

glm::mat4 Transform::local_to_world() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position_) *
                    glm::mat4_cast(local_rotation_) * glm::scale(glm::mat4(1.0f), local_scale_);
  const Transform* p = parent();
  return p ? p->local_to_world() * local : local;
}

glm::vec3 Transform::transform_point(const glm::vec3& local) const {
  return glm::vec3(local_to_world() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverse_transform_point(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(local_to_world()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transform_direction(const glm::vec3& local) const {
  return rotation() * local;
}

}  // namespace engine
