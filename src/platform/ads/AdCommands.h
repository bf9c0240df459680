#pragma once

#include "platform/core/Commands.h"

namespace engine::ads {

/// `ads` (how the simulated networks answer) and the expects of what the game asked of them.
void register_ad_commands(CommandTable& table);

}  // namespace engine::ads
