/*
 * Tests the trigger that opens a pair of doors, first in isolation and then in the real GamePlay
 * scene. In the fixture each door is a Tween, the gate refers to both door objects, and the tests
 * call OnTriggerEnter or SimpleFunction directly and watch the tweens. The scene test leaves the
 * trigger to physics and moves the tagged car instead. Opening depends on the Gate flag on both
 * routes, and on the Player tag for the trigger.
 */
#include <gtest/gtest.h>

#include "effects/ButtonClick1.h"
#include "effects/Spawn.h"
#include "platform/core/Transform.h"
#include "platform/extras/Tween.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "progress/PrefKeys.h"
#include "support/Harness.h"

namespace effects::test {
namespace {

using engine::test::Harness;

class GateTest : public ::testing::Test {
 protected:
  engine::Tween& door(const std::string& name) {
    return spawn<engine::Tween>(h.scene(), name, [](engine::Tween& t) {
      t.turnBy = {0.0f, 90.0f, 0.0f};
      t.duration = 1.0f;
    });
  }
  // Refers to the fixture's two doors, so their tweens show what the gate did.
  ButtonClick1& gate(bool may_open) {
    return spawn<ButtonClick1>(h.scene(), "Gate", [&](ButtonClick1& g) {
      g.Door1.reset(&left.game_object());
      g.Door2.reset(&right.game_object());
      g.Gate = may_open;
    });
  }
  engine::BoxCollider& body(const std::string& tag) {
    auto& collider = spawn<engine::BoxCollider>(h.scene(), "Body");
    collider.game_object().set_tag(tag);
    return collider;
  }
  bool both_opening() const { return left.is_playing() && right.is_playing(); }

  // Must stay declared before the doors: members are initialised in declaration order, and door()
  // spawns into this harness's scene.
  Harness h;
  engine::Tween& left = door("Door1");
  engine::Tween& right = door("Door2");
};

TEST_F(GateTest, OpensBothDoorsForThePlayerOnly) {
  ButtonClick1& g = gate(true);
  g.OnTriggerEnter(body("Untagged"));
  EXPECT_FALSE(left.is_playing() || right.is_playing());
  g.OnTriggerEnter(body("Player"));
  EXPECT_TRUE(both_opening());
  // Just over the tween's one second, so both doors have finished turning.
  h.advance(1.1);
  EXPECT_FLOAT_EQ(left.progress(), 1.0f);
  EXPECT_FLOAT_EQ(right.progress(), 1.0f);
}

TEST_F(GateTest, AColliderOnAChildOfThePlayerBodyCounts) {
  ButtonClick1& g = gate(true);
  auto& car = spawn<engine::Rigidbody>(h.scene(), "Car");
  car.game_object().set_tag("Player");
  // The collider's own tag does not match, so only the parent holding the Rigidbody can make it
  // count as the player.
  engine::BoxCollider& bumper = body("Untagged");
  bumper.game_object().set_parent(&car.game_object());
  g.OnTriggerEnter(bumper);
  EXPECT_TRUE(both_opening());
}

TEST_F(GateTest, StaysShutWithoutGateEvenFromTheButton) {
  ButtonClick1& g = gate(false);
  g.OnTriggerEnter(body("Player"));
  g.SimpleFunction();
  h.advance(1.1);
  EXPECT_FLOAT_EQ(left.progress(), 0.0f);
  EXPECT_FLOAT_EQ(right.progress(), 0.0f);
  // The same gate now opens, which shows that the flag is read at each call and not fixed when the
  // object wakes.
  g.Gate = true;
  g.SimpleFunction();
  EXPECT_TRUE(both_opening());
}

TEST_F(GateTest, AMissingDoorLeavesTheOtherToOpen) {
  ButtonClick1& g = gate(true);
  // Cleared after the gate has woken, so the empty reference is met only when opening. The gate
  // must log it and still go on to the second door.
  g.Door1.reset();
  g.SimpleFunction();
  EXPECT_TRUE(right.is_playing());
  EXPECT_TRUE(h.logged("no opening tween"));
}

}  // namespace
}  // namespace effects::test

namespace effects::test {
namespace {

TEST(LevelGate, OpensAsTheCarDrivesIntoItsSensor) {
  engine::test::Harness h;
  // Chosen before the scene loads, so that Level5, whose doors are looked up below, is the
  // selected level.
  h.prefs().set_int(progress::kSelectedLevel, 5);
  h.load("GamePlay");
  h.frames(1);
  auto& door1 = *h.at("Levels/Level5/Gate/Door1").get_component<engine::Tween>();
  auto& door2 = *h.at("Levels/Level5/Gate/Door2").get_component<engine::Tween>();
  h.advance(3.6);
  EXPECT_FLOAT_EQ(door1.progress(), 0.0f) << "shut until the car comes";
  engine::GameObject* car = h.scene().find_with_tag("Player");
  ASSERT_NE(car, nullptr);
  car->transform().set_position({0.0f, 0.0f, 10.0f});
  // Has to cover both the car reaching the sensor and the whole door tween, as full progress is
  // expected at the end.
  h.advance(1.5);
  EXPECT_FLOAT_EQ(door1.progress(), 1.0f);
  EXPECT_FLOAT_EQ(door2.progress(), 1.0f);
}

}  // namespace
}  // namespace effects::test
