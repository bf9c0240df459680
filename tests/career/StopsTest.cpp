/*
 * Checks what happens where the car stops: a fuel station, a car wash and the finish of a level.
 * The tests build a CareerScene for one level, call drive_off, bring something into a trigger and
 * then step time forward, reading the state in between. Advances add up from the moment of
 * arrival, and many checks come in pairs about 0.1 s either side of an event, such as 0.9 s and
 * 1.1 s for one due at 1 s. Changing one advance therefore shifts every check after it in the same
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "career/CareerScene.h"
#include "platform/extras/MinimapMarker.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/ui/Slider.h"

namespace career::test {
namespace {

// Reads the slider on a scale of 0 to 100, whereas fuel() runs from 0 to 1, so the two can't be
// compared directly.
float bar(CareerScene& s) {
  return s.h.at("HUD/FuelBar/Slider").get_component<engine::Slider>()->value();
}

// The low-fuel warning has no flag of its own here: it counts as on while the gauge's Animator is
// enabled.
bool warning_on(CareerScene& s) {
  return s.h.at("HUD/FuelTank/Gauge").get_component<engine::Animator>()->enabled();
}

constexpr const char* kStation = "Levels/Level_0/FuelStation";

TEST(FuelStation, HoldsTheCarThirteenSecondsAndFillsTheTankAtEleven) {
  CareerScene s(0);
  s.drive_off();
  // A twentieth of a tank is low enough to set off the warning. The frame after it lets the scene
  // react, so that the later switch-off at the fill is a real change.
  s.set_fuel(0.05f);
  s.h.frames(1);
  ASSERT_TRUE(warning_on(s));
  s.manager().video_not_Available();  // out of the way of the timeline
  s.enter(kStation);
  EXPECT_TRUE(s.kinematic());
  EXPECT_FALSE(s.h.at(kStation).get_component<engine::MinimapMarker>()->shows());
  s.h.advance(0.9);
  EXPECT_FALSE(s.shown("HUD/FuelBar"));
  s.h.advance(0.2);  // 1.1 s
  EXPECT_TRUE(s.shown("HUD/FuelBar"));
  s.h.advance(2.0);  // 3.1 s
  // The bar climbs in steps of 25, two seconds apart: 25 by 3.1 s, 50 by 5.1 s, 75 by 7.1 s and
  // 100 by 9.1 s. Each check falls between two steps, clear of the moment of change.
  EXPECT_FLOAT_EQ(bar(s), 25);
  s.h.advance(2.0);
  EXPECT_FLOAT_EQ(bar(s), 50);
  s.h.advance(2.0);
  EXPECT_FLOAT_EQ(bar(s), 75);
  s.h.advance(2.0);  // 9.1 s
  EXPECT_FLOAT_EQ(bar(s), 100);
  EXPECT_TRUE(s.shown("HUD/FuelBar"));
  s.h.advance(1.0);  // 10.1 s
  EXPECT_FALSE(s.shown("HUD/FuelBar"));
  EXPECT_FLOAT_EQ(s.fuel(), 0.05f) << "the bar is a display; the tank fills in one go";
  s.h.advance(0.8);  // 10.9 s
  EXPECT_FLOAT_EQ(s.fuel(), 0.05f);
  EXPECT_TRUE(warning_on(s));
  s.h.advance(0.2);  // 11.1 s
  EXPECT_FLOAT_EQ(s.fuel(), 1.0f);
  EXPECT_FALSE(warning_on(s));
  // fuelFill is static, so a value left standing would carry over into whatever runs next in this
  // process.
  EXPECT_FALSE(Level_Manager::fuelFill);
  EXPECT_TRUE(s.shown("HUD/TankFull"));
  s.h.advance(1.8);  // 12.9 s
  // The tank is full about two seconds before the car is let go, so the hold is checked again
  // here, after the fill.
  EXPECT_TRUE(s.kinematic());
  EXPECT_FALSE(s.shown("Levels/Level_0/ToFlorist"));
  s.h.advance(0.2);  // 13.1 s
  EXPECT_FALSE(s.kinematic());
  EXPECT_FALSE(s.shown("HUD/TankFull"));
  EXPECT_TRUE(s.shown("Levels/Level_0/ToFlorist")) << "the florist is the next target";
  EXPECT_FALSE(s.shown(kStation)) << "a station works once";
}

TEST(FuelStation, FuelStillBurnsWhileTheCarIsHeldThere) {
  CareerScene s(0);
  s.drive_off();
  s.enter(kStation);
  s.burn(6.0);
  // The tank starts at 0.35 and loses 0.025, which leaves 0.325. A fill in this time would have
  // set it to 1, so the result also shows that the station had not yet served the car.
  EXPECT_NEAR(s.fuel(), 0.35f - 0.025f, 1e-4f);
}

TEST(FuelStation, TheCarWashOfLevelNineTakesTheDirtOffAtItsSeventhStep) {
  CareerScene s(9);
  s.drive_off();
  ASSERT_TRUE(s.shown("Limousine/Dirt"));
  s.enter("Levels/Level_9/CarWash");
  s.h.advance(9.9);
  EXPECT_TRUE(s.shown("Limousine/Dirt"));
  s.h.advance(0.2);
  EXPECT_FALSE(s.shown("Limousine/Dirt"));
  // Brings the total to 13.2 s, just past the 13 s at which the fuel station also releases the car
  // and opens the next target.
  s.h.advance(3.1);
  EXPECT_TRUE(s.shown("Levels/Level_9/ToParking"));
}

TEST(FuelStation, OnlyThePlayersCarStartsIt) {
  CareerScene s(0);
  s.drive_off();
  GameObject& cone = s.h.at("GameEnvironment/Cones/Cone0");
  // The event is sent by hand, with the cone's collider in the place where the car's would be. The
  // 1.5 s that follow are enough to tell, since the car would have brought up the bar after 1 s.
  engine::PhysicsWorld::current()->send_trigger(
      engine::PhysicsEventKind::TriggerEnter, *cone.get_component<engine::Collider>(),
      *s.h.at(kStation).get_component<engine::Collider>());
  s.h.advance(1.5);
  EXPECT_FALSE(s.shown("HUD/FuelBar"));
}

// The two flags are the states expected after arrival, not whether something changed. A level
// whose car is already dirty expects dirt_after to be true if the finish leaves it alone.
struct FinishCase {
  int level;
  const char* finish;
  bool flowers_after;
  bool dirt_after;
};

class FinishDecoration : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishDecoration, ChangesTheCarOneSecondAfterArrival) {
  const FinishCase& c = GetParam();
  CareerScene s(c.level);
  s.drive_off();
  GameObject& finish = s.h.at(c.finish);
  // A target such as ToFlorist stays hidden until the station before it is done. Activating the
  // parent by hand lets the finish be entered without playing through that stop first.
  finish.parent()->set_active(true);
  // Read from the scene instead of being assumed, because levels can start with a different car.
  // The check at 0.9 s needs only "unchanged".
  const bool flowers_before = s.shown("Limousine/Flowers");
  const bool dirt_before = s.shown("Limousine/Dirt");
  s.enter(c.finish);
  EXPECT_TRUE(s.kinematic());
  s.h.advance(0.9);
  EXPECT_EQ(s.shown("Limousine/Flowers"), flowers_before);
  EXPECT_EQ(s.shown("Limousine/Dirt"), dirt_before);
  s.h.advance(0.2);
  EXPECT_EQ(s.shown("Limousine/Flowers"), c.flowers_after);
  EXPECT_EQ(s.shown("Limousine/Dirt"), c.dirt_after);
}

// Cases are named by level alone, so each level can appear just once; a second case for the same
// level would give two tests the same name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(
    Levels, FinishDecoration,
    ::testing::Values(FinishCase{0, "Levels/Level_0/ToFlorist/Finish", true, false},
                      FinishCase{8, "Levels/Level_8/Finish", false, true},
                      FinishCase{5, "Levels/Level_5/ToLawn/Finish", true, false},
                      FinishCase{9, "Levels/Level_9/ToParking/Finish", false, true}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The record goes up by one when the finished level is at or above it, and not straight to the
// level's number plus one: level 8 with 7 stored gives 8. Finishing below the record changes
// nothing: level 0 with 5 stored stays at 5.
struct UnlockCase {
  int level;
  const char* finish;
  int stored;
  int after;
};

class FinishUnlock : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(FinishUnlock, CompletesSixSecondsAfterArrivalAndFreezesTheGame) {
  const UnlockCase& c = GetParam();
  CareerScene s(c.level, c.stored);
  s.drive_off();
  s.h.at(c.finish).parent()->set_active(true);
  s.enter(c.finish);
  s.h.frames(1);
  // Earned on arrival, before a celebration the player could leave.
  EXPECT_EQ(s.h.prefs().get_int("unlock_levels"), c.after);
  // Both log checks work in two directions. Where the record rises the text must be there; where
  // it stays, as for level 9 with 12 stored, it must be absent.
  EXPECT_EQ(s.h.logged("Unlock2nd:" + std::to_string(c.after)), c.after != c.stored);
  EXPECT_EQ(s.h.logged("Unlock2nd:"), c.after != c.stored);
  EXPECT_GT(s.h.prefs().get_int("TotalCoins"), 0) << "paid on the next frame step";
  // Counts on from the single frame above, which adds only about a sixtieth of a second, so the
  // checks still fall on either side of the marks at 3 s and 6 s.
  s.h.advance(2.9);
  EXPECT_FALSE(s.shown("HUD/WellDone"));
  s.h.advance(0.2);
  EXPECT_TRUE(s.shown("HUD/WellDone"));
  EXPECT_FALSE(s.h.at(c.finish).get_component<engine::MinimapMarker>()->shows());
  s.h.advance(2.8);  // 5.9 s
  EXPECT_FALSE(s.shown("HUD/CompletePanel"));
  s.h.advance(0.2);
  EXPECT_TRUE(s.shown("HUD/CompletePanel"));
  EXPECT_EQ(engine::Time::time_scale(), 0.0f) << "exactly 0, not the pause value";
  // Read a second time because completion comes long after the raise on arrival: a record that
  // went from 5 to 6 must not have become 7 by now.
  EXPECT_EQ(s.h.prefs().get_int("unlock_levels"), c.after) << "raised once";
}

INSTANTIATE_TEST_SUITE_P(Records, FinishUnlock,
                         ::testing::Values(UnlockCase{5, "Levels/Level_5/ToLawn/Finish", 5, 6},
                                           UnlockCase{0, "Levels/Level_0/ToFlorist/Finish", 5, 5},
                                           UnlockCase{8, "Levels/Level_8/Finish", 7, 8},
                                           UnlockCase{9, "Levels/Level_9/ToParking/Finish", 9, 10},
                                           UnlockCase{9, "Levels/Level_9/ToParking/Finish", 12,
                                                      12}),
                         [](const auto& info) {
                           // The level alone would not be unique, as level 9 is listed with 9 and
                           // with 12 stored.
                           return "Level" + std::to_string(info.param.level) + "Stored" +
                                  std::to_string(info.param.stored);
                         });

TEST(Finish, AsksForTheCompletionAdsOncePerLoad) {
  CareerScene s(8, 0, /*with_ads=*/true);
  s.drive_off();
  // Counted after driving off, so that requests made while loading or starting are left out and
  // only the difference made by the finish is compared.
  const int banners = s.bottom_left_banners();
  const int interstitials = s.level_end_interstitials();
  s.enter("Levels/Level_8/Finish");
  s.h.advance(1.0);
  s.enter("Levels/Level_8/Finish");  // the car touching with a second collider
  // Reaches 8 s after the first arrival, well past completion at 6 s.
  s.h.advance(7.0);
  EXPECT_EQ(s.bottom_left_banners() - banners, 1);
  EXPECT_EQ(s.level_end_interstitials() - interstitials, 1);
  EXPECT_EQ(s.h.prefs().get_int("TotalCoins"), 1500) << "one arrival is paid once";
}

TEST(Finish, TheCareerSceneWithoutAnAdManagerStillCompletes) {
  // Leaves with_ads at its default. Besides reaching the panel, the run must log no error, so a
  // missing ad manager has to be treated as a normal state.
  CareerScene s(8);
  s.drive_off();
  s.enter("Levels/Level_8/Finish");
  s.h.advance(6.1);
  EXPECT_TRUE(s.shown("HUD/CompletePanel"));
  EXPECT_EQ(s.h.count_logged(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace career::test
