#pragma once

#include "platform/core/Commands.h"

namespace engine {

/// `key NAME`: a key goes down for the next frame.
void register_keyboard_commands(CommandTable& table);

}  // namespace engine
