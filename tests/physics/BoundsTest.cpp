/*
 * Checks the box geometry of the physics layer in three table-driven groups: the world bounds of a
 * BoxCollider below a scaled parent, containment and intersection of axis-aligned Bounds, and
 * overlap of turned OrientedBox pairs. The first group builds a scene and runs a frame before it
 * reads the result; the other two work on plain values. A row's label becomes part of its test's
 * name, so labels must be unique within a table and hold just letters, digits and underscores.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsRig.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/OrientedBox.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// `size` and `euler` belong to the child box, `parent_scale` to the object above it;
// `expected_size` is the full extent along the world axes, not half of it.
struct Pose {
  const char* label;
  glm::vec3 size;
  glm::vec3 euler;
  glm::vec3 parent_scale;
  glm::vec3 expected_size;
};

class ColliderBounds : public ::testing::TestWithParam<Pose> {};

// The box is the exact hull of the eight corners: a Bullet box would be 0.04 larger on each side.
TEST_P(ColliderBounds, AreTheEightCornersWithoutMargin) {
  const Pose& p = GetParam();
  Harness h;
  GameObject& parent = h.scene().create_object("Parent");
  parent.transform().set_local_scale(p.parent_scale);
  parent.transform().set_position({3, 1, -2});
  GameObject& child = h.scene().create_object("Box");
  child.set_parent(&parent, false);
  child.transform().set_local_euler_angles(p.euler);
  auto& box = child.add_component<BoxCollider>();
  box.set_size(p.size);
  box.set_center({0, 0.5f, 0});
  h.frames(1, 0.02f);
  const Bounds b = box.bounds();
  EXPECT_NEAR(b.size().x, p.expected_size.x, 1e-4f);
  EXPECT_NEAR(b.size().y, p.expected_size.y, 1e-4f);
  EXPECT_NEAR(b.size().z, p.expected_size.z, 1e-4f);
  // The parent's scale stretches the centre offset too: in parent_scaled the 0.5 becomes 1.5,
  // which on the parent's height of 1 puts the centre at y = 2.5.
  const glm::vec3 centre = child.transform().transform_point(box.shape_center());
  EXPECT_NEAR(glm::length(b.center - centre), 0.0f, 1e-5f);
}

// Turned 45 degrees about y, the box spans (2 + 6) * 0.7071 = 5.65685 along both x and z. A
// parent's scale multiplies axis by axis (2 * 2, 1 * 3, 6 * 0.5), and a negative size counts by
// its magnitude.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ColliderBounds,
    ::testing::Values(
        Pose{"plain", {2, 1, 6}, {0, 0, 0}, {1, 1, 1}, {2, 1, 6}},
        Pose{"turned_45_about_y", {2, 1, 6}, {0, 45, 0}, {1, 1, 1}, {5.65685f, 1, 5.65685f}},
        Pose{"turned_90_about_y", {2, 1, 6}, {0, 90, 0}, {1, 1, 1}, {6, 1, 2}},
        Pose{"parent_scaled", {2, 1, 6}, {0, 0, 0}, {2, 3, 0.5f}, {4, 3, 3}},
        Pose{"turned_about_x", {1, 1, 1}, {45, 0, 0}, {1, 1, 1}, {1, 1.41421f, 1.41421f}},
        Pose{"negative_size", {-2, 1, 6}, {0, 0, 0}, {1, 1, 1}, {2, 1, 6}}),
    [](const auto& info) { return std::string(info.param.label); });

// The second vector of a Bounds is its half size: {{0, 0, 0}, {2, 2, 2}} reaches from -2 to 2.
struct BoxPair {
  const char* label;
  Bounds outer, inner;
  bool contains, intersects;
};

class BoundsPairs : public ::testing::TestWithParam<BoxPair> {};

TEST_P(BoundsPairs, ContainAndIntersect) {
  const BoxPair& p = GetParam();
  EXPECT_EQ(p.outer.contains(p.inner), p.contains);
  EXPECT_EQ(p.outer.intersects(p.inner), p.intersects);
  // Intersection must not depend on the order of the boxes; containment does, so it is asked one
  // way.
  EXPECT_EQ(p.inner.intersects(p.outer), p.intersects);
}

// Touching counts in both tests: touching_face_inside ends at x = 2 on the outer face and is still
// contained, and sharing_a_face meets at x = 1 and still intersects.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BoundsPairs,
    ::testing::Values(
        BoxPair{"inside", {{0, 0, 0}, {2, 2, 2}}, {{0.5f, 0, 0}, {1, 1, 1}}, true, true},
        BoxPair{"equal", {{0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {1, 1, 1}}, true, true},
        BoxPair{"touching_face_inside", {{0, 0, 0}, {2, 2, 2}}, {{1, 0, 0}, {1, 1, 1}}, true, true},
        BoxPair{
            "one_corner_out", {{0, 0, 0}, {2, 2, 2}}, {{1.5f, 1.5f, 1.5f}, {1, 1, 1}}, false, true},
        BoxPair{"larger", {{0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {2, 2, 2}}, false, true},
        BoxPair{"apart", {{0, 0, 0}, {1, 1, 1}}, {{3, 0, 0}, {1, 1, 1}}, false, false},
        BoxPair{"sharing_a_face", {{0, 0, 0}, {1, 1, 1}}, {{2, 0, 0}, {1, 1, 1}}, false, true}),
    [](const auto& info) { return std::string(info.param.label); });

struct Overlap {
  const char* label;
  glm::vec3 position, euler;
  bool overlaps;
};

class BoxOverlaps : public ::testing::TestWithParam<Overlap> {};

// Unit box at the origin against a unit box placed and turned as given.
TEST_P(BoxOverlaps, FollowTheTurnedShapesNotTheirAxisBoxes) {
  const Overlap& p = GetParam();
  const OrientedBox a = OrientedBox::from_local(glm::mat4(1.0f), {0, 0, 0}, {1, 1, 1});
  glm::mat4 m = glm::translate(glm::mat4(1.0f), p.position) *
                glm::mat4_cast(Transform::euler_to_quat(p.euler));
  const OrientedBox b = OrientedBox::from_local(m, {0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(a.overlaps(b), p.overlaps);
  EXPECT_EQ(b.overlaps(a), p.overlaps);
}

// Sizes are full here, and unlike Bounds, mere contact is no overlap. On the diagonal, the fixed
// box's corner reaches 0.707 and the diamond's face 0.5, together 1.207: centres 0.9 * 1.414 =
// 1.273 apart stay clear, 1.131 apart overlap.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BoxOverlaps,
    ::testing::Values(Overlap{"same_place", {0, 0, 0}, {0, 0, 0}, true},
                      Overlap{"half_in", {0.5f, 0, 0}, {0, 0, 0}, true},
                      Overlap{"face_to_face", {1, 0, 0}, {0, 0, 0}, false},
                      Overlap{"a_hair_apart", {1.001f, 0, 0}, {0, 0, 0}, false},
                      Overlap{"a_hair_in", {0.999f, 0, 0}, {0, 0, 0}, true},
                      // Turned 45 degrees a corner reaches 0.707 out; the diamond cases have axis
                      // boxes that meet while the boxes themselves may not.
                      Overlap{"corner_short_of_face", {1.22f, 0, 0}, {0, 45, 0}, false},
                      Overlap{"corner_into_face", {1.1f, 0, 0}, {0, 45, 0}, true},
                      Overlap{"diamond_clear_of_corner", {0.9f, 0.9f, 0}, {0, 0, 45}, false},
                      Overlap{"diamond_over_corner", {0.8f, 0.8f, 0}, {0, 0, 45}, true},
                      Overlap{"turned_about_all_axes", {0.9f, 0.3f, 0.2f}, {30, 40, 50}, true}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine::test
