#pragma once

#include <memory>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

/// Routes pointer presses, moves and releases to the UI objects they were made on: queued by the
/// window or a script, delivered at the input step of the next frame. A release goes to the
/// object the same pointer pressed, so a drag off a pedal still lets it go.
class PointerRouter : public FrameHooks {
 public:
  explicit PointerRouter(Engine& engine) : engine_(engine) {}
  /// The router of `engine`.
  static PointerRouter& of(Engine& engine);

  /// Queues a press on a UI object (ignored when null or inactive at the input step).
  void down(GameObject* target, int pointer_id = 0, float x = 0, float y = 0);
  /// Queues a release over a UI object (null: over nothing).
  void up(GameObject* over, int pointer_id = 0, float x = 0, float y = 0);
  /// Queues a move of a held pointer; the object it pressed hears OnPointerDrag.
  void move(int pointer_id, float x, float y);

  void input() override;
  void scene_unloading(Scene&) override;

 private:
  enum class Kind { Down, Up, Move };
  struct Action {
    Kind kind;
    std::weak_ptr<Object> target;
    int pointer_id;
    float x, y;
  };
  struct Pressed {
    int pointer_id;
    std::weak_ptr<Object> handler;
  };

  std::vector<Pressed>::iterator pressed_by(int pointer_id);
  void press(const Action& action, GameObject* target);
  void release(const Action& action, GameObject* target);
  void drag(const Action& action);
  template <typename Hook>
  void tell(GameObject& handler, const char* hook_name, Hook hook);

  Engine& engine_;
  std::vector<Action> queue_;
  std::vector<Pressed> pressed_;
};

}  // namespace engine
