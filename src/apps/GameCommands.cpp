/*
 * Starts from the engine's table and adds the banner commands to it, handing out a new table by
 * value on each call.
 */
#include "apps/GameCommands.h"

#include "ads/BannerCommands.h"
#include "platform/scenario/EngineCommands.h"

engine::CommandTable game_commands() {
  engine::CommandTable table = engine::engine_commands();
  register_banner_commands(table);
  return table;
}
