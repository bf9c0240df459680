// The Bullet scene's placement of colliders (own objects or compound children of a body) and
// the settings of its bodies.
#include "platform/physics/BulletScene.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace engine::physics_detail {

// ---- placement ----

BodySlot* BulletScene::wanted_body(const ColliderSlot& slot) const {
  // Null has two causes: the collider has no rigid body, or its body has not been added to the
  // scene yet. Either way the collider is placed without a body, and `add(Rigidbody&)` queues it
  // again later.
  Rigidbody* r = slot.collider->attached_rigidbody();
  return r ? body(*r) : nullptr;
}

btTransform BulletScene::body_pose(const BodySlot& slot) const {
  const Transform& t = slot.rigidbody->transform();
  // Bullet puts a body's origin at its centre of mass, so the transform's pose is shifted by that
  // offset in the body's own axes. Unrotated at (0, 1, 0) with a centre of mass of (0, -0.5, 0),
  // the Bullet pose sits at (0, 0.5, 0).
  btTransform pose(to_bt(t.rotation()), to_bt(t.position()));
  return pose * btTransform(btQuaternion::getIdentity(), to_bt(slot.center_of_mass));
}

// Expects a slot that is not placed. A solid with a body becomes a child of the body's compound
// and gets no object of its own; a trigger, or a solid without a body, gets its own. The `seen_`
// values record what Bullet was given.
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
    // Solids stay sorted by id, whatever order they arrive in: id 5 goes between 3 and 9. The
    // compound's children are added in this order, and `slot_of` relies on it to turn a child
    // index back into a collider.
    auto at = std::lower_bound(
        body->solids.begin(), body->solids.end(), &slot,
        [](const ColliderSlot* a, const ColliderSlot* b) { return a->id < b->id; });
    body->solids.insert(at, &slot);
    // The rebuild makes the box shape and replaces `seen_matrix` with one relative to the body.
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
    // Mass 0 makes the body static in Bullet; there is no motion state, so its pose is set
    // directly below.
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
    // With forced box updates off, Bullet skips sleeping objects when it refreshes broadphase
    // boxes, so a resting trigger costs nothing per step.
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
      // The compound holds plain pointers to its children's shapes, so it must be rebuilt without
      // this one before the slot and its shape can be freed.
      rebuild_compound(*body);
    }
  }
  slot.body = nullptr;
  slot.placed = false;
}

void BulletScene::rebuild_compound(BodySlot& slot) {
  btRigidBody& rb = *slot.body;
  // The body leaves the world while its shape changes. `apply_settings` at the end finds it
  // without a broadphase handle and adds it again.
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
  // The body is switched to the new compound first, because the next assignment destroys the old
  // one.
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
  // Bullet picks a body's collision filter when it is added, so a switch between kinematic and
  // dynamic needs a removal and a new addition.
  const bool relink = !in_world || kinematic != slot.kinematic;
  if (relink && in_world) world_->removeRigidBody(&rb);
  if (kinematic) {
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else if (relink || mass != slot.mass) {
    // An empty compound has no extent to compute an inertia from, so the body turns like a solid
    // unit cube: mass 12 gives 12 / 6 = 2 about each axis.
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
    // Zero gravity alone would not last: adding a body to the world gives it the world's gravity
    // unless this flag is set.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  rb.setDamping(unit_share(r.drag), unit_share(r.angularDrag));
  const int c = r.constraints;
  // A set bit gives factor 0. With only `kPositionY` set the linear factor is (1, 0, 1), and a
  // velocity of (3, -2, 0) becomes (3, 0, 0) below.
  auto free = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
  rb.setLinearFactor(
      btVector3(free(freeze::kPositionX), free(freeze::kPositionY), free(freeze::kPositionZ)));
  rb.setAngularFactor(
      btVector3(free(freeze::kRotationX), free(freeze::kRotationY), free(freeze::kRotationZ)));
  // Bullet's factors only filter new pushes; a frozen axis must also lose the speed it had.
  rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
  rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
  // Added last, so that Bullet files the body by its new flags and mass.
  if (relink) world_->addRigidBody(&rb);
  slot.mass = mass;
  slot.kinematic = kinematic;
  slot.gravity = r.useGravity;
  slot.drag = r.drag;
  slot.angular_drag = r.angularDrag;
  slot.constraints = c;
}

}  // namespace engine::physics_detail
