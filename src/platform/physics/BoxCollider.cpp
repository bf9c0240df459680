/*
 * Hands BoxCollider to ENGINE_REGISTER; its box behaviour lives in the header.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Registry.h"

namespace engine {

ENGINE_REGISTER(BoxCollider);

}  // namespace engine
