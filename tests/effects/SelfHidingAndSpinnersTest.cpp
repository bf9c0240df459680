/*
 * Covers three small effects: one that hides its object after a delay, one that spins by scaled
 * time and one that spins by frame. The hiding tests step to just before and just after the delay.
 * The spinner test runs both spinners side by side in one scene, so that a change of frame length
 * or time scale shows which one it affects.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "effects/EnableFalseAfterDelay.h"
#include "effects/Spawn.h"
#include "effects/csRotate.h"
#include "effects/rotation.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "support/Harness.h"

namespace effects::test {
namespace {

using engine::test::Harness;

// Signed turn about z. The quaternion gives an unsigned angle, so the sign comes from the axis:
// -30 degrees reads as 30 about -z and is turned back into -30. It has meaning only for turns
// purely about z.
float z_degrees(const engine::Component& c) {
  const glm::quat q = c.transform().rotation();
  return glm::degrees(glm::angle(q)) * (glm::axis(q).z < 0 ? -1.0f : 1.0f);
}

TEST(EnableFalseAfterDelayTest, HidesItsObjectAfterTheDelayEachTimeItIsShown) {
  Harness h;
  auto& alert = spawn<EnableFalseAfterDelay>(h.scene(), "ColisionALERTpng",
                                             [](EnableFalseAfterDelay& e) { e.delay = 1.0f; });
  engine::GameObject& object = alert.game_object();
  h.advance(0.9);
  EXPECT_TRUE(object.active_self());
  h.advance(0.2);
  EXPECT_FALSE(object.active_self());
  // Showing the object again must start a fresh one-second wait; the checks at 0.9 and 1.1 s after
  // this point bracket it.
  object.set_active(true);
  h.advance(0.9);
  EXPECT_TRUE(object.active_self()) << "a second showing waits its own full delay";
  h.advance(0.2);
  EXPECT_FALSE(object.active_self());
}

TEST(EnableFalseAfterDelayTest, TheDelayIsInScaledSeconds) {
  Harness h;
  auto& alert = spawn<EnableFalseAfterDelay>(h.scene(), "Alert",
                                             [](EnableFalseAfterDelay& e) { e.delay = 0.5f; });
  // Advance counts unscaled seconds: 2.4 s at 0.2 is 0.48 scaled, just short of the 0.5 delay, and
  // 2.6 s is 0.52, just past it.
  engine::Time::set_time_scale(0.2f);
  h.advance(2.4);
  EXPECT_TRUE(alert.game_object().active_self());
  h.advance(0.2);
  EXPECT_FALSE(alert.game_object().active_self());
}

struct RateCase {
  float frame_seconds;
  float time_scale;
  int frames;
  float rotation_degrees;  // the `rotation` spinner: 60 per scaled second
  float cs_degrees;        // csRotate at 1.5 degrees per frame about z
};

class SpinnerRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(SpinnerRates, RotationFollowsTimeAndCsRotateFollowsFrames) {
  const RateCase& c = GetParam();
  Harness h;
  auto& timed = spawn<rotation>(h.scene(), "Fan");
  auto& framed = spawn<csRotate>(h.scene(), "Wheel", [](csRotate& r) { r.ZRotateSpeed = 1.5f; });
  engine::Time::set_time_scale(c.time_scale);
  h.frames(c.frames, c.frame_seconds);
  EXPECT_NEAR(z_degrees(timed), c.rotation_degrees, 0.05f);
  EXPECT_NEAR(z_degrees(framed), c.cs_degrees, 0.05f);
}

// The first two cases both last one second, so the timed spinner turns 60 degrees in each, while
// 60 and 30 frames at 1.5 give 90 and 45. Half time scale halves only the timed one. All the
// angles stay below 180, where the measured angle is unambiguous.
INSTANTIATE_TEST_SUITE_P(Rates, SpinnerRates,
                         ::testing::Values(RateCase{1.0f / 60, 1.0f, 60, 60.0f, 90.0f},
                                           RateCase{1.0f / 30, 1.0f, 30, 60.0f, 45.0f},
                                           RateCase{1.0f / 60, 0.5f, 60, 30.0f, 90.0f}));

}  // namespace
}  // namespace effects::test
