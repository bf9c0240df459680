#pragma once

#include "platform/core/Commands.h"

namespace engine {

/// `press`, `down` and `up` on UI objects, and `expect text`, `fill`, `interactable`, `color`.
void register_ui_commands(CommandTable& table);

}  // namespace engine
