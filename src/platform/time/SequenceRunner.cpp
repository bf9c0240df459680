/*
 * Owns the coroutines and delayed method calls that components start, and moves them on when run()
 * is called. A new sequence takes its first step inside start; later steps wait until the time and
 * frame stored on its root promise are reached. Clearing a record's owner marks it as ended, and
 * compact() frees it later, since a step may stop its own sequence. Each component's live counts
 * must change together with those owners, because they serve as shortcuts for skipping the
 * searches.
 */
#include "platform/time/SequenceRunner.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

// Summing frame times in floating point drifts by far less than this; without the slack a
// two-second wait could end a frame late because 120 frames added up to 1.9999999 s.
constexpr double kWaitSlack = 1e-9;

// The frame test keeps a zero wait from ending in the frame that began it; the time test covers
// longer waits.
bool wait_over(double until, std::uint64_t ready_frame) {
  return Time::frame_count() >= ready_frame && Time::time() >= until - kWaitSlack;
}

}  // namespace

// Stopped sequences that were not compacted yet still hold a handle, so they are destroyed here
// too.
SequenceRunner::~SequenceRunner() {
  for (auto& r : records_) {
    if (r.handle) r.handle.destroy();
  }
}

// After leave_scene() this returns an empty handle, and the unused coroutine is destroyed with the
// parameter.
SequenceHandle SequenceRunner::start(Component& owner, Sequence sequence, std::string_view name) {
  if (scene_left_) return {};
  return add(owner, std::move(sequence), name, false);
}

// Works even after the scene was left, and the flag makes leave_scene() spare the sequence.
SequenceHandle SequenceRunner::start_leaving(Component& owner, Sequence sequence) {
  return add(owner, std::move(sequence), {}, true);
}

SequenceHandle SequenceRunner::add(Component& owner, Sequence sequence, std::string_view name,
                                   bool leaving) {
  if (!sequence || !owner.attached()) return {};
  const std::uint64_t id = next_id_++;
  records_.push_back({sequence.release(), &owner, id, std::string(name), leaving});
  auto& promise = records_.back().handle.promise();
  // The root's `current` starts empty and must be set before the first resume, which goes through
  // it.
  promise.current = records_.back().handle;
  // Raised before the first step, because a sequence that ends within it lowers the count again in
  // finish().
  ++owner.live_sequences_;
  resume(records_.size() - 1);
  return SequenceHandle{id};
}

// A step may start further sequences and so re-enter this function; depth_ counts the nesting and
// holds compact() back. The promise lives in the coroutine, so the reference survives growth of
// the vector.
void SequenceRunner::resume(std::size_t index) {
  ++depth_;
  Sequence::Handle root = records_[index].handle;
  auto& promise = root.promise();
  // Awaiting a child sets `current` to the child and the flag to true, so the loop enters it at
  // once. When the child ends, its final awaiter does the same for the parent. A timed wait leaves
  // the flag false and ends the step.
  do {
    promise.step_goes_on = false;
    promise.current.resume();
  } while (promise.step_goes_on);
  --depth_;
  // The vector may have grown while the step ran: look the record up again by index.
  Record& record = records_[index];
  // A sequence stopped during its own step has no owner and was already uncounted, so finish()
  // must not run for it.
  if (record.owner != nullptr && root.done()) finish(record);
}

void SequenceRunner::finish(Record& record) {
  auto& promise = record.handle.promise();
  if (promise.exception) {
    try {
      std::rethrow_exception(promise.exception);
    } catch (const std::exception& error) {
      Engine::current().report(*record.owner, "sequence", error);
    }
  }
  --record.owner->live_sequences_;
  record.owner = nullptr;
}

// The coroutine is not destroyed here, as it may be the one making this call.
void SequenceRunner::stop(Component& owner, SequenceHandle handle) {
  for (auto& r : records_) {
    if (r.owner == &owner && r.id == handle.id) {
      --owner.live_sequences_;
      r.owner = nullptr;
    }
  }
}

void SequenceRunner::stop_named(Component& owner, std::string_view name) {
  for (auto& r : records_) {
    if (r.owner == &owner && r.name == name) {
      --owner.live_sequences_;
      r.owner = nullptr;
    }
  }
}

void SequenceRunner::stop_all(Component& owner) {
  if (owner.live_sequences_ == 0) return;
  for (auto& r : records_) {
    if (r.owner == &owner) r.owner = nullptr;
  }
  owner.live_sequences_ = 0;
}

void SequenceRunner::invoke(Component& owner, std::string_view method, double delay, double rate) {
  if (!scene_left_) add_invoke(owner, method, delay, rate, false);
}

void SequenceRunner::invoke_leaving(Component& owner, std::string_view method, double delay) {
  add_invoke(owner, method, delay, 0.0, true);
}

void SequenceRunner::add_invoke(Component& owner, std::string_view method, double delay,
                                double rate, bool leaving) {
  const TypeInfo* type = owner.type_info();
  if (type == nullptr || type->method(method) == nullptr) {
    // The name is checked when the call is queued, so a wrong one is logged at once and nothing is
    // scheduled.
    log_error("{}: no method '{}' to call by name", owner.type_name(), method);
    return;
  }
  invokes_.push_back(
      {&owner, std::string(method), Time::time() + delay, rate, Time::frame_count() + 1, leaving});
  ++owner.live_invokes_;
}

void SequenceRunner::leave_scene() {
  // From here on start() and invoke() refuse new work, while the leaving variants still accept it.
  scene_left_ = true;
  for (auto& r : records_) {
    if (r.owner == nullptr || r.leaving) continue;
    --r.owner->live_sequences_;
    r.owner = nullptr;
  }
  for (auto& i : invokes_) {
    if (i.owner == nullptr || i.leaving) continue;
    --i.owner->live_invokes_;
    i.owner = nullptr;
  }
}

void SequenceRunner::cancel_invoke(Component& owner, std::string_view method) {
  if (owner.live_invokes_ == 0) return;
  for (auto& i : invokes_) {
    // An empty method name cancels all of the owner's pending calls.
    if (i.owner == &owner && (method.empty() || i.method == method)) {
      i.owner = nullptr;
      --owner.live_invokes_;
    }
  }
}

bool SequenceRunner::is_invoking(const Component& owner, std::string_view method) const {
  if (owner.live_invokes_ == 0) return false;
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const Invoke& i) { return i.owner == &owner && i.method == method; });
}

void SequenceRunner::run() {
  // Fixed before the loop, so sequences started during this pass, which have already taken their
  // first step, are not resumed again in it.
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = records_[i];
    if (r.owner == nullptr) continue;
    const auto& root = r.handle.promise();
    if (!wait_over(root.wait_until, root.ready_frame)) continue;
    resume(i);
  }
  fire_invokes();
  compact();
}

void SequenceRunner::fire_invokes() {
  const std::size_t count = invokes_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copied because the called method may queue more calls and move the vector's storage.
    Invoke call = invokes_[i];
    if (call.owner == nullptr || !wait_over(call.due, call.ready_frame)) continue;
    Component& owner = *call.owner;
    if (call.rate > 0) {
      // Counted from the due time, not from now, so lateness does not add up: due at 1.0 with rate
      // 0.5 and run at 1.02, the next is due at 1.5. One pass makes at most one call per entry.
      invokes_[i].due += call.rate;
    } else {
      // A one-time call is cleared before it is made, so the method sees itself as no longer
      // pending and can queue itself again.
      invokes_[i].owner = nullptr;
      --owner.live_invokes_;
    }
    Engine::current().guard(owner, call.method.c_str(),
                            [&] { Registry::call(owner, call.method, std::monostate{}); });
  }
}

void SequenceRunner::compact() {
  // While a step is running, erasing could destroy its coroutine or shift the index that resume()
  // uses afterwards.
  if (depth_ > 0) return;
  std::erase_if(records_, [](Record& r) {
    if (r.owner != nullptr) return false;
    r.handle.destroy();
    return true;
  });
  std::erase_if(invokes_, [](const Invoke& i) { return i.owner == nullptr; });
}

// Ended records that await compact() have no owner and are not counted.
std::size_t SequenceRunner::running() const {
  return static_cast<std::size_t>(
      std::count_if(records_.begin(), records_.end(), [](const Record& r) { return r.owner; }));
}

}  // namespace engine
