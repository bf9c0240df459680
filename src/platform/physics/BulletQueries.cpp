// What the Bullet scene's step found: trigger overlaps and solid contacts.
#include "platform/physics/BulletScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace engine::physics_detail {
namespace {

// Gathers the objects whose broadphase boxes meet a query box.
struct Gather : btBroadphaseAabbCallback {
  // Borrowed from the caller, who must set it before the query and clear it between queries.
  std::vector<const btCollisionObject*>* found;
  bool process(const btBroadphaseProxy* proxy) override {
    found->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Finds the collider behind one side of a contact. An object made for a single collider ignores
// `child`; for a body it indexes the solids, which must match the compound's child order. With
// three solids, 1 gives the second, while -1 or 3 falls back to the first. A body without solids
// gives null.
ColliderSlot* slot_of(const btCollisionObject* o, int child) {
  if (o->getUserIndex() == kColliderTag) return static_cast<ColliderSlot*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyTag) return nullptr;
  auto* body = static_cast<BodySlot*>(o->getUserPointer());
  if (body->solids.empty()) return nullptr;
  if (child < 0 || child >= static_cast<int>(body->solids.size())) return body->solids.front();
  return body->solids[static_cast<std::size_t>(child)];
}

// Only bodies carry a recorded velocity; a collider standing on its own counts as still.
glm::vec3 velocity_before(const btCollisionObject* o) {
  if (o->getUserIndex() != kBodyTag) return glm::vec3(0.0f);
  return static_cast<const BodySlot*>(o->getUserPointer())->velocity_before_step;
}

}  // namespace

// ---- what the step found ----

void BulletScene::overlaps(std::vector<std::pair<ColliderSlot*, ColliderSlot*>>& out) {
  // The broadphase gives candidates by axis-aligned box, and the oriented boxes then decide. A
  // pair riding on two different bodies can be reported from both sides, as (a, b) and (b, a).
  std::vector<const btCollisionObject*> found;
  Gather gather;
  gather.found = &found;
  auto visit = [&](BodySlot& body, ColliderSlot& mover) {
    found.clear();
    broadphase_->aabbTest(to_bt(mover.aabb.min()), to_bt(mover.aabb.max()), gather);
    for (const btCollisionObject* o : found) {
      if (o->getUserIndex() == kBodyTag) {
        auto* other = static_cast<BodySlot*>(o->getUserPointer());
        // A body's own solids are skipped, and so are solids met by a solid, since a pair needs a
        // trigger on one side.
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
  // Only colliders riding on a body start a query, so two triggers without bodies are never
  // paired. Walking the bodies in order of arrival keeps the queries in a repeatable order.
  for (BodySlot* b : body_order_) {
    for (ColliderSlot* s : b->solids) visit(*b, *s);
    for (ColliderSlot* s : b->triggers) visit(*b, *s);
  }
}

void BulletScene::contacts(std::vector<ContactReport>& out) {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    // Points are merged into one report per collider pair, searched only among the reports this
    // manifold has added.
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
        // The solver has already changed the velocities by now, so the recorded ones are used. If
        // a moved at (5, 0, 0) towards a still b, this is (-5, 0, 0).
        report.relative_velocity = velocity_before(o1) - velocity_before(o0);
        out.push_back(std::move(report));
        // The push may have moved the vector's storage, so the iterator is taken afresh.
        it = out.end() - 1;
      }
      const glm::vec3 normal = to_glm(point.m_normalWorldOnB);
      it->points.push_back({to_glm(point.getPositionWorldOnA()), normal, point.getDistance()});
      // Bullet's normal points from b towards a, so the sum is the push on a. With a resting on b,
      // normal (0, 1, 0) and impulses 2 and 3 add up to (0, 5, 0).
      it->impulse_on_a += normal * point.getAppliedImpulse();
      // Distances are negative where the shapes sink into each other, so the smallest is the
      // deepest: 0.01 and -0.02 give -0.02.
      it->min_separation = std::min(it->min_separation, point.getDistance());
    }
  }
}

}  // namespace engine::physics_detail
