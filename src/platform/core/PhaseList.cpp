/*
 * Keeps a phase's components sorted while they join and leave, even from inside the calls of
 * `run`. Each component carries a mark for this list, which `join`, `leave` and `insert` must keep
 * in step with `entries_` and `pending_`.
 */
#include "platform/core/PhaseList.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace engine {

enum : std::uint8_t { kAbsent = 0, kListed = 1, kPending = 2 };

std::uint8_t& PhaseList::mark(Component& component) const {
  return component.phase_marks_[slot_];
}

// `leave` finds an entry by computing this again, so order and key must not change while a
// component is listed. Without type info the order is 0.
PhaseList::Entry PhaseList::entry_of(Component& component) {
  const int order = component.type_info() ? component.type_info()->order : 0;
  return {order, component.order_key(), &component};
}

void PhaseList::join(Component& component) {
  std::uint8_t& m = mark(component);
  if (m != kAbsent) return;
  if (running_) {
    insert(component);
  } else {
    pending_.push_back(&component);
    m = kPending;
  }
}

void PhaseList::leave(Component& component) {
  std::uint8_t& m = mark(component);
  if (m == kPending) {
    std::erase(pending_, &component);
  } else if (m == kListed) {
    const Entry e = entry_of(component);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), e, before);
    if (it != entries_.end() && it->component == &component) {
      // Blanked rather than erased, so indexes stay valid for a loop in progress.
      it->component = nullptr;
      ++holes_;
    }
  }
  m = kAbsent;
}

// Back into its own hole when it left one, else into its place in the order.
void PhaseList::insert(Component& component) {
  const Entry e = entry_of(component);
  auto it = std::lower_bound(entries_.begin(), entries_.end(), e, before);
  if (it != entries_.end() && it->order == e.order && it->key == e.key) {
    it->component = &component;
    --holes_;
  } else {
    const auto index = static_cast<std::size_t>(it - entries_.begin());
    entries_.insert(it, e);
    // An insertion at or before the cursor shifts the running component back by one. With the
    // cursor at 3 and an insertion at 1 it moves to 4, so the loop goes on with 5 instead of
    // calling it twice.
    if (running_ && index <= cursor_) ++cursor_;
  }
  mark(component) = kListed;
}

void PhaseList::take_pending() {
  if (pending_.size() <= 4) {
    for (Component* c : pending_) insert(*c);
    pending_.clear();
  }
  // Few joiners have been inserted by now; a rebuild follows only if holes exceed half: 5 of 10
  // stay, 6 of 10 are swept.
  if (pending_.empty() && holes_ * 2 <= entries_.size()) return;
  // Many at once (a scene's first frame, a big panel shown): one merge instead of many inserts.
  std::vector<Entry> fresh;
  fresh.reserve(pending_.size());
  for (Component* c : pending_) {
    fresh.push_back(entry_of(*c));
    mark(*c) = kListed;
  }
  pending_.clear();
  std::sort(fresh.begin(), fresh.end(), before);
  std::vector<Entry> merged;
  merged.reserve(entries_.size() - holes_ + fresh.size());
  auto f = fresh.begin();
  for (const Entry& e : entries_) {
    // Also drops the old hole of a component that rejoined, as its new entry is in `fresh`.
    if (e.component == nullptr) continue;
    while (f != fresh.end() && before(*f, e)) merged.push_back(*f++);
    merged.push_back(e);
  }
  merged.insert(merged.end(), f, fresh.end());
  entries_ = std::move(merged);
  holes_ = 0;
}

}  // namespace engine
