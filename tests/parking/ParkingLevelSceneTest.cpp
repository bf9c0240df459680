/*
 * Runs the game's real parking scene once for each of the twenty levels and checks that it can be
 * played: the lists are filled, the bay is large enough, nothing touches the start or the bay, and
 * a car set straight in the bay completes the level. SetUp stores mode and level before the load,
 * because the manager picks the level when the scene starts. put_car_in_bay takes the place of
 * driving, so a test has to let time run afterwards before it looks at the result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "parking/EndTrigger.h"
#include "parking/Level_Start_CutScene.h"
#include "parking/ParkingFixture.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace parking_test {
namespace {

// Level 7 with "/Bay" gives "Levels/Level_07/Bay"; the two digits have to match the object names
// in the scene.
std::string level_path(int level, const char* below = "") {
  char path[64];
  std::snprintf(path, sizeof path, "Levels/Level_%02d%s", level, below);
  return path;
}

// The game's own parking scene, one level at a time.
class EveryLevel : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // Levels 0 to 9 are played in mode 0 and 10 to 19 in mode 1.
    h.prefs().set_int("Mode", level() < 10 ? 0 : 1);
    h.prefs().set_int("LevelP", level());
    h.load(3);
    h.frames(1);
  }
  int level() const { return GetParam(); }
  bool shown(const std::string& path) { return h.at(path).active_in_hierarchy(); }
  std::string chances() {
    return h.at("Canvas/HUD/CollisionText").get_component<engine::Text>()->text;
  }
  engine::Bounds box_of(const std::string& path) {
    return h.at(path).get_component<engine::Collider>()->bounds();
  }
  // Drops the car onto the bay's parking point, turned by `yaw` degrees from it.
  void put_car_in_bay(float yaw) {
    const engine::Transform& point = h.at(level_path(level(), "/Bay/ParkPoint")).transform();
    engine::GameObject& car = h.at("PlayerCar");
    car.transform().set_position(point.position());
    // The yaw is multiplied on the right, so it turns the car about the parking point's own up
    // axis, whatever way the bay faces.
    car.transform().set_rotation(point.rotation() * engine::Transform::euler_to_quat({0, yaw, 0}));
    // Speed left over from settling or from an earlier placement would carry the car off the
    // point.
    car.get_component<engine::Rigidbody>()->set_velocity(glm::vec3(0.0f));
    car.get_component<engine::Rigidbody>()->set_angular_velocity(glm::vec3(0.0f));
  }

  engine::test::Harness h;
};

TEST_P(EveryLevel, HasItsLayoutIntroAndFinishingCamera) {
  auto& manager = *h.find<Parking_Manager>();
  ASSERT_EQ(manager.AllLevels.size(), 20u);
  ASSERT_EQ(manager.CutScene.size(), 20u);
  ASSERT_EQ(manager.StartPosition.size(), 20u);
  const auto k = static_cast<std::size_t>(level());
  ASSERT_TRUE(manager.AllLevels[k] && manager.CutScene[k] && manager.StartPosition[k]);
  // Ties the list index to the object name: an entry in the wrong slot is a valid pointer but has
  // another path.
  EXPECT_EQ(manager.AllLevels[k]->path(), level_path(level()));

  auto* intro = manager.CutScene[k]->get_component_in_children<Level_Start_CutScene>();
  ASSERT_NE(intro, nullptr);
  // An intro without waypoints would hand over at once, with no flight to see.
  EXPECT_NE(intro->type_info()->field("waypoints")->object_at(*intro, 0), nullptr);
  EXPECT_NE(std::get<engine::Object*>(field(*intro, "finalPosition")), nullptr);
  EXPECT_TRUE(h.at(level_path(level(), "/Bay")).get_component<EndTrigger>()->ParkingMat);
  engine::GameObject* view = h.scene().find("Final_Rotation_Cam")->child(0);
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->get_component<engine::Camera>(), nullptr);
  EXPECT_EQ(h.scene().find("Final_Rotation_Cam")->parent(), &h.at(level_path(level())));
}

TEST_P(EveryLevel, TheBayIsRoomierThanAStraightCarAndEnclosesItInHeight) {
  put_car_in_bay(0);
  h.advance(0.5);
  const engine::Bounds bay = box_of(level_path(level(), "/Bay"));
  const engine::Bounds car = box_of("PlayerCar");
  // For a centred car this means at least 0.4 m free on either side and 0.5 m at each end; the
  // 1e-3 absorbs rounding in the world boxes.
  EXPECT_GE(bay.size().x - car.size().x, 0.8f - 1e-3f);
  EXPECT_GE(bay.size().z - car.size().z, 1.0f - 1e-3f);
  EXPECT_LE(bay.min().y, car.min().y);
  EXPECT_GE(bay.max().y, car.max().y);
}

TEST_P(EveryLevel, TheStartAndTheBayTouchNoObstacle) {
  h.advance(1.0);
  // A start that touched an obstacle would already have spent a chance during this second.
  EXPECT_EQ(chances(), "3") << "the car settled at its start";
  const engine::Bounds bay = box_of(level_path(level(), "/Bay"));
  for (engine::GameObject* touch : h.scene().find_all_with_tag("Obstacle")) {
    EXPECT_FALSE(touch->get_component<engine::Collider>()->bounds().intersects(bay))
        << touch->path();
  }
}

TEST_P(EveryLevel, ACrookedCarWaitsAndAStraightenedOneCompletes) {
  put_car_in_bay(10);
  h.advance(1.0);
  EXPECT_FALSE(shown("Canvas/TaskCompleteMsg"));
  // Straightens the car where it stands; three frames are enough for the running test to notice
  // the fit.
  put_car_in_bay(0);
  h.frames(3);
  EXPECT_TRUE(shown("Canvas/TaskCompleteMsg"));
  h.advance(2.3);
  EXPECT_TRUE(shown("Canvas/CompletePenal"));
  // Level 2 pays 4500 * 3 = 13500 and level 12 pays 4700 * 3 = 14100, since the second mode counts
  // from level 10. No balance is stored beforehand, so the total is this one payment.
  const int coins = level() < 10 ? 4500 * (level() + 1) : 4700 * (level() - 9);
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), coins);
  EXPECT_EQ(chances(), "3") << "parking touched nothing";
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(0, 20));

}  // namespace
}  // namespace parking_test
