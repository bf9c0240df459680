/*
 * Checks ConfettiBurst::flake, which works out one flake's state from its index and the burst's
 * age alone, so no burst object lives between calls. An empty result means the flake is not there
 * at that age. The sweeps over indices and ages cover flight, spread, landing and fading; the rest
 * pins the ends of both ranges.
 */
#include <gtest/gtest.h>

#include "desktop/ConfettiBurst.h"

namespace engine::desktop {
namespace {

// Off centre on x and z, so flakes that ignored the origin would start about 5.8 away from it and
// fail the 3.5 limit in the first test.
constexpr glm::vec3 kOrigin{5.0f, 1.0f, -3.0f};
constexpr float kSpread = 3.0f;

int flakes_at(float age) {
  int n = 0;
  for (int i = 0; i < ConfettiBurst::kFlakes; ++i) {
    if (ConfettiBurst::flake(i, kOrigin, 0.0f, kSpread, age)) ++n;
  }
  return n;
}

TEST(ConfettiBurst, FliesUpSpreadsOutAndFallsBackWithoutGoingUnderTheGround) {
  float highest = 0.0f;
  for (int i = 0; i < ConfettiBurst::kFlakes; ++i) {
    for (float age = 0.0f; age <= ConfettiBurst::kLifetime; age += 0.05f) {
      const auto f = ConfettiBurst::flake(i, kOrigin, 0.0f, kSpread, age);
      // A flake may be absent at some ages, and the checks below read through the optional.
      if (!f) continue;
      ASSERT_GE(f->position.y, 0.0f) << "flake " << i << " at " << age << " s";
      highest = std::max(highest, f->position.y);
      const glm::vec2 out{f->position.x - kOrigin.x, f->position.z - kOrigin.z};
      EXPECT_LE(glm::length(out), kSpread + 0.5f) << "flake " << i << " flew past the spread";
    }
  }
  // The maximum starts at 0, so this also fails if no flake was present at any sampled age.
  EXPECT_GT(highest, kOrigin.y + 2.0f) << "a burst goes up above the car";
}

TEST(ConfettiBurst, IsWholeAtFirstAndGoneAfterItsLifetime) {
  EXPECT_EQ(flakes_at(0.1f), ConfettiBurst::kFlakes);
  EXPECT_GT(flakes_at(2.0f), 0);
  EXPECT_EQ(flakes_at(ConfettiBurst::kLifetime + 0.1f), 0);
  EXPECT_EQ(flakes_at(-0.1f), 0) << "nothing before the burst";
}

TEST(ConfettiBurst, LandedFlakesLieStillAndFade) {
  // Late in the burst most flakes are down: lying flat, where they stay, fading.
  int landed = 0;
  for (int i = 0; i < ConfettiBurst::kFlakes; ++i) {
    const auto a = ConfettiBurst::flake(i, kOrigin, 0.0f, kSpread, 4.2f);
    const auto b = ConfettiBurst::flake(i, kOrigin, 0.0f, kSpread, 4.3f);
    // A fade below 1 at 4.2 s picks out the flakes that have begun to fade; the others may still
    // be moving and are not judged.
    if (!a || !b || a->fade >= 1.0f) continue;
    ++landed;
    EXPECT_NEAR(glm::length(a->position - b->position), 0.0f, 1e-3f) << "flake " << i;
    EXPECT_LT(b->fade, a->fade);
  }
  // Without this the test would pass even if the loop had skipped all the flakes.
  EXPECT_GT(landed, 0);
}

TEST(ConfettiBurst, IsTheSameEveryRunAndRefusesIndicesPastItsFlakes) {
  const auto a = ConfettiBurst::flake(7, kOrigin, 0.0f, kSpread, 1.3f);
  const auto b = ConfettiBurst::flake(7, kOrigin, 0.0f, kSpread, 1.3f);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->position, b->position);
  // Valid indices run from 0 to kFlakes - 1, so this is the first one past the end.
  EXPECT_FALSE(ConfettiBurst::flake(ConfettiBurst::kFlakes, kOrigin, 0.0f, kSpread, 1.0f));
  EXPECT_FALSE(ConfettiBurst::flake(-1, kOrigin, 0.0f, kSpread, 1.0f));
}

}  // namespace
}  // namespace engine::desktop
