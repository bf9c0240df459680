#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

/// The components one per-frame phase calls (Update or LateUpdate), in execution order, then scene
/// order. Only components that can run are listed (enabled, started, on an active object), so a
/// frame touches live callbacks only: a leaver leaves a hole, a joiner outside the phase waits
/// until the phase begins, and a joiner during the phase takes its place at once, as it would run
/// this frame if it comes after the component running now.
class PhaseList {
 public:
  /// `slot` tells this list's mark in each component apart from the other phase's.
  explicit PhaseList(int slot) : slot_(slot) {}

  /// Lists a component that can run now; nothing when already listed.
  void join(Component& component);
  /// Takes a component off the list; nothing when not listed.
  void leave(Component& component);
  /// Calls `call(component)` for every listed component in order, including those that join
  /// behind the running one meanwhile.
  template <typename F>
  void run(F&& call);
  /// The number of listed components.
  std::size_t size() const { return entries_.size() - holes_ + pending_.size(); }

 private:
  struct Entry {
    int order;
    std::uint64_t key;
    Component* component;
  };
  static Entry entry_of(Component& component);
  static bool before(const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.key < b.key;
  }
  void insert(Component& component);
  void take_pending();
  std::uint8_t& mark(Component& component) const;

  // Close enough to hide the fetch of a component's first cache line behind the calls between.
  static constexpr std::size_t kPrefetchAhead = 8;

  int slot_;
  std::vector<Entry> entries_;       // sorted; a null component is the hole of one that left
  std::vector<Component*> pending_;  // joined since the phase last ran
  std::size_t holes_ = 0;
  std::size_t cursor_ = 0;
  bool running_ = false;
};

template <typename F>
void PhaseList::run(F&& call) {
  take_pending();
  struct Running {
    PhaseList& list;
    ~Running() { list.running_ = false; }
  } running{*this};
  running_ = true;
  for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
    if (cursor_ + kPrefetchAhead < entries_.size())
      __builtin_prefetch(entries_[cursor_ + kPrefetchAhead].component);
    if (Component* c = entries_[cursor_].component) call(*c);
  }
}

}  // namespace engine
