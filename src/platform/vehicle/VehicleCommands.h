#pragma once

#include "platform/core/Commands.h"

namespace engine {

/// `drive`: the scene's car with script inputs for a while.
void register_vehicle_commands(CommandTable& table);

}  // namespace engine
