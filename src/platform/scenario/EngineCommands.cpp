/*
 * Builds the full command table by passing one empty table through the register functions in turn,
 * first the runner's own and then the subsystems'. The functions share one signature, because
 * `auto*` must deduce a single pointer type for the list.
 */
#include "platform/scenario/EngineCommands.h"

#include "platform/ads/AdCommands.h"
#include "platform/app/KeyboardCommands.h"
#include "platform/media/MediaCommands.h"
#include "platform/physics/PhysicsCommands.h"
#include "platform/scenario/CoreCommands.h"
#include "platform/ui/UiCommands.h"
#include "platform/vehicle/VehicleCommands.h"

namespace engine {

CommandTable engine_commands() {
  CommandTable table;
  for (auto* register_commands :
       {register_scene_commands, register_object_commands, register_field_commands,
        register_prefs_commands, register_log_commands, register_ui_commands,
        register_media_commands, register_physics_commands, register_vehicle_commands,
        ads::register_ad_commands, register_keyboard_commands}) {
    register_commands(table);
  }
  return table;
}

}  // namespace engine
