#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace engine::ads {

/// The answers a simulated network owes, each due at an unscaled time. Answers fall due in time
/// order and, at equal times, in the order they were scheduled.
class DeliveryQueue {
 public:
  /// Schedules `deliver` for the first run at or after `due`.
  void schedule(double due, std::function<void()> deliver);
  /// Runs every answer due by `now` that was scheduled before this run began. Answers scheduled
  /// by the callbacks themselves wait for the next run, so a listener that asks again on failure
  /// cannot spin inside one frame.
  void run_due(double now);
  /// Drops every answer still owed; also safe from inside a running answer.
  void clear() { pending_.clear(); }
  /// How many answers are still owed.
  std::size_t size() const { return pending_.size(); }

 private:
  using Key = std::pair<double, std::uint64_t>;
  std::map<Key, std::function<void()>> pending_;
  std::uint64_t next_order_ = 0;
};

/// A delay or duration from outside as a usable number of seconds: negative, infinite and NaN
/// values would make an answer come at once or never, so they count as zero.
double usable_seconds(double seconds);

}  // namespace engine::ads
