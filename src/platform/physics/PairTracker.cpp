/*
 * Turns the pairs observed in one step into sorted lists of new, touching and ended pairs by
 * comparing them with the previous step's list. Between calls previous_ stays sorted and without
 * duplicates, which the lookups rely on.
 */
#include "platform/physics/PairTracker.h"

#include <algorithm>

namespace engine {

PairTracker::Key PairTracker::key(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<Key>(a) << 32) | b;
}

bool PairTracker::touched_before(Key k) const {
  return std::binary_search(previous_.begin(), previous_.end(), k);
}

void PairTracker::finish(std::vector<Key>& entered, std::vector<Key>& stayed,
                         std::vector<Key>& exited) {
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
  // With previous {A, B} and current {B, C}, C is entered, A is exited, and B and C are both
  // stayed.
  std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                      std::back_inserter(entered));
  std::set_difference(previous_.begin(), previous_.end(), current_.begin(), current_.end(),
                      std::back_inserter(exited));
  stayed.insert(stayed.end(), current_.begin(), current_.end());
  previous_.swap(current_);
  current_.clear();
}

void PairTracker::forget(std::uint32_t id, std::vector<Key>& ended) {
  auto involves = [id](Key k) { return first(k) == id || second(k) == id; };
  for (Key k : previous_) {
    if (involves(k)) ended.push_back(k);
  }
  // Erasing keeps the order of the remaining keys, so previous_ can still be binary searched.
  std::erase_if(previous_, involves);
  std::erase_if(current_, involves);
}

void PairTracker::clear() {
  previous_.clear();
  current_.clear();
}

}  // namespace engine
