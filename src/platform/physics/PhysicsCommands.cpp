// The scenario runner's commands for bodies, colliders and the physics callbacks.
#include "platform/physics/PhysicsCommands.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

using R = CommandContext;

// Used when the command gives no tolerance of its own: a coordinate of 2.009 then passes for 2,
// and 2.02 does not.
constexpr double kPositionTolerance = 0.01;

// Looks up through the parents, so a script can name an object below the one that carries the
// body. A missing body ends the command with a ScriptError, not with a failed expectation.
Rigidbody& body_of(GameObject& o) {
  if (auto* body = o.get_component_in_parent<Rigidbody>()) return *body;
  throw ScriptError("'" + o.name() + "' has no Rigidbody");
}

// The object's own collider wins and the children are searched only when it has none, so a child's
// collider must be named directly to be picked over its parent's.
Collider& collider_of(GameObject& o) {
  if (auto* c = o.get_component<Collider>()) return *c;
  if (auto* c = o.get_component_in_children<Collider>(true)) return *c;
  throw ScriptError("'" + o.name() + "' has no collider");
}

PhysicsWorld& world_of(R& r) {
  if (auto* world = r.engine().subsystem<PhysicsWorld>()) return *world;
  throw ScriptError("the engine has no physics world");
}

std::string vec_text(const glm::vec3& v) {
  return fmt::format("{:.4f} {:.4f} {:.4f}", v.x, v.y, v.z);
}

// Moves the object onto the other's pose and stops it; the physics sees the jump at its next step.
void teleport(R& r, const Command& c) {
  GameObject& moved = r.resolve(c.arg(0));
  const Transform& to = r.resolve(c.arg(1)).transform();
  moved.transform().set_position(to.position());
  moved.transform().set_rotation(to.rotation());
  // Only a body on the moved object itself is stopped, not one on a parent. Without this it would
  // carry its old speed on from the new place.
  if (auto* body = moved.get_component<Rigidbody>()) {
    body->set_velocity(glm::vec3(0.0f));
    body->set_angular_velocity(glm::vec3(0.0f));
  }
}

void expect_position(R& r, const Command& c) {
  const glm::vec3 at = r.resolve(c.arg(0)).transform().position();
  const glm::vec3 wanted{c.number(1), c.number(2), c.number(3)};
  const double tol = c.tolerance(4, kPositionTolerance);
  // Each axis is judged alone: being off by 0.009 on all three passes with the default, though the
  // distance is about 0.016. A NaN coordinate fails, as its comparison is false.
  const bool held = std::abs(at.x - wanted.x) <= tol && std::abs(at.y - wanted.y) <= tol &&
                    std::abs(at.z - wanted.z) <= tol;
  r.expect(c, held, vec_text(wanted), vec_text(at));
}

void expect_inside(R& r, const Command& c) {
  // Compares the min and max corners of the two boxes, not the shapes, so something in the corner
  // of a round collider's box can count as inside it.
  const Bounds inner = collider_of(r.resolve(c.arg(0))).bounds();
  const Bounds outer = collider_of(r.resolve(c.arg(1))).bounds();
  r.expect(c, outer.contains(inner), fmt::format("{} inside {}", c.arg(0).text, c.arg(1).text),
           fmt::format("box {} .. {} against {} .. {}", vec_text(inner.min()),
                       vec_text(inner.max()), vec_text(outer.min()), vec_text(outer.max())));
}

void send(R& r, const Command& c, PhysicsEventKind kind) {
  Collider& a = collider_of(r.resolve(c.arg(0)));
  Collider& b = collider_of(r.resolve(c.arg(1)));
  // A collision has its own call because the world works out the pair's relative velocity for it;
  // a trigger needs only its kind. Neither path asks whether the two really touch.
  if (kind == PhysicsEventKind::CollisionEnter) {
    world_of(r).send_collision(a, b);
  } else {
    world_of(r).send_trigger(kind, a, b);
  }
}

}  // namespace

void register_physics_commands(CommandTable& table) {
  table.add("teleport", "teleport REF REF", teleport);
  table.add("expect kinematic", "expect kinematic REF true|false", [](R& r, const Command& c) {
    const bool kinematic = body_of(r.resolve(c.arg(0))).is_kinematic();
    r.expect(c, kinematic == c.boolean(1), c.arg(1).text, kinematic ? "true" : "false");
  });
  table.add("expect position", "expect position REF X Y Z [~TOL]", expect_position);
  table.add("expect inside", "expect inside REF REF", expect_inside);
  table.add("trigger-enter", "trigger-enter REF REF",
            [](R& r, const Command& c) { send(r, c, PhysicsEventKind::TriggerEnter); });
  table.add("trigger-exit", "trigger-exit REF REF",
            [](R& r, const Command& c) { send(r, c, PhysicsEventKind::TriggerExit); });
  table.add("collide", "collide REF REF",
            [](R& r, const Command& c) { send(r, c, PhysicsEventKind::CollisionEnter); });
}
}  // namespace engine
