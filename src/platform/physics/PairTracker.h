#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Remembers which pairs of colliders touched in the last step and tells what began, went on and
/// ended in this one. Pairs are unordered; every list comes out sorted, so dispatch order does not
/// depend on the order in which the broadphase happened to report them.
class PairTracker {
 public:
  using Key = std::uint64_t;

  /// The key of the unordered pair {a, b}.
  static Key key(std::uint32_t a, std::uint32_t b);
  /// The smaller id of a pair.
  static std::uint32_t first(Key k) { return static_cast<std::uint32_t>(k >> 32); }
  /// The larger id of a pair.
  static std::uint32_t second(Key k) { return static_cast<std::uint32_t>(k & 0xffffffffu); }

  /// Records that the pair touches in the step being observed (repeats are fine).
  void observe(Key k) { current_.push_back(k); }
  /// True when the pair touched in the previous step.
  bool touched_before(Key k) const;
  /// Ends the observed step: `entered` are new pairs, `stayed` every pair touching now (new ones
  /// included) and `exited` the pairs of the previous step that touch no more.
  void finish(std::vector<Key>& entered, std::vector<Key>& stayed, std::vector<Key>& exited);
  /// Drops every pair that involves `id` (a collider left the world) and appends them to `ended`.
  void forget(std::uint32_t id, std::vector<Key>& ended);
  /// Forgets everything without reporting it (a scene is unloading).
  void clear();
  /// The pairs touching after the last finished step.
  const std::vector<Key>& touching() const { return previous_; }

 private:
  std::vector<Key> previous_;
  std::vector<Key> current_;
};

}  // namespace engine
