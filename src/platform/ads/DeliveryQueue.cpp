#include "platform/ads/DeliveryQueue.h"

#include <cmath>

namespace engine::ads {

void DeliveryQueue::schedule(double due, std::function<void()> deliver) {
  pending_.emplace(Key{due, next_order_++}, std::move(deliver));
}

void DeliveryQueue::run_due(double now) {
  const std::uint64_t scheduled_before = next_order_;
  // Answers scheduled during this run are due no earlier than `now`, so they sort after every
  // answer that is still eligible; the first entry alone decides whether to go on.
  while (!pending_.empty()) {
    auto first = pending_.begin();
    if (first->first.first > now || first->first.second >= scheduled_before) break;
    std::function<void()> deliver = std::move(first->second);
    pending_.erase(first);
    deliver();
  }
}

double usable_seconds(double seconds) {
  return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

}  // namespace engine::ads
