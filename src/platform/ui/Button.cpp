/*
 * Loads a button's bindings from scene JSON, checking each type, method and argument against the
 * registry, and later runs them on a click. An accepted press sets a flag that the release reads
 * and clears; `click` follows only if the button is still interactable and the pointer is still
 * over it. Scene bindings run first, then listeners added from code, each under its own engine
 * guard.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiSound.h"

namespace engine {

ENGINE_REGISTER(Button);

namespace {

Value arg_from_json(const nlohmann::json& j, ArgKind kind, const LoadContext& ctx) {
  switch (kind) {
    case ArgKind::None:
      if (!j.is_null()) ctx.fail("this method takes no argument");
      return std::monostate{};
    case ArgKind::Int: {
      int v = 0;
      FieldCodec<int>::load(v, j, ctx);
      return v;
    }
    case ArgKind::Float:
      return codec_detail::json_number(j, ctx);
    case ArgKind::Bool:
      if (!j.is_boolean()) ctx.fail("expected true or false");
      return j.get<bool>();
    case ArgKind::String:
      if (!j.is_string()) ctx.fail("expected a string");
      return j.get<std::string>();
    case ArgKind::Object:
      // The caller loads the object reference into `arg_object`, so the plain value stays empty.
      return std::monostate{};
  }
  return std::monostate{};
}

}  // namespace

void FieldCodec<ButtonBinding>::load(ButtonBinding& f, const nlohmann::json& j,
                                     const LoadContext& ctx) {
  if (!j.is_object()) ctx.fail("a binding is {target, component, method, arg}");
  for (const char* key : {"target", "component", "method"}) {
    if (!j.contains(key) || !j[key].is_string()) ctx.at(key).fail("expected a string");
  }
  FieldCodec<Ref<GameObject>>::load(f.target, j["target"], ctx.at("target"));
  f.component = j["component"].get<std::string>();
  f.method = j["method"].get<std::string>();
  // A missing `arg` is read as null, which suits a method without an argument but is refused by
  // the Bool and String cases.
  const nlohmann::json arg = j.contains("arg") ? j["arg"] : nlohmann::json();
  if (f.component == "GameObject") {
    if (f.method != "SetActive") ctx.at("method").fail("GameObject offers only SetActive");
    // Loading as Bool here is what lets `click` read the argument with `std::get<bool>`.
    f.arg = arg_from_json(arg, ArgKind::Bool, ctx.at("arg"));
    return;
  }
  const TypeInfo* type = Registry::instance().find(f.component);
  if (type == nullptr) ctx.at("component").fail("unknown component type '" + f.component + "'");
  const MethodInfo* method = type->method(f.method);
  if (method == nullptr)
    ctx.at("method").fail("'" + f.component + "' has no method '" + f.method + "'");
  if (method->arg == ArgKind::Object && !arg.is_null()) {
    FieldCodec<Ref<GameObject>>::load(f.arg_object, arg, ctx.at("arg"));
  }
  f.arg = arg_from_json(arg, method->arg, ctx.at("arg"));
}

void Button::set_interactable(bool on) {
  interactable_ = on;
  // Drops a press in progress, so switching the button off and on again before the release gives
  // no click.
  if (!on) pressed_ = false;
}

// The click sounds on the press, under the finger, not on the release that runs the bindings.
void Button::OnPointerDown(PointerEvent&) {
  pressed_ = interactable_;
  if (pressed_ && !sounds_own_press()) UiSound::of(Engine::current()).play_click();
}

bool Button::sounds_own_press() const {
  for (const auto& component : game_object().components()) {
    if (component->alive() && dynamic_cast<const SoundsOwnPress*>(component.get()) != nullptr) {
      return true;
    }
  }
  return false;
}

void Button::OnPointerUp(PointerEvent& event) {
  // Cleared before `click` runs, so bindings already see the button as released; a release
  // elsewhere resets it too.
  const bool was_pressed = pressed_;
  pressed_ = false;
  if (was_pressed && interactable_ && event.released_over) click();
}

void Button::click() {
  Engine& engine = Engine::current();
  for (const ButtonBinding& b : onClick) {
    engine.guard(*this, "onClick", [&] {
      GameObject& target = b.target.require();
      if (b.component == "GameObject") {
        target.set_active(std::get<bool>(b.arg));
        // Leaves only this binding's lambda; the loop goes on to the next binding.
        return;
      }
      Component* component = target.get_component(b.component);
      if (component == nullptr) {
        log_error("button '{}': '{}' has no {}", name(), target.name(), b.component);
        return;
      }
      // With no object set, an Object method receives the empty value held in `b.arg`.
      const Value arg = b.arg_object ? Value(static_cast<Object*>(b.arg_object.get())) : b.arg;
      Registry::call(*component, b.method, arg);
    });
  }
  for (auto& listener : listeners_) engine.guard(*this, "onClick", listener);
}

Color Button::state_color(bool hovered) const {
  // Disabled wins over pressed, and pressed over hovered.
  if (!interactable_) return disabledColor;
  if (pressed_) return pressedColor;
  return hovered ? highlightedColor : normalColor;
}

}  // namespace engine
