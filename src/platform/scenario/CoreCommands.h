#pragma once

#include "platform/core/Commands.h"

namespace engine {

/// `load`, `frames`, `advance`, `fps`, `dump scene`, `expect scene` and `expect timescale`.
void register_scene_commands(CommandTable& table);
/// `expect active`, `expect inactive` and `expect enabled`.
void register_object_commands(CommandTable& table);
/// `call`, `set` and `expect value`: components' methods and fields by name.
void register_field_commands(CommandTable& table);
/// `prefs`, `dump prefs` and `expect prefs`.
void register_prefs_commands(CommandTable& table);
/// `expect log`, `expect nolog` and `dump log`.
void register_log_commands(CommandTable& table);

}  // namespace engine
