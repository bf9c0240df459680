/*
 * Checks how bodies respond to being made kinematic, frozen, added, destroyed, reparented or given
 * invalid settings while the world runs. Most tests follow one pattern: build boxes, advance, note
 * a position, change something, advance again and compare. Where a thing must stand still the
 * comparison is exact; where it must move, the limit is well short of the free-fall distance, so
 * small solver differences do not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics/PhysicsRig.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

class Bodies : public ::testing::Test {
 protected:
  void SetUp() override { Recorder::journal.clear(); }
  Harness h;
};

TEST_F(Bodies, KinematicStopsAtOnceStaysAndFallsAgainWhenReleased) {
  GameObject& crate = make_box(h.scene(), "Crate", {0, 50, 0}, {1, 1, 1}, false, 5.0f);
  auto& body = *crate.get_component<Rigidbody>();
  h.advance(1.0);
  // Makes sure the crate is really falling, or the zero velocity checked below would prove
  // nothing.
  ASSERT_LT(body.velocity().y, -5.0f);
  body.set_kinematic(true);
  EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
  const glm::vec3 held = crate.transform().position();
  h.advance(1.0);
  EXPECT_EQ(crate.transform().position(), held);
  body.set_kinematic(false);
  h.advance(0.5);
  // Free fall from rest covers about 1.2 m in half a second, well past this limit.
  EXPECT_LT(crate.transform().position().y, held.y - 0.5f);
}

// A script may set the field itself; the physics takes it up at its next step.
TEST_F(Bodies, KinematicFieldSetByNameTakesEffectAtTheNextStep) {
  GameObject& crate = make_box(h.scene(), "Crate", {0, 50, 0}, {1, 1, 1}, false, 5.0f);
  auto& body = *crate.get_component<Rigidbody>();
  h.advance(0.5);
  body.type_info()->field("isKinematic")->set(body, true);
  // Unlike `set_kinematic`, writing the field does not act at once, so the position to hold is
  // read only after this frame.
  h.frames(1);
  const glm::vec3 held = crate.transform().position();
  h.advance(1.0);
  EXPECT_EQ(crate.transform().position(), held);
}

TEST_F(Bodies, AKinematicBodyFollowsItsTransformAndPushesOthers) {
  make_box(h.scene(), "Ground", {0, -0.5f, 0}, {50, 1, 50});
  GameObject& crate = make_box(h.scene(), "Crate", {0, 0.5f, 0}, {1, 1, 1}, false, 5.0f);
  GameObject& pusher = make_box(h.scene(), "Pusher", {-2, 0.5f, 0}, {1, 1, 1}, false, 100.0f);
  pusher.get_component<Rigidbody>()->set_kinematic(true);
  // The pusher covers 60 * 0.03 = 1.8 m, from -2 to -0.2. Its front face reaches the crate's side
  // at -0.5 during the 34th move and ends at 0.3.
  for (int i = 0; i < 60; ++i) {
    pusher.transform().translate({0.03f, 0, 0}, Space::World);
    h.frames(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, -0.2f, 1e-4f);
  EXPECT_GT(crate.transform().position().x, 0.25f);
  EXPECT_EQ(lines_of("Crate CollisionEnter").size(), 2u);  // the ground, then the pusher
}

struct Freeze {
  const char* label;
  int constraints;
  bool falls;
};

// `TestWithParam` would bring in a second `Test` base beside the one from `Bodies`, so only the
// parameter interface is added.
class Freezes : public Bodies, public ::testing::WithParamInterface<Freeze> {};

TEST_P(Freezes, HoldTheAxesTheySay) {
  GameObject& crate = make_box(h.scene(), "Crate", {0, 10, 0}, {1, 1, 1}, false, 5.0f);
  auto& body = *crate.get_component<Rigidbody>();
  body.constraints = GetParam().constraints;
  body.set_angular_velocity({0, 0, 3});
  h.advance(0.5);
  // Half a second of free fall takes the crate from 10 to about 8.8, so 9 separates falling from
  // held.
  EXPECT_EQ(crate.transform().position().y < 9.0f, GetParam().falls);
  // The expected spin is worked out from the mask itself: only a set z rotation bit should stop
  // the 3 rad/s given above.
  const bool may_turn = (GetParam().constraints & freeze::kRotationZ) == 0;
  EXPECT_EQ(std::abs(body.angular_velocity().z) > 1.0f, may_turn);
}

INSTANTIATE_TEST_SUITE_P(Axes, Freezes,
                         ::testing::Values(Freeze{"none", 0, true},
                                           Freeze{"position_y", freeze::kPositionY, false},
                                           Freeze{"position_x", freeze::kPositionX, true},
                                           Freeze{"rotation", freeze::kRotation, true},
                                           Freeze{"all", freeze::kAll, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Bodies, WithoutGravityABodyKeepsItsVelocity) {
  GameObject& crate = make_box(h.scene(), "Crate", {0, 10, 0}, {1, 1, 1}, false, 5.0f);
  floating(crate).set_velocity({1, 0, 0});
  h.advance(1.0);
  // The tolerance equals one 0.02 s step at 1 m/s.
  EXPECT_NEAR(crate.transform().position().x, 1.0f, 0.02f);
  EXPECT_NEAR(crate.transform().position().y, 10.0f, 1e-4f);
}

TEST_F(Bodies, CollidersFollowABodyAddedLaterAndStandStillWhenItGoes) {
  GameObject& crate = make_box(h.scene(), "Crate", {0, 10, 0}, {1, 1, 1});
  h.advance(0.5);
  EXPECT_EQ(crate.transform().position().y, 10.0f);
  auto& body = crate.add_component<Rigidbody>();
  h.advance(0.5);
  const float fallen = crate.transform().position().y;
  EXPECT_LT(fallen, 9.0f);
  // `fallen` was read before this, so the exact comparison below allows no further movement once
  // the body goes.
  destroy(body);
  h.advance(0.5);
  EXPECT_EQ(crate.transform().position().y, fallen);
}

TEST_F(Bodies, AColliderPutUnderABodyRidesWithItAndStaysWhenTakenOff) {
  GameObject& cart = make_box(h.scene(), "Cart", {0, 20, 0}, {1, 1, 1}, false, 5.0f);
  GameObject& load = make_box(h.scene(), "Load", {5, 20, 0}, {1, 1, 1});
  h.advance(0.2);
  // The load has no body of its own; from here its collider belongs to the cart's body and falls
  // with it, 5 m to the side.
  load.set_parent(&cart);
  h.advance(0.5);
  EXPECT_LT(load.transform().position().y, 19.0f);
  EXPECT_NEAR(load.transform().position().x - cart.transform().position().x, 5.0f, 1e-3f);
  load.set_parent(nullptr);
  const float left_at = load.transform().position().y;
  h.advance(0.5);
  EXPECT_EQ(load.transform().position().y, left_at);
  // Its collider stands where it was left: a body dropped onto it lands there.
  GameObject& crate = make_box(h.scene(), "Crate", {5, left_at + 3, 0}, {1, 1, 1}, false, 1.0f);
  // The crate has 2 m to fall to the load's top face, about 0.64 s. Two half heights then put its
  // centre 1 m above the load's.
  h.advance(2.0);
  EXPECT_NEAR(crate.transform().position().y, left_at + 1.0f, 0.05f);
}

// Values a scene could hold: none of them may break the world.
TEST_F(Bodies, NonsenseSettingsFallBackToSafeOnes) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  make_box(h.scene(), "Ground", {0, -0.5f, 0}, {50, 1, 50});
  GameObject& a = make_box(h.scene(), "A", {0, 2, 0}, {1, 1, 1}, false, 5.0f);
  // `make_box` adds a body only when the mass is above zero, which NaN is not, so the bad value is
  // written afterwards.
  a.get_component<Rigidbody>()->mass = kNan;
  a.get_component<Rigidbody>()->drag = kInf;
  GameObject& b = make_box(h.scene(), "B", {3, 2, 0}, {kNan, 0, -1}, false, 5.0f);
  b.get_component<Rigidbody>()->mass = -3;
  b.get_component<Rigidbody>()->centerOfMass = {kNan, kInf, 0};
  // -1 sets every bit of the mask, including bits that name no axis.
  b.get_component<Rigidbody>()->constraints = -1;
  GameObject& c = make_box(h.scene(), "C", {6, 2, 0}, {1, 1, 1}, true, 0.0f);
  c.transform().set_local_scale({kNan, 1, 1});
  h.advance(2.0);
  // A must still fall and land, so neither its own NaN mass and infinite drag nor the bad values
  // of its neighbours in the same world may hold it up.
  EXPECT_NEAR(a.transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(std::isfinite(b.transform().position().y));
  EXPECT_FALSE(std::isnan(b.get_component<BoxCollider>()->bounds().center.x));
}

}  // namespace
}  // namespace engine::test
