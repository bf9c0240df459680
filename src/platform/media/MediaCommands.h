#pragma once

#include "platform/core/Commands.h"

namespace engine {

/// `expect camera`, `expect volume` and `expect material`.
void register_media_commands(CommandTable& table);

}  // namespace engine
