#pragma once

// Internal to the physics folder: small helpers the Bullet scene's files share.

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>

#include "platform/physics/OrientedBox.h"

namespace engine {

class GameObject;

namespace physics_detail {

struct ColliderSlot;

/// Bullet user indices that tell a body's compound from a collider's own object.
constexpr int kBodyTag = 1;
constexpr int kColliderTag = 2;
/// The broadphase group of triggers: they take part in no Bullet pair.
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

/// A usable mass: positive and finite, else 1.
float sane_mass(float mass);
/// A share kept within 0..1 (0 when not a number).
float unit_share(float v);
/// The vector with every non-finite component set to 0.
glm::vec3 sane_vec(const glm::vec3& v);

/// A box's pose in Bullet (no scale) and its half sizes.
struct BoxFrame {
  btTransform pose;
  btVector3 half;
};
/// The Bullet pose and half sizes of an oriented box.
BoxFrame box_frame(const OrientedBox& box);
/// Gives the slot a new box shape of these half sizes, with a margin that fits inside it.
void make_box(ColliderSlot& slot, const btVector3& half);
/// The local-to-object matrix of `from` seen from its ancestor `to`, with `to`'s world scale.
glm::mat4 matrix_below(const GameObject& from, const GameObject& to);

}  // namespace physics_detail
}  // namespace engine
