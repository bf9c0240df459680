/*
 * Resolves the other side's object and its transform through the collider pointer, so both throw
 * MissingReference when that pointer is null.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/core/MissingReference.h"
#include "platform/physics/Collider.h"

namespace engine {

GameObject& Collision::game_object() const {
  if (collider == nullptr) throw MissingReference("collider of a collision", "");
  return collider->game_object();
}

Transform& Collision::transform() const {
  return game_object().transform();
}

}  // namespace engine
