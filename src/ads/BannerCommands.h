#pragma once

#include "platform/core/Commands.h"

/// `expect banner "NAME"|none`: the banner on screen by the name the game asked for it by.
void register_banner_commands(engine::CommandTable& table);
