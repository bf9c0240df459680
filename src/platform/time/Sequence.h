#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

/// Identifies one running sequence, to stop it later; empty when default-constructed.
struct SequenceHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

/// A timed sequence: a coroutine member of a component that waits in scaled seconds or frames.
class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    promise_type* root = this;      ///< the outermost sequence, which holds the wait
    Handle parent;                  ///< the sequence awaiting this one, if any
    Handle current;                 ///< on the root: the innermost sequence to resume next
    bool step_goes_on = false;      ///< on the root: `current` continues this step, not on a wait
    double wait_until = 0;          ///< on the root: scaled time at which the wait ends
    std::uint64_t ready_frame = 0;  ///< on the root: first frame that may resume it
    std::exception_ptr exception;
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  /// Gives up ownership of the coroutine (the engine's runner takes it).
  Handle release() { return std::exchange(handle_, {}); }
  /// True when the sequence holds a coroutine.
  explicit operator bool() const { return static_cast<bool>(handle_); }

  /// Awaiting a sequence runs it to its end inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(Handle awaiting) noexcept;
  void await_resume();

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Awaitable that ends the first frame at which `seconds` of scaled time have passed since it
/// began.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled time (a zero or negative wait ends on the next frame).
inline WaitSeconds wait_seconds(float seconds) {
  return WaitSeconds{seconds};
}
/// Waits until the next frame.
inline WaitSeconds next_frame() {
  return WaitSeconds{0.0f};
}

}  // namespace engine
