#include "platform/physics/BulletScene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace engine::physics_detail {
namespace {

constexpr int kBodyTag = 1;
constexpr int kColliderTag = 2;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr float kMinHalfSize = 0.0005f;
constexpr float kMaxMargin = 0.04f;

float sane_mass(float mass) {
  return (std::isfinite(mass) && mass > 0.0f) ? mass : 1.0f;
}

float unit_share(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

glm::vec3 sane_vec(const glm::vec3& v) {
  return {std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f,
          std::isfinite(v.z) ? v.z : 0.0f};
}

// A box's pose in Bullet (no scale) and its half sizes, from an oriented box.
struct BoxFrame {
  btTransform pose;
  btVector3 half;
};

BoxFrame box_frame(const OrientedBox& box) {
  // Axes under a sheared parent need not be square to each other; Bullet needs a rotation.
  const glm::vec3 x = box.axes[0];
  glm::vec3 y = box.axes[1] - glm::dot(box.axes[1], x) * x;
  y = glm::length(y) > 1e-6f ? glm::normalize(y) : glm::vec3(0, 1, 0);
  const glm::vec3 z = glm::cross(x, y);
  const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  const glm::vec3 half = glm::max(box.half_size, glm::vec3(kMinHalfSize));
  return {btTransform(basis, to_bt(box.center)), to_bt(half)};
}

// Bullet keeps its margin inside the box, so a thin box needs a thinner margin.
void make_box(ColliderSlot& slot, const btVector3& half) {
  slot.shape = std::make_unique<btBoxShape>(half);
  slot.shape->setMargin(std::min({kMaxMargin, half.x() * 0.5f, half.y() * 0.5f, half.z() * 0.5f}));
  slot.half = half;
}

// The local-to-object matrix of `from` seen from its ancestor `to`, with `to`'s world scale.
// Built from local values only, so it is bit-for-bit the same while nothing between them moves.
glm::mat4 matrix_below(const GameObject& from, const GameObject& to) {
  glm::mat4 m(1.0f);
  for (const GameObject* o = &from; o != nullptr && o != &to; o = o->parent()) {
    const Transform& t = o->transform();
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.local_position()) *
                            glm::mat4_cast(t.local_rotation()) *
                            glm::scale(glm::mat4(1.0f), t.local_scale());
    m = local * m;
  }
  return glm::scale(glm::mat4(1.0f), to.transform().lossy_scale()) * m;
}

// Lets the wheels see the ground and other solids, never their own chassis or a trigger.
class ChassisRaycaster : public btVehicleRaycaster {
 public:
  ChassisRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    NotChassis callback(from, to, &chassis_);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(callback.m_collisionObject);
    if (body == nullptr) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }

 private:
  struct NotChassis : btCollisionWorld::ClosestRayResultCallback {
    NotChassis(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o == self || !o->hasContactResponse()) return false;
      return ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self;
  };

  btDynamicsWorld& world_;
  const btCollisionObject& chassis_;
};

// Runs the vehicle only while its chassis is dynamic: a kinematic car stands still.
class VehicleAction : public btActionInterface {
 public:
  VehicleAction(btRaycastVehicle& vehicle, const btRigidBody& chassis)
      : vehicle_(vehicle), chassis_(chassis) {}
  void updateAction(btCollisionWorld* world, btScalar dt) override {
    if (!chassis_.isKinematicObject()) vehicle_.updateAction(world, dt);
  }
  void debugDraw(btIDebugDraw*) override {}

 private:
  btRaycastVehicle& vehicle_;
  const btRigidBody& chassis_;
};

// Gathers the objects whose broadphase boxes meet a query box.
struct Gather : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*>* found;
  bool process(const btBroadphaseProxy* proxy) override {
    found->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

}  // namespace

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
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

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
  ColliderSlot*& first = by_object_[slot->owner];
  slot->next_on_object = first;
  first = slot.get();
  by_id_[slot->id] = slot.get();
  collider_order_.push_back(slot.get());
  pending_.push_back(slot.get());
  collider_slots_.emplace(&collider, std::move(slot));
}

void BulletScene::remove(Collider& collider) {
  auto it = collider_slots_.find(&collider);
  if (it == collider_slots_.end()) return;
  ColliderSlot* slot = it->second.get();
  unplace(*slot);
  std::erase(pending_, slot);
  if (slot->touched) std::erase(touched_, slot);
  auto chain = by_object_.find(slot->owner);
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
    if (ColliderSlot* s = collider(*c)) pending_.push_back(s);
  }
}

void BulletScene::remove(Rigidbody& rigidbody) {
  auto it = body_slots_.find(&rigidbody);
  if (it == body_slots_.end()) return;
  BodySlot* slot = it->second.get();
  for (VehicleSlot* v : vehicle_order_) {
    if (v->body == slot) drop_vehicle(*v);
  }
  world_->removeRigidBody(slot->body.get());
  auto riders = slot->solids;
  riders.insert(riders.end(), slot->triggers.begin(), slot->triggers.end());
  for (ColliderSlot* c : riders) {
    if (c->object) world_->removeCollisionObject(c->object.get());
    c->object.reset();
    c->body = nullptr;
    c->placed = false;
    pending_.push_back(c);
  }
  std::erase(body_order_, slot);
  body_slots_.erase(it);
}

void BulletScene::add(RaycastVehicle& vehicle) {
  if (vehicle_slots_.contains(&vehicle)) return;
  auto slot = std::make_unique<VehicleSlot>();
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

// ---- placement ----

BodySlot* BulletScene::wanted_body(const ColliderSlot& slot) const {
  Rigidbody* r = slot.collider->attached_rigidbody();
  return r ? body(*r) : nullptr;
}

btTransform BulletScene::body_pose(const BodySlot& slot) const {
  const Transform& t = slot.rigidbody->transform();
  btTransform pose(to_bt(t.rotation()), to_bt(t.position()));
  return pose * btTransform(btQuaternion::getIdentity(), to_bt(slot.center_of_mass));
}

void BulletScene::place(ColliderSlot& slot) {
  Collider& c = *slot.collider;
  BodySlot* body = wanted_body(slot);
  slot.body = body;
  slot.trigger = c.is_trigger();
  slot.parent = c.game_object().parent();
  slot.placed = true;
  slot.seen_matrix = c.transform().local_to_world();
  slot.seen_center = c.shape_center();
  slot.seen_size = c.shape_size();
  slot.box = c.world_box();
  slot.aabb = slot.box.bounds();
  const BoxFrame frame = box_frame(slot.box);
  if (body && !slot.trigger) {
    auto at = std::lower_bound(
        body->solids.begin(), body->solids.end(), &slot,
        [](const ColliderSlot* a, const ColliderSlot* b) { return a->id < b->id; });
    body->solids.insert(at, &slot);
    rebuild_compound(*body);
    return;
  }
  make_box(slot, frame.half);
  if (slot.trigger) {
    slot.object = std::make_unique<btCollisionObject>();
    slot.object->setCollisionFlags(
        btCollisionObject::CF_NO_CONTACT_RESPONSE |
        (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
  } else {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, slot.shape.get());
    slot.object = std::make_unique<btRigidBody>(info);
  }
  slot.object->setCollisionShape(slot.shape.get());
  slot.object->setWorldTransform(frame.pose);
  slot.object->setUserPointer(&slot);
  slot.object->setUserIndex(kColliderTag);
  if (slot.trigger) {
    // Triggers take part in no Bullet pair: the overlap test below finds them itself.
    world_->addCollisionObject(slot.object.get(), kTriggerGroup, 0);
    slot.object->forceActivationState(ISLAND_SLEEPING);
    if (body) body->triggers.push_back(&slot);
  } else {
    world_->addRigidBody(static_cast<btRigidBody*>(slot.object.get()));
  }
}

void BulletScene::unplace(ColliderSlot& slot) {
  if (!slot.placed) return;
  if (slot.object) {
    world_->removeCollisionObject(slot.object.get());
    slot.object.reset();
  }
  if (BodySlot* body = slot.body) {
    if (slot.trigger) {
      std::erase(body->triggers, &slot);
    } else {
      std::erase(body->solids, &slot);
      rebuild_compound(*body);
    }
  }
  slot.body = nullptr;
  slot.placed = false;
}

void BulletScene::rebuild_compound(BodySlot& slot) {
  btRigidBody& rb = *slot.body;
  if (rb.getBroadphaseHandle() != nullptr) world_->removeRigidBody(&rb);
  slot.center_of_mass = sane_vec(slot.rigidbody->centerOfMass);
  const btTransform to_body =
      btTransform(btQuaternion::getIdentity(), to_bt(slot.center_of_mass)).inverse();
  auto fresh = std::make_unique<btCompoundShape>(false);
  for (ColliderSlot* s : slot.solids) {
    Collider& c = *s->collider;
    s->seen_matrix = matrix_below(c.game_object(), slot.rigidbody->game_object());
    s->seen_center = c.shape_center();
    s->seen_size = c.shape_size();
    const BoxFrame frame =
        box_frame(OrientedBox::from_local(s->seen_matrix, s->seen_center, s->seen_size));
    make_box(*s, frame.half);
    s->child_pose = to_body * frame.pose;
    fresh->addChildShape(s->child_pose, s->shape.get());
  }
  rb.setCollisionShape(fresh.get());
  slot.compound = std::move(fresh);
  const btTransform pose = body_pose(slot);
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  slot.seen_position = slot.rigidbody->transform().position();
  slot.seen_rotation = slot.rigidbody->transform().rotation();
  slot.mass = -1.0f;  // the inertia follows the new shape
  apply_settings(slot);
}

// ---- settings ----

void BulletScene::apply_settings(BodySlot& slot) {
  const Rigidbody& r = *slot.rigidbody;
  btRigidBody& rb = *slot.body;
  const float mass = sane_mass(r.mass);
  const bool kinematic = r.isKinematic;
  const bool in_world = rb.getBroadphaseHandle() != nullptr;
  const bool relink = !in_world || kinematic != slot.kinematic;
  if (relink && in_world) world_->removeRigidBody(&rb);
  if (kinematic) {
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else if (relink || mass != slot.mass) {
    btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);
    if (slot.compound->getNumChildShapes() > 0) slot.compound->calculateLocalInertia(mass, inertia);
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(mass, inertia);
    rb.updateInertiaTensor();
    rb.forceActivationState(slot.never_sleeps ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rb.setDeactivationTime(0);
  }
  if (r.useGravity) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(world_->getGravity());
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  rb.setDamping(unit_share(r.drag), unit_share(r.angularDrag));
  const int c = r.constraints;
  auto free = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
  rb.setLinearFactor(
      btVector3(free(freeze::kPositionX), free(freeze::kPositionY), free(freeze::kPositionZ)));
  rb.setAngularFactor(
      btVector3(free(freeze::kRotationX), free(freeze::kRotationY), free(freeze::kRotationZ)));
  // Bullet's factors only filter new pushes; a frozen axis must also lose the speed it had.
  rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
  rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
  if (relink) world_->addRigidBody(&rb);
  slot.mass = mass;
  slot.kinematic = kinematic;
  slot.gravity = r.useGravity;
  slot.drag = r.drag;
  slot.angular_drag = r.angularDrag;
  slot.constraints = c;
}

glm::vec3 BulletScene::gravity() const {
  return to_glm(world_->getGravity());
}

void BulletScene::set_gravity(const glm::vec3& gravity) {
  world_->setGravity(to_bt(sane_vec(gravity)));
  for (BodySlot* b : body_order_) {
    if (b->gravity && !b->kinematic) b->body->setGravity(world_->getGravity());
  }
}

// ---- before the step ----

void BulletScene::touch(const GameObject& object) {
  if (auto it = by_object_.find(&object); it != by_object_.end()) {
    for (ColliderSlot* s = it->second; s != nullptr; s = s->next_on_object) touch(*s);
  }
  for (const auto& child : object.children()) touch(*child);
}

void BulletScene::touch(ColliderSlot& slot) {
  if (slot.touched) return;
  slot.touched = true;
  touched_.push_back(&slot);
}

void BulletScene::refresh() {
  // In order of arrival, as a pass over every collider would meet them: Bullet's results depend
  // on the order of its calls.
  std::sort(touched_.begin(), touched_.end(),
            [](const ColliderSlot* a, const ColliderSlot* b) { return a->arrival < b->arrival; });
  std::vector<std::uint32_t> ids;
  for (ColliderSlot* s : pending_) ids.push_back(s->id);
  pending_.clear();
  // A collider may ride with another body once it changes parent; only its own parent is watched,
  // which is the way the game moves things between bodies.
  for (ColliderSlot* s : touched_) {
    if (!s->placed) continue;
    if (s->trigger != s->collider->is_trigger() ||
        s->parent != s->collider->game_object().parent()) {
      ids.push_back(s->id);
    }
  }
  for (std::uint32_t id : ids) {
    ColliderSlot* s = collider(id);
    if (s == nullptr) continue;
    if (s->placed && s->body == wanted_body(*s) && s->trigger == s->collider->is_trigger() &&
        s->parent == s->collider->game_object().parent()) {
      continue;
    }
    unplace(*s);
    place(*s);
  }
  for (BodySlot* b : body_order_) sync_body(*b);
  for (VehicleSlot* v : vehicle_order_) {
    if (!v->vehicle) build_vehicle(*v);
  }
  for (ColliderSlot* s : touched_) {
    s->touched = false;
    if (s->object && s->body == nullptr) sync_own_object(*s);
  }
  touched_.clear();
}

void BulletScene::sync_body(BodySlot& slot) {
  const Rigidbody& r = *slot.rigidbody;
  if (sane_vec(r.centerOfMass) != slot.center_of_mass) rebuild_compound(slot);
  if (sane_mass(r.mass) != slot.mass || r.isKinematic != slot.kinematic ||
      r.useGravity != slot.gravity || r.drag != slot.drag || r.angularDrag != slot.angular_drag ||
      r.constraints != slot.constraints) {
    apply_settings(slot);
  }
  sync_children(slot);
  const Transform& t = r.transform();
  const glm::vec3 position = t.position();
  const glm::quat rotation = t.rotation();
  const bool moved = position != slot.seen_position || rotation != slot.seen_rotation;
  if (!moved && !slot.kinematic) return;
  // A kinematic body goes where its transform says; a dynamic one that was moved by hand jumps.
  const btTransform pose = body_pose(slot);
  slot.body->setWorldTransform(pose);
  slot.body->setInterpolationWorldTransform(pose);
  if (!slot.kinematic) slot.body->activate(true);
  slot.seen_position = position;
  slot.seen_rotation = rotation;
}

void BulletScene::sync_children(BodySlot& slot) {
  const GameObject& owner = slot.rigidbody->game_object();
  bool resized = false;
  bool moved = false;
  for (ColliderSlot* s : slot.solids) {
    const Collider& c = *s->collider;
    const glm::mat4 m = matrix_below(c.game_object(), owner);
    if (m == s->seen_matrix && c.shape_center() == s->seen_center &&
        c.shape_size() == s->seen_size) {
      continue;
    }
    const BoxFrame frame = box_frame(OrientedBox::from_local(m, c.shape_center(), c.shape_size()));
    if (frame.half != s->half) resized = true;
    s->seen_matrix = m;
    s->seen_center = c.shape_center();
    s->seen_size = c.shape_size();
    s->child_pose =
        btTransform(btQuaternion::getIdentity(), to_bt(-slot.center_of_mass)) * frame.pose;
    moved = true;
  }
  if (resized) {
    rebuild_compound(slot);
  } else if (moved) {
    for (int i = 0; i < static_cast<int>(slot.solids.size()); ++i) {
      slot.compound->updateChildTransform(i, slot.solids[static_cast<std::size_t>(i)]->child_pose,
                                          false);
    }
    slot.compound->recalculateLocalAabb();
    if (slot.body->getBroadphaseHandle() != nullptr) world_->updateSingleAabb(slot.body.get());
  }
}

void BulletScene::sync_own_object(ColliderSlot& slot) {
  const Collider& c = *slot.collider;
  const glm::mat4 m = c.transform().local_to_world();
  if (m == slot.seen_matrix && c.shape_center() == slot.seen_center &&
      c.shape_size() == slot.seen_size) {
    return;
  }
  slot.seen_matrix = m;
  slot.seen_center = c.shape_center();
  slot.seen_size = c.shape_size();
  slot.box = OrientedBox::from_local(m, slot.seen_center, slot.seen_size);
  slot.aabb = slot.box.bounds();
  const BoxFrame frame = box_frame(slot.box);
  if (frame.half != slot.half) {
    // A new size needs a new shape; re-adding the object also drops contacts cached for the old
    // one.
    unplace(slot);
    place(slot);
    return;
  }
  slot.object->setWorldTransform(frame.pose);
  world_->updateSingleAabb(slot.object.get());
}

void BulletScene::update_trigger_box(ColliderSlot& slot) {
  const Collider& c = *slot.collider;
  slot.box = c.world_box();
  slot.aabb = slot.box.bounds();
  if (!slot.object) return;
  slot.object->setWorldTransform(box_frame(slot.box).pose);
  world_->updateSingleAabb(slot.object.get());
}

// ---- vehicles ----

void BulletScene::build_vehicle(VehicleSlot& slot) {
  Rigidbody* chassis = slot.handle->chassis();
  BodySlot* body = chassis ? this->body(*chassis) : nullptr;
  if (body == nullptr) return;
  const SuspensionSpec& s = slot.handle->suspension();
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = s.stiffness;
  tuning.m_suspensionCompression = s.compression;
  tuning.m_suspensionDamping = s.relaxation;
  tuning.m_maxSuspensionTravelCm = s.travel * 100.0f;
  tuning.m_frictionSlip = s.friction_slip;
  // Bullet caps each wheel's spring force; the cap must be well above what a heavy car needs.
  tuning.m_maxSuspensionForce = sane_mass(chassis->mass) * 40.0f;
  slot.body = body;
  slot.raycaster = std::make_unique<ChassisRaycaster>(*world_, *body->body);
  slot.vehicle = std::make_unique<btRaycastVehicle>(tuning, body->body.get(), slot.raycaster.get());
  slot.vehicle->setCoordinateSystem(0, 1, 2);
  for (const WheelSpec& w : slot.handle->wheels()) {
    const btVector3 connection = to_bt(sane_vec(w.connection) - body->center_of_mass);
    btWheelInfo& info = slot.vehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               std::max(w.rest_length, 0.01f),
                                               std::max(w.radius, 0.01f), tuning, w.front);
    info.m_rollInfluence = s.roll_influence;
  }
  slot.action = std::make_unique<VehicleAction>(*slot.vehicle, *body->body);
  world_->addAction(slot.action.get());
  body->never_sleeps = true;
  ++body->vehicles;
  if (!body->kinematic) body->body->forceActivationState(DISABLE_DEACTIVATION);
  slot.handle->built_ = true;
}

void BulletScene::drop_vehicle(VehicleSlot& slot) {
  if (slot.action) world_->removeAction(slot.action.get());
  if (slot.body && --slot.body->vehicles == 0) slot.body->never_sleeps = false;
  slot.action.reset();
  slot.vehicle.reset();
  slot.raycaster.reset();
  slot.body = nullptr;
  slot.handle->built_ = false;
}

// ---- the step ----

void BulletScene::step(float dt) {
  for (BodySlot* b : body_order_) b->velocity_before_step = to_glm(b->body->getLinearVelocity());
  for (VehicleSlot* v : vehicle_order_) {
    if (!v->vehicle) continue;
    const auto& controls = v->handle->controls_;
    for (int i = 0; i < v->vehicle->getNumWheels(); ++i) {
      const auto& c = controls[static_cast<std::size_t>(i)];
      v->vehicle->applyEngineForce(c.engine_force, i);
      // Bullet's brake is the largest impulse a wheel may take per step.
      v->vehicle->setBrake(c.brake_force * dt, i);
      v->vehicle->setSteeringValue(c.steering, i);
    }
  }
  world_->stepSimulation(dt, 0, dt);
  for (VehicleSlot* v : vehicle_order_) {
    if (!v->vehicle) continue;
    auto& poses = v->handle->poses_;
    for (int i = 0; i < v->vehicle->getNumWheels(); ++i) {
      // A parked (kinematic) car skips Bullet's update; its wheels still go where the car went.
      btWheelInfo& info = v->vehicle->getWheelInfo(i);
      if (v->body->kinematic) {
        const bool grounded = info.m_raycastInfo.m_isInContact;
        v->vehicle->updateWheelTransform(i, false);
        info.m_raycastInfo.m_isInContact = grounded;
      }
      WheelPose& pose = poses[static_cast<std::size_t>(i)];
      pose.position = to_glm(info.m_worldTransform.getOrigin());
      pose.rotation = glm::normalize(to_glm(info.m_worldTransform.getRotation()));
      pose.grounded = info.m_raycastInfo.m_isInContact;
    }
  }
}

void BulletScene::write_back() {
  for (BodySlot* b : body_order_) {
    btRigidBody& rb = *b->body;
    if (!b->kinematic && rb.isActive()) {
      const btTransform pose = rb.getWorldTransform() *
                               btTransform(btQuaternion::getIdentity(), to_bt(-b->center_of_mass));
      Transform& t = b->rigidbody->transform();
      t.set_position(to_glm(pose.getOrigin()));
      t.set_rotation(to_glm(pose.getRotation()));
      b->seen_position = t.position();
      b->seen_rotation = t.rotation();
      world_->updateSingleAabb(&rb);
    }
    for (ColliderSlot* s : b->solids) {
      s->box = s->collider->world_box();
      s->aabb = s->box.bounds();
    }
    for (ColliderSlot* s : b->triggers) update_trigger_box(*s);
  }
}

// ---- what the step found ----

void BulletScene::overlaps(std::vector<std::pair<ColliderSlot*, ColliderSlot*>>& out) {
  std::vector<const btCollisionObject*> found;
  Gather gather;
  gather.found = &found;
  auto visit = [&](BodySlot& body, ColliderSlot& mover) {
    found.clear();
    broadphase_->aabbTest(to_bt(mover.aabb.min()), to_bt(mover.aabb.max()), gather);
    for (const btCollisionObject* o : found) {
      if (o->getUserIndex() == kBodyTag) {
        auto* other = static_cast<BodySlot*>(o->getUserPointer());
        if (other == &body || !mover.trigger) continue;
        for (ColliderSlot* s : other->solids) {
          if (mover.box.overlaps(s->box)) out.emplace_back(&mover, s);
        }
      } else if (o->getUserIndex() == kColliderTag) {
        auto* other = static_cast<ColliderSlot*>(o->getUserPointer());
        if (other->body == &body || (!mover.trigger && !other->trigger)) continue;
        if (mover.box.overlaps(other->box)) out.emplace_back(&mover, other);
      }
    }
  };
  for (BodySlot* b : body_order_) {
    for (ColliderSlot* s : b->solids) visit(*b, *s);
    for (ColliderSlot* s : b->triggers) visit(*b, *s);
  }
}

namespace {

ColliderSlot* slot_of(const btCollisionObject* o, int child) {
  if (o->getUserIndex() == kColliderTag) return static_cast<ColliderSlot*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyTag) return nullptr;
  auto* body = static_cast<BodySlot*>(o->getUserPointer());
  if (body->solids.empty()) return nullptr;
  if (child < 0 || child >= static_cast<int>(body->solids.size())) return body->solids.front();
  return body->solids[static_cast<std::size_t>(child)];
}

glm::vec3 velocity_before(const btCollisionObject* o) {
  if (o->getUserIndex() != kBodyTag) return glm::vec3(0.0f);
  return static_cast<const BodySlot*>(o->getUserPointer())->velocity_before_step;
}

}  // namespace

void BulletScene::contacts(std::vector<ContactReport>& out) {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    const std::size_t first = out.size();
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      ColliderSlot* a = slot_of(o0, point.m_index0);
      ColliderSlot* b = slot_of(o1, point.m_index1);
      if (a == nullptr || b == nullptr || a == b) continue;
      auto it = std::find_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                             [&](const ContactReport& r) { return r.a == a && r.b == b; });
      if (it == out.end()) {
        ContactReport report;
        report.a = a;
        report.b = b;
        report.min_separation = point.getDistance();
        report.relative_velocity = velocity_before(o1) - velocity_before(o0);
        out.push_back(std::move(report));
        it = out.end() - 1;
      }
      const glm::vec3 normal = to_glm(point.m_normalWorldOnB);
      it->points.push_back({to_glm(point.getPositionWorldOnA()), normal, point.getDistance()});
      it->impulse_on_a += normal * point.getAppliedImpulse();
      it->min_separation = std::min(it->min_separation, point.getDistance());
    }
  }
}

}  // namespace engine::physics_detail
