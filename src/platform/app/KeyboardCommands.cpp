/*
 * Adds the script command that puts a named key down and plays the frame in which it counts.
 */
#include "platform/app/KeyboardCommands.h"

#include "platform/app/Keyboard.h"

namespace engine {

void register_keyboard_commands(CommandTable& table) {
  table.add("key", "key NAME (a key goes down for the next frame: DownArrow)",
            [](CommandContext& r, const Command& c) {
              Key key{};
              if (!Keyboard::from_name(c.arg(0).text, key))
                throw ScriptError("no key named '" + c.arg(0).text + "'");
              // Press before running: the stamp is for the frame that run_frames plays next.
              Keyboard::press(key);
              r.run_frames(1);
            });
}

}  // namespace engine
