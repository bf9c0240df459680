/*
 * Checks how a career level opens: the car's place, the active level root, the fuel, the timed
 * opening, the sound keys and the flags carried between levels. A test builds a CareerScene for a
 * level number, or sets the stored keys on a bare Harness and loads the scene itself, then moves
 * the clock and looks at scene objects. The stored "Level" has to be set before the load, since
 * the scene picks its level from it. Level_Manager's static members and the engine's time scale
 * and volume are shared by the whole process, so several checks read them directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "career/CareerScene.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/ui/Text.h"

namespace career::test {
namespace {

// One row of the level table. The rows are filled by position, so a new or moved field means
// changing the ten rows below.
struct LevelStart {
  int level;
  float fuel;
  bool flowers;
  bool dirt;
  const char* objective;
};

class LevelStarts : public ::testing::TestWithParam<LevelStart> {};

TEST_P(LevelStarts, PlacesTheCarActivatesTheLevelAndFillsTheTank) {
  const LevelStart& want = GetParam();
  CareerScene s(want.level);
  EXPECT_TRUE(s.h.logged("Flag : " + std::to_string(want.level)));
  EXPECT_EQ(Level_Manager::flag, want.level);
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_TRUE(s.shown("GameEnvironment"));
  // Walks the roots of all levels, so a second root left active fails as surely as a missing one.
  for (int k = 0; k < Level_Manager::kLevelCount; ++k) {
    EXPECT_EQ(s.shown("Levels/Level_" + std::to_string(k)), k == want.level) << "level root " << k;
  }
  const glm::vec3 start =
      s.h.at("StartingPoints/Start_" + std::to_string(want.level)).transform().position();
  // A small distance is allowed instead of equality, because the car is a physics body and may
  // settle a little once the scene runs.
  EXPECT_LT(glm::distance(s.car().transform().position(), start), 0.2f);
  EXPECT_FLOAT_EQ(s.fuel(), want.fuel);
  EXPECT_EQ(s.shown("Limousine/Flowers"), want.flowers);
  EXPECT_EQ(s.shown("Limousine/Dirt"), want.dirt);
  EXPECT_EQ(s.manager().timer, 50.0f);
}

// The steps add up to 4.9, 5.1, 7.9, 8.1, 9.9 and 10.1 seconds, one reading just before and one
// just after each of the marks at 5, 8 and 10 seconds. Changing one step shifts the later
// readings.
TEST_P(LevelStarts, ShowsTheObjectiveFromFiveToTenSecondsAndReleasesTheCarAtEight) {
  const LevelStart& want = GetParam();
  CareerScene s(want.level);
  s.h.advance(4.9);
  EXPECT_FALSE(s.shown("HUD/Objective"));
  EXPECT_FALSE(s.shown("HUD/FuelTank"));
  EXPECT_TRUE(s.kinematic()) << "held still during the opening";
  s.h.advance(0.2);
  EXPECT_TRUE(s.shown("HUD/Objective"));
  EXPECT_TRUE(s.shown("HUD/FuelTank"));
  // Compared letter for letter, so the spelling in the table has to match the text the game shows.
  EXPECT_EQ(s.h.at("HUD/Objective/Text").get_component<engine::Text>()->text, want.objective);
  s.h.advance(2.8);  // 7.9 s
  EXPECT_TRUE(s.kinematic());
  EXPECT_TRUE(s.shown("Limousine/StartCam"));
  s.h.advance(0.2);  // 8.1 s
  EXPECT_FALSE(s.kinematic());
  EXPECT_FALSE(s.shown("Limousine/StartCam"));
  EXPECT_TRUE(s.h.at("DriveCam").get_component<engine::Camera>()->enabled());
  s.h.advance(1.8);  // 9.9 s
  EXPECT_TRUE(s.shown("HUD/Objective"));
  s.h.advance(0.2);
  EXPECT_FALSE(s.shown("HUD/Objective"));
}

// Level 3 is the one that starts with a full tank, levels 0 and 9 go without flowers, and only
// level 9 shows dirt.
INSTANTIATE_TEST_SUITE_P(
    EveryLevel, LevelStarts,
    ::testing::Values(
        LevelStart{0, 0.35f, false, false,
                   "Firstly Go for fuel filling and then go for car flower setting"},
        LevelStart{1, 0.4f, true, false,
                   "Pick Bridal from his house and drop him to beauty parlor"},
        LevelStart{2, 0.2f, true, false,
                   "Pick Bridal from beauty parlor and drop him to banquet Lawn"},
        LevelStart{3, 1.0f, true, false, "Pick Groom from his home and drop him to banquet Lawn"},
        LevelStart{4, 0.3f, true, false,
                   "Pick Groom & Bridal from banquet lawn and drop them to thier new home"},
        LevelStart{5, 0.3f, true, false, "Go for fuel filling and then reach at banquet lawn"},
        LevelStart{6, 0.4f, true, false, "Pick wedding registrar and drop him to grooms house"},
        LevelStart{7, 0.4f, true, false,
                   "Pick wedding registrar from grooms house and drop him to bus station"},
        LevelStart{8, 0.15f, true, false, "Goto flower shop to remove all flowers"},
        LevelStart{9, 0.6f, false, true,
                   "Go for car washing and then park your limosine in parking"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The colour is read before and after the two-second mark; without the first reading, an image
// that was white from the start would pass.
TEST(LevelStart, TheHeadlightButtonTurnsWhiteTwoSecondsIn) {
  CareerScene s(3);
  auto* image = s.h.at("Dashboard/Headlight").get_component<engine::Image>();
  EXPECT_NE(image->color, engine::Color::white());
  s.h.advance(2.1);
  EXPECT_EQ(image->color, engine::Color::white());
}

// A stored level with no level behind it: nothing indexes past the level lists, the scene stays
// held at the set-up time scale with no level active.
class UnknownLevel : public ::testing::TestWithParam<int> {};

// The time scale stays almost zero, so ten seconds of advancing must neither burn fuel nor bring
// up the objective that a real level shows after five.
TEST_P(UnknownLevel, LeavesTheSceneHeldWithNoLevelActive) {
  CareerScene s(GetParam());
  EXPECT_EQ(Level_Manager::flag, GetParam());
  EXPECT_LT(engine::Time::time_scale(), 1e-10f);
  for (int k = 0; k < Level_Manager::kLevelCount; ++k) {
    EXPECT_FALSE(s.shown("Levels/Level_" + std::to_string(k)));
  }
  const float fuel = s.fuel();
  s.h.advance(10);
  EXPECT_FLOAT_EQ(s.fuel(), fuel);
  EXPECT_FALSE(s.shown("HUD/Objective")) << "the opening does not run on";
  EXPECT_EQ(s.h.count_logged(engine::LogLevel::Error), 0);
}

// 10 is the first number past the table's last level, 42 lies far outside, and -1 covers the
// negative side.
INSTANTIATE_TEST_SUITE_P(OutOfRange, UnknownLevel, ::testing::Values(10, 42, -1),
                         [](const auto& info) {
                           // A test name may not contain a minus sign, so -1 gets a spelled-out
                           // name.
                           return info.param < 0 ? std::string("Minus1")
                                                 : "Level" + std::to_string(info.param);
                         });

// The flags checked here are static and outlive a scene load, so the next level is clean only if
// something resets them. The first half dirties them through an accepted offer and a held pedal;
// the second half opens level 3 in the same process.
TEST(LevelStart, AnEarlierLevelOfTheRunLeaksNoFuelOrFlagsIntoTheNext) {
  CareerScene s(8);
  s.drive_off();
  s.set_fuel(0.1f);
  s.h.frames(2);
  ASSERT_TRUE(s.shown("HUD/WatchVideo"));
  s.manager().Watch_Video_Yes();
  s.h.pointers().down(&s.h.at("Dashboard/Accelerator"));
  s.h.frames(2);
  ASSERT_TRUE(Level_Manager::isEngineStart);
  s.manager().Home();  // with a finger still on the accelerator
  s.h.advance(5.2);
  ASSERT_EQ(s.h.scene().build_index(), kMainMenu);

  // Written after the return to the menu and before the load, so the new scene opens level 3,
  // whose tank starts at 1.0.
  s.h.prefs().set_int("Level", 3);
  s.h.load(kCareerScene);
  s.h.frames(1);
  EXPECT_FLOAT_EQ(s.fuel(), 1.0f);
  EXPECT_FALSE(Level_Manager::watch);
  EXPECT_FALSE(Level_Manager::Watched);
  EXPECT_FALSE(Level_Manager::fuelFill);
  EXPECT_FALSE(Level_Manager::isEngineStart) << "the accelerator of the last level is gone";
  // A low tank must bring the offer again, which shows the reset through behaviour and not just
  // through the flag values.
  s.set_fuel(0.1f);
  s.h.frames(2);
  EXPECT_TRUE(s.shown("HUD/WatchVideo")) << "a fresh offer in the new level";
}

struct SoundCase {
  int bg_sound;
  int sound_check;
  float volume;
};

class LevelSound : public ::testing::TestWithParam<SoundCase> {};

// "BgSound" first, then "SoundCheck" twice with its two mappings (1 on, 2 off; then 0 on, 1 off).
TEST_P(LevelSound, AppliesBothSoundKeysInOrder) {
  Harness h;
  // Neither on (1.0) nor off (0.0), so a volume still at 0.5 shows that no key matched.
  engine::AudioListener::set_volume(0.5f);
  h.prefs().set_int("BgSound", GetParam().bg_sound);
  h.prefs().set_int("SoundCheck", GetParam().sound_check);
  h.prefs().set_int("Level", 1);
  h.load(kCareerScene);
  h.frames(1);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), GetParam().volume);
}

// In {0, 1} the first mapping of 1 turns sound on and the second turns it off, so the later one
// wins with 0.0. A SoundCheck of 5 matches neither mapping and leaves the result to BgSound, where
// 1 gives 0.0 and 0 gives 1.0. In {5, 5} nothing matches and 0.5 stays.
INSTANTIATE_TEST_SUITE_P(Keys, LevelSound,
                         ::testing::Values(SoundCase{1, 0, 1.0f}, SoundCase{0, 1, 0.0f},
                                           SoundCase{0, 2, 0.0f}, SoundCase{1, 5, 0.0f},
                                           SoundCase{0, 5, 1.0f}, SoundCase{5, 5, 0.5f}));

}  // namespace
}  // namespace career::test
