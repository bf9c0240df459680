#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>

#include "parking/EndTrigger.h"
#include "parking/Level_Start_CutScene.h"
#include "parking/ParkingFixture.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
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
    h.prefs().set_int("Mode", level() < 10 ? 0 : 1);
    h.prefs().set_int("LevelP", level());
    h.load(3);
    h.frames(1);
  }
  virtual int level() const { return GetParam(); }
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
    car.transform().set_rotation(point.rotation() * engine::Transform::euler_to_quat({0, yaw, 0}));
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

// The bay test sees the car's collider while the player sees its wheels, which stand out beyond
// it: on either side of every bay, a car straight in the marking parks while its wheels are off
// the painted line (or the kerb), and never with a wheel on it.
class BaySide : public EveryLevel {
 public:
  // Even parameters test a level's side of smaller x, odd ones its side of larger x.
  static std::tuple<int, int> decode(int param) { return {param / 2, param % 2 ? 1 : -1}; }

 protected:
  int level() const override { return std::get<0>(side_param()); }
  // -1: the side of smaller x; +1: of larger x.
  int side() const { return std::get<1>(side_param()); }
  std::tuple<int, int> side_param() const { return decode(GetParam()); }

  // The edge of the bay's painted marking on this side.
  float marking_edge() {
    engine::GameObject& marking = h.at(level_path(level(), "/Bay/Marking"));
    const auto* paint = marking.get_component<engine::MeshRenderer>();
    return marking.transform().position().x + side() * paint->size.x / 2;
  }
  // The inner edge of the painted line (or the kerb) along this side of the bay, if it has one.
  std::optional<float> line_edge() {
    const float bay_edge = marking_edge();
    const float bay_z = h.at(level_path(level(), "/Bay")).transform().position().z;
    std::optional<float> edge;
    h.scene().for_each([&](engine::GameObject& o) {
      const auto* paint = o.get_component<engine::MeshRenderer>();
      const bool edge_mark = paint && paint->material &&
                             (paint->material->path() == "materials/parking_line" ||
                              paint->material->path() == "materials/parking_kerb");
      if (!edge_mark) return true;
      const glm::vec3 at = o.transform().position();
      const float half_width = paint->size.x / 2;
      const bool beside = std::abs(at.z - bay_z) < paint->size.z / 2;
      const float inner = at.x - side() * half_width;
      if (beside && std::abs(inner - bay_edge) < 0.5f) edge = inner;
      return true;
    });
    return edge;
  }
  // How far the wheels, as drawn while the car drives, stand out sideways beyond its collider.
  float wheel_overhang() {
    engine::GameObject& car = h.at("PlayerCar");
    const glm::quat to_car = glm::inverse(car.transform().rotation());
    float outer = 0.0f;
    for (const auto& wheel : car.children()) {
      const auto* tyre = wheel->get_component<engine::MeshRenderer>();
      if (wheel->name().rfind("Wheel", 0) != 0 || !tyre) continue;
      const glm::vec3 local = to_car * (wheel->transform().position() - car.transform().position());
      outer = std::max(outer, std::abs(local.x) + tyre->size.x / 2);
    }
    return outer - car.get_component<engine::BoxCollider>()->shape_size().x / 2;
  }
  // The car straight in the bay, slid sideways until its wheel's outer edge is `past` metres
  // beyond `edge` (negative: short of it).
  void wheel_at(float edge, float past, float wheel_out) {
    put_car_in_bay(0);  // no frame runs here: the bay would see the car in its middle
    const engine::Bounds car = box_of("PlayerCar");
    const float box_edge = side() < 0 ? car.min().x : car.max().x;
    const float target = edge + side() * (past - wheel_out);
    engine::Transform& t = h.at("PlayerCar").transform();
    t.set_position(t.position() + glm::vec3(target - box_edge, 0, 0));
  }
};

TEST_P(BaySide, AWheelOnTheLineNeverParksAndOneOffItInTheMarkingAlwaysDoes) {
  // A side with no line or kerb has nothing a wheel could stand on: only its marking bounds it.
  const std::optional<float> line = line_edge();
  h.frames(5);  // the car at its start, its wheels where the vehicle puts them
  const float wheel_out = wheel_overhang();
  EXPECT_GT(wheel_out, 0.0f);
  if (line) {
    wheel_at(*line, 0.01f, wheel_out);
    h.advance(1.0);
    EXPECT_FALSE(shown("Canvas/TaskCompleteMsg")) << "a wheel 1 cm onto the line";
  }
  // Whichever is nearer the bay's middle: the marking's edge or the line's.
  const float edge = marking_edge();
  const float inner = !line ? edge : side() < 0 ? std::max(*line, edge) : std::min(*line, edge);
  wheel_at(inner, -0.01f, wheel_out);
  h.advance(0.5);
  EXPECT_TRUE(shown("Canvas/TaskCompleteMsg")) << "every wheel 1 cm inside the line and marking";
}

std::string side_name(const ::testing::TestParamInfo<int>& info) {
  const std::tuple<int, int> level_side = BaySide::decode(info.param);
  return "Level" + std::to_string(std::get<0>(level_side)) +
         (std::get<1>(level_side) < 0 ? "Left" : "Right");
}

INSTANTIATE_TEST_SUITE_P(LevelsAndSides, BaySide, ::testing::Range(0, 40), side_name);

}  // namespace
}  // namespace parking_test
