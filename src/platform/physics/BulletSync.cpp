// The Bullet scene before and after a step: what moved or changed goes to Bullet, and moved
// bodies come back to their transforms.
#include "platform/physics/BulletScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace engine::physics_detail {

// ---- before the step ----

void BulletScene::touch(const GameObject& object) {
  // Several colliders on one object are chained through `next_on_object`, so the whole chain is
  // queued.
  if (auto it = by_object_.find(&object); it != by_object_.end()) {
    for (ColliderSlot* s = it->second; s != nullptr; s = s->next_on_object) touch(*s);
  }
  // Children are visited even when this object has no collider of its own, since moving a parent
  // moves whatever hangs below it.
  for (const auto& child : object.children()) touch(*child);
}

void BulletScene::touch(ColliderSlot& slot) {
  // The flag keeps a slot in the list once, however often it is reported; `refresh` clears it
  // again when it empties the list.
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
  // Slots are looked up again by id, and an id that no longer finds a collider is skipped.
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
  // Bodies come after the placing above, so that `sync_children` sees this step's solids, and
  // before the vehicles, because `build_vehicle` reads the centre of mass and the kinematic flag
  // from the body's slot.
  for (BodySlot* b : body_order_) sync_body(*b);
  for (VehicleSlot* v : vehicle_order_) {
    if (!v->vehicle) build_vehicle(*v);
  }
  for (ColliderSlot* s : touched_) {
    s->touched = false;
    // Solids that ride with a body were already handled by `sync_children`.
    if (s->object && s->body == nullptr) sync_own_object(*s);
  }
  touched_.clear();
}

void BulletScene::sync_body(BodySlot& slot) {
  const Rigidbody& r = *slot.rigidbody;
  // Cleaning the vector first lets the comparison settle: a NaN differs even from itself and would
  // force a rebuild at every step.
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
  // The seen pose is also stored by `write_back`, so movement that came from the simulation is not
  // taken for a move by hand.
  const bool moved = position != slot.seen_position || rotation != slot.seen_rotation;
  if (!moved && !slot.kinematic) return;
  // A kinematic body goes where its transform says; a dynamic one that was moved by hand jumps.
  const btTransform pose = body_pose(slot);
  slot.body->setWorldTransform(pose);
  slot.body->setInterpolationWorldTransform(pose);
  // A sleeping body would otherwise hang at its new place without falling.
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
    // The matrix is relative to the body, so a body that merely drives or turns leaves its
    // colliders unchanged here and costs no shape work.
    const glm::mat4 m = matrix_below(c.game_object(), owner);
    if (m == s->seen_matrix && c.shape_center() == s->seen_center &&
        c.shape_size() == s->seen_size) {
      continue;
    }
    const BoxFrame frame = box_frame(OrientedBox::from_local(m, c.shape_center(), c.shape_size()));
    // New half sizes need a new box shape, which means rebuilding the compound; a change of pose
    // alone can be patched in place below.
    if (frame.half != s->half) resized = true;
    s->seen_matrix = m;
    s->seen_center = c.shape_center();
    s->seen_size = c.shape_size();
    // Bullet puts a body's origin at its centre of mass, so child poses are shifted back by it:
    // with the centre at (0, 0.5, 0), a box at the owner's origin gets a child pose at (0, -0.5,
    // 0).
    s->child_pose =
        btTransform(btQuaternion::getIdentity(), to_bt(-slot.center_of_mass)) * frame.pose;
    moved = true;
  }
  if (resized) {
    rebuild_compound(slot);
  } else if (moved) {
    // Child i of the compound must be `solids[i]`, so both have to keep the same order. Passing
    // false puts off the bounds, which are then recomputed once after the loop.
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
  // A trigger without a Bullet object still gets its fresh box and bounds.
  if (!slot.object) return;
  slot.object->setWorldTransform(box_frame(slot.box).pose);
  world_->updateSingleAabb(slot.object.get());
}

void BulletScene::write_back() {
  for (BodySlot* b : body_order_) {
    btRigidBody& rb = *b->body;
    if (!b->kinematic && rb.isActive()) {
      // Undoes the centre-of-mass shift: an unrotated body at height 2 with its centre at 0.5 puts
      // the transform at 1.5.
      const btTransform pose = rb.getWorldTransform() *
                               btTransform(btQuaternion::getIdentity(), to_bt(-b->center_of_mass));
      Transform& t = b->rigidbody->transform();
      t.set_position(to_glm(pose.getOrigin()));
      t.set_rotation(to_glm(pose.getRotation()));
      // Read back rather than copied from the pose, because setting and getting a world position
      // may round; the exact comparison in `sync_body` would see that as a move.
      b->seen_position = t.position();
      b->seen_rotation = t.rotation();
      world_->updateSingleAabb(&rb);
    }
    // Done for sleeping and kinematic bodies too, whose transforms may have been moved by the
    // game.
    for (ColliderSlot* s : b->solids) {
      s->box = s->collider->world_box();
      s->aabb = s->box.bounds();
    }
    for (ColliderSlot* s : b->triggers) update_trigger_box(*s);
  }
}

}  // namespace engine::physics_detail
