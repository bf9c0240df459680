#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

ENGINE_REGISTER(Collider);

std::uint32_t Collider::next_id() {
  static std::uint32_t last = 0;
  return ++last;
}

Collider::~Collider() {
  if (world_ != nullptr) world_->remove(*this, true);
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->add(*this);
}

void Collider::OnDisable() {
  if (world_ != nullptr) world_->remove(*this);
}

void Collider::set_trigger(bool trigger) {
  trigger_ = trigger;
  settings_changed();
}

void Collider::settings_changed() {
  if (world_ != nullptr) world_->settings_changed(*this);
}

Bounds Collider::bounds() const {
  // The corners are centre +- the three scaled half axes, so each world extent is the sum of
  // those axes' absolute components: exact for any rotation, scale or shear.
  const glm::mat4 m = transform().local_to_world();
  const glm::vec3 size = shape_size();
  Bounds b;
  b.center = glm::vec3(m * glm::vec4(shape_center(), 1.0f));
  for (int i = 0; i < 3; ++i) {
    const float half = std::isfinite(size[i]) ? std::abs(size[i]) * 0.5f : 0.0f;
    b.extents += glm::abs(glm::vec3(m[i])) * half;
  }
  return b;
}

OrientedBox Collider::world_box() const {
  return OrientedBox::from_local(transform().local_to_world(), shape_center(), shape_size());
}

Rigidbody* Collider::attached_rigidbody() const {
  return attached() ? game_object().get_component_in_parent<Rigidbody>() : nullptr;
}

}  // namespace engine
