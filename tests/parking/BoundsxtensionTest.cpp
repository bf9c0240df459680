/*
 * Checks Boundsxtension::ContainBounds with a table of target boxes, each held against the same
 * bay. Every row carries the answer it expects, and one parameterised test compares that answer
 * with the result of the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "parking/Boundsxtension.h"

namespace {

using engine::Bounds;

struct ContainCase {
  std::string name;
  Bounds target;
  bool inside;
};

// Every target is tested against the bay box spanning (-1, 0, -2) to (1, 2, 2).
const Bounds kBay = Bounds::from_min_max({-1, 0, -2}, {1, 2, 2});

class ContainBoundsTable : public ::testing::TestWithParam<ContainCase> {};

TEST_P(ContainBoundsTable, HoldsExactlyWhenTheTargetLiesWhollyInside) {
  EXPECT_EQ(Boundsxtension::ContainBounds(kBay, GetParam().target), GetParam().inside);
}

// Touching, equal and flat targets count as inside, so the comparison includes the faces: the last
// row has no height at all and lies on y = 0, the bay's own lower face. The three rows named after
// a corner leave the bay on one axis only, such as 2.01 against a top of 2, so each of them rests
// on a single comparison.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ContainBoundsTable,
    ::testing::Values(
        ContainCase{"inside", Bounds::from_min_max({-0.5f, 0.5f, -1}, {0.5f, 1.5f, 1}), true},
        ContainCase{"touching_a_face", Bounds::from_min_max({-1, 0.5f, -1}, {0.5f, 1.5f, 1}), true},
        ContainCase{"equal", kBay, true},
        ContainCase{"min_corner_out", Bounds::from_min_max({-1.1f, 0.5f, -1}, {0.5f, 1.5f, 1}),
                    false},
        ContainCase{"max_corner_out_in_height",
                    Bounds::from_min_max({-0.5f, 0.5f, -1}, {0.5f, 2.01f, 1}), false},
        ContainCase{"max_corner_out_lengthwise",
                    Bounds::from_min_max({-0.5f, 0.5f, -1}, {0.5f, 1.5f, 2.5f}), false},
        ContainCase{"larger", Bounds::from_min_max({-2, -1, -3}, {2, 3, 3}), false},
        ContainCase{"disjoint", Bounds::from_min_max({5, 0, 5}, {6, 1, 6}), false},
        ContainCase{"flat_box_on_the_floor", Bounds::from_min_max({-1, 0, -2}, {1, 0, 2}), true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
