/*
 * Routes velocities and forces to the Bullet body while the component is in a physics world, which
 * it joins on enable and leaves on disable or destruction. Outside a world, velocities are held in
 * the pending fields, and kinematic bodies report zero and ignore motion requests.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER(Rigidbody);

namespace {

using physics_detail::to_bt;
using physics_detail::to_glm;

// One NaN or infinite component rejects the whole vector, keeping it out of the simulation.
bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::~Rigidbody() {
  if (world_ != nullptr) world_->remove(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->add(*this);
}

void Rigidbody::OnDisable() {
  if (world_ != nullptr) world_->remove(*this);
}

void Rigidbody::set_kinematic(bool kinematic) {
  isKinematic = kinematic;
  // Outside a world only the flag changes.
  if (world_ == nullptr) return;
  if (auto* slot = world_->bullet().body(*this)) world_->bullet().apply_settings(*slot);
}

glm::vec3 Rigidbody::velocity() const {
  if (isKinematic) return glm::vec3(0.0f);
  if (world_ == nullptr) return pending_velocity_;
  return to_glm(world_->bullet().body(*this)->body->getLinearVelocity());
}

void Rigidbody::set_velocity(const glm::vec3& velocity) {
  if (isKinematic || !finite(velocity)) return;
  pending_velocity_ = velocity;
  if (world_ == nullptr) return;
  btRigidBody& body = *world_->bullet().body(*this)->body;
  // The factor scales each axis: with (1, 0, 1), a velocity of (3, 4, 5) becomes (3, 0, 5).
  body.setLinearVelocity(to_bt(velocity) * body.getLinearFactor());
  // Setting a velocity does not wake a sleeping Bullet body, so it is activated here.
  body.activate(true);
}

glm::vec3 Rigidbody::angular_velocity() const {
  if (isKinematic) return glm::vec3(0.0f);
  if (world_ == nullptr) return pending_angular_;
  return to_glm(world_->bullet().body(*this)->body->getAngularVelocity());
}

void Rigidbody::set_angular_velocity(const glm::vec3& velocity) {
  if (isKinematic || !finite(velocity)) return;
  pending_angular_ = velocity;
  if (world_ == nullptr) return;
  btRigidBody& body = *world_->bullet().body(*this)->body;
  body.setAngularVelocity(to_bt(velocity) * body.getAngularFactor());
  body.activate(true);
}

void Rigidbody::add_force(const glm::vec3& force) {
  // Unlike a velocity, a force given outside a world is dropped, not kept for later.
  if (isKinematic || world_ == nullptr || !finite(force)) return;
  btRigidBody& body = *world_->bullet().body(*this)->body;
  body.applyCentralForce(to_bt(force));
  body.activate(true);
}

glm::vec3 Rigidbody::world_center_of_mass() const {
  // Rotates the local offset before adding the position; the object's scale is not applied.
  return transform().position() + transform().rotation() * centerOfMass;
}

}  // namespace engine
