/*
 * Queues pointer actions and delivers them in order when `input` runs. A press is recorded under
 * its pointer id, on the nearest object up the tree that handles pointers; later moves and the
 * release of that id go to the recorded object, whatever lies under the pointer by then. Queue and
 * records hold weak references, so they don't keep a destroyed object alive.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Registry.h"
#include "platform/ui/PointerEvent.h"

namespace engine {

namespace {

// The comma expression makes the factory call run during static initialisation and yields true for
// the constant.
const bool registered = (Engine::add_subsystem_factory([](Engine& engine) {
                           return std::make_unique<PointerRouter>(engine);
                         }),
                         true);

std::weak_ptr<Object> weak(GameObject* object) {
  if (object == nullptr) return {};
  return object->shared_from_this();
}

// The nearest object up from the one under the pointer that listens to pointers: a press on a
// button's label belongs to the button.
GameObject* handler_of(GameObject* target) {
  for (GameObject* o = target; o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (c->type_info() && c->type_info()->has_pointer_handler) return o;
    }
  }
  // With no listener up the tree, the press is still recorded, on the target itself.
  return target;
}

}  // namespace

PointerRouter& PointerRouter::of(Engine& engine) {
  auto* router = engine.subsystem<PointerRouter>();
  if (router == nullptr) throw std::logic_error("the engine has no pointer router");
  return *router;
}

void PointerRouter::down(GameObject* target, int pointer_id, float x, float y) {
  queue_.push_back({Kind::Down, weak(target), pointer_id, x, y});
}

void PointerRouter::up(GameObject* over, int pointer_id, float x, float y) {
  queue_.push_back({Kind::Up, weak(over), pointer_id, x, y});
}

void PointerRouter::move(int pointer_id, float x, float y) {
  queue_.push_back({Kind::Move, {}, pointer_id, x, y});
}

void PointerRouter::scene_unloading(Scene&) {
  // Emptying both lists keeps old actions and held presses out of the next scene; a release whose
  // press was dropped here finds no record and does nothing.
  queue_.clear();
  pressed_.clear();
}

void PointerRouter::input() {
  std::vector<Action> actions;
  // Taking the queue first means that actions queued by a handler wait for the next `input` and
  // cannot alter the list being walked.
  actions.swap(queue_);
  for (const Action& a : actions) {
    auto locked = std::dynamic_pointer_cast<GameObject>(a.target.lock());
    // A dead target becomes null: a press is then dropped, while a release still reaches the
    // pressed object, with `released_over` false.
    GameObject* target = (locked && locked->alive()) ? locked.get() : nullptr;
    switch (a.kind) {
      case Kind::Down:
        press(a, target);
        break;
      case Kind::Move:
        drag(a);
        break;
      case Kind::Up:
        release(a, target);
        break;
    }
  }
}

// Index loop: a handler may add components to its object.
template <typename Hook>
void PointerRouter::tell(GameObject& handler, const char* hook_name, Hook hook) {
  for (std::size_t i = 0; i < handler.components().size(); ++i) {
    Component& c = *handler.components()[i];
    if (c.is_active_and_enabled()) engine_.guard(c, hook_name, [&] { hook(c); });
  }
}

void PointerRouter::press(const Action& a, GameObject* target) {
  if (target == nullptr || !target->active_in_hierarchy()) return;
  GameObject* handler = handler_of(target);
  // A repeated press of a held id replaces the old record without sending a release, so each id
  // has at most one record.
  if (auto held = pressed_by(a.pointer_id); held != pressed_.end()) pressed_.erase(held);
  pressed_.push_back({a.pointer_id, handler->shared_from_this()});
  PointerEvent event{a.pointer_id, {a.x, a.y}, false};
  tell(*handler, "OnPointerDown", [&](Component& c) { c.OnPointerDown(event); });
}

std::vector<PointerRouter::Pressed>::iterator PointerRouter::pressed_by(int pointer_id) {
  return std::find_if(pressed_.begin(), pressed_.end(),
                      [&](const Pressed& p) { return p.pointer_id == pointer_id; });
}

void PointerRouter::drag(const Action& a) {
  auto it = pressed_by(a.pointer_id);
  if (it == pressed_.end()) return;
  auto handler = std::dynamic_pointer_cast<GameObject>(it->handler.lock());
  if (!handler || !handler->alive()) return;
  PointerEvent event{a.pointer_id, {a.x, a.y}, false};
  tell(*handler, "OnPointerDrag", [&](Component& c) { c.OnPointerDrag(event); });
}

void PointerRouter::release(const Action& a, GameObject* target) {
  auto it = pressed_by(a.pointer_id);
  if (it == pressed_.end()) return;
  auto handler = std::dynamic_pointer_cast<GameObject>(it->handler.lock());
  // Removed before the hooks run and even when the handler has died, so the id is free for a new
  // press.
  pressed_.erase(it);
  if (!handler || !handler->alive()) return;
  PointerEvent event{a.pointer_id, {a.x, a.y}, false};
  // Walking up from the object under the pointer makes a release over a button's label count as
  // over the button.
  for (GameObject* o = target; o != nullptr; o = o->parent()) {
    if (o == handler.get()) event.released_over = true;
  }
  tell(*handler, "OnPointerUp", [&](Component& c) { c.OnPointerUp(event); });
}

}  // namespace engine
