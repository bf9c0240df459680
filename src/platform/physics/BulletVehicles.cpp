// The Bullet scene's raycast vehicles: built on their chassis, driven and read each step.
#include "platform/physics/BulletScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace engine::physics_detail {
namespace {

// Lets the wheels see the ground and other solids, never their own chassis or a trigger.
class ChassisRaycaster : public btVehicleRaycaster {
 public:
  // Both are kept as references, so the world and the chassis body must outlive the raycaster.
  ChassisRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    NotChassis callback(from, to, &chassis_);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    // The nearest hit counts as ground only when it is a rigid body; otherwise the wheel is told
    // it hit nothing and `result` stays unfilled.
    const btRigidBody* body = btRigidBody::upcast(callback.m_collisionObject);
    if (body == nullptr) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    // Bullet turns this share of the ray into a spring length: with rest length 0.3 and radius 0.4
    // the ray is 0.7 long, so a hit at 0.8 is 0.56 away and leaves 0.16 before limits.
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }

 private:
  struct NotChassis : btCollisionWorld::ClosestRayResultCallback {
    NotChassis(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      // Rejecting here, before the ray is tested against the shape, means a chassis or trigger
      // cannot hide the ground behind it.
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

}  // namespace

// ---- vehicles ----

void BulletScene::build_vehicle(VehicleSlot& slot) {
  Rigidbody* chassis = slot.handle->chassis();
  BodySlot* body = chassis ? this->body(*chassis) : nullptr;
  // Without a chassis body the slot stays unbuilt, and `refresh` tries again the next time it
  // runs.
  if (body == nullptr) return;
  const SuspensionSpec& s = slot.handle->suspension();
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = s.stiffness;
  tuning.m_suspensionCompression = s.compression;
  tuning.m_suspensionDamping = s.relaxation;
  // Bullet wants the travel in centimetres: 0.2 becomes 20.
  tuning.m_maxSuspensionTravelCm = s.travel * 100.0f;
  tuning.m_frictionSlip = s.friction_slip;
  // Bullet caps each wheel's spring force; the cap must be well above what a heavy car needs.
  tuning.m_maxSuspensionForce = sane_mass(chassis->mass) * 40.0f;
  slot.body = body;
  slot.raycaster = std::make_unique<ChassisRaycaster>(*world_, *body->body);
  // The vehicle keeps plain pointers to the body and the raycaster, so the raycaster is made first
  // and must go last.
  slot.vehicle = std::make_unique<btRaycastVehicle>(tuning, body->body.get(), slot.raycaster.get());
  // Axis indices for right, up and forward: x, y and z.
  slot.vehicle->setCoordinateSystem(0, 1, 2);
  for (const WheelSpec& w : slot.handle->wheels()) {
    // Wheel positions are given from the object's origin, but Bullet measures from the centre of
    // mass: a wheel at height 0.3 with the centre at 0.5 is attached at -0.2.
    const btVector3 connection = to_bt(sane_vec(w.connection) - body->center_of_mass);
    btWheelInfo& info = slot.vehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               std::max(w.rest_length, 0.01f),
                                               std::max(w.radius, 0.01f), tuning, w.front);
    // Roll influence is not part of the tuning, so it is set on the wheel itself, before the next
    // `addWheel` can move the array this reference points into.
    info.m_rollInfluence = s.roll_influence;
  }
  slot.action = std::make_unique<VehicleAction>(*slot.vehicle, *body->body);
  world_->addAction(slot.action.get());
  // A sleeping chassis would not answer its engine. The count lets several vehicles share one
  // body, so that dropping one does not let it sleep under the others.
  body->never_sleeps = true;
  ++body->vehicles;
  if (!body->kinematic) body->body->forceActivationState(DISABLE_DEACTIVATION);
  slot.handle->built_ = true;
}

void BulletScene::drop_vehicle(VehicleSlot& slot) {
  // The world holds a plain pointer to the action, so it is removed before anything is freed. The
  // resets then run from user to used: action, vehicle, raycaster.
  if (slot.action) world_->removeAction(slot.action.get());
  if (slot.body && --slot.body->vehicles == 0) slot.body->never_sleeps = false;
  slot.action.reset();
  slot.vehicle.reset();
  slot.raycaster.reset();
  slot.body = nullptr;
  slot.handle->built_ = false;
}

void BulletScene::drive_vehicles(float dt) {
  for (VehicleSlot* v : vehicle_order_) {
    if (!v->vehicle) continue;
    const auto& controls = v->handle->controls_;
    for (int i = 0; i < v->vehicle->getNumWheels(); ++i) {
      // Wheels were added in the order of the handle's list, so index i means the same wheel in
      // both; there must be a control entry for each.
      const auto& c = controls[static_cast<std::size_t>(i)];
      v->vehicle->applyEngineForce(c.engine_force, i);
      // Bullet's brake is the largest impulse a wheel may take per step.
      v->vehicle->setBrake(c.brake_force * dt, i);
      v->vehicle->setSteeringValue(c.steering, i);
    }
  }
}

void BulletScene::read_wheels() {
  for (VehicleSlot* v : vehicle_order_) {
    if (!v->vehicle) continue;
    auto& poses = v->handle->poses_;
    for (int i = 0; i < v->vehicle->getNumWheels(); ++i) {
      // A parked (kinematic) car skips Bullet's update; its wheels still go where the car went.
      btWheelInfo& info = v->vehicle->getWheelInfo(i);
      if (v->body->kinematic) {
        // `updateWheelTransform` clears the contact flag, so it is saved and put back; a parked
        // car keeps the grounded state of its last real update.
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

}  // namespace engine::physics_detail
