/*
 * Drops boxes onto a fixed ground and checks which collision messages the objects receive, how
 * often, and with what contact data. Recorder components write the messages to a shared journal,
 * which the tests read back with lines_of after advancing the scene. The drops are short enough
 * for everything to land within the simulated time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics/PhysicsRig.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

class Collisions : public ::testing::Test {
 protected:
  // The journal is static and outlives a test, while the scene is new for each one; without the
  // clear, lines of an earlier test would be counted. The ground's top face lies at y = 0.
  void SetUp() override {
    Recorder::journal.clear();
    make_box(h.scene(), "Ground", {0, -0.5f, 0}, {50, 1, 50});
  }
  Harness h;
};

// Dropped with its bottom 1.25 m up, the crate lands at sqrt(2 g h) = 4.95 m/s.
TEST_F(Collisions, ADroppedCrateEntersOnceAndNotAgainWhileItRests) {
  GameObject& crate = make_box(h.scene(), "Crate", {0, 1.75f, 0}, {1, 1, 1}, false, 5.0f);
  h.advance(4.0);
  // Comparing the whole list proves there was a single enter in four seconds. The number after @
  // pins its moment too, so another drop height, gravity or step length would change it.
  ASSERT_EQ(lines_of("Crate CollisionEnter"),
            std::vector<std::string>{"Crate CollisionEnter Ground@26"});
  EXPECT_EQ(lines_of("Ground CollisionEnter"),
            std::vector<std::string>{"Ground CollisionEnter Crate@26"});
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

  const Collision& seen = crate.get_component<Recorder>()->last_collision;
  EXPECT_EQ(seen.rigidbody, nullptr);
  EXPECT_NEAR(glm::length(seen.relative_velocity), 4.95f, 0.25f);
  EXPECT_GT(seen.relative_velocity.y, 0.0f);  // the ground comes up at the crate
  ASSERT_FALSE(seen.contacts.empty());
  // Normals point towards the object that receives the message: up for the crate, down for the
  // ground below.
  for (const ContactPoint& p : seen.contacts) EXPECT_GT(p.normal.y, 0.99f);
  EXPECT_GT(seen.impulse.y, 0.0f);

  const Collision& felt = h.scene().find_path("Ground")->get_component<Recorder>()->last_collision;
  EXPECT_EQ(felt.rigidbody, crate.get_component<Rigidbody>());
  for (const ContactPoint& p : felt.contacts) EXPECT_LT(p.normal.y, -0.99f);
}

TEST_F(Collisions, LiftedAndDroppedAgainEntersAgain) {
  GameObject& crate = make_box(h.scene(), "Crate", {0, 1.0f, 0}, {1, 1, 1}, false, 5.0f);
  h.advance(2.0);
  // The lift must break the contact, or the second landing would not count as a new enter.
  crate.transform().set_position({0, 3, 0});
  h.advance(2.0);
  EXPECT_EQ(lines_of("Crate CollisionEnter").size(), 2u);
}

TEST_F(Collisions, AColliderOnAChildReportsToTheBodyToo) {
  GameObject& cart = h.scene().create_object("Cart");
  cart.transform().set_position({0, 2, 0});
  cart.add_component<Rigidbody>();
  cart.add_component<Recorder>();
  GameObject& base = h.scene().create_object("Base");
  base.set_parent(&cart, false);
  base.transform().set_local_position({0, -0.25f, 0});
  // The box's bottom is 0.25 + 0.25 = 0.5 below the cart's origin, hence the resting height
  // checked at the end.
  base.add_component<BoxCollider>().set_size({2, 0.5f, 1});
  base.add_component<Recorder>();
  h.advance(2.0);
  EXPECT_EQ(lines_of("Base CollisionEnter").size(), 1u);
  EXPECT_EQ(lines_of("Cart CollisionEnter").size(), 1u);
  const auto ground = lines_of("Ground CollisionEnter");
  ASSERT_EQ(ground.size(), 1u);
  // The ground is told of the child that holds the collider, not of the cart; the step number is
  // left open.
  EXPECT_EQ(ground[0].rfind("Ground CollisionEnter Base@", 0), 0u);
  // The child's collider came to rest on the ground: the body object rests 0.5 m up.
  EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.02f);
}

TEST_F(Collisions, StackedCratesEachEnterOnceWithTheirNeighbours) {
  // Low starts 0.1 above the ground and High 0.2 above Low, so Low lands first and its two lines
  // have a known order.
  make_box(h.scene(), "Low", {0, 0.6f, 0}, {1, 1, 1}, false, 5.0f);
  make_box(h.scene(), "High", {0, 1.8f, 0}, {1, 1, 1}, false, 5.0f);
  h.advance(3.0);
  const auto low = lines_of("Low CollisionEnter");
  ASSERT_EQ(low.size(), 2u);
  EXPECT_NE(low[0].find("Ground"), std::string::npos);
  EXPECT_NE(low[1].find("High"), std::string::npos);
  EXPECT_EQ(lines_of("High CollisionEnter").size(), 1u);
}

}  // namespace
}  // namespace engine::test
