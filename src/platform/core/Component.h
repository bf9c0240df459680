#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/time/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEvent;
struct TypeInfo;

/// Base of everything attached to a scene object; game components override the hooks they need.
class Component : public Object {
 public:
  ~Component() override;

  /// The scene object carrying this component; throws `MissingReference` once detached.
  GameObject& game_object() const;
  /// The carrying object's transform.
  Transform& transform() const;
  /// The carrying object's name, or the last one it had once detached.
  const std::string& name() const override;
  /// True while attached to a live object.
  bool attached() const { return owner_ != nullptr; }
  /// The registered type name ("Level_Manager").
  const std::string& type_name() const;
  /// The registered type, or nullptr for a type the registry does not know.
  const TypeInfo* type_info() const { return type_; }
  /// True for components that can be switched off (`Behaviour`s); others are always enabled.
  bool enabled() const { return enabled_; }
  /// Creation order in the live scene; breaks ties of execution order.
  std::uint64_t order_key() const { return order_key_; }
  /// True when enabled and its object is active in the hierarchy.
  bool is_active_and_enabled() const;

  /// First component of type T on the same object, or nullptr.
  template <typename T>
  T* get_component() const;

  /// Starts a timed sequence; its first step runs before this returns.
  SequenceHandle start_sequence(Sequence sequence);
  /// Starts the sequence registered under `name`; logs an error and returns an empty handle if
  /// unknown.
  SequenceHandle start_sequence(std::string_view name);
  /// Leaves the loaded scene through `leaving`, the wait before the next scene loads: every other
  /// sequence and delayed call of the scene ends, and the scene gets no further physics steps,
  /// per-frame steps, sequences or delayed calls until the next scene loads.
  SequenceHandle start_leaving(Sequence leaving);
  /// Leaves the loaded scene (as `start_leaving`) through a delayed call of `method` after `delay`
  /// scaled seconds.
  void invoke_leaving(std::string_view method, float delay);
  /// Stops one sequence of this component; it never resumes.
  void stop_sequence(SequenceHandle handle);
  /// Stops every sequence of this component started by that name.
  void stop_sequence(std::string_view name);
  /// Stops every sequence of this component.
  void stop_all_sequences();
  /// Calls the registered method `method` after `delay` scaled seconds.
  void invoke(std::string_view method, float delay);
  /// Calls `method` after `delay`, then every `rate` scaled seconds.
  void invoke_repeating(std::string_view method, float delay, float rate);
  /// Cancels pending delayed calls of `method` on this component.
  void cancel_invoke(std::string_view method);
  /// Cancels every pending delayed call on this component.
  void cancel_invoke();
  /// True when a delayed call of `method` is pending on this component.
  bool is_invoking(std::string_view method) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnPointerDown(PointerEvent&) {}
  virtual void OnPointerUp(PointerEvent&) {}
  /// A held pointer moved (the steering wheel follows the finger).
  virtual void OnPointerDrag(PointerEvent&) {}

 protected:
  void set_enabled_flag(bool enabled);

 private:
  friend class GameObject;
  friend class Engine;
  friend class Registry;
  friend class SequenceRunner;
  friend class SceneLoader;
  friend class PhaseList;

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::string last_name_;
  std::uint64_t order_key_ = 0;  // creation order, so that scene order breaks execution-order ties
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool start_queued_ = false;
  std::uint8_t phase_marks_[2] = {0, 0};  // where the Update and LateUpdate lists hold it
  int live_sequences_ = 0;
  int live_invokes_ = 0;
};

/// A component with an enabled switch: disabled behaviours get no per-frame calls.
class Behaviour : public Component {
 public:
  /// Switches the behaviour on or off (OnEnable / OnDisable when its object is active).
  void set_enabled(bool enabled) { set_enabled_flag(enabled); }
};

}  // namespace engine
