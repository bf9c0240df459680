/*
 * Turns SDL controller events into press and release changes, and the current axis positions into
 * driving values. handle sends each event to a helper that updates the pad's entry in pads_, keyed
 * by SDL's instance id, and returns what changed. Sticks and triggers serve twice: as buttons with
 * separate press and release thresholds, and as analogue values that drive() reads from the stored
 * axes.
 */
#include "desktop/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/log/Log.h"

namespace engine::desktop {
namespace {

// A trigger or stick counts as a button pressed past kPress and let go below kRelease, so that a
// finger resting near the edge does not chatter.
constexpr float kTriggerPress = 0.5f, kTriggerRelease = 0.3f;
// The release level must stay below the press level, or a value between the two would toggle at
// every motion event.
constexpr float kStickPress = 0.6f, kStickRelease = 0.4f;
// Sticks never rest exactly at zero; the car should not creep.
constexpr float kDeadZone = 0.2f;

// Buttons without a PadInput, such as the guide button, give nullopt and are ignored by the
// caller.
std::optional<PadInput> from_sdl_button(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadInput::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadInput::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadInput::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadInput::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadInput::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadInput::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadInput::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadInput::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadInput::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadInput::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadInput::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadInput::DpadRight;
    default:
      return std::nullopt;
  }
}

// The rest of the travel is stretched back to 0..1, so movement starts from zero at the edge of
// the zone: 0.6 gives 0.4 / 0.8 = 0.5, and -0.6 gives -0.5.
float past_dead_zone(float v) {
  const float m = std::abs(v);
  if (m <= kDeadZone) return 0.0f;
  return std::copysign(std::min(1.0f, (m - kDeadZone) / (1.0f - kDeadZone)), v);
}

// Sint16 reaches -32768, which divides to just under -1; the clamp brings it back.
float unit_axis(Sint16 value) {
  return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

Gamepads::~Gamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

// For an added device, which is a device index; for the other events it is the instance id. The
// two must not be mixed, as pads_ uses only instance ids.
std::vector<PadChange> Gamepads::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      added(e.cdevice.which);
      return {};
    case SDL_CONTROLLERDEVICEREMOVED:
      return removed(e.cdevice.which);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
    case SDL_CONTROLLERAXISMOTION:
      return axis(e.caxis.which, e.caxis.axis, unit_axis(e.caxis.value));
    default:
      return {};
  }
}

void Gamepads::added(int device_index) {
  // SDL announces the pads present at start as well; one already open is not opened twice.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  if (id < 0 || pads_.contains(id)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (controller == nullptr) {
    log_warning("a game controller could not be opened: {}", SDL_GetError());
    return;
  }
  // The entry is made only after the controller has opened, so each pad in the map has one to
  // close.
  pads_[id].controller = controller;
  log_info("game controller connected: {}",
           SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "unnamed");
}

// Reports a release for each input still held before the pad is forgotten, so nothing stays
// pressed after unplugging. Erasing the entry also takes its axes out of drive().
std::vector<PadChange> Gamepads::removed(std::int32_t id) {
  std::vector<PadChange> out;
  auto it = pads_.find(id);
  if (it == pads_.end()) return out;
  for (std::size_t i = 0; i < it->second.held.size(); ++i) {
    if (it->second.held[i]) out.push_back({id, static_cast<PadInput>(i), false});
  }
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  log_info("game controller disconnected");
  return out;
}

std::vector<PadChange> Gamepads::button(std::int32_t id, int sdl_button, bool down) {
  std::vector<PadChange> out;
  auto it = pads_.find(id);
  const std::optional<PadInput> input = from_sdl_button(sdl_button);
  if (it != pads_.end() && input) change(id, it->second, *input, down, out);
  return out;
}

std::vector<PadChange> Gamepads::axis(std::int32_t id, int sdl_axis, float value) {
  std::vector<PadChange> out;
  auto it = pads_.find(id);
  if (it == pads_.end() || sdl_axis < 0 || sdl_axis >= static_cast<int>(it->second.axes.size())) {
    return out;
  }
  Pad& pad = it->second;
  // Stored before any threshold is tested, and for axes that act as no button too, since drive()
  // reads the raw values.
  pad.axes[static_cast<std::size_t>(sdl_axis)] = value;
  // A trigger at 0.55 presses, stays held at 0.4 and lets go at 0.29; going back to 0.4 does not
  // press it again until it passes 0.5.
  auto threshold = [&](PadInput input, float amount, float press, float release) {
    const bool held = pad.held[static_cast<std::size_t>(input)];
    if (!held && amount > press) change(id, pad, input, true, out);
    if (held && amount < release) change(id, pad, input, false, out);
  };
  switch (sdl_axis) {
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      threshold(PadInput::LeftTrigger, value, kTriggerPress, kTriggerRelease);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      threshold(PadInput::RightTrigger, value, kTriggerPress, kTriggerRelease);
      break;
    case SDL_CONTROLLER_AXIS_LEFTX:
      // The two directions share one axis with opposite signs. A flick from full left to full
      // right releases StickLeft first, then presses StickRight, within one call.
      threshold(PadInput::StickLeft, -value, kStickPress, kStickRelease);
      threshold(PadInput::StickRight, value, kStickPress, kStickRelease);
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downwards
      threshold(PadInput::StickUp, -value, kStickPress, kStickRelease);
      threshold(PadInput::StickDown, value, kStickPress, kStickRelease);
      break;
    default:
      break;
  }
  return out;
}

// Reports a change only when the held state really differs, so a repeated event adds nothing to
// out.
void Gamepads::change(std::int32_t id, Pad& pad, PadInput input, bool down,
                      std::vector<PadChange>& out) {
  const auto i = static_cast<std::size_t>(input);
  if (pad.held[i] == down) return;
  pad.held[i] = down;
  out.push_back({id, input, down});
}

// Merges all pads by taking the value of largest magnitude for each control, so an idle pad does
// not weaken the one in use.
PadDrive Gamepads::drive() const {
  PadDrive d;
  auto strongest = [](float& into, float v) {
    if (std::abs(v) > std::abs(into)) into = v;
  };
  for (const auto& [id, pad] : pads_) {
    const float stick_y = past_dead_zone(pad.axes[SDL_CONTROLLER_AXIS_LEFTY]);
    // Pushing the stick up is negative in SDL, hence the minus: with the trigger at 0.3 and the
    // stick at -0.6, stick_y is -0.5 and throttle becomes 0.5. Triggers get no dead zone here.
    strongest(d.throttle, std::max(pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT], -stick_y));
    strongest(d.brake, std::max(pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT], stick_y));
    strongest(d.steer, past_dead_zone(pad.axes[SDL_CONTROLLER_AXIS_LEFTX]));
  }
  d.throttle = std::clamp(d.throttle, 0.0f, 1.0f);
  d.brake = std::clamp(d.brake, 0.0f, 1.0f);
  return d;
}

}  // namespace engine::desktop
