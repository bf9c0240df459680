#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Engine;
class GameObject;
class Object;
}  // namespace engine

namespace engine::desktop {

class TapReach;

/// Where the focus goes: through the buttons in reading order, or to the nearest one that way.
enum class FocusMove { Next, Previous, Up, Down, Left, Right };

/// A visible focus on one of the buttons a tap could reach, moved by keys and the d-pad and
/// pressed as a tap presses it, so that the menus work without a pointer. It shows from the
/// first move until the player taps or clicks again.
class MenuFocus {
 public:
  /// Pointer id of presses made through the focus.
  static constexpr int kPointer = 160;

  /// The focus over `engine`'s active scene.
  explicit MenuFocus(Engine& engine) : engine_(engine) {}

  /// Moves the focus; the first move only shows it, on the first button in reading order (the
  /// last for Previous).
  void move(FocusMove move, const TapReach& taps);
  /// Holds the focused button down as a finger would; with no focus shown it only shows it.
  void press(const TapReach& taps);
  /// Lets go of the button `press` held, where it was pressed, even if the focus moved since.
  void release();
  /// Hides the focus: the player went back to the mouse or a finger.
  void hide() { shown_ = false; }
  /// The focused button's object, or nullptr while the focus is hidden. When the focused button
  /// can no longer be reached (its panel closed), the focus goes to the first button that has
  /// come since, or else to the first one that can be reached.
  GameObject* current(const TapReach& taps);
  /// The object focused last, without looking whether it can still be reached; for comparing.
  const Object* last() const { return focused_.lock().get(); }

 private:
  struct Target {
    GameObject* object;
    glm::vec2 centre;  // canvas pixels, y up
    glm::vec2 tap;     // where a finger would land on it
  };
  static std::vector<Target> targets(const TapReach& taps);
  static const Target* find(const std::vector<Target>& targets, const GameObject* object);
  static const Target* towards(const std::vector<Target>& targets, const Target& from,
                               glm::vec2 direction);
  void focus(GameObject* object);
  bool was_reachable(const GameObject* object) const;

  Engine& engine_;
  std::weak_ptr<Object> focused_;
  std::weak_ptr<Object> pressed_;
  std::vector<std::weak_ptr<Object>> reachable_;  // the buttons as the focus last saw them
  glm::vec2 pressed_at_{0.0f};
  bool shown_ = false;
};

}  // namespace engine::desktop
