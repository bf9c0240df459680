// The Bullet scene: its world, what comes in and goes out, and the step itself.
#include "platform/physics/BulletScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace engine::physics_detail {

btVector3 to_bt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
glm::vec3 to_glm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion to_bt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
glm::quat to_glm(const btQuaternion& q) {
  // glm's constructor takes w first, while Bullet's takes it last.
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// The world keeps plain pointers to the four parts built before it. The members are declared in
// this same order, so the world is also destroyed before them.
BulletScene::BulletScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Statics and triggers get their boxes updated when they move, not on every step.
  world_->setForceUpdateAllAabbs(false);
}

// The slot maps are declared after `world_` and are therefore destroyed before it, which is why
// everything must be taken out of the world here. Solids inside a compound have no object of their
// own and leave with their body.
BulletScene::~BulletScene() {
  // Bullet's world must not outlive the objects in it, nor be freed while it still lists them.
  for (VehicleSlot* v : vehicle_order_) drop_vehicle(*v);
  for (ColliderSlot* c : collider_order_) {
    if (c->object) world_->removeCollisionObject(c->object.get());
  }
  for (BodySlot* b : body_order_) world_->removeRigidBody(b->body.get());
}

// ---- arrivals and departures ----

void BulletScene::add(Collider& collider) {
  if (collider_slots_.contains(&collider)) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &collider;
  slot->id = collider.id();
  slot->arrival = ++arrivals_;
  slot->owner = &collider.game_object();
  // A new key starts as null, which ends the chain; the slot then goes in at the front, so the
  // chain runs from the newest collider to the oldest.
  ColliderSlot*& first = by_object_[slot->owner];
  slot->next_on_object = first;
  first = slot.get();
  by_id_[slot->id] = slot.get();
  collider_order_.push_back(slot.get());
  pending_.push_back(slot.get());
  // The move comes last because it empties `slot`. The slot itself stays at the same address, so
  // the plain pointers stored above remain valid.
  collider_slots_.emplace(&collider, std::move(slot));
}

void BulletScene::remove(Collider& collider) {
  auto it = collider_slots_.find(&collider);
  if (it == collider_slots_.end()) return;
  ColliderSlot* slot = it->second.get();
  // The slot is freed only at the end, once it has left the Bullet world and each list that points
  // to it. `pending_` may hold it more than once; `std::erase` removes every copy.
  unplace(*slot);
  std::erase(pending_, slot);
  if (slot->touched) std::erase(touched_, slot);
  auto chain = by_object_.find(slot->owner);
  // `at` points to the link that leads to the slot, so the head of the chain is unlinked in the
  // same way as any later element.
  for (ColliderSlot** at = &chain->second; *at != nullptr; at = &(*at)->next_on_object) {
    if (*at == slot) {
      *at = slot->next_on_object;
      break;
    }
  }
  if (chain->second == nullptr) by_object_.erase(chain);
  std::erase(collider_order_, slot);
  by_id_.erase(slot->id);
  collider_slots_.erase(it);
}

void BulletScene::add(Rigidbody& rigidbody) {
  if (body_slots_.contains(&rigidbody)) return;
  auto slot = std::make_unique<BodySlot>();
  slot->rigidbody = &rigidbody;
  slot->compound = std::make_unique<btCompoundShape>(false);
  // The mass of 1 is a placeholder; `rebuild_compound` below applies the component's settings and
  // adds the body to the world.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, slot->compound.get());
  slot->body = std::make_unique<btRigidBody>(info);
  slot->body->setUserPointer(slot.get());
  slot->body->setUserIndex(kBodyTag);
  BodySlot& ref = *slot;
  body_order_.push_back(slot.get());
  body_slots_.emplace(&rigidbody, std::move(slot));
  rebuild_compound(ref);
  // Colliders below it that stood still until now ride with it from the next step.
  for (Collider* c : rigidbody.game_object().get_components_in_children<Collider>()) {
    // A collider the scene does not know yet is skipped; it is queued when it is added itself.
    if (ColliderSlot* s = collider(*c)) pending_.push_back(s);
  }
}

void BulletScene::remove(Rigidbody& rigidbody) {
  auto it = body_slots_.find(&rigidbody);
  if (it == body_slots_.end()) return;
  BodySlot* slot = it->second.get();
  // Vehicles go first, because they refer to the Bullet body that is freed below.
  for (VehicleSlot* v : vehicle_order_) {
    if (v->body == slot) drop_vehicle(*v);
  }
  world_->removeRigidBody(slot->body.get());
  auto riders = slot->solids;
  riders.insert(riders.end(), slot->triggers.begin(), slot->triggers.end());
  for (ColliderSlot* c : riders) {
    // Done by hand instead of through `unplace`, which would rebuild the compound of the departing
    // body for every solid and put it back into the world.
    if (c->object) world_->removeCollisionObject(c->object.get());
    c->object.reset();
    c->body = nullptr;
    c->placed = false;
    // Queued again, so that the next refresh places the collider without this body.
    pending_.push_back(c);
  }
  std::erase(body_order_, slot);
  body_slots_.erase(it);
}

void BulletScene::add(RaycastVehicle& vehicle) {
  if (vehicle_slots_.contains(&vehicle)) return;
  auto slot = std::make_unique<VehicleSlot>();
  // No body is linked here, so the order in which a vehicle and its body arrive does not matter.
  slot->handle = &vehicle;
  vehicle_order_.push_back(slot.get());
  vehicle_slots_.emplace(&vehicle, std::move(slot));
}

void BulletScene::remove(RaycastVehicle& vehicle) {
  auto it = vehicle_slots_.find(&vehicle);
  if (it == vehicle_slots_.end()) return;
  drop_vehicle(*it->second);
  std::erase(vehicle_order_, it->second.get());
  vehicle_slots_.erase(it);
}

BodySlot* BulletScene::body(const Rigidbody& rigidbody) const {
  auto it = body_slots_.find(&rigidbody);
  return it == body_slots_.end() ? nullptr : it->second.get();
}

ColliderSlot* BulletScene::collider(const Collider& collider) const {
  auto it = collider_slots_.find(&collider);
  return it == collider_slots_.end() ? nullptr : it->second.get();
}

ColliderSlot* BulletScene::collider(std::uint32_t id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

glm::vec3 BulletScene::gravity() const {
  return to_glm(world_->getGravity());
}

void BulletScene::set_gravity(const glm::vec3& gravity) {
  world_->setGravity(to_bt(sane_vec(gravity)));
  for (BodySlot* b : body_order_) {
    // Bullet passes a new world gravity on only to bodies that are awake, so this loop reaches the
    // sleeping ones too. Bodies with gravity switched off must be skipped, or they would start to
    // fall.
    if (b->gravity && !b->kinematic) b->body->setGravity(world_->getGravity());
  }
}

// ---- the step ----

void BulletScene::step(float dt) {
  // Recorded before the vehicles and the solver change anything, since contact reports need the
  // speeds at which things met.
  for (BodySlot* b : body_order_) b->velocity_before_step = to_glm(b->body->getLinearVelocity());
  drive_vehicles(dt);
  // With 0 substeps Bullet advances once by exactly `dt` and does not split or carry over time:
  // 0.02 gives a single step of 0.02. The wheels are read afterwards, so they match the new poses.
  world_->stepSimulation(dt, 0, dt);
  read_wheels();
}

}  // namespace engine::physics_detail
