/*
 * Drives a made-up car in steps of a 60th of a second and checks when TyreDust raises puffs, how
 * they age and when they go. The drive helper carries the clock and the speed from one call to the
 * next, so each test is a chain of phases such as cruising, braking and standing. Dust depends on
 * how the speed changes between updates, so a steady phase comes before the braking.
 */
#include <gtest/gtest.h>

#include "desktop/TyreDust.h"

namespace engine::desktop {
namespace {

constexpr glm::vec3 kForward{0, 0, 1};
constexpr glm::vec3 kRight{1, 0, 0};
constexpr glm::vec3 kWheels[2] = {{-0.85f, 0.05f, -1.9f}, {0.85f, 0.05f, -1.9f}};
constexpr double kFrame = 1.0 / 60.0;

// Drives a car along +z for `seconds` from `speed`, changing speed by `accel` m/s^2.
void drive(TyreDust& dust, double& now, float& speed, float accel, double seconds) {
  // The clock moves before each update, so every step shows the dust a new time. Speed stops at
  // zero, and braking never turns into reversing.
  for (double t = 0; t < seconds; t += kFrame) {
    now += kFrame;
    speed = std::max(speed + accel * static_cast<float>(kFrame), 0.0f);
    dust.update({0, 0, static_cast<float>(now) * speed}, kForward * speed, kForward, kRight,
                kWheels, now);
  }
}

struct Braking {
  const char* what;
  float speed;  // m/s
  float accel;  // m/s^2
  bool dusty;
};

class TyreDustBraking : public ::testing::TestWithParam<Braking> {};

TEST_P(TyreDustBraking, RaisesDustOnlyWhenSlowingHardFromSpeed) {
  TyreDust dust;
  double now = 10.0;
  float speed = GetParam().speed;
  drive(dust, now, speed, 0.0f, 0.5);
  EXPECT_TRUE(dust.puffs().empty()) << "cruising raises none";
  // At -7 m/s^2 for 0.4 s, 14 m/s falls to about 11.2, while 1.5 m/s reaches zero after about 0.2
  // s.
  drive(dust, now, speed, GetParam().accel, 0.4);
  EXPECT_EQ(!dust.puffs().empty(), GetParam().dusty) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, TyreDustBraking,
                         ::testing::Values(Braking{"hard braking at 50 km/h", 14.0f, -7.0f, true},
                                           Braking{"a gentle stop", 14.0f, -1.5f, false},
                                           Braking{"speeding up", 5.0f, 4.0f, false},
                                           Braking{"hard braking at walking pace", 1.5f, -7.0f,
                                                   false}));

TEST(TyreDust, PuffsStartAtTheRearWheelsSwellAndAreGoneAfterTheirTime) {
  TyreDust dust;
  double now = 0.0;
  float speed = 14.0f;
  drive(dust, now, speed, 0.0f, 0.3);
  drive(dust, now, speed, -8.0f, 0.3);
  ASSERT_FALSE(dust.puffs().empty());
  // This refers to a puff held by the dust, so it is used only before the last drive, which
  // empties the list.
  const Puff& first = dust.puffs().front();
  EXPECT_NEAR(first.position.y, 0.05f, 1e-4f);
  // The car's z is the time multiplied by its speed, which never exceeds 14 here, so born * 14 is
  // an upper bound for it.
  EXPECT_LT(first.position.z, static_cast<float>(first.born) * 14.0f) << "behind the car's origin";
  const PuffLook young = TyreDust::look(first, first.born);
  const PuffLook old = TyreDust::look(first, first.born + TyreDust::kPuffSeconds * 0.8);
  EXPECT_GT(old.radius, young.radius);
  EXPECT_LT(old.opacity, young.opacity);
  // Stopped: the puffs thin out and go.
  drive(dust, now, speed, 0.0f, TyreDust::kPuffSeconds + 0.1);
  EXPECT_TRUE(dust.puffs().empty());
}

TEST(TyreDust, APausedClockChangesNothing) {
  TyreDust dust;
  double now = 0.0;
  float speed = 14.0f;
  drive(dust, now, speed, 0.0f, 0.3);
  drive(dust, now, speed, -8.0f, 0.3);
  const std::size_t puffs = dust.puffs().size();
  // The speed drops from about 11.6 m/s to zero while the time stands still. That must neither
  // count as braking nor age the puffs already there.
  for (int i = 0; i < 30; ++i) dust.update({0, 0, 0}, {}, kForward, kRight, kWheels, now);
  EXPECT_EQ(dust.puffs().size(), puffs);
}

}  // namespace
}  // namespace engine::desktop
