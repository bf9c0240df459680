#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine::desktop {

/// The parts of a game controller the game maps: its buttons, and the triggers and the left
/// stick's four directions as buttons of their own, so that they can hold a pedal or move the
/// menu focus like a button.
enum class PadInput {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftTrigger,
  RightTrigger,
  StickUp,
  StickDown,
  StickLeft,
  StickRight,
  Count
};

/// One input of one controller going down or up.
struct PadChange {
  std::int32_t pad;  ///< the controller's instance id
  PadInput input;
  bool down;
};

/// The analogue driving controls, strongest over every controller: 0 to 1, steering -1 to 1.
struct PadDrive {
  float throttle = 0.0f;  ///< right trigger, or the left stick pushed up
  float brake = 0.0f;     ///< left trigger, or the left stick pulled down
  float steer = 0.0f;     ///< the left stick sideways
};

/// The game controllers plugged in now, through SDL's game-controller layer, which gives every
/// known pad the same button names. Controllers come and go while the game runs.
class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  /// Takes a controller event (plugged in or out, a button, a stick or trigger) and returns the
  /// inputs that went down or up; unplugging lets go of everything that pad held.
  std::vector<PadChange> handle(const SDL_Event& event);
  /// The sticks and triggers now.
  PadDrive drive() const;
  /// How many controllers are open.
  std::size_t count() const { return pads_.size(); }

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    std::array<float, 6> axes{};  // SDL's axis order, -1 to 1 (triggers 0 to 1)
    std::bitset<static_cast<std::size_t>(PadInput::Count)> held;
  };

  void added(int device_index);
  std::vector<PadChange> removed(std::int32_t id);
  std::vector<PadChange> button(std::int32_t id, int sdl_button, bool down);
  std::vector<PadChange> axis(std::int32_t id, int sdl_axis, float value);
  static void change(std::int32_t id, Pad& pad, PadInput input, bool down,
                     std::vector<PadChange>& out);

  std::map<std::int32_t, Pad> pads_;
};

}  // namespace engine::desktop
