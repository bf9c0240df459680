#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include <glm/gtc/quaternion.hpp>

#include "career/CareerScene.h"
#include "effects/AnimatedObject.h"
#include "effects/csRotate.h"
#include "effects/rotation.h"
#include "platform/extras/Tween.h"

namespace career::test {
namespace {

bool moves(const GameObject& o) {
  return o.get_component<rotation>() || o.get_component<csRotate>() ||
         o.get_component<AnimatedObject>() || o.get_component<engine::Tween>();
}

// A collider that is moved by its transform alone is a static one teleporting each frame: the
// car would tunnel through it or be flung off it. Moving props either have no collider or ride a
// kinematic body.
struct SceneCase {
  const char* name;
  std::variant<int, const char*> scene;
  int least_moving;
};

class MovingProps : public ::testing::TestWithParam<SceneCase> {};

TEST_P(MovingProps, CarryNoColliderUnlessOnAKinematicBody) {
  Harness h;
  h.prefs().set_int("Level", 0);
  std::visit([&](auto which) { h.load(which); }, GetParam().scene);
  h.frames(1);
  int moving = 0;
  h.scene().for_each([&](GameObject& o) {
    if (!moves(o)) return true;
    ++moving;
    if (o.get_components_in_children<engine::Collider>(true).empty()) return true;
    const auto* body = o.get_component<engine::Rigidbody>();
    EXPECT_TRUE(body != nullptr && body->is_kinematic()) << o.path();
    EXPECT_FALSE(o.compare_tag("Obstacle")) << o.path() << ": a swinging door is no touch";
    return true;
  });
  EXPECT_GE(moving, GetParam().least_moving);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MovingProps,
                         ::testing::Values(SceneCase{"Career", kCareerScene, 5},
                                           SceneCase{"Routes", "Routes", 5},
                                           SceneCase{"Parking", 3, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr const char* kProps = "GameEnvironment/Props";

// The turn of `o` since `before`, about its own axes: angle in degrees and unit axis.
std::pair<float, glm::vec3> turn_since(const glm::quat& before, const GameObject& o) {
  const glm::quat delta = glm::inverse(before) * o.transform().rotation();
  return {glm::degrees(glm::angle(delta)), glm::normalize(glm::axis(delta))};
}

TEST(TownProps, TheBladesTurnAboutTheirHubAndTheSignAboutItsPole) {
  CareerScene s(0);
  GameObject& blades = s.h.at(std::string(kProps) + "/Windmill/Blades");
  GameObject& sign = s.h.at(std::string(kProps) + "/WeddingSign/Sign");
  const glm::quat blades_before = blades.transform().rotation();
  const glm::quat sign_before = sign.transform().rotation();
  s.h.frames(30);  // half a second
  const auto [blade_angle, blade_axis] = turn_since(blades_before, blades);
  EXPECT_NEAR(blade_angle, 30.0f, 0.5f) << "60 degrees a second";
  EXPECT_NEAR(std::abs(blade_axis.z), 1.0f, 1e-3f);
  const auto [sign_angle, sign_axis] = turn_since(sign_before, sign);
  EXPECT_NEAR(sign_angle, 30.0f, 0.5f) << "a degree a frame";
  EXPECT_NEAR(std::abs(sign_axis.y), 1.0f, 1e-3f);
}

// The balloon turns round within a tenth of a metre of either end of its track.
TEST(TownProps, TheBalloonShuttlesBetweenItsStartAndOneAndAHalfMetresUp) {
  CareerScene s(0);
  GameObject& balloon = s.h.at(std::string(kProps) + "/Balloon");
  const glm::vec3 start = balloon.transform().position();
  float peak = start.y, low_after_peak = peak;
  for (int frame = 0; frame < 60 * 5; ++frame) {  // up at 0.6 m/s, down, and up again
    s.h.frames(1);
    const glm::vec3 at = balloon.transform().position();
    EXPECT_NEAR(at.x, start.x, 1e-4f);
    EXPECT_NEAR(at.z, start.z, 1e-4f);
    if (at.y > peak) peak = low_after_peak = at.y;
    low_after_peak = std::min(low_after_peak, at.y);
  }
  EXPECT_NEAR(peak - start.y, 1.45f, 0.06f);
  EXPECT_NEAR(low_after_peak - start.y, 0.05f, 0.06f);
}

// Held at time scale 0, no scaled time passes: the reveal must count frames, not seconds.
TEST(CompletePanel, ShowsOneStarAFrameWhileFrozenAndTheFirstNote) {
  CareerScene s(8);
  s.drive_off();
  s.enter("Levels/Level_8/Finish");
  for (int frame = 0; frame < 60 * 8 && !s.shown("HUD/CompletePanel"); ++frame) s.h.frames(1);
  ASSERT_TRUE(s.shown("HUD/CompletePanel"));
  ASSERT_EQ(engine::Time::time_scale(), 0.0f);
  auto stars_out = [&] {
    int n = 0;
    for (const char* star : {"Star1", "Star2", "Star3"}) {
      n += s.shown(std::string("HUD/CompletePanel/Stars/") + star);
    }
    return n;
  };
  int before = stars_out();
  EXPECT_LE(before, 1);
  for (int frame = 0; frame < 3 && before < 3; ++frame) {
    s.h.frames(1);
    EXPECT_EQ(stars_out(), before + 1);
    before = stars_out();
  }
  s.h.frames(5);
  EXPECT_EQ(stars_out(), 3);
  EXPECT_TRUE(s.shown("HUD/CompletePanel/WinNotes/Note1"));
  for (const char* note : {"Note2", "Note3", "Note4"}) {
    EXPECT_FALSE(s.shown(std::string("HUD/CompletePanel/WinNotes/") + note)) << note;
  }
  EXPECT_EQ(s.h.prefs().get_int("WinNote"), 1);
}

}  // namespace
}  // namespace career::test
