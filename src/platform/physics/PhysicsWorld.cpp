/*
 * Keeps an engine's colliders, bodies and vehicles in a Bullet scene and turns the overlaps and
 * contacts found there into callbacks. A fixed step lets destroyed members go, carries moved
 * transforms in, steps Bullet, writes the poses back and sorts the pairs into entered, stayed and
 * exited. The resulting events wait in one queue until the step is over, so handlers never run in
 * the middle of it. Members are held by plain pointers, and a member's `world_` tells whether it
 * is in, so joining or leaving twice does nothing.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

using physics_detail::ColliderSlot;

// Bullet drops a contact's points whenever the boxes part by a hair or slide a little, as a car
// resting against a wall does on its springs. A contact therefore lasts while the two boxes,
// grown by this much, still overlap; it begins only when Bullet finds them touching.
constexpr float kContactSkin = 0.02f;

// Each half size grows by 0.01, so two facing boxes together bridge a gap of 0.02: 0.015 apart
// they still overlap, 0.025 apart they do not.
OrientedBox grown(OrientedBox box) {
  box.half_size += glm::vec3(kContactSkin * 0.5f);
  return box;
}

// The variable exists for its initializer, which adds the factory during static initialization;
// the comma expression then yields true.
const bool registered = (Engine::add_subsystem_factory(
                             [](Engine& engine) { return std::make_unique<PhysicsWorld>(engine); }),
                         true);

// A pending destroy on a parent counts too, since the children go with it.
bool going_away(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (o->destroy_pending()) return true;
  }
  return false;
}

// Shares ownership, so a queued event keeps its collider alive until it is sent. The collider must
// already be owned by a shared_ptr, or shared_from_this throws.
std::shared_ptr<Collider> hold(Collider& c) {
  return std::static_pointer_cast<Collider>(c.shared_from_this());
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), bullet_(std::make_unique<physics_detail::BulletScene>()) {}

// Members can outlive the world, so their pointers back to it are cleared; a vehicle also stops
// reporting that it is built.
PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) c->world_ = nullptr;
  for (Rigidbody* r : bodies_) r->world_ = nullptr;
  for (RaycastVehicle* v : vehicles_) {
    v->world_ = nullptr;
    v->built_ = false;
  }
}

PhysicsWorld* PhysicsWorld::current() {
  return Engine::exists() ? Engine::current().subsystem<PhysicsWorld>() : nullptr;
}

glm::vec3 PhysicsWorld::gravity() const {
  return bullet_->gravity();
}
void PhysicsWorld::set_gravity(const glm::vec3& gravity) {
  bullet_->set_gravity(gravity);
}

// ---- members ----

void PhysicsWorld::add(Collider& collider) {
  if (collider.world_ != nullptr) return;
  collider.world_ = this;
  // Colliders and bodies draw from one counter, which starts at 1 and never hands out a number
  // twice; `leave_destroyed` sorts by it.
  collider.arrival_ = ++arrivals_;
  colliders_.push_back(&collider);
  bullet_->add(collider);
  // An object already marked for destruction when its collider joins may have had its
  // `destroy_queued` call before this, so the collider is put on the leaving list here.
  if (going_away(collider.game_object())) leaving_colliders_.push_back(&collider);
}

void PhysicsWorld::remove(Collider& collider, bool quietly) {
  if (collider.world_ != this) return;
  // Must come before the collider leaves Bullet: the exits are built from the slots of both sides,
  // and a pair without a slot is passed over.
  end_pairs(collider, quietly);
  bullet_->remove(collider);
  std::erase(colliders_, &collider);
  // A collider switched off before its queued departure must not stay in this list, or
  // `leave_destroyed` would later sort and follow a stale pointer.
  std::erase(leaving_colliders_, &collider);
  collider.world_ = nullptr;
}

void PhysicsWorld::settings_changed(Collider& collider) {
  if (ColliderSlot* slot = bullet_->collider(collider)) bullet_->touch(*slot);
}

void PhysicsWorld::add(Rigidbody& rigidbody) {
  if (rigidbody.world_ != nullptr) return;
  rigidbody.world_ = this;
  rigidbody.arrival_ = ++arrivals_;
  bodies_.push_back(&rigidbody);
  if (going_away(rigidbody.game_object())) leaving_bodies_.push_back(&rigidbody);
  bullet_->add(rigidbody);
  // Velocities set before the body joined are handed over now, as Bullet's body exists only after
  // the add above. A kinematic body gets none.
  if (!rigidbody.isKinematic) {
    btRigidBody& body = *bullet_->body(rigidbody)->body;
    body.setLinearVelocity(physics_detail::to_bt(rigidbody.pending_velocity_));
    body.setAngularVelocity(physics_detail::to_bt(rigidbody.pending_angular_));
  }
}

void PhysicsWorld::remove(Rigidbody& rigidbody) {
  if (rigidbody.world_ != this) return;
  bullet_->remove(rigidbody);
  std::erase(bodies_, &rigidbody);
  std::erase(leaving_bodies_, &rigidbody);
  rigidbody.world_ = nullptr;
}

void PhysicsWorld::add(RaycastVehicle& vehicle) {
  if (vehicle.world_ != nullptr) return;
  vehicle.world_ = this;
  vehicles_.push_back(&vehicle);
  bullet_->add(vehicle);
}

void PhysicsWorld::remove(RaycastVehicle& vehicle) {
  if (vehicle.world_ != this) return;
  bullet_->remove(vehicle);
  std::erase(vehicles_, &vehicle);
  vehicle.world_ = nullptr;
}

// A collider that leaves ends its overlaps: the exits wait for the next step or the end of the
// frame, since the leaver is usually in the middle of being switched off when it gets here.
void PhysicsWorld::end_pairs(Collider& collider, bool quietly) {
  std::vector<PairTracker::Key> ended;
  contacts_.forget(collider.id(), ended);
  // Solid pairs are forgotten without an event, as there is no collision exit; clearing the list
  // leaves just the trigger pairs.
  ended.clear();
  triggers_.forget(collider.id(), ended);
  // Tested only after both trackers have dropped the collider, so that even a quiet departure
  // leaves no pair behind to be reported later.
  if (unloading_ || quietly) return;
  for (PairTracker::Key k : ended) {
    ColliderSlot* a = bullet_->collider(PairTracker::first(k));
    ColliderSlot* b = bullet_->collider(PairTracker::second(k));
    if (a == nullptr || b == nullptr) continue;
    PhysicsEvent e;
    e.kind = PhysicsEventKind::TriggerExit;
    e.a = hold(*a->collider);
    e.b = hold(*b->collider);
    events_.push(std::move(e));
  }
}

// ---- the step ----

void PhysicsWorld::fixed_step() {
  if (unloading_) return;
  // While this is set, scripted sends, for instance from a vehicle's `before_step`, only join the
  // queue and go out with the step's own events.
  stepping_ = true;
  leave_destroyed();
  for (Transform* t : engine_.take_moved()) {
    if (t->attached()) bullet_->touch(t->game_object());
  }
  bullet_->refresh();
  // Runs before Bullet steps, so that the forces and steering set here act in this very step.
  run_vehicle_controls();
  bullet_->step(Time::fixed_delta_time());
  bullet_->write_back();
  collect_triggers();
  collect_contacts();
  // Cleared, and the step counted, before the handlers run: during the first step's callbacks
  // `step_count()` already reads 1.
  stepping_ = false;
  ++steps_;
  flush();
}

// Objects destroyed this frame stay until its end; the physics lets them go at once, while their
// colliders can still tell the other side who left. They leave in order of arrival, as Bullet's
// results depend on the order of its calls.
void PhysicsWorld::leave_destroyed() {
  if (leaving_colliders_.empty() && leaving_bodies_.empty()) return;
  auto by_arrival = [](const auto* a, const auto* b) { return a->arrival_ < b->arrival_; };
  std::vector<Collider*> colliders;
  // `remove` erases from the member lists, so the loop walks a swapped-out copy. Arrivals 7, 3 and
  // 5 leave as 3, 5 and 7.
  colliders.swap(leaving_colliders_);
  std::sort(colliders.begin(), colliders.end(), by_arrival);
  // A collider no longer attached to its object leaves quietly, without exits.
  for (Collider* c : colliders) remove(*c, !c->attached());
  std::vector<Rigidbody*> bodies;
  bodies.swap(leaving_bodies_);
  std::sort(bodies.begin(), bodies.end(), by_arrival);
  for (Rigidbody* r : bodies) remove(*r);
}

void PhysicsWorld::destroy_queued(GameObject& object) {
  for (Collider* c : object.get_components_in_children<Collider>(true)) {
    // A child and then its parent may be destroyed in the same frame, which brings the child here
    // twice; the search keeps it listed once.
    if (c->world_ == this && std::find(leaving_colliders_.begin(), leaving_colliders_.end(), c) ==
                                 leaving_colliders_.end()) {
      leaving_colliders_.push_back(c);
    }
  }
  for (Rigidbody* r : object.get_components_in_children<Rigidbody>(true)) {
    if (r->world_ == this &&
        std::find(leaving_bodies_.begin(), leaving_bodies_.end(), r) == leaving_bodies_.end()) {
      leaving_bodies_.push_back(r);
    }
  }
}

void PhysicsWorld::run_vehicle_controls() {
  // A callback may add or remove vehicles, which would invalidate iterators into the member list.
  // One that joins meanwhile gets its first call at the next step.
  const std::vector<RaycastVehicle*> vehicles = vehicles_;
  for (RaycastVehicle* v : vehicles) {
    if (v->world_ != this || !v->built_ || !v->before_step) continue;
    // A failing callback is logged, so the other vehicles and the step itself still go on.
    try {
      v->before_step();
    } catch (const std::exception& e) {
      log_error("vehicle controls: {}", e.what());
    }
  }
}

void PhysicsWorld::collect_triggers() {
  std::vector<std::pair<ColliderSlot*, ColliderSlot*>> found;
  bullet_->overlaps(found);
  for (const auto& [a, b] : found) triggers_.observe(PairTracker::key(a->id, b->id));
  std::vector<PairTracker::Key> entered, stayed, exited;
  triggers_.finish(entered, stayed, exited);
  auto queue = [this](PhysicsEventKind kind, const std::vector<PairTracker::Key>& keys) {
    for (PairTracker::Key k : keys) {
      ColliderSlot* a = bullet_->collider(PairTracker::first(k));
      ColliderSlot* b = bullet_->collider(PairTracker::second(k));
      // A pair with a side that has left Bullet is dropped here; `end_pairs` deals with its exit.
      if (a == nullptr || b == nullptr) continue;
      PhysicsEvent e;
      e.kind = kind;
      e.a = hold(*a->collider);
      e.b = hold(*b->collider);
      events_.push(std::move(e));
    }
  };
  queue(PhysicsEventKind::TriggerEnter, entered);
  queue(PhysicsEventKind::TriggerStay, stayed);
  queue(PhysicsEventKind::TriggerExit, exited);
}

void PhysicsWorld::collect_contacts() {
  std::vector<physics_detail::ContactReport> reports;
  bullet_->contacts(reports);
  std::vector<std::pair<PairTracker::Key, const physics_detail::ContactReport*>> touching;
  for (const auto& r : reports) {
    const PairTracker::Key k = PairTracker::key(r.a->id, r.b->id);
    // A contact begins when the surfaces meet, and lasts while Bullet keeps its points, so a body
    // resting against a wall does not enter again with every millimetre it settles.
    if (r.min_separation > 0.0f && !contacts_.touched_before(k)) continue;
    // At a separation of 0.004 a pair already in contact gets here, while a new one was skipped
    // above.
    contacts_.observe(k);
    // Points into `reports`, which must therefore stay unchanged until the events are built.
    touching.emplace_back(k, &r);
  }
  // Keeps alive the earlier pairs for which Bullet reported no points this time, as long as their
  // grown boxes overlap. It can never start a contact, since it looks only at pairs already
  // touching.
  for (PairTracker::Key k : contacts_.touching()) {
    ColliderSlot* a = bullet_->collider(PairTracker::first(k));
    ColliderSlot* b = bullet_->collider(PairTracker::second(k));
    if (a && b && a->placed && b->placed && grown(a->box).overlaps(grown(b->box)))
      contacts_.observe(k);
  }
  std::vector<PairTracker::Key> entered, stayed, exited;
  contacts_.finish(entered, stayed, exited);
  for (PairTracker::Key k : entered) {
    // The search always finds a report, because a new pair can only have come from the loop over
    // the reports. Stayed and exited contacts send nothing.
    auto it =
        std::find_if(touching.begin(), touching.end(), [k](const auto& t) { return t.first == k; });
    const physics_detail::ContactReport& r = *it->second;
    PhysicsEvent e;
    e.kind = PhysicsEventKind::CollisionEnter;
    e.a = hold(*r.a->collider);
    e.b = hold(*r.b->collider);
    e.points = r.points;
    e.impulse_on_a = r.impulse_on_a;
    e.relative_velocity = r.relative_velocity;
    events_.push(std::move(e));
  }
}

void PhysicsWorld::end_frame(float) {
  if (unloading_) return;
  // A frame may pass without a fixed step, so departures and their exits are handled here as well.
  leave_destroyed();
  flush();
}

void PhysicsWorld::flush() {
  events_.flush(engine_);
}

// ---- scenes ----

void PhysicsWorld::scene_unloading(Scene&) {
  // The old scene's objects are switched off one by one; none of them hears about the others.
  unloading_ = true;
  // Only the lists are emptied; the colliders and bodies stay members until their own removal.
  // Dropping the events also releases their hold on the old scene's colliders.
  leaving_colliders_.clear();
  leaving_bodies_.clear();
  events_.clear();
  triggers_.clear();
  contacts_.clear();
}

void PhysicsWorld::scene_loaded(Scene&) {
  unloading_ = false;
}

// ---- scripted events ----

void PhysicsWorld::send_trigger(PhysicsEventKind kind, Collider& a, Collider& b) {
  PhysicsEvent e;
  e.kind = kind;
  e.a = hold(a);
  e.b = hold(b);
  e.scripted = true;
  events_.push(std::move(e));
  // Outside a step the event is sent before returning; during one it waits for the flush at the
  // step's end.
  if (!stepping_) flush();
}

void PhysicsWorld::send_collision(Collider& a, Collider& b) {
  PhysicsEvent e;
  e.kind = PhysicsEventKind::CollisionEnter;
  e.a = hold(a);
  e.b = hold(b);
  e.scripted = true;
  const Rigidbody* ra = a.attached_rigidbody();
  const Rigidbody* rb = b.attached_rigidbody();
  // A side without a body counts as standing still: with `a` moving at 10 along x and `b` fixed,
  // the result is -10 along x. The contact points stay empty and the impulse zero.
  e.relative_velocity =
      (rb ? rb->velocity() : glm::vec3(0.0f)) - (ra ? ra->velocity() : glm::vec3(0.0f));
  events_.push(std::move(e));
  if (!stepping_) flush();
}

}  // namespace engine
