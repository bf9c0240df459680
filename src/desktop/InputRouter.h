#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/Gamepads.h"
#include "desktop/MenuFocus.h"
#include "desktop/TapReach.h"
#include "platform/ui/CanvasViewport.h"

union SDL_Event;

namespace engine {
class Button;
class Engine;
class GameObject;
class Object;
}  // namespace engine

namespace engine::desktop {

class AdOverlay;

/// What the window itself should do after an event.
enum class WindowAction { None, ToggleFullscreen, Screenshot, Quit };

/// The driving keys held down now: arrows or WASD, and space.
struct DriveKeys {
  bool throttle = false;  ///< up arrow or W
  bool reverse = false;   ///< down arrow or S
  bool left = false;      ///< left arrow or A
  bool right = false;     ///< right arrow or D
  bool brake = false;     ///< space

  /// -1 full left to 1 full right.
  float steering() const { return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f); }
};

/// What the car is asked for now by keys and controllers together.
struct DriveInput {
  float throttle = 0.0f;  ///< 0 to 1
  float brake = 0.0f;     ///< 0 to 1 (the brake or reverse)
  float steer = 0.0f;     ///< -1 full left to 1 full right
};

/// Turns the player's mouse, touches, keys and game controllers into the game's pointer presses.
/// Every finger is a pointer of its own, so the accelerator can be held while steering. A press
/// goes to the ad on screen if one covers that point, else to the topmost UI element under it.
/// Keys and controller buttons are shortcuts for on-screen controls: they press the same element
/// a finger would, and only one that a finger could reach. Where no driving control can be
/// reached (menus, panels over the level) the arrows and the d-pad move a focus between the
/// buttons instead, and Enter, Space or the controller's A press it.
class InputRouter {
 public:
  /// Pointer ids: the mouse is 0, touches count from 1, key shortcuts from kKeyPointers.
  static constexpr int kKeyPointers = 100;

  /// Input for `engine`, with `ads` on top of the game's UI.
  InputRouter(Engine& engine, AdOverlay& ads) : engine_(engine), ads_(ads) {}

  /// Handles one SDL event; `viewport` places the canvas in the window's own coordinates.
  WindowAction handle(const SDL_Event& event, const CanvasViewport& viewport);
  /// Handles an event made up by a script as if the player had made it.
  void play(const SDL_Event& event, const CanvasViewport& viewport);
  /// Ignores the player's pointers and game keys (a script is playing); window keys still work.
  void set_player_enabled(bool on) { player_enabled_ = on; }
  /// The button under the mouse among the UI objects in draw order, or nullptr.
  const Button* hovered_button(const std::vector<GameObject*>& order,
                               const CanvasViewport& viewport) const;
  /// The driving keys held now.
  const DriveKeys& drive_keys() const { return drive_; }
  /// Keys, sticks, triggers and pedal buttons together.
  DriveInput drive() const;
  /// The button the focus shows on now, or nullptr. A focus that would pass to the driving
  /// controls (the panel it was on closed, a level started) hides instead: a ring on the
  /// dashboard would only distract the driver.
  GameObject* focused();
  /// The controllers plugged in.
  const Gamepads& gamepads() const { return pads_; }
  /// Presses the topmost pause, resume, back or close button that a tap could reach (Escape, a
  /// controller's Start, Back, or B on a panel); false when there is none.
  bool press_back_button();

 private:
  void pointer_down(int id, glm::vec2 window_point, const CanvasViewport& viewport);
  void pointer_up(int id, glm::vec2 window_point, const CanvasViewport& viewport);
  void pointer_move(int id, glm::vec2 window_point, const CanvasViewport& viewport);
  int touch_id(std::int64_t finger, bool create);
  // What a key or controller input does while it is held, decided when it goes down.
  struct Held {
    enum class Kind { Nothing, Control, Focus, Press, Back } kind = Kind::Nothing;
    std::size_t arg = 0;  // the control index, or the FocusMove
  };
  // A key (pad -1, its key code) or a controller input (pad id, PadInput).
  using Source = std::pair<std::int32_t, int>;

  WindowAction key(int keycode, bool down, bool repeat, bool shift);
  Held key_action(int keycode, bool shift) const;
  void pad(const PadChange& change);
  Held pad_action(PadInput input) const;
  void source(Source source, bool down, Held action);
  void start(const Held& action);
  void finish(const Held& action);
  bool driving() const;
  void set_drive_key(int keycode, bool down);
  void hold_control(std::size_t index, bool down);
  std::size_t first_reachable(std::initializer_list<std::size_t> controls) const;
  GameObject* reachable_control(const char* component) const;
  TapReach reach() const;

  Engine& engine_;
  AdOverlay& ads_;
  bool player_enabled_ = true;
  bool mouse_inside_ = false;
  glm::vec2 mouse_{0.0f};
  std::map<std::int64_t, int> touches_;
  DriveKeys drive_;
  std::set<int> held_keys_;
  std::map<std::size_t, int> held_count_;
  std::map<std::size_t, std::weak_ptr<Object>> held_target_;
  std::map<Source, Held> held_;
  MenuFocus focus_{engine_};
  // The window in canvas pixels, as the last event saw it: banners sit at its edges.
  Rect window_ = CanvasViewport::fit({1280, 720}).window_in_canvas();
  Gamepads pads_;
};

}  // namespace engine::desktop
