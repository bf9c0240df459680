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

  /// Takes `sequence` for `owner` and runs its first step now; refused while the scene is left.
  SequenceHandle start(Component& owner, Sequence sequence, std::string_view name = {});
  /// Like `start`, for the sequence that leaves the scene: it alone runs on while the scene is
  /// left.
  SequenceHandle start_leaving(Component& owner, Sequence sequence);
  /// Stops one sequence; it never resumes.
  void stop(Component& owner, SequenceHandle handle);
  /// Stops the sequences of `owner` started under `name`.
  void stop_named(Component& owner, std::string_view name);
  /// Stops every sequence of `owner`.
  void stop_all(Component& owner);
  /// Schedules `method` of `owner` after `delay` scaled seconds (then every `rate` s when rate >
  /// 0).
  void invoke(Component& owner, std::string_view method, double delay, double rate);
  /// Like `invoke` once, for the delayed call that leaves the scene.
  void invoke_leaving(Component& owner, std::string_view method, double delay);
  /// Cancels pending calls of `method` (every method when empty) on `owner`.
  void cancel_invoke(Component& owner, std::string_view method);
  /// True when a call of `method` is pending on `owner`.
  bool is_invoking(const Component& owner, std::string_view method) const;
  /// Resumes every sequence whose wait has ended, then fires due delayed calls.
  void run();
  /// The number of sequences still running.
  std::size_t running() const;

  /// Starts leaving the loaded scene: every sequence and delayed call ends, but those that do the
  /// leaving, and no new one starts until `scene_loaded`. A level being left can then neither
  /// change the time scale under its own loading wait, nor open a panel or write progress.
  void leave_scene();
  /// True from `leave_scene` until the next scene loads.
  bool scene_left() const { return scene_left_; }
  /// A new scene was loaded: sequences and delayed calls start again.
  void scene_loaded() { scene_left_ = false; }

 private:
  struct Record {
    Sequence::Handle handle;
    Component* owner;  // null once stopped; never used after its component is detached
    std::uint64_t id;
    std::string name;
    bool leaving = false;
  };
  struct Invoke {
    Component* owner;
    std::string method;
    double due;
    double rate;
    std::uint64_t ready_frame;
    bool leaving = false;
  };

  SequenceHandle add(Component& owner, Sequence sequence, std::string_view name, bool leaving);
  void add_invoke(Component& owner, std::string_view method, double delay, double rate,
                  bool leaving);
  void resume(std::size_t index);
  void finish(Record& record);
  void compact();
  void fire_invokes();

  std::vector<Record> records_;
  std::vector<Invoke> invokes_;
  std::uint64_t next_id_ = 1;
  int depth_ = 0;  // resumptions in progress; compaction waits until none are
  bool scene_left_ = false;
};

}  // namespace engine
