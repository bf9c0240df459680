/*
 * Checks what the car pays for bumping into things. A hit is reported to the physics world
 * directly instead of being driven, and its effects are read from the markers, the panels, the
 * time scale and the car's own sound and counter. Two ordinary hits are marked and survived, a
 * third fails the level, and a person fails it at once.
 */
#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "timed_parking/GamePlayFixture.h"

namespace timed_parking::test {
namespace {

using engine::Color;

constexpr Color kUnmarked{0.9f, 0.9f, 0.9f, 1};

class Hits : public GamePlayTest {
 protected:
  // The instruction is over before each test, so a slow motion seen later comes from a hit.
  void SetUp() override {
    start_level(2);
    skip_instruction();
  }
  Color marker(int i) {
    return at("Canvas/Hits/Hit" + std::to_string(i)).get_component<engine::Image>()->color;
  }
  // Looked up on every call, because a test that starts another level may get another car.
  engine::AudioSource& sound() { return *car().get_component<engine::AudioSource>(); }
  /// A hit, then long enough for its slow motion to end.
  void hit_and_recover(const std::string& path) {
    bump(path);
    // 4 real seconds at a scale of 0.2 are 0.8 scaled ones, past the 0.75 that the slow motion
    // lasts.
    h.advance(4.0);
  }
};

TEST_F(Hits, TwoAreMarkedTheThirdFailsWithoutAMarkerAndAFourthRepeats) {
  hit_and_recover("Levels/Level2/Cone1");
  EXPECT_EQ(marker(1), Color::red());
  EXPECT_EQ(marker(2), kUnmarked);
  EXPECT_EQ(sound().clip->name(), "crash");
  hit_and_recover("Levels/Level2/Cone2");
  EXPECT_EQ(marker(2), Color::red());
  EXPECT_FALSE(shown("Canvas/LevelFailedPanel"));
  EXPECT_EQ(car().counter, 2);

  hit_and_recover("Levels/Level2/ParkedCar1");
  EXPECT_TRUE(shown("Canvas/LevelFailedPanel"));
  EXPECT_FALSE(shown("Canvas/Timer"));
  EXPECT_FALSE(shown("Canvas/StayTimer"));
  EXPECT_TRUE(car().crash);
  // The failing hit is not counted, so the counter stays at the two marked hits.
  EXPECT_EQ(car().counter, 2);
  EXPECT_EQ(sound().clip->name(), "level_fail");

  // Hidden by hand, so that its return shows the fourth hit opening it again.
  at("Canvas/LevelFailedPanel").set_active(false);
  const auto starts = sound().start_count();
  bump("Environment/Wall1");
  EXPECT_TRUE(shown("Canvas/LevelFailedPanel"));
  EXPECT_GT(sound().start_count(), starts) << "the fail sound plays again";
  EXPECT_EQ(car().counter, 2);
}

TEST_F(Hits, SlowMotionLastsThreeQuartersOfAScaledSecondUnderTheCrashCamera) {
  bump("Levels/Level2/Cone1");
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.2f);
  EXPECT_TRUE(shown("ITManager/CrashCamera"));
  h.advance(3.7);  // 0.74 scaled seconds
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.2f);
  // 3.8 real seconds in all, or 0.76 scaled ones.
  h.advance(0.1);
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_FALSE(shown("ITManager/CrashCamera"));
}

TEST_F(Hits, UntaggedBodiesCostNothing) {
  bump("Environment/Ground");
  EXPECT_EQ(car().counter, 0);
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
}

TEST_F(Hits, APersonFailsAtOnceAndFreezes) {
  // Replaces the level that SetUp started, since the person belongs to the layout of level 7.
  start_level(7);
  skip_instruction();
  bump("Levels/Level7/Person1");
  EXPECT_TRUE(shown("Canvas/LevelFailedPanel"));
  EXPECT_FALSE(shown("Canvas/Timer"));
  EXPECT_FALSE(shown("Canvas/StayTimer"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.0001f);
  EXPECT_EQ(sound().clip->name(), "person_hit");
  EXPECT_EQ(car().counter, 0);
  EXPECT_EQ(marker(1), kUnmarked);
}

}  // namespace
}  // namespace timed_parking::test
