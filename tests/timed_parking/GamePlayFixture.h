#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"
#include "support/Harness.h"
#include "timed_parking/CarCollider.h"
#include "timed_parking/GameHandler.h"
#include "timed_parking/LevelHandler.h"

namespace timed_parking::test {

/// A field of a component read by its registered name, private ones included.
template <typename T>
T field(engine::Component& component, const char* name) {
  const engine::FieldInfo* info = component.type_info()->field(name);
  if (info == nullptr) throw std::runtime_error(std::string("no field ") + name);
  return std::get<T>(info->get(component));
}

/// The real "GamePlay" scene, started on a chosen level.
class GamePlayTest : public ::testing::Test {
 protected:
  /// Stores the level, loads the scene and runs its first frame (the start steps).
  void start_level(int level) {
    h.prefs().set_int(progress::kSelectedLevel, level);
    h.load("GamePlay");
    h.frames(1);
  }
  /// Runs past the opening instruction's slow motion (0.7 scaled seconds at a scale of 0.2).
  void skip_instruction() { h.advance(3.6); }

  LevelHandler& handler() { return *h.find<LevelHandler>(); }
  GameHandler& game() { return *h.find<GameHandler>(); }
  /// The car of the level; fails the test when no car is active.
  CarCollider& car() {
    CarCollider* c = h.find<CarCollider>();
    if (c == nullptr) throw std::runtime_error("no active car");
    return *c;
  }
  engine::GameObject& at(const std::string& path) { return h.at(path); }
  bool shown(const std::string& path) { return h.at(path).active_self(); }
  std::string text_of(const std::string& path) {
    return at(path).get_component<engine::Text>()->text;
  }
  engine::Collider& collider(const std::string& path) {
    return *at(path).get_component<engine::Collider>();
  }
  /// The car bumps into the object at `path`, as a physics step reports it.
  void bump(const std::string& path) {
    engine::PhysicsWorld::current()->send_collision(*car().get_component<engine::Collider>(),
                                                    collider(path));
  }
  /// Moves the car onto the pose of the object at `path`, standing still.
  void put_car_at(const std::string& path) {
    const engine::Transform& to = at(path).transform();
    car().transform().set_position(to.position());
    car().transform().set_rotation(to.rotation());
    auto* body = car().get_component<engine::Rigidbody>();
    body->set_velocity(glm::vec3(0.0f));
    body->set_angular_velocity(glm::vec3(0.0f));
  }
  float stay_left() { return car().stayTimer; }

  engine::test::Harness h;
};

}  // namespace timed_parking::test
