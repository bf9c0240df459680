/*
 * Links awaited sequences to the outermost one, the root, whose promise holds the shared wait and
 * the handle to resume next, so one resumption goes straight to the innermost sequence.
 */
#include "platform/time/Sequence.h"

#include "platform/time/Time.h"

namespace engine {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    p.root->current = p.parent;
    return p.parent;  // carry on with the awaiting sequence in the same resumption
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle awaiting) noexcept {
  promise_type& child = handle_.promise();
  promise_type& root = *awaiting.promise().root;
  child.root = &root;
  child.parent = awaiting;
  root.current = handle_;
  return handle_;
}

void Sequence::await_resume() {
  if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  auto& root = *h.promise().root;
  root.current = h;
  root.wait_until = Time::time() + static_cast<double>(seconds);
  // Even a zero wait begun in frame 10 cannot end before frame 11.
  root.ready_frame = Time::frame_count() + 1;
}

}  // namespace engine
