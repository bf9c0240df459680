#pragma once

#include "platform/core/Commands.h"

namespace engine {

/// Every command the engine layer offers: the runner's own (scenes, time, objects, fields,
/// prefs, log) and those each subsystem registers.
CommandTable engine_commands();

}  // namespace engine
