/*
 * Answers questions about a component's state and passes its timing requests to the one running
 * engine. Sequences and delayed calls are kept by the engine's runner, so the methods here mainly
 * decide whether a request is allowed: starting a sequence needs an active object, while a delayed
 * call needs only attachment. Changing the enabled flag updates the engine's frame lists and then
 * runs the matching hook.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace engine {

// exists() is tested because current() throws without an engine, and an exception leaving a
// destructor ends the program.
Component::~Component() {
  // Detaching takes a component off the frame lists; this only guards against a missed detach.
  if ((phase_marks_[0] != 0 || phase_marks_[1] != 0) && Engine::exists())
    Engine::current().unlist(*this);
}

GameObject& Component::game_object() const {
  if (owner_ == nullptr) throw MissingReference("game object of " + type_name(), last_name_);
  return *owner_;
}

Transform& Component::transform() const {
  return game_object().transform();
}

const std::string& Component::name() const {
  return owner_ ? owner_->name() : last_name_;
}

const std::string& Component::type_name() const {
  static const std::string unknown = "Component";
  return type_ ? type_->name : unknown;
}

bool Component::is_active_and_enabled() const {
  return enabled_ && owner_ != nullptr && owner_->active_in_hierarchy();
}

void Component::set_enabled_flag(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; Engine::wake reads it once the object is
  // activated and runs OnEnable then.
  if (owner_ == nullptr || !owner_->active_in_hierarchy() || !Engine::exists()) return;
  Engine& engine = Engine::current();
  if (!engine.live(*owner_)) return;
  // The lists are updated before the hook runs, so they already match the new flag if the hook
  // flips it again.
  engine.relist(*this);
  if (enabled) {
    engine.on_component_enabled(*this);
  } else {
    engine.guard(*this, "OnDisable", [this] { OnDisable(); });
  }
}

SequenceHandle Component::start_sequence(Sequence sequence) {
  if (!alive() || owner_ == nullptr || !owner_->active_in_hierarchy()) {
    // A sequence cannot start on an inactive object; it would never be resumed.
    log_error("{} on '{}': cannot start a sequence while inactive", type_name(), name());
    return {};
  }
  return Engine::current().sequences().start(*this, std::move(sequence));
}

SequenceHandle Component::start_sequence(std::string_view name) {
  // The lookup precedes the activity check, so an unknown name is reported as such even on an
  // inactive object.
  const SequenceInfo* info = type_ ? type_->sequence(name) : nullptr;
  if (info == nullptr) {
    log_error("{}: no sequence named '{}'", type_name(), name);
    return {};
  }
  if (!alive() || owner_ == nullptr || !owner_->active_in_hierarchy()) {
    log_error("{} on '{}': cannot start sequence '{}' while inactive", type_name(), this->name(),
              name);
    return {};
  }
  return Engine::current().sequences().start(*this, info->make(*this), name);
}

SequenceHandle Component::start_leaving(Sequence leaving) {
  if (!alive() || owner_ == nullptr || !owner_->active_in_hierarchy()) {
    log_error("{} on '{}': cannot leave the scene while inactive", type_name(), name());
    return {};
  }
  Engine& engine = Engine::current();
  // Refusals come before this call because it ends the scene's sequences; the leaving sequence is
  // handed over afterwards so that it is not among them.
  engine.leave_scene();
  return engine.sequences().start_leaving(*this, std::move(leaving));
}

void Component::invoke_leaving(std::string_view method, float delay) {
  if (!attached()) return;
  Engine& engine = Engine::current();
  engine.leave_scene();
  engine.sequences().invoke_leaving(*this, method, delay);
}

void Component::stop_sequence(SequenceHandle handle) {
  if (handle) Engine::current().sequences().stop(*this, handle);
}

void Component::stop_sequence(std::string_view name) {
  Engine::current().sequences().stop_named(*this, name);
}

void Component::stop_all_sequences() {
  Engine::current().sequences().stop_all(*this);
}

void Component::invoke(std::string_view method, float delay) {
  if (!attached()) return;
  Engine::current().sequences().invoke(*this, method, delay, 0.0);
}

void Component::invoke_repeating(std::string_view method, float delay, float rate) {
  if (!attached()) return;
  // A zero, negative or NaN rate becomes 0.0, the value invoke passes for a single call, so a rate
  // of -1 does not repeat.
  Engine::current().sequences().invoke(*this, method, delay, rate > 0 ? rate : 0.0);
}

void Component::cancel_invoke(std::string_view method) {
  Engine::current().sequences().cancel_invoke(*this, method);
}

void Component::cancel_invoke() {
  Engine::current().sequences().cancel_invoke(*this, {});
}

bool Component::is_invoking(std::string_view method) const {
  return Engine::current().sequences().is_invoking(*this, method);
}

}  // namespace engine
