/*
 * Checks that a camera with two poses takes the one that suits the window. A test sets the window
 * size, builds the camera in make_camera, runs one frame so that the component can act, and
 * compares the result in expect_framing. The order of the first two steps decides which pose the
 * camera starts in.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/ui/PortraitCamera.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

const glm::vec3 kWidePosition{-6, 2.6f, -8}, kTallPosition{-9, 4, -12};

// The showroom camera: its scene pose for wide screens, a second one for tall screens.
class ShowroomCamera : public ::testing::Test {
 protected:
  void screen(float w, float h_px) {
    h.engine().screen_width = w;
    h.engine().screen_height = h_px;
  }
  void make_camera() {
    object = &h.scene().create_object("Main Camera");
    object->transform().set_local_position(kWidePosition);
    object->transform().set_local_euler_angles({9, 37, 0});
    camera = &object->add_component<Camera>();
    camera->fieldOfView = 50;
    PortraitCamera& tall = object->add_component<PortraitCamera>();
    tall.position = kTallPosition;
    tall.rotation = {25, 37, 0};
    tall.fieldOfView = 70;
  }
  // Yaw is left out because both poses use 37; pitch (9 or 25), position and field of view tell
  // them apart.
  void expect_framing(const glm::vec3& position, float pitch, float fov) {
    const glm::vec3 p = object->transform().local_position();
    EXPECT_NEAR(glm::distance(p, position), 0, 1e-4);
    EXPECT_NEAR(object->transform().local_euler_angles().x, pitch, 1e-3);
    EXPECT_FLOAT_EQ(camera->fieldOfView, fov);
  }

  Harness h;
  GameObject* object = nullptr;
  Camera* camera = nullptr;
};

TEST_F(ShowroomCamera, FollowsTheScreenAsItTurns) {
  make_camera();
  h.frames(1);
  expect_framing(kWidePosition, 9, 50);
  screen(720, 1280);
  h.frames(1);
  expect_framing(kTallPosition, 25, 70);
  screen(1280, 720);
  h.frames(1);
  expect_framing(kWidePosition, 9, 50);
}

// Opened on a tall screen, the scene's own pose is still the one to go back to.
TEST_F(ShowroomCamera, StartedTallKeepsTheWidePoseForLater) {
  // The window is tall before the camera exists, so the wide pose has to be remembered before the
  // first frame overwrites it with the tall one.
  screen(720, 1280);
  make_camera();
  h.frames(1);
  expect_framing(kTallPosition, 25, 70);
  screen(2340, 1080);
  h.frames(1);
  expect_framing(kWidePosition, 9, 50);
}

}  // namespace
}  // namespace engine::test
