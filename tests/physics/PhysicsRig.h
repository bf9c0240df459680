#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine::test {

/// Notes every physics callback its object gets as "object Hook other@step" in one journal.
class Recorder : public Behaviour {
 public:
  static inline std::vector<std::string> journal;

  template <typename S>
  static void describe(S&) {}

  void OnTriggerEnter(Collider& other) override { note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { note("TriggerExit", other); }
  void OnCollisionEnter(Collision& c) override {
    last_collision = c;
    note("CollisionEnter", *c.collider);
  }

  Collision last_collision;

 private:
  void note(const char* hook, Collider& other) {
    const auto* world = PhysicsWorld::current();
    journal.push_back(name() + " " + hook + " " + other.name() + "@" +
                      std::to_string(world ? world->step_count() : 0));
  }
};

/// Journal lines that start with `prefix` (an object and a hook: "Body TriggerStay").
inline std::vector<std::string> lines_of(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& line : Recorder::journal) {
    if (line.rfind(prefix + " ", 0) == 0) out.push_back(line);
  }
  return out;
}

/// The step number at the end of a journal line.
inline int step_of(const std::string& line) {
  return std::stoi(line.substr(line.rfind('@') + 1));
}

/// A box object in the live scene: a collider of `size`, a recorder, and a body when `mass` > 0.
inline GameObject& make_box(Scene& scene, const std::string& name, const glm::vec3& position,
                            const glm::vec3& size, bool trigger = false, float mass = 0.0f) {
  GameObject& o = scene.create_object(name);
  o.transform().set_position(position);
  if (mass > 0.0f) {
    auto& body = o.add_component<Rigidbody>();
    body.mass = mass;
  }
  auto& box = o.add_component<BoxCollider>();
  box.set_size(size);
  box.set_trigger(trigger);
  o.add_component<Recorder>();
  return o;
}

/// A body that floats: no gravity, no drag, so it moves exactly as its velocity says.
inline Rigidbody& floating(GameObject& o) {
  auto& body = *o.get_component<Rigidbody>();
  body.useGravity = false;
  body.drag = 0.0f;
  body.angularDrag = 0.0f;
  return body;
}

}  // namespace engine::test
