#include "platform/time/Sequence.h"

#include "platform/time/Time.h"

namespace engine {

// Nested sequences never resume each other (no symmetric transfer): they hand the next coroutine
// to the runner, which resumes it. Symmetric transfer needs guaranteed tail calls, which
// WebAssembly engines in older phone browsers lack.
void Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    p.root->current = p.parent;
    p.root->step_goes_on = true;  // the awaiting sequence carries on in the same step
  }
}

void Sequence::await_suspend(Handle awaiting) noexcept {
  promise_type& child = handle_.promise();
  promise_type& root = *awaiting.promise().root;
  child.root = &root;
  child.parent = awaiting;
  root.current = handle_;
  root.step_goes_on = true;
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
