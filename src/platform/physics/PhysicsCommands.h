#pragma once

#include "platform/core/Commands.h"

namespace engine {

/// `teleport`, `trigger-enter`, `trigger-exit`, `collide` and the body and collider expects.
void register_physics_commands(CommandTable& table);

}  // namespace engine
