#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/Sequence.h"

namespace engine {

class Component;

/// Keeps the running sequences and pending delayed calls of every component and resumes them.
class SequenceRunner {
 public:
  SequenceRunner() = default;
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  /// Takes `sequence` for `owner` and runs its first step now.
  SequenceHandle start(Component& owner, Sequence sequence, std::string_view name = {});
  /// Stops one sequence; it never resumes.
  void stop(Component& owner, SequenceHandle handle);
  /// Stops the sequences of `owner` started under `name`.
  void stop_named(Component& owner, std::string_view name);
  /// Stops every sequence of `owner`.
  void stop_all(Component& owner);
  /// Schedules `method` of `owner` after `delay` scaled seconds (then every `rate` s when rate >
  /// 0).
  void invoke(Component& owner, std::string_view method, double delay, double rate);
  /// Cancels pending calls of `method` (every method when empty) on `owner`.
  void cancel_invoke(Component& owner, std::string_view method);
  /// True when a call of `method` is pending on `owner`.
  bool is_invoking(const Component& owner, std::string_view method) const;
  /// Resumes every sequence whose wait has ended, then fires due delayed calls.
  void run();
  /// The number of sequences still running.
  std::size_t running() const;

 private:
  struct Record {
    Sequence::Handle handle;
    Component* owner;  // null once stopped; never used after its component is detached
    std::uint64_t id;
    std::string name;
  };
  struct Invoke {
    Component* owner;
    std::string method;
    double due;
    double rate;
    std::uint64_t ready_frame;
  };

  void resume(std::size_t index);
  void finish(Record& record);
  void compact();
  void fire_invokes();

  std::vector<Record> records_;
  std::vector<Invoke> invokes_;
  std::uint64_t next_id_ = 1;
  int depth_ = 0;  // resumptions in progress; compaction waits until none are
};

}  // namespace engine
