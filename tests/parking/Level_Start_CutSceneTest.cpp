/*
 * Plays the level intros and checks how the camera flight starts, moves and hands over to the
 * vehicle camera. Activating an intro object starts its flight at once; the flight visits the
 * waypoints frame by frame and, when the list is used up or a skip is called, shows the fade and
 * switches the cameras. Tests read camera positions and count fades. A fade is counted when its
 * object becomes active, so fade_ends has to switch it off before another one can be counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "parking/Level_Start_CutScene.h"
#include "parking/ParkingFixture.h"
#include "platform/media/Camera.h"
#include "platform/time/Time.h"

namespace parking_test {
namespace {

// Counts how often the fade overlay is shown.
class FadeCounter : public engine::Behaviour {
 public:
  int shown = 0;
  static void describe(engine::Schema<FadeCounter>& s) { s.field("shown", &FadeCounter::shown); }
  void OnEnable() override { ++shown; }
};
// Registered so that the scene's "Fade" object can carry the component.
ENGINE_REGISTER(FadeCounter);

// The fixture's intros (scene 4), each an inactive object holding "Cam", "Waypoints", "Final"
// and "Props"; the car stands at (0, 0, 30).
class Intro : public ::testing::Test {
 protected:
  void SetUp() override {
    h.load(4);
    h.frames(1);
  }
  void play(const std::string& intro) { h.at(intro).set_active(true); }
  engine::Transform& cam(const std::string& intro) { return h.at(intro + "/Cam").transform(); }
  Level_Start_CutScene& cut_scene(const std::string& intro) {
    return *h.at(intro + "/Cam").get_component<Level_Start_CutScene>();
  }
  bool camera_on(const std::string& path) {
    return h.at(path).get_component<engine::Camera>()->enabled();
  }
  bool drive_cam_on() { return camera_on("DriveCam"); }
  int fades() { return h.at("Fade").get_component<FadeCounter>()->shown; }
  void fade_ends() { h.at("Fade").set_active(false); }
  glm::vec3 waypoint(const std::string& intro, int i) {
    return h.at(intro + "/Waypoints/W" + std::to_string(i)).transform().position();
  }

  engine::test::Harness h{kFixtureAssets};
};

TEST_F(Intro, StartingHidesTheEngineButtonAndTheVehicleCameraAndShowsTheFade) {
  // Turned on first, so that finding it off afterwards is the intro's doing.
  h.at("DriveCam").get_component<engine::Camera>()->set_enabled(true);
  play("Flight");
  EXPECT_FALSE(drive_cam_on());
  EXPECT_TRUE(camera_on("Flight/Cam"));
  EXPECT_FALSE(h.at("StartEngineButton").active_self());
  EXPECT_EQ(fades(), 1);
}

TEST_F(Intro, AnEmptyWaypointListHandsOverInTheSameFrame) {
  play("Empty");
  // No frame has run since the activation, so the whole hand-over took place inside it.
  EXPECT_TRUE(drive_cam_on());
  EXPECT_FALSE(camera_on("Empty/Cam"));
  EXPECT_FALSE(h.at("Empty").active_self());
  EXPECT_TRUE(h.at("Fade").active_self());
  // The component disables itself at the end, which keeps a finished intro from starting again
  // when its object is reactivated.
  EXPECT_FALSE(cut_scene("Empty").enabled());
}

TEST_F(Intro, TheFlightPassesEveryWaypointInOrderFacingTheCar) {
  play("Flight");
  std::vector<int> reached;
  // The frame limit ends the loop if the flight never hands over.
  for (int frame = 0; frame < 1000 && !drive_cam_on(); ++frame) {
    const glm::vec3 at = cam("Flight").position();
    const int next = static_cast<int>(reached.size());
    // Only the next waypoint in line is compared, and at most one is taken per frame, so three
    // entries mean that all three were passed in order.
    if (next < 3 && glm::distance(at, waypoint("Flight", next)) <= 0.5f) reached.push_back(frame);
    const glm::vec3 to_car = glm::normalize(glm::vec3(0, 0, 30) - at);
    // Both vectors have length one, so a dot product close to 1 means that the camera looks
    // straight at the car.
    EXPECT_NEAR(glm::dot(cam("Flight").forward(), to_car), 1.0f, 1e-3f) << frame;
    h.frames(1);
  }
  EXPECT_EQ(reached.size(), 3u);
  EXPECT_TRUE(drive_cam_on());
  EXPECT_FALSE(h.at("Flight").active_self());
}

TEST_F(Intro, WithNoSpeedTheCameraStaysUntilSkipped) {
  const glm::vec3 before = cam("Still").position();
  play("Still");
  h.frames(120);
  EXPECT_EQ(cam("Still").position(), before);
  EXPECT_FALSE(drive_cam_on());
  // With no speed the first waypoint stays out of reach, so the skip is what ends this intro.
  cut_scene("Still").SkipCutScene();
  EXPECT_TRUE(drive_cam_on());
  EXPECT_FALSE(h.at("Still").active_self());
}

// Both waypoints lie within minStopDistance (0.5), the second exactly at it: one per frame.
TEST_F(Intro, WithNoSpeedWaypointsWithinReachAreTakenOnePerFrame) {
  const glm::vec3 before = cam("Near").position();
  play("Near");
  h.frames(1);
  EXPECT_FALSE(drive_cam_on());
  h.frames(1);
  EXPECT_TRUE(drive_cam_on());
  EXPECT_EQ(cam("Near").position(), before);
}

TEST_F(Intro, TheFlightRunsAtFullSpeedWhileThePauseHoldsTime) {
  engine::Time::set_time_scale(0.00001f);
  // At 60 per second a frame of 1/60 s covers all the remaining way: one waypoint per frame.
  play("Landing");
  EXPECT_NEAR(glm::distance(cam("Landing").position(), waypoint("Landing", 0)), 0.0f, 1e-4f);
  h.frames(1);
  EXPECT_NEAR(glm::distance(cam("Landing").position(), waypoint("Landing", 1)), 0.0f, 1e-4f);
  h.frames(1);
  EXPECT_NEAR(glm::distance(cam("Landing").position(), waypoint("Landing", 2)), 0.0f, 1e-4f);
  // Activation took the first waypoint, so the third is reached on the second frame and the
  // hand-over follows one frame later.
  EXPECT_FALSE(drive_cam_on());
  h.frames(1);
  EXPECT_TRUE(drive_cam_on());
}

TEST_F(Intro, SkippingTheIntroItsCameraIsInStopsTheFlight) {
  play("Flight");
  h.frames(3);
  fade_ends();
  cut_scene("Flight").SkipCutScene();
  EXPECT_TRUE(drive_cam_on());
  EXPECT_FALSE(h.at("Flight").active_self());
  const glm::vec3 at = cam("Flight").position();
  // Switches the fade off once more, so that the count of 2 below proves that no further fade came
  // in the 300 frames.
  fade_ends();
  h.frames(300);
  EXPECT_EQ(cam("Flight").position(), at);
  EXPECT_EQ(fades(), 2);
}

// The camera of "Outside" is not among the intro's own objects, so it stays active after a skip.
TEST_F(Intro, ASkippedFlightWhoseCameraStaysActiveEndsAgainWithASecondFade) {
  // Activation has already brought the camera to the first waypoint. The skip switches the cameras
  // but does not stop the flight, which reaches the second waypoint on the next frame and ends by
  // itself on the one after, adding the third fade.
  play("Outside");
  fade_ends();
  cut_scene("Outside").SkipCutScene();
  EXPECT_EQ(fades(), 2);
  EXPECT_TRUE(drive_cam_on());
  EXPECT_FALSE(camera_on("Outside/Cam"));
  EXPECT_FALSE(h.at("Outside/Props").active_self());
  fade_ends();
  h.frames(1);
  EXPECT_NEAR(glm::distance(cam("Outside").position(), waypoint("Outside", 1)), 0.0f, 1e-4f)
      << "the switched-off camera keeps flying";
  EXPECT_EQ(fades(), 2);
  h.frames(1);
  EXPECT_EQ(fades(), 3);
  EXPECT_TRUE(drive_cam_on());
}

TEST_F(Intro, AFinishedIntroStartsAgainOnlyOnceItsComponentIsEnabledAgain) {
  play("Outside");
  fade_ends();
  h.frames(3);
  ASSERT_FALSE(cut_scene("Outside").enabled());
  EXPECT_EQ(fades(), 2);
  fade_ends();
  // Toggling the object leaves the count at 2, because the component switched itself off when the
  // flight ended; enabling the component is what starts a new flight.
  h.at("Outside").set_active(false);
  h.at("Outside").set_active(true);
  EXPECT_EQ(fades(), 2);
  cut_scene("Outside").set_enabled(true);
  EXPECT_EQ(fades(), 3);
  EXPECT_FALSE(drive_cam_on());
  EXPECT_NEAR(glm::distance(cam("Outside").position(), waypoint("Outside", 0)), 0.0f, 1e-4f)
      << "from the first waypoint again";
}

struct ClosingCase {
  float time_scale;
  // Whether a single frame is enough to bring the camera to the final position.
  bool arrives;
};

class ClosingMove : public Intro, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingMove, FollowsScaledTime) {
  play("Outside");
  // Three frames finish the flight, so that it no longer moves the camera when the closing move
  // begins.
  h.frames(3);
  // Shown again, so that SetDriveCam has something to hide.
  h.at("StartEngineButton").set_active(true);
  // Set after the flight, which does not follow the time scale.
  engine::Time::set_time_scale(GetParam().time_scale);
  const glm::vec3 from = cam("Outside").position();
  const glm::vec3 final = h.at("Outside/Final").transform().position();
  cut_scene("Outside").SetDriveCam();
  EXPECT_FALSE(h.at("StartEngineButton").active_self());
  EXPECT_EQ(cam("Outside").position(), from) << "the closing move starts on the next frame";
  h.frames(1);
  const float left = glm::distance(cam("Outside").position(), final);
  if (GetParam().arrives) {
    EXPECT_NEAR(left, 0.0f, 1e-3f);
  } else {
    // With time scaled by 0.00001, one frame may cover less than a thousandth of the way.
    EXPECT_GT(left, 0.999f * glm::distance(from, final));
  }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ClosingMove,
                         ::testing::Values(ClosingCase{1.0f, true}, ClosingCase{0.00001f, false}));

}  // namespace
}  // namespace parking_test
