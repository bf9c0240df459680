/*
 * Drives AnimatedObject through simulated time and checks its sliding, its ping-pong and its spin.
 * The shuttle helper spawns one with its fields set before it wakes, and the tests then advance
 * the harness and read the transform. Sliding is measured in scaled seconds, spinning in frames,
 * so the two kinds of test step time differently.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "effects/AnimatedObject.h"
#include "effects/Spawn.h"
#include "platform/core/Transform.h"
#include "support/Harness.h"

namespace effects::test {
namespace {

using engine::test::Harness;

// An end counts as reached within 0.1, so a shuttle may turn one 0.1 m step early at each end.
constexpr float kTurnSlack = 0.25f;

class AnimatedObjectTest : public ::testing::Test {
 protected:
  // Six metres at six metres per second makes one crossing last one second, so elapsed seconds
  // convert easily to positions in the tests.
  AnimatedObject& shuttle(bool ping_pong, bool moving = true) {
    return spawn<AnimatedObject>(h.scene(), "Shuttle", [&](AnimatedObject& a) {
      a.isMoving = moving;
      a.isPingPong = ping_pong;
      a.moveDistance = {6.0f, 0.0f, 0.0f};
      a.speed = 6.0f;
    });
  }
  float x(const AnimatedObject& a) const { return a.transform().position().x; }

  Harness h;
};

TEST_F(AnimatedObjectTest, PingPongWithoutMovingNeitherSlidesNorTurns) {
  AnimatedObject& a = shuttle(/*ping_pong=*/true, /*moving=*/false);
  h.advance(3.0);
  EXPECT_EQ(a.transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(a.transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(AnimatedObjectTest, SlidesOnceToTheFarEndAndStaysThere) {
  AnimatedObject& a = shuttle(/*ping_pong=*/false);
  h.advance(0.5);
  EXPECT_NEAR(x(a), 3.0f, 0.05f) << "speed is metres per scaled second";
  // After 2.5 s in all, an unbounded slide would stand at 15 m.
  h.advance(2.0);
  EXPECT_FLOAT_EQ(x(a), 6.0f) << "never past the end, and no way back without ping-pong";
}

// Sampled at 1, 2 and 2.5 s: the far end, the start, then half-way out again.
TEST_F(AnimatedObjectTest, ShuttlesBetweenTheEnds) {
  AnimatedObject& a = shuttle(/*ping_pong=*/true);
  h.advance(1.0);
  EXPECT_NEAR(x(a), 6.0f, kTurnSlack);
  h.advance(1.0);
  EXPECT_NEAR(x(a), 0.0f, kTurnSlack) << "turned round at the far end";
  h.advance(0.5);
  EXPECT_NEAR(x(a), 3.0f, kTurnSlack) << "and out again from the start";
}

TEST_F(AnimatedObjectTest, ReEnablingMidWayShiftsTheTrackByTheDistanceCovered) {
  AnimatedObject& a = shuttle(/*ping_pong=*/true);
  h.advance(0.5);
  const float covered = x(a);
  ASSERT_NEAR(covered, 3.0f, 0.05f);
  // Switching the object off and on makes its present position the new start. With about 3 m
  // covered, the track now runs from 3 to 9 instead of from 0 to 6.
  a.game_object().set_active(false);
  a.game_object().set_active(true);
  h.advance(1.0);
  EXPECT_NEAR(x(a), covered + 6.0f, kTurnSlack) << "the new far end lies a full distance further";
  h.advance(1.0);
  EXPECT_NEAR(x(a), covered, kTurnSlack) << "and the way back ends at the new start, not the old";
}

TEST_F(AnimatedObjectTest, SpinsPerFrameAndNeverTwiceAfterReEnabling) {
  AnimatedObject& a = spawn<AnimatedObject>(h.scene(), "Spinner", [](AnimatedObject& s) {
    s.isRotating = true;
    s.rotationSpeed = {0.0f, 2.0f, 0.0f};
  });
  // Enabled a second time before any frame runs. If that started a second spin beside the first,
  // the total below would be 120 degrees instead of 60.
  a.game_object().set_active(false);
  a.game_object().set_active(true);
  h.frames(15, 1.0f / 30.0f);
  h.frames(15, 1.0f / 120.0f);
  EXPECT_NEAR(glm::degrees(glm::angle(a.transform().rotation())), 60.0f, 0.01f)
      << "30 frames of 2 degrees whatever their length";
}

}  // namespace
}  // namespace effects::test
