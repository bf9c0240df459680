/*
 * Checks that a tween carries a door through its move and turn as scaled time passes, forwards and
 * backwards, and that minimap markers are listed only while nothing switches them off. The tween
 * tests share one door whose start, offsets and one-second duration are set before each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/extras/MinimapMarker.h"
#include "platform/extras/Tween.h"
#include "platform/time/Time.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

class Tweens : public ::testing::Test {
 protected:
  void SetUp() override {
    door.transform().set_local_position({1, 0, 0});
    tween.moveBy = {0, 0, 2};
    tween.turnBy = {0, 90, 0};
    tween.duration = 1.0f;
  }
  Harness h;
  // Members initialise in declaration order, so the harness must stay above the door, and the door
  // above the tween.
  GameObject& door = h.scene().create_object("Door");
  Tween& tween = (door.transform().set_local_position({1, 0, 0}), door.add_component<Tween>());
};

TEST_F(Tweens, PlayTheMoveAndTurnOverTheirDuration) {
  tween.play();
  h.advance(0.5);
  EXPECT_TRUE(tween.is_playing());
  EXPECT_NEAR(door.transform().local_position().z, 1.0f, 0.05f);  // halfway, eased
  // The total of 1.1 s overshoots the duration, yet progress must stop at exactly 1.
  h.advance(0.6);
  EXPECT_FALSE(tween.is_playing());
  EXPECT_EQ(tween.progress(), 1.0f);
  EXPECT_NEAR(glm::length(door.transform().local_position() - glm::vec3(1, 0, 2)), 0.0f, 1e-5f);
  EXPECT_NEAR(door.transform().local_euler_angles().y, 90.0f, 1e-3f);
}

TEST_F(Tweens, PlayingAgainAtTheEndDoesNothingAndBackwardsReturns) {
  tween.play();
  h.advance(1.2);
  tween.play();
  EXPECT_FALSE(tween.is_playing());
  tween.play_backwards();
  h.advance(1.2);
  EXPECT_EQ(tween.progress(), 0.0f);
  EXPECT_NEAR(glm::length(door.transform().local_position() - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(Tweens, HoldWhileTimeIsFrozenAndJumpWithNoDuration) {
  tween.play();
  Time::set_time_scale(0.0f);
  h.advance(2.0);
  EXPECT_EQ(tween.progress(), 0.0f);
  Time::set_time_scale(1.0f);
  tween.duration = 0.0f;
  // No frame follows: with zero duration, play itself must finish the tween.
  tween.play();
  EXPECT_EQ(tween.progress(), 1.0f);
}

// The first three markers are each hidden by a different switch: the marker's own flag, the
// component, and the object. One switch is enough to hide a marker, so only the last remains.
TEST(MinimapMarkers, ShowWhileEnabledActiveAndFlagged) {
  Harness h;
  std::vector<MinimapMarker*> markers;
  for (const char* name : {"Station", "Finish", "Florist", "Lake"}) {
    markers.push_back(&h.scene().create_object(name).add_component<MinimapMarker>());
  }
  markers[0]->set_marker_active(false);
  markers[1]->set_enabled(false);
  markers[2]->game_object().set_active(false);
  EXPECT_FALSE(markers[0]->shows());
  EXPECT_FALSE(markers[1]->shows());
  EXPECT_FALSE(markers[2]->shows());
  EXPECT_EQ(MinimapMarker::shown(h.scene()), std::vector<MinimapMarker*>{markers[3]});
}

}  // namespace
}  // namespace engine::test
