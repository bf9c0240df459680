#include "desktop/InputRouter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/AdOverlay.h"
#include "platform/app/Keyboard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiRaycaster.h"

namespace engine::desktop {
namespace {

// On-screen controls that keys stand in for, found by the component on the control.
struct KeyControl {
  std::array<SDL_Keycode, 3> keys;
  const char* component;
  bool hold;  // held while the key is down; otherwise one tap per key press
};

constexpr std::array<KeyControl, 5> kKeyControls{{
    {{SDLK_UP, SDLK_w, SDLK_w}, "Fuel_Burning", true},
    {{SDLK_SPACE, SDLK_DOWN, SDLK_s}, "BrakeLightsClick", true},
    {{SDLK_h, SDLK_h, SDLK_h}, "Car_Horn", true},
    {{SDLK_l, SDLK_l, SDLK_l}, "HeadLightsClick", false},
    {{SDLK_f, SDLK_j, SDLK_j}, "PlayerAttack", false},
}};

constexpr int kBackPointer = InputRouter::kKeyPointers + 50;

GameObject* object_with(const Scene& scene, const char* type_name) {
  const TypeInfo* type = Registry::instance().find(type_name);
  if (type == nullptr) return nullptr;
  GameObject* found = nullptr;
  scene.for_each([&](GameObject& o) {
    if (!o.active_in_hierarchy()) return true;
    for (const auto& c : o.components()) {
      if (c->alive() && c->enabled() && type->is_instance(*c)) {
        found = &o;
        return false;
      }
    }
    return true;
  });
  return found;
}

// Where a finger would land on a control: its middle and four points around it, so that a
// control partly covered can still be reached where it shows.
constexpr std::array<glm::vec2, 5> kTapSpots{
    {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}};

// A point at which a tap lands on `control` (or on one of its children) rather than on whatever is
// drawn over it, such as a full-screen panel; none for a control covered wholly or not on the UI.
std::optional<glm::vec2> tap_spot(const std::vector<GameObject*>& order, GameObject& control) {
  const auto* rect = control.get_component<RectTransform>();
  if (rect == nullptr) return std::nullopt;
  const Rect r = rect->canvas_rect();
  const glm::mat3 to_canvas = UiGeometry::to_canvas(control);
  for (const glm::vec2 spot : kTapSpots) {
    const glm::vec2 at =
        glm::vec2(to_canvas * glm::vec3(r.x + spot.x * r.width, r.y + spot.y * r.height, 1.0f));
    for (GameObject* hit = UiRaycaster::topmost(order, at); hit != nullptr; hit = hit->parent()) {
      if (hit == &control) return at;
    }
  }
  return std::nullopt;
}

bool is_back_action(std::string_view method) {
  std::string lower(method);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"pause", "resume", "back"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

WindowAction InputRouter::handle(const SDL_Event& e, const CanvasViewport& viewport) {
  switch (e.type) {
    case SDL_QUIT:
      return WindowAction::Quit;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      mouse_inside_ = true;
      if ((e.motion.state & SDL_BUTTON_LMASK) != 0 && player_enabled_) {
        pointer_move(0, mouse_, viewport);
      }
      break;
    case SDL_FINGERMOTION: {
      const int id = touch_id(e.tfinger.fingerId, false);
      if (id >= 0 && player_enabled_) {
        pointer_move(id, glm::vec2(e.tfinger.x, e.tfinger.y) * viewport.window_size(), viewport);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) mouse_inside_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as fingers; a mouse press made up from one would press twice.
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID ||
          !player_enabled_) {
        break;
      }
      const glm::vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        pointer_down(0, at, viewport);
      } else {
        pointer_up(0, at, viewport);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      if (!player_enabled_) break;
      const glm::vec2 at = glm::vec2(e.tfinger.x, e.tfinger.y) * viewport.window_size();
      const bool down = e.type == SDL_FINGERDOWN;
      const int id = touch_id(e.tfinger.fingerId, down);
      if (id < 0) break;
      if (down) {
        pointer_down(id, at, viewport);
      } else {
        pointer_up(id, at, viewport);
        touches_.erase(e.tfinger.fingerId);
      }
      break;
    }
    default:
      break;
  }
  return WindowAction::None;
}

int InputRouter::touch_id(std::int64_t finger, bool create) {
  if (auto it = touches_.find(finger); it != touches_.end()) return it->second;
  if (!create) return -1;
  // The smallest free id, so ids stay small however many touches come and go.
  int id = 1;
  while (std::any_of(touches_.begin(), touches_.end(),
                     [&](const auto& t) { return t.second == id; })) {
    ++id;
  }
  touches_[finger] = id;
  return id;
}

void InputRouter::pointer_down(int id, glm::vec2 window_point, const CanvasViewport& viewport) {
  const glm::vec2 at = viewport.canvas_from_window(window_point);
  if (ads_.press(at, viewport.window_in_canvas(), engine_.unscaled_time)) return;
  PointerRouter::of(engine_).down(UiRaycaster::topmost(engine_.active_scene(), at), id, at.x, at.y);
}

void InputRouter::pointer_up(int id, glm::vec2 window_point, const CanvasViewport& viewport) {
  const glm::vec2 at = viewport.canvas_from_window(window_point);
  PointerRouter::of(engine_).up(UiRaycaster::topmost(engine_.active_scene(), at), id, at.x, at.y);
}

void InputRouter::pointer_move(int id, glm::vec2 window_point, const CanvasViewport& viewport) {
  const glm::vec2 at = viewport.canvas_from_window(window_point);
  PointerRouter::of(engine_).move(id, at.x, at.y);
}

const Button* InputRouter::hovered_button(const std::vector<GameObject*>& order,
                                          const CanvasViewport& viewport) const {
  if (!mouse_inside_ || !player_enabled_ || ads_.covering()) return nullptr;
  for (GameObject* o = UiRaycaster::topmost(order, viewport.canvas_from_window(mouse_));
       o != nullptr; o = o->parent()) {
    if (const auto* button = o->get_component<Button>()) return button;
  }
  return nullptr;
}

WindowAction InputRouter::key(int keycode, bool down, bool repeat) {
  if (down && keycode == SDLK_F11) return WindowAction::ToggleFullscreen;
  if (down && keycode == SDLK_F12) return WindowAction::Screenshot;
  if (!player_enabled_ || repeat) return WindowAction::None;
  set_drive_key(keycode, down);
  if (down && keycode == SDLK_DOWN) Keyboard::press(Key::DownArrow);
  if (down && keycode == SDLK_ESCAPE) {
    if (!ads_.back(engine_.unscaled_time)) press_back_button();
    return WindowAction::None;
  }
  if (ads_.covering() && down) return WindowAction::None;
  for (std::size_t i = 0; i < kKeyControls.size(); ++i) {
    const auto& keys = kKeyControls[i].keys;
    if (std::find(keys.begin(), keys.end(), keycode) != keys.end()) hold_control(i, down);
  }
  return WindowAction::None;
}

void InputRouter::set_drive_key(int keycode, bool down) {
  if (down) {
    held_keys_.insert(keycode);
  } else {
    held_keys_.erase(keycode);
  }
  // Each action has two keys; it stays on while either is held.
  auto held = [&](int a, int b) { return held_keys_.contains(a) || held_keys_.contains(b); };
  drive_.throttle = held(SDLK_UP, SDLK_w);
  drive_.reverse = held(SDLK_DOWN, SDLK_s);
  drive_.left = held(SDLK_LEFT, SDLK_a);
  drive_.right = held(SDLK_RIGHT, SDLK_d);
  drive_.brake = held(SDLK_SPACE, SDLK_SPACE);
}

void InputRouter::hold_control(std::size_t index, bool down) {
  const KeyControl& control = kKeyControls[index];
  const int pointer = kKeyPointers + static_cast<int>(index);
  if (!control.hold) {
    if (!down) return;
    if (GameObject* target = reachable_control(control.component)) {
      PointerRouter::of(engine_).down(target, pointer);
      PointerRouter::of(engine_).up(target, pointer);
    }
    return;
  }
  // W and the up arrow hold the same pedal: it goes down with the first key and up with the last.
  int& count = held_count_[index];
  count = std::max(0, count + (down ? 1 : -1));
  if (down && count == 1) {
    GameObject* target = reachable_control(control.component);
    held_target_[index] = target ? target->shared_from_this() : std::weak_ptr<Object>();
    if (target) PointerRouter::of(engine_).down(target, pointer);
  } else if (!down && count == 0) {
    auto target = std::dynamic_pointer_cast<GameObject>(held_target_[index].lock());
    PointerRouter::of(engine_).up(target && target->alive() ? target.get() : nullptr, pointer);
  }
}

// A key is a shortcut for a tap, so it reaches only a control that a tap could reach.
GameObject* InputRouter::reachable_control(const char* component) const {
  GameObject* control = object_with(engine_.active_scene(), component);
  if (control == nullptr) return nullptr;
  return tap_spot(UiRaycaster::draw_order(engine_.active_scene()), *control) ? control : nullptr;
}

bool InputRouter::press_back_button() {
  const std::vector<GameObject*> order = UiRaycaster::draw_order(engine_.active_scene());
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Button* button = (*it)->get_component<Button>();
    if (button == nullptr || !button->enabled() || !button->interactable()) continue;
    const bool back = std::any_of(button->onClick.begin(), button->onClick.end(),
                                  [](const ButtonBinding& b) { return is_back_action(b.method); });
    if (!back) continue;
    const std::optional<glm::vec2> at = tap_spot(order, **it);
    if (!at) continue;
    PointerRouter::of(engine_).down(*it, kBackPointer, at->x, at->y);
    PointerRouter::of(engine_).up(*it, kBackPointer, at->x, at->y);
    return true;
  }
  return false;
}

}  // namespace engine::desktop
