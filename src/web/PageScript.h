#pragma once

#include "platform/core/Commands.h"

namespace engine::web {

/// The commands the page's script lines may use (confetti_script); until this is called the
/// page gets the engine's own.
void serve_page_scripts(CommandTable commands);

}  // namespace engine::web
