/*
 * Drives the car by script and direct input and checks the motion that results: rest,
 * acceleration, turning, braking, reversing, collisions and the follow camera. Most tests use the
 * Driving fixture, which loads the open road and lets the car settle before handing script text to
 * a ScenarioRunner. A line such as "drive 1 0 8" means throttle, steering and seconds, and the car
 * keeps its motion from one script to the next. The repeatability and wall tests build their own
 * Harness, as they need two separate runs or another scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "physics/PhysicsRig.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

class Driving : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is static and would otherwise still hold entries from earlier tests.
    Recorder::journal.clear();
    h.load_file("scenes/open_road.json");
    car = h.find<VehicleController>();
    ASSERT_NE(car, nullptr);
    h.frames(30);  // settle on the springs
  }

  // Returns 0 when the whole script succeeds. Each call makes a new runner on the same engine, and
  // the output piles up in out for failure messages.
  int run(const std::string& script) {
    ScenarioRunner runner(h.engine(), out);
    return runner.run_text(script, "t.scn");
  }

  glm::vec3 where() const { return car->transform().position(); }

  Harness h{CONFETTI_TEST_DATA_DIR "/assets"};
  VehicleController* car = nullptr;
  std::ostringstream out;
};

TEST_F(Driving, StandsStillOnItsWheelsWithNoInput) {
  h.advance(3.0);
  // The car's origin sits at road level once it has settled, so a height away from 0 means it
  // sinks or hovers.
  EXPECT_NEAR(where().y, 0.0f, 0.03f);
  EXPECT_NEAR(std::abs(car->speed_kmh()), 0.0f, 0.05f);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(car->vehicle()->wheel_pose(i).grounded) << i;
}

TEST_F(Driving, ReachesAPointFiftyMetresAheadAtFullThrottle) {
  EXPECT_EQ(run("drive 1 0 8\n"), 0) << out.str();
  const glm::vec3 goal = h.at("Ahead50").transform().position();
  EXPECT_GT(where().z, goal.z);
  EXPECT_NEAR(where().x, goal.x, 0.05f);
}

// A heavy limousine: about 60 km/h after 6 to 8 seconds of full throttle.
TEST_F(Driving, PullsAwayLikeAHeavyCar) {
  car->set_script_input(1, 0);
  int frames = 0;
  // The cap of 1200 frames, 20 seconds, ends the loop for a car that never gets to 60 km/h, which
  // then fails the upper limit. A pass at 420 frames counts as 7 seconds.
  while (car->speed_kmh() < 60.0f && frames < 60 * 20) {
    h.frames(1);
    ++frames;
  }
  const float seconds = static_cast<float>(frames) / 60.0f;
  EXPECT_GE(seconds, 6.0f);
  EXPECT_LE(seconds, 8.0f);
}

// At parking speed and full lock the car's path closes within about 12 metres.
TEST_F(Driving, TurnsWithinAboutTwelveMetres) {
  // Starting the bounds far outside the road makes the first recorded position replace both.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 60 * 30; ++i) {
    // Switching the throttle at 8 km/h holds the speed near that value while the steering stays at
    // full lock.
    car->set_script_input(car->speed_kmh() < 8.0f ? 0.5f : 0.0f, 1);
    h.frames(1);
    // The first 10 seconds are left out so the run-in does not widen the bounds. The remaining 20
    // seconds at about 2.2 m/s cover some 44 m, more than the 38 m round a 12 m circle, so the
    // path closes.
    if (i > 60 * 10) {
      lo = glm::min(lo, where());
      hi = glm::max(hi, where());
    }
  }
  EXPECT_NEAR(hi.x - lo.x, 12.0f, 1.0f);
  EXPECT_NEAR(hi.z - lo.z, 12.0f, 1.0f);
}

TEST_F(Driving, BrakesToAStopAndThenReverses) {
  // Negative throttle brakes while the car rolls forward and drives it backwards after that, so
  // the same input serves both halves of this test.
  ASSERT_EQ(run("drive 1 0 3\ndrive -1 0 2\n"), 0) << out.str();
  const float stopped_at = where().z;
  EXPECT_LT(std::abs(car->speed_kmh()), 15.0f);
  ASSERT_EQ(run("drive -1 0 3\n"), 0);
  EXPECT_LT(car->speed_kmh(), -5.0f);
  EXPECT_LT(where().z, stopped_at);
}

TEST_F(Driving, KinematicStopsAtOnceStaysAndDrivesOnWhenReleased) {
  ASSERT_EQ(run("drive 1 0 3\n"), 0);
  auto& body = *car->get_component<Rigidbody>();
  body.set_kinematic(true);
  // Checked before another frame runs: going kinematic must zero the speed at once.
  EXPECT_EQ(car->speed_kmh(), 0.0f);
  const glm::vec3 held = where();
  const glm::quat turned = car->transform().rotation();
  ASSERT_EQ(run("drive 1 1 2\nexpect kinematic /Limo true\n"), 0) << out.str();
  // Compared exactly, because full throttle and steering must not shift a kinematic car at all.
  EXPECT_EQ(where(), held);
  EXPECT_EQ(car->transform().rotation(), turned);
  body.set_kinematic(false);
  ASSERT_EQ(run("drive 1 0 2\n"), 0);
  EXPECT_GT(where().z, held.z + 5.0f);
}

// The same script from the same scene gives the same motion.
TEST(DrivingAgain, TheSameScriptGivesTheSameMotion) {
  const char* script =
      "drive 1 0 2\ndrive 0.6 1 1.5\ndrive 1 -0.4 2\ndrive -1 0 1\ndrive 0 0.3 1\ndrive -0.8 -1 "
      "2\n";
  glm::vec3 at[2];
  glm::quat turn[2];
  for (int run = 0; run < 2; ++run) {
    Harness h(CONFETTI_TEST_DATA_DIR "/assets");
    h.load_file("scenes/open_road.json");
    std::ostringstream out;
    ScenarioRunner runner(h.engine(), out);
    ASSERT_EQ(runner.run_text(script, "t.scn"), 0) << out.str();
    const Transform& t = h.at("Limo").transform();
    at[run] = t.position();
    turn[run] = t.rotation();
  }
  // Guards against an empty match: two cars that never moved would agree too.
  EXPECT_GT(glm::length(at[0]), 10.0f);
  EXPECT_NEAR(at[0].x, at[1].x, 1e-4f);
  EXPECT_NEAR(at[0].y, at[1].y, 1e-4f);
  EXPECT_NEAR(at[0].z, at[1].z, 1e-4f);
  // A quaternion and its negative describe the same rotation, so a dot product of -1 counts as
  // equal just like 1.
  EXPECT_NEAR(std::abs(glm::dot(turn[0], turn[1])), 1.0f, 1e-6f);
}

TEST(DrivingIntoAWall, EntersOnceAndNotAgainWhileItRestsAgainstIt) {
  Recorder::journal.clear();
  Harness h(CONFETTI_TEST_DATA_DIR "/assets");
  h.load_file("scenes/wall_test.json");
  // Both sides record, since each object should get its own single enter event.
  h.at("Limo").add_component<Recorder>();
  h.at("Wall").add_component<Recorder>();
  std::ostringstream out;
  ScenarioRunner runner(h.engine(), out);
  ASSERT_EQ(runner.run_text("drive 1 0 6\n", "t.scn"), 0) << out.str();
  ASSERT_EQ(lines_of("Limo CollisionEnter").size(), 1u);
  // rfind with position 0 tests for a prefix, leaving whatever follows the @ unchecked.
  EXPECT_EQ(lines_of("Limo CollisionEnter")[0].rfind("Limo CollisionEnter Wall@", 0), 0u);
  EXPECT_EQ(lines_of("Wall CollisionEnter").size(), 1u);
  // Pressing on against the wall, then letting it settle there.
  ASSERT_EQ(runner.run_text("drive 1 0 3\ndrive 0 0 3\n", "t.scn"), 0) << out.str();
  // The journal has not been cleared since the first impact, so 1 means no further enter event
  // came.
  EXPECT_EQ(lines_of("Limo CollisionEnter").size(), 1u);
  EXPECT_EQ(lines_of("Wall CollisionEnter").size(), 1u);
  // The car's nose stands at the wall's face (z = 24.5), 3 m ahead of its centre.
  EXPECT_NEAR(h.at("Limo").transform().position().z, 21.5f, 0.3f);
}

TEST_F(Driving, TheFollowCameraChasesFromBehindWithItsOwnCamera) {
  GameObject& cam = h.scene().create_object("Chase");
  // No target is assigned; the component has to find the car and supply its own camera.
  auto& follow = cam.add_component<FollowCamera>();
  ASSERT_NE(follow.camera(), nullptr);
  ASSERT_EQ(run("drive 1 0.3 4\ndrive 0.3 0 3\n"), 0);
  const Transform& t = car->transform();
  // Moving, it trails; it is at its set place once the car has stopped.
  EXPECT_GT(glm::length(cam.transform().position() - t.position()), follow.distance);
  // Full negative throttle brakes here. It must be cleared once the car is nearly still, or the
  // car would go on into reverse.
  car->set_script_input(-1, 0);
  while (car->speed_kmh() > 0.5f) h.frames(1);
  car->clear_script_input();
  h.advance(2.0);
  const glm::vec3 offset = cam.transform().position() - t.position();
  EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), follow.distance, 1.5f);
  EXPECT_NEAR(offset.y, follow.height, 0.2f);
  // Compares directions on the ground plane: -1 is straight behind the car, and -0.95 allows about
  // 18 degrees to either side.
  EXPECT_LT(glm::dot(glm::normalize(glm::vec2(offset.x, offset.z)),
                     glm::normalize(glm::vec2(t.forward().x, t.forward().z))),
            -0.95f);
  const glm::vec3 look = cam.transform().forward();
  // The camera must look at the car to within about 11 degrees.
  EXPECT_GT(glm::dot(look, glm::normalize(t.position() - cam.transform().position())), 0.98f);
  // Switched off by the game, it goes on following all the same.
  follow.camera()->set_enabled(false);
  const glm::vec3 before = cam.transform().position();
  ASSERT_EQ(run("drive 1 0 3\n"), 0);
  // Having moved over 10 m shows the camera still follows while disabled; the next check shows it
  // also kept up.
  EXPECT_GT(glm::length(cam.transform().position() - before), 10.0f);
  EXPECT_LT(glm::length(cam.transform().position() - t.position()), 2.0f * follow.distance);
}

}  // namespace
}  // namespace engine::test
