#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/MissingReference.h"
#include "platform/core/Object.h"

namespace engine {

/// A weak handle to a scene object, component or asset: tests false once its target is gone.
template <typename T>
class Ref {
 public:
  Ref() = default;
  /// An empty Ref.
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  /// Holds `target` weakly; a null pointer gives an empty Ref.
  Ref(T* target) { reset(target); }  // NOLINT(google-explicit-constructor): Ref reads as a pointer.
  /// Holds `target` weakly.
  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const std::shared_ptr<U>& target) : ptr_(target) {  // NOLINT(google-explicit-constructor)
    if (target) target_name_ = target->name();
  }
  /// Converts from a Ref to a derived type.
  template <typename U,
            typename = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : ptr_(other.shared()), label_(other.label()) {  // NOLINT
    if (auto p = ptr_.lock()) target_name_ = p->name();
  }

  /// True while the target exists and is alive.
  explicit operator bool() const { return get() != nullptr; }
  /// The target, or nullptr when it is gone.
  T* get() const {
    T* p = ptr_.lock().get();
    return (p != nullptr && p->alive()) ? p : nullptr;
  }
  /// The target; throws `MissingReference` when it is gone.
  T& operator*() const { return require(); }
  /// The target; throws `MissingReference` when it is gone.
  T* operator->() const { return &require(); }
  /// The target; throws `MissingReference` naming this field when it is gone.
  T& require() const {
    T* p = get();
    if (p == nullptr) throw MissingReference(label_, target_name_);
    return *p;
  }
  /// A strong pointer to the target (empty when gone).
  std::shared_ptr<T> shared() const {
    auto p = ptr_.lock();
    return (p && p->alive()) ? p : nullptr;
  }
  /// Points the Ref at `target` (or empties it).
  void reset(T* target = nullptr) {
    if (target == nullptr) {
      ptr_.reset();
      return;
    }
    ptr_ = std::static_pointer_cast<T>(
        std::const_pointer_cast<Object>(static_cast<const Object*>(target)->shared_from_this()));
    target_name_ = target->name();
  }
  /// Names the field that holds this Ref, for the error when it is used empty.
  void set_label(const char* label) { label_ = label; }
  /// The holder's field name given by `set_label`.
  const char* label() const { return label_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::weak_ptr<T> ptr_;
  std::string target_name_;
  const char* label_ = "";
};

}  // namespace engine
