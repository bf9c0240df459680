#pragma once

#include <memory>
#include <vector>

#include "platform/physics/Collision.h"

namespace engine {

class Collider;
class Engine;

/// The kinds of callback a physics step sends.
enum class PhysicsEventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

/// One callback waiting to be sent to both sides of a pair.
struct PhysicsEvent {
  PhysicsEventKind kind = PhysicsEventKind::TriggerEnter;  ///< which callback
  std::shared_ptr<Collider> a, b;    ///< the pair, held until the callback has gone out
  std::vector<ContactPoint> points;  ///< as seen from `a`
  glm::vec3 impulse_on_a{0.0f};
  glm::vec3 relative_velocity{0.0f};  ///< b's velocity minus a's
  bool scripted = false;  ///< sent by a script: both sides get it whatever the world holds
};

/// Holds the callbacks of a step until Bullet is done, then sends them one by one. Handlers may
/// move, switch off or destroy anything: an event whose collider left the world is not sent on,
/// except the exit that says so.
class EventQueue {
 public:
  /// Queues an event.
  void push(PhysicsEvent event) { queue_.push_back(std::move(event)); }
  /// Sends every queued event, and those that handlers queue meanwhile, with the fixed step's time.
  void flush(Engine& engine);
  /// True while events are being sent.
  bool sending() const { return sending_; }
  /// Drops every queued event.
  void clear() { queue_.clear(); }

 private:
  void deliver(Engine& engine, const PhysicsEvent& e);
  void deliver_side(Engine& engine, const PhysicsEvent& e, bool side_a);

  std::vector<PhysicsEvent> queue_;
  bool sending_ = false;
};

}  // namespace engine
