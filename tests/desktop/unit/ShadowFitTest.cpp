#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/ShadowMap.h"

namespace engine::desktop {
namespace {

const glm::vec3 kSun = glm::normalize(glm::vec3(-0.45f, -1.0f, 0.35f));
constexpr float kNear = 0.3f, kFar = 1000.0f, kDistance = 40.0f;
constexpr int kSide = 1536;

glm::mat4 camera_at(glm::vec3 eye, glm::vec3 target) {
  return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, kNear, kFar) *
         glm::lookAt(eye, target, glm::vec3(0, 1, 0));
}

struct Pose {
  glm::vec3 eye, target;
};

class ShadowFit : public ::testing::TestWithParam<Pose> {};

// Every point the camera sees up to the shadow distance lands inside the map, so no shadow near
// the car is cut off at the map's edge, whichever way the camera looks.
TEST_P(ShadowFit, HoldsEveryVisiblePointUpToTheDistance) {
  const glm::mat4 camera = camera_at(GetParam().eye, GetParam().target);
  const glm::mat4 sun = ShadowMap::fit(camera, kNear, kFar, kDistance, kSun, kSide);
  const glm::mat4 inverse = glm::inverse(camera);
  const glm::vec3 forward = glm::normalize(GetParam().target - GetParam().eye);
  for (float x = -1; x <= 1; x += 0.25f) {
    for (float y = -1; y <= 1; y += 0.25f) {
      const glm::vec4 far = inverse * glm::vec4(x, y, 1, 1);
      const glm::vec3 ray = glm::normalize(glm::vec3(far) / far.w - GetParam().eye);
      for (float depth = kNear; depth <= kDistance; depth += 4.0f) {
        const glm::vec3 p = GetParam().eye + ray * (depth / glm::dot(ray, forward));
        const glm::vec4 q = sun * glm::vec4(p, 1.0f);
        EXPECT_LE(glm::abs(q.x), 1.0f);
        EXPECT_LE(glm::abs(q.y), 1.0f);
        EXPECT_LE(glm::abs(q.z), 1.0f);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Poses, ShadowFit,
                         ::testing::Values(Pose{{0, 4, -10}, {0, 1, 0}},
                                           Pose{{250, 30, 80}, {240, 0, 60}},
                                           Pose{{0, 60, 0}, {0.1f, 0, 0.1f}},
                                           Pose{{-40, 2, 5}, {-10, 2, 5}}));

// The map moves in whole texels: a camera moved a little keeps the same texel grid in the
// world, so shadow edges do not crawl while the car drives.
TEST(ShadowFitStability, MovesInWholeTexels) {
  const glm::mat4 a =
      ShadowMap::fit(camera_at({0, 4, -10}, {0, 1, 0}), kNear, kFar, kDistance, kSun, kSide);
  const glm::mat4 b = ShadowMap::fit(camera_at({0.37f, 4, -9.81f}, {0.37f, 1, 0.19f}), kNear, kFar,
                                     kDistance, kSun, kSide);
  const glm::vec4 origin_a = a * glm::vec4(0, 0, 0, 1), origin_b = b * glm::vec4(0, 0, 0, 1);
  const glm::vec2 shift = (glm::vec2(origin_b) - glm::vec2(origin_a)) * (kSide / 2.0f);
  EXPECT_NEAR(shift.x, std::round(shift.x), 1e-2);
  EXPECT_NEAR(shift.y, std::round(shift.y), 1e-2);
}

}  // namespace
}  // namespace engine::desktop
