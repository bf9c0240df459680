#pragma once

#include <string_view>

namespace engine {

/// Keys that game code asks about by themselves (the driving keys reach the car through
/// `VehicleInput` and the on-screen controls instead).
enum class Key { DownArrow };

/// Key presses for game code: the desktop reports them, components ask whether one went down in
/// the current frame. The state belongs to the running engine, so a new run starts with none.
class Keyboard {
 public:
  /// Reports that `key` went down; it counts for the next frame the engine runs.
  static void press(Key key);
  /// True during the one frame in which `key` went down.
  static bool key_down(Key key);
  /// The key with this name ("DownArrow"), for scripts; false when there is none.
  static bool from_name(std::string_view name, Key& key);
};

}  // namespace engine
