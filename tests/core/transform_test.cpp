/*
 * Pins down the rotation conventions of Transform and its conversions between local and world
 * space. Angles are in degrees, an unrotated object faces +z, and a quarter turn about y brings
 * that to +x. Results go through expect_near, since the trigonometry leaves small rounding errors.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

void expect_near(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class Transforms : public ::testing::Test {
 protected:
  Harness h{CONFETTI_TEST_DATA_DIR "/assets"};
};

TEST_F(Transforms, EulerAnglesRoundTrip) {
  // The angles come back in the range 0 to 360: 350 must return as 350 and not as -10.
  for (const glm::vec3 e : {glm::vec3(0, 90, 0), glm::vec3(30, 45, 10), glm::vec3(350, 180, 5),
                            glm::vec3(0, 0, 0), glm::vec3(10, 270, 0)}) {
    expect_near(Transform::quat_to_euler(Transform::euler_to_quat(e)), e);
  }
}

TEST_F(Transforms, TurningAboutYSwingsForwardTowardsX) {
  Transform& t = h.scene().create_object("T").transform();
  t.set_euler_angles({0, 90, 0});
  expect_near(t.forward(), {1, 0, 0});
  // The second quarter turn adds to the first, 180 degrees in all, so forward ends at -z.
  t.rotate({0, 90, 0}, Space::World);
  expect_near(t.forward(), {0, 0, -1});
}

TEST_F(Transforms, ChildFollowsParentInWorldSpace) {
  GameObject& parent = h.scene().create_object("P");
  GameObject& child = h.scene().create_object("C");
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_euler_angles({0, 90, 0});
  child.set_parent(&parent, false);
  child.transform().set_local_position({0, 0, 2});
  // The parent's turn carries local +z to world +x, so the child lies at 10 + 2 = 12.
  expect_near(child.transform().position(), {12, 0, 0});
  child.transform().set_position({10, 5, 0});
  expect_near(child.transform().local_position(), {0, 5, 0});
  // With true the child keeps its world position when it is detached.
  child.set_parent(nullptr, true);
  expect_near(child.transform().position(), {10, 5, 0});
}

TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
  Transform& t = h.scene().create_object("Eye").transform();
  t.set_position({1, 2, 3});
  t.look_at({1, 2, 13});
  expect_near(t.forward(), {0, 0, 1});
  t.look_at({-9, 2, 3});
  expect_near(t.forward(), {-1, 0, 0});
  t.look_at({1, 12, 3});  // straight up must not produce a broken rotation
  expect_near(t.forward(), {0, 1, 0});
}

TEST_F(Transforms, TranslateAlongOwnOrWorldAxes) {
  Transform& t = h.scene().create_object("Car").transform();
  t.set_euler_angles({0, 90, 0});
  t.translate({0, 0, 5});
  expect_near(t.position(), {5, 0, 0});
  // World space ignores the car's heading, so this step goes along z and not x.
  t.translate({0, 0, 5}, Space::World);
  expect_near(t.position(), {5, 0, 5});
}

}  // namespace
}  // namespace engine::test
