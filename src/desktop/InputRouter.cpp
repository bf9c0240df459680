/*
 * Turns SDL events into pointer presses on the on-screen controls, moves of the menu focus and
 * analogue driving values. Mouse and finger presses are offered to the ad overlay first and then
 * go to PointerRouter, while keys and controller inputs become a Held action that source starts on
 * the way down and finishes on the way up. What an input does is settled when it goes down:
 * driving() chooses between the dashboard and the menu focus. drive() stands apart from the events
 * and merges held keys, sticks, triggers and pad buttons into one DriveInput. handle also stores
 * the window's rectangle in window_, which later reach tests use.
 */
#include "desktop/InputRouter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/AdOverlay.h"
#include "desktop/TapReach.h"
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

// On-screen controls that keys and controller buttons stand in for, found by the component on
// the control.
struct KeyControl {
  // A control with fewer than three keys repeats one of them to fill the array.
  std::array<SDL_Keycode, 3> keys;
  const char* component;
  bool hold;  // held while the key is down; otherwise one tap per key press
};

// Indexes into kKeyControls, so the order here and in the table must stay the same. The same
// number also picks a control's pointer id and its held count.
enum Control : std::size_t { kPedal, kBrake, kHorn, kLights, kAttack, kLeftSignal, kRightSignal };

constexpr std::array<KeyControl, 7> kKeyControls{{
    {{SDLK_UP, SDLK_w, SDLK_w}, "Fuel_Burning", true},
    {{SDLK_SPACE, SDLK_DOWN, SDLK_s}, "BrakeLightsClick", true},
    {{SDLK_h, SDLK_h, SDLK_h}, "Car_Horn", true},
    {{SDLK_l, SDLK_l, SDLK_l}, "HeadLightsClick", false},
    {{SDLK_f, SDLK_j, SDLK_j}, "PlayerAttack", false},
    {{SDLK_q, SDLK_q, SDLK_q}, "LeftIndicatorBtnClick", false},
    {{SDLK_e, SDLK_e, SDLK_e}, "RightIndicatorBtnClick", false},
}};

// The on-screen controls of driving and walking: while a tap could reach one of them, the arrows
// and the stick drive; otherwise they move the menu focus.
constexpr std::array<const char*, 5> kDrivingControls{
    "Fuel_Burning", "VehiclePedal", "SteeringWheel", "SteeringButton", "PlayerWalkButton"};

// Lies clear of the control pointers, which run from kKeyPointers to kKeyPointers + 6.
constexpr int kBackPointer = InputRouter::kKeyPointers + 50;

std::string lower_case(std::string_view text) {
  std::string lower(text);
  // The cast matters because tolower is undefined for negative values, which a plain char can hold
  // for non-ASCII text.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A button that steps back: bound to pausing, resuming or going back, or named as a back or close
// button (a menu's back button opens the panel before it by name, so its binding says nothing).
bool is_back_button(const GameObject& object, const Button& button) {
  // The object's name has to match in full, while a bound method only needs to contain a word: an
  // object named "CloseUp" does not count, a method named "OnBackPressed" does.
  const std::string name = lower_case(object.name());
  for (const char* back_name : {"back", "backbutton", "close", "closebutton"}) {
    if (name == back_name) return true;
  }
  return std::any_of(button.onClick.begin(), button.onClick.end(), [](const ButtonBinding& b) {
    const std::string method = lower_case(b.method);
    return method.find("pause") != std::string::npos ||
           method.find("resume") != std::string::npos || method.find("back") != std::string::npos;
  });
}

std::optional<FocusMove> arrow_move(int keycode) {
  switch (keycode) {
    case SDLK_UP:
      return FocusMove::Up;
    case SDLK_DOWN:
      return FocusMove::Down;
    case SDLK_LEFT:
      return FocusMove::Left;
    case SDLK_RIGHT:
      return FocusMove::Right;
    default:
      return std::nullopt;
  }
}

}  // namespace

WindowAction InputRouter::handle(const SDL_Event& e, const CanvasViewport& viewport) {
  // Kept for reach(), which is also called where no viewport is at hand.
  window_ = viewport.window_in_canvas();
  switch (e.type) {
    case SDL_QUIT:
      return WindowAction::Quit;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0,
                 (e.key.keysym.mod & KMOD_SHIFT) != 0);
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      for (const PadChange& change : pads_.handle(e)) pad(change);
      break;
    case SDL_MOUSEMOTION:
      // SDL also makes up mouse events from touches; the finger events cover those already.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      mouse_inside_ = true;
      // The mouse is pointer 0 and is followed only while its left button is down; fingers have
      // ids from 1 up. The position itself is stored even with player input off.
      if ((e.motion.state & SDL_BUTTON_LMASK) != 0 && player_enabled_) {
        pointer_move(0, mouse_, viewport);
      }
      break;
    case SDL_FINGERMOTION: {
      // A finger that has no id, because its press was not taken, gets none from moving and is
      // ignored.
      const int id = touch_id(e.tfinger.fingerId, false);
      if (id >= 0 && player_enabled_) {
        // Finger positions run from 0 to 1 across the window, so x = 0.5 in a window 800 wide
        // becomes 400.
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
        // Dropping the entry frees the id for a later finger.
        touches_.erase(e.tfinger.fingerId);
      }
      break;
    }
    default:
      break;
  }
  return WindowAction::None;
}

TapReach InputRouter::reach() const {
  return TapReach(engine_.active_scene(), ads_, window_);
}

// Runs one event through handle with player input switched on for just that call, then restores
// the earlier setting, so the event counts even while the player's own input is ignored. The
// returned WindowAction is dropped.
void InputRouter::play(const SDL_Event& event, const CanvasViewport& viewport) {
  const bool was = player_enabled_;
  player_enabled_ = true;
  handle(event, viewport);
  player_enabled_ = was;
}

int InputRouter::touch_id(std::int64_t finger, bool create) {
  if (auto it = touches_.find(finger); it != touches_.end()) return it->second;
  if (!create) return -1;
  // The smallest free id, so ids stay small however many touches come and go.
  int id = 1;
  // With ids 1 and 3 taken the loop stops at 2. It starts at 1 because 0 belongs to the mouse.
  while (std::any_of(touches_.begin(), touches_.end(),
                     [&](const auto& t) { return t.second == id; })) {
    ++id;
  }
  touches_[finger] = id;
  return id;
}

// A press hides the focus, as the player is now pointing. One that the ad overlay takes goes no
// further, so nothing beneath the ad is pressed.
void InputRouter::pointer_down(int id, glm::vec2 window_point, const CanvasViewport& viewport) {
  const glm::vec2 at = viewport.canvas_from_window(window_point);
  focus_.hide();
  if (ads_.press(at, viewport.window_in_canvas(), engine_.unscaled_time)) return;
  PointerRouter::of(engine_).down(UiRaycaster::topmost(engine_.active_scene(), at), id, at.x, at.y);
}

// Unlike pointer_down this does not ask the ad overlay, so a press that began on a control still
// gets its release when the pointer ends up over an ad.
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
  const glm::vec2 at = viewport.canvas_from_window(mouse_);
  // A button under an ad would take no click, so it does not light up either.
  if (!mouse_inside_ || !player_enabled_ || ads_.covers(at, viewport.window_in_canvas())) {
    return nullptr;
  }
  // The topmost hit can be a child of the button, such as its label, so the search climbs to the
  // nearest ancestor that has a Button.
  for (GameObject* o = UiRaycaster::topmost(order, at); o != nullptr; o = o->parent()) {
    if (const auto* button = o->get_component<Button>()) return button;
  }
  return nullptr;
}

WindowAction InputRouter::key(int keycode, bool down, bool repeat, bool shift) {
  // These two are tested before player_enabled_, so they work while player input is off.
  if (down && keycode == SDLK_F11) return WindowAction::ToggleFullscreen;
  if (down && keycode == SDLK_F12) return WindowAction::Screenshot;
  if (!player_enabled_ || repeat) return WindowAction::None;
  // A release carries an empty action: source looks up what the press took, and set_drive_key
  // below always gets to drop the key.
  const Held action = down ? key_action(keycode, shift) : Held{};
  // Arrows that move the focus do not also drive the car under the panel.
  if (action.kind != Held::Kind::Focus && action.kind != Held::Kind::Press) {
    set_drive_key(keycode, down);
  }
  if (down && keycode == SDLK_DOWN) Keyboard::press(Key::DownArrow);
  if (down && keycode == SDLK_ESCAPE) {
    // Escape is offered to the ad overlay first; the game's back button gets it only if the
    // overlay does not take it.
    if (!ads_.back(engine_.unscaled_time)) press_back_button();
    return WindowAction::None;
  }
  // A covering ad stops presses only. Releases go on, so a control held when the ad came up is let
  // go.
  if (ads_.covering() && down) return WindowAction::None;
  // The -1 marks the keyboard, which drive() tells apart from controllers by their ids of 0 and
  // up.
  source({-1, keycode}, down, action);
  return WindowAction::None;
}

// Reads the screen as it is now, so the same key can mean different things: with a driving control
// in reach Up holds the "Fuel_Burning" control, otherwise it moves the focus up. Tab and Enter
// serve the focus in both cases.
InputRouter::Held InputRouter::key_action(int keycode, bool shift) const {
  using Kind = Held::Kind;
  if (keycode == SDLK_TAB) {
    return {Kind::Focus, static_cast<std::size_t>(shift ? FocusMove::Previous : FocusMove::Next)};
  }
  if (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) return {Kind::Press};
  const bool arrow_or_space = arrow_move(keycode) || keycode == SDLK_SPACE;
  if (arrow_or_space && !driving()) {
    if (const auto move = arrow_move(keycode))
      return {Kind::Focus, static_cast<std::size_t>(*move)};
    return {Kind::Press};
  }
  for (std::size_t i = 0; i < kKeyControls.size(); ++i) {
    const auto& keys = kKeyControls[i].keys;
    if (std::find(keys.begin(), keys.end(), keycode) != keys.end()) return {Kind::Control, i};
  }
  return {};
}

void InputRouter::pad(const PadChange& change) {
  if (!player_enabled_) return;
  const Held action = change.down ? pad_action(change.input) : Held{};
  // Back is let through a covering ad because start offers it to the ad overlay before the game.
  if (ads_.covering() && change.down && action.kind != Held::Kind::Back) return;
  source({change.pad, static_cast<int>(change.input)}, change.down, action);
}

// The controller's counterpart of key_action. driving() is asked once, since each call searches
// the scene.
InputRouter::Held InputRouter::pad_action(PadInput input) const {
  using Kind = Held::Kind;
  auto focus = [](FocusMove m) { return Held{Kind::Focus, static_cast<std::size_t>(m)}; };
  auto control = [](std::size_t c) { return Held{Kind::Control, c}; };
  const bool drive = driving();
  switch (input) {
    // The dashboard has a pad button for every control, so a ring on it would only distract.
    case PadInput::DpadUp:
      return drive ? Held{} : focus(FocusMove::Up);
    case PadInput::DpadDown:
      return drive ? Held{} : focus(FocusMove::Down);
    case PadInput::DpadLeft:
      return drive ? Held{} : focus(FocusMove::Left);
    case PadInput::DpadRight:
      return drive ? Held{} : focus(FocusMove::Right);
    case PadInput::Start:
    case PadInput::Back:
      return {Kind::Back};
    case PadInput::A:
      return drive ? control(kPedal) : Held{Kind::Press};
    case PadInput::B:
      return drive ? control(kBrake) : Held{Kind::Back};
    case PadInput::X:
      return drive ? control(first_reachable({kLights, kAttack})) : Held{};
    case PadInput::Y:
      return drive ? control(kHorn) : Held{};
    case PadInput::LeftShoulder:
      return drive ? control(kLeftSignal) : focus(FocusMove::Previous);
    case PadInput::RightShoulder:
      return drive ? control(kRightSignal) : focus(FocusMove::Next);
    case PadInput::RightTrigger:
      // A, the right trigger and the stick pushed up all hold the pedal; hold_control counts them,
      // so it stays down until the last one is let go.
      return drive ? control(kPedal) : Held{};
    case PadInput::LeftTrigger:
      return drive ? control(kBrake) : Held{};
    case PadInput::StickUp:
      return drive ? control(kPedal) : focus(FocusMove::Up);
    case PadInput::StickDown:
      return drive ? control(kBrake) : focus(FocusMove::Down);
    // While driving, the stick's sideways travel reaches the car as an analogue value through
    // drive(), so it takes no action here.
    case PadInput::StickLeft:
      return drive ? Held{} : focus(FocusMove::Left);
    case PadInput::StickRight:
      return drive ? Held{} : focus(FocusMove::Right);
    default:
      return {};
  }
}

// An input lets go of what it took when it went down, even if the screen has changed since: a
// pedal held into a pause panel is released, not the panel's button.
void InputRouter::source(Source from, bool down, Held action) {
  if (down) {
    // emplace refuses an input that is already held, so a second press without a release between
    // starts nothing.
    if (!held_.emplace(from, action).second) return;
    start(action);
    return;
  }
  const auto it = held_.find(from);
  if (it == held_.end()) return;
  const Held taken = it->second;
  held_.erase(it);
  finish(taken);
}

// The meaning of `arg` depends on the kind: an index into kKeyControls for Control, a FocusMove
// for Focus.
void InputRouter::start(const Held& action) {
  switch (action.kind) {
    case Held::Kind::Control:
      hold_control(action.arg, true);
      break;
    case Held::Kind::Focus:
      focus_.move(static_cast<FocusMove>(action.arg), reach());
      break;
    case Held::Kind::Press:
      focus_.press(reach());
      break;
    case Held::Kind::Back:
      if (!ads_.back(engine_.unscaled_time)) press_back_button();
      break;
    case Held::Kind::Nothing:
      break;
  }
}

// Only these two kinds last until the release; a focus move or a step back is over once started.
void InputRouter::finish(const Held& action) {
  if (action.kind == Held::Kind::Control) hold_control(action.arg, false);
  if (action.kind == Held::Kind::Press) focus_.release();
}

// Hides the focus when it lands on a different object while driving, so no ring turns up on the
// dashboard unasked; a focus that has not changed stays. The last object is read before current is
// called, to compare against the state before this call.
GameObject* InputRouter::focused() {
  const Object* before = focus_.last();
  GameObject* now = focus_.current(reach());
  if (now != nullptr && now != before && driving()) {
    focus_.hide();
    return nullptr;
  }
  return now;
}

bool InputRouter::driving() const {
  const TapReach taps = reach();
  return std::any_of(kDrivingControls.begin(), kDrivingControls.end(),
                     [&](const char* type) { return taps.reachable(type) != nullptr; });
}

// When none can be reached the first one listed is returned, so the list must not be empty.
std::size_t InputRouter::first_reachable(std::initializer_list<std::size_t> controls) const {
  for (std::size_t c : controls) {
    if (reachable_control(kKeyControls[c].component)) return c;
  }
  return *controls.begin();
}

// Throttle and brake take the strongest source: a trigger at 0.4 gives 0.4, and 1 as soon as a key
// or a pad button holding that control is down as well.
DriveInput InputRouter::drive() const {
  auto pad_holds = [&](std::size_t control) {
    return std::any_of(held_.begin(), held_.end(), [&](const auto& h) {
      // Keyboard entries, with -1 in front, are left out because drive_ already accounts for the
      // keys.
      return h.first.first >= 0 && h.second.kind == Held::Kind::Control && h.second.arg == control;
    });
  };
  // On a panel the stick moves the focus; it must not also drive the car beneath. (Without a pad
  // the scene is not searched every frame.)
  const bool pads_drive = player_enabled_ && pads_.count() > 0 && driving();
  const PadDrive pads = pads_drive ? pads_.drive() : PadDrive{};
  DriveInput d;
  d.throttle =
      std::max({drive_.throttle ? 1.0f : 0.0f, pads.throttle, pad_holds(kPedal) ? 1.0f : 0.0f});
  // The reverse keys count as full brake too, so S gives 1 here just like Space.
  d.brake = std::max(
      {drive_.brake || drive_.reverse ? 1.0f : 0.0f, pads.brake, pad_holds(kBrake) ? 1.0f : 0.0f});
  // Steering is not blended: the stick counts only while the keys give 0.
  d.steer = drive_.steering() != 0.0f ? drive_.steering() : pads.steer;
  return d;
}

void InputRouter::set_drive_key(int keycode, bool down) {
  if (down) {
    held_keys_.insert(keycode);
  } else {
    // A key whose press went to the focus was never stored; erasing it changes nothing.
    held_keys_.erase(keycode);
  }
  // Each action has two keys; it stays on while either is held.
  auto held = [&](int a, int b) { return held_keys_.contains(a) || held_keys_.contains(b); };
  drive_.throttle = held(SDLK_UP, SDLK_w);
  drive_.reverse = held(SDLK_DOWN, SDLK_s);
  drive_.left = held(SDLK_LEFT, SDLK_a);
  drive_.right = held(SDLK_RIGHT, SDLK_d);
  // The brake has a single key, passed twice to fit the helper.
  drive_.brake = held(SDLK_SPACE, SDLK_SPACE);
}

void InputRouter::hold_control(std::size_t index, bool down) {
  const KeyControl& control = kKeyControls[index];
  // Each control presses with a pointer of its own, so several can be held at once without ending
  // each other's press.
  const int pointer = kKeyPointers + static_cast<int>(index);
  if (!control.hold) {
    // A tap is complete on the way down, so the release has nothing left to do.
    if (!down) return;
    if (GameObject* target = reachable_control(control.component)) {
      PointerRouter::of(engine_).down(target, pointer);
      PointerRouter::of(engine_).up(target, pointer);
    }
    return;
  }
  // W and the up arrow hold the same pedal: it goes down with the first key and up with the last.
  int& count = held_count_[index];
  // With W and Up the count runs 1, 2, 1, 0, and the pointer acts only on the first and last step.
  // The floor of 0 keeps a stray release from spoiling the next press.
  count = std::max(0, count + (down ? 1 : -1));
  if (down && count == 1) {
    GameObject* target = reachable_control(control.component);
    // Remembers what was pressed, because another object may be in reach by the time of the
    // release. The weak pointer does not keep the control alive if its screen is torn down
    // meanwhile.
    held_target_[index] = target ? target->shared_from_this() : std::weak_ptr<Object>();
    if (target) PointerRouter::of(engine_).down(target, pointer);
  } else if (!down && count == 0) {
    auto target = std::dynamic_pointer_cast<GameObject>(held_target_[index].lock());
    // The up is sent even when the control is gone, with a null target, so that the router still
    // hears of this pointer's end.
    PointerRouter::of(engine_).up(target && target->alive() ? target.get() : nullptr, pointer);
  }
}

// A key is a shortcut for a tap, so it reaches only a control that a tap could reach.
GameObject* InputRouter::reachable_control(const char* component) const {
  return reach().reachable(component);
}

// Goes through the reachable order from its end and taps the first enabled, interactable back
// button that has a spot to tap. Returns false, with nothing pressed, when there is none.
bool InputRouter::press_back_button() {
  const TapReach taps = reach();
  const std::vector<GameObject*>& order = taps.order();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Button* button = (*it)->get_component<Button>();
    if (button == nullptr || !button->enabled() || !button->interactable()) continue;
    if (!is_back_button(**it, *button)) continue;
    // A button without such a spot is passed over and the search goes on to the next one.
    const std::optional<glm::vec2> at = taps.spot(**it);
    if (!at) continue;
    PointerRouter::of(engine_).down(*it, kBackPointer, at->x, at->y);
    PointerRouter::of(engine_).up(*it, kBackPointer, at->x, at->y);
    return true;
  }
  return false;
}

}  // namespace engine::desktop
