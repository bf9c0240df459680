#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <glm/glm.hpp>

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

/// Turns the player's mouse, touches and keys into the game's pointer presses. Every finger is a
/// pointer of its own, so the accelerator can be held while steering. A press goes to the ad on
/// screen if one covers that point, else to the topmost UI element under it. Keys are shortcuts
/// for on-screen controls: the key presses the same element a finger would, and only one that a
/// finger could reach.
class InputRouter {
 public:
  /// Pointer ids: the mouse is 0, touches count from 1, key shortcuts from kKeyPointers.
  static constexpr int kKeyPointers = 100;

  /// Input for `engine`, with `ads` on top of the game's UI.
  InputRouter(Engine& engine, AdOverlay& ads) : engine_(engine), ads_(ads) {}

  /// Handles one SDL event; `viewport` places the canvas in the window's own coordinates.
  WindowAction handle(const SDL_Event& event, const CanvasViewport& viewport);
  /// Ignores the player's pointers and game keys (a script is playing); window keys still work.
  void set_player_enabled(bool on) { player_enabled_ = on; }
  /// The button under the mouse among the UI objects in draw order, or nullptr.
  const Button* hovered_button(const std::vector<GameObject*>& order,
                               const CanvasViewport& viewport) const;
  /// The driving keys held now.
  const DriveKeys& drive_keys() const { return drive_; }
  /// Presses the topmost pause, resume or back button that a tap could reach; false when there is
  /// none.
  bool press_back_button();

 private:
  void pointer_down(int id, glm::vec2 window_point, const CanvasViewport& viewport);
  void pointer_up(int id, glm::vec2 window_point, const CanvasViewport& viewport);
  void pointer_move(int id, glm::vec2 window_point, const CanvasViewport& viewport);
  int touch_id(std::int64_t finger, bool create);
  WindowAction key(int keycode, bool down, bool repeat);
  void set_drive_key(int keycode, bool down);
  void hold_control(std::size_t index, bool down);
  GameObject* reachable_control(const char* component) const;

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
};

}  // namespace engine::desktop
