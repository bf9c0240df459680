#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace engine {

/// One on-click action of a button: a registered method of a component on a target object.
struct ButtonBinding {
  Ref<GameObject> target;
  std::string component;  ///< registered type name, or "GameObject" for SetActive
  std::string method;
  Value arg;  ///< the argument as set in the scene (objects live in `arg_object`)
  Ref<GameObject> arg_object;
};

/// Reads a binding {target, component, method, arg}, checking the type and method by name.
template <>
struct FieldCodec<ButtonBinding> {
  static constexpr const char* kind = "binding";
  static void load(ButtonBinding& f, const nlohmann::json& j, const LoadContext& ctx);
  static Value get(const ButtonBinding&) { return std::monostate{}; }
  static void set(ButtonBinding&, const Value&) { throw ValueError("bindings are set in scenes"); }
};

/// A pressable UI element: clicks when pressed and runs its bindings in order on a release over
/// it, while interactable.
class Button : public Behaviour {
 public:
  std::vector<ButtonBinding> onClick;
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  template <typename S>
  static void describe(S& s) {
    s.field("interactable", &Button::interactable_)
        .field("onClick", &Button::onClick)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor);
  }

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;

  /// True when the button reacts to presses.
  bool interactable() const { return interactable_; }
  /// Makes the button pressable or not.
  void set_interactable(bool on);
  /// True while a pointer holds the button down.
  bool pressed() const { return pressed_; }
  /// Adds an action run after the scene's bindings on every click.
  void add_listener(std::function<void()> action) { listeners_.push_back(std::move(action)); }
  /// Runs the bindings and listeners as a click does.
  void click();
  /// The tint the button shows now (normal, pressed or disabled), for renderers.
  Color state_color(bool hovered) const;

 private:
  bool sounds_own_press() const;

  bool interactable_ = true;
  bool pressed_ = false;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
