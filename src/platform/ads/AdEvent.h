#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/GuardedCall.h"

namespace engine::ads {

/// An event of a display-network ad. Every handler is subscribed together with its owner, held
/// weakly: an ad can outlive the component that subscribed (the network keeps a showing ad alive
/// until it closes), and a handler whose owner is gone is skipped and dropped, never called.
template <typename... Args>
class AdEvent {
 public:
  /// What a handler receives.
  using Handler = std::function<void(Args...)>;

  /// Creates an event named `name` in error log lines.
  explicit AdEvent(std::string name) : name_(std::move(name)) {}
  AdEvent(const AdEvent&) = delete;
  AdEvent& operator=(const AdEvent&) = delete;

  /// Calls `handler` on every emit for as long as `owner` lives.
  void subscribe(std::weak_ptr<const void> owner, Handler handler) {
    subscribers_.push_back({std::move(owner), std::move(handler)});
  }

  /// Calls `method` of `owner` on every emit for as long as `owner` lives.
  template <typename T, typename C>
  requires std::derived_from<T, C>
  void subscribe(const std::weak_ptr<T>& owner, void (C::*method)(Args...)) {
    T* target = owner.lock().get();
    subscribe(std::weak_ptr<const void>(owner),
              [target, method](Args... args) { (target->*method)(args...); });
  }

  /// Calls `method` of `owner` on every emit for as long as `owner` lives (held weakly).
  template <typename T, typename C>
  requires std::derived_from<T, C>
  void subscribe(const std::shared_ptr<T>& owner, void (C::*method)(Args...)) {
    subscribe(std::weak_ptr<T>(owner), method);
  }

  /// Calls every live subscriber in subscription order, each guarded.
  void emit(Args... args) {
    drop_dead();
    // A handler may subscribe more, or drop the last reference to the ad and with it this event:
    // from here on only locals are touched.
    const std::vector<Subscriber> current = subscribers_;
    const std::string name = name_;
    for (const Subscriber& s : current) {
      const std::shared_ptr<const void> alive = s.owner.lock();
      if (!alive) continue;
      guarded_call(name, [&] { s.handler(args...); });
    }
  }

  /// Subscribers whose owners still live.
  std::size_t subscriber_count() const {
    return static_cast<std::size_t>(
        std::count_if(subscribers_.begin(), subscribers_.end(),
                      [](const Subscriber& s) { return !s.owner.expired(); }));
  }

 private:
  struct Subscriber {
    std::weak_ptr<const void> owner;
    Handler handler;
  };

  void drop_dead() {
    std::erase_if(subscribers_, [](const Subscriber& s) { return s.owner.expired(); });
  }

  std::string name_;
  std::vector<Subscriber> subscribers_;
};

}  // namespace engine::ads
