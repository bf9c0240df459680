#include "physics/PhysicsRig.h"

#include "platform/core/Registry.h"

namespace engine::test {

// Registered so that fixture scenes can carry it.
ENGINE_REGISTER(Recorder);

}  // namespace engine::test
