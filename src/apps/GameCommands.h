#pragma once

#include "platform/core/Commands.h"

/// The script commands of the game's programs: the engine's and the game's own.
engine::CommandTable game_commands();
