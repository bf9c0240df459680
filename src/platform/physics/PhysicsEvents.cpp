/*
 * Sends queued physics events to the components on both sides of a pair, a's side first. Each side
 * reaches the collider's own object and then its rigid body's object, and b's side sees velocity,
 * impulse and normals reversed. Handlers can change the world or queue more events, so whether an
 * event still applies is checked again before each component.
 */
#include "platform/physics/PhysicsEvents.h"

#include <array>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

bool still_live(const PhysicsEvent& e) {
  return e.scripted || e.kind == PhysicsEventKind::TriggerExit ||
         (e.a->in_world() && e.b->in_world());
}

Collision collision_for(const PhysicsEvent& e, Collider& other, bool side_a) {
  Collision c;
  c.collider = &other;
  c.rigidbody = other.attached_rigidbody();
  // The stored velocity is b's minus a's. With a at rest and b moving at +3 along X, a's side gets
  // +3 and b's side gets -3.
  c.relative_velocity = side_a ? e.relative_velocity : -e.relative_velocity;
  c.impulse = side_a ? e.impulse_on_a : -e.impulse_on_a;
  c.contacts = e.points;
  if (!side_a) {
    for (ContactPoint& p : c.contacts) p.normal = -p.normal;
  }
  return c;
}

void call(Engine& engine, Component& c, const PhysicsEvent& e, Collider& other, bool side_a) {
  switch (e.kind) {
    case PhysicsEventKind::TriggerEnter:
      engine.guard(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
      break;
    case PhysicsEventKind::TriggerStay:
      engine.guard(c, "OnTriggerStay", [&] { c.OnTriggerStay(other); });
      break;
    case PhysicsEventKind::TriggerExit:
      engine.guard(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
      break;
    case PhysicsEventKind::CollisionEnter: {
      Collision collision = collision_for(e, other, side_a);
      engine.guard(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
      break;
    }
  }
}

}  // namespace

void EventQueue::flush(Engine& engine) {
  if (sending_) return;  // the flush that is running sends what was just queued, in order
  sending_ = true;
  // A flush can also start outside a step, at the end of a frame or from a script, so the caller's
  // flag is put back afterwards.
  const bool was_fixed = engine.in_fixed_step;
  engine.in_fixed_step = true;
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    // Moved out before delivery because a handler that queues an event can make queue_ reallocate,
    // which would leave a reference into it dangling.
    const PhysicsEvent e = std::move(queue_[i]);
    deliver(engine, e);
  }
  queue_.clear();
  engine.in_fixed_step = was_fixed;
  sending_ = false;
}

void EventQueue::deliver(Engine& engine, const PhysicsEvent& e) {
  if (!e.a || !e.b) return;
  deliver_side(engine, e, true);
  deliver_side(engine, e, false);
}

void EventQueue::deliver_side(Engine& engine, const PhysicsEvent& e, bool side_a) {
  Collider& self = side_a ? *e.a : *e.b;
  Collider& other = side_a ? *e.b : *e.a;
  if (!self.attached() || !other.attached()) return;
  GameObject* owner = &self.game_object();
  Rigidbody* body = self.attached_rigidbody();
  GameObject* body_owner = body ? &body->game_object() : nullptr;
  // When the body sits on the collider's own object the second entry is null, so its components
  // are not called twice for one event.
  const std::array<GameObject*, 2> recipients{owner, body_owner != owner ? body_owner : nullptr};
  for (GameObject* recipient : recipients) {
    if (recipient == nullptr) continue;
    // Index loop and a strong hold: a handler may add components, or destroy this one.
    for (std::size_t i = 0; i < recipient->components().size(); ++i) {
      if (!still_live(e) || !self.attached() || !other.attached()) return;
      const std::shared_ptr<Component> c = recipient->components()[i];
      if (c->is_active_and_enabled()) call(engine, *c, e, other, side_a);
    }
  }
}

}  // namespace engine
