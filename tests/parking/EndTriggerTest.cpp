/*
 * Drives a car into a parking bay in a loaded level and checks what the bay and the level manager
 * make of it. Moving the car lets the physics report an entry, which colours the bay red and
 * starts a routine that waits for the entering collider to fit wholly inside. A fit turns the bay
 * green, pays the coins and raises the unlock record at once, and the complete panel follows after
 * a message. Bay's helpers read those stages, and the last suite checks the records for each game
 * mode.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "parking/EndTrigger.h"
#include "parking/ParkingFixture.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace parking_test {
namespace {

using engine::Color;

// The fixture's bay spans x -1.5..1.5, y -1..4, z -4..4; the car's box spans 2 x 1.5 x 6 above
// and around its origin, and its "Nose" (a second "Player" collider) the metre in front of it.
class Bay : public ParkingScene {
 protected:
  // The level is loaded first because the objects exist only afterwards. The nose is switched off
  // since the bay tests the first "Player" collider to enter, and most poses here are worked out
  // for the car's own box.
  void SetUp() override {
    start_level(0, 0);
    h.at("Car/Nose").set_active(false);
  }
  // Puts the car where the physics finds it at its next step; two frames hold at least one.
  void place_car(float x, float y, float z, float yaw = 0.0f) {
    engine::Transform& car = h.at("Car").transform();
    car.set_position({x, y, z});
    car.set_euler_angles({0, yaw, 0});
    h.frames(2);
  }
  EndTrigger& bay() { return *h.at("Bay").get_component<EndTrigger>(); }
  Color colour() { return bay().ParkingMat->color(); }
  Color emission() { return bay().ParkingMat->get_color("_EmissionColor"); }
  // True while the bay's routine is running, which goes on for some seconds after a successful
  // fit.
  bool testing() { return static_cast<bool>(bay().boundsRoutine); }
  // Reads the message on screen, so it turns false again once the complete panel replaces it.
  bool parked() { return shown("UI/TaskCompleteMsg"); }
};

TEST_F(Bay, StartsWhite) {
  EXPECT_EQ(colour(), Color::white());
  EXPECT_EQ(emission(), Color::white());
  EXPECT_FALSE(testing());
}

// Sends the event straight to the bay, so nothing has to move and only the tag decides the
// outcome.
TEST_F(Bay, ABodyNotTaggedPlayerIsNotTested) {
  auto* world = engine::PhysicsWorld::current();
  auto* spot = h.at("Bay").get_component<engine::Collider>();
  auto* other = h.at("Zone").get_component<engine::Collider>();
  world->send_trigger(engine::PhysicsEventKind::TriggerEnter, *spot, *other);
  EXPECT_EQ(colour(), Color::white());
  EXPECT_FALSE(testing());
}

TEST_F(Bay, InAndOutWithoutFittingStaysRedAndKeepsTesting) {
  // At z = -6 the box covers -9 to -3 and reaches 1 m into the bay, which begins at -4; at z = -20
  // it is wholly outside.
  place_car(0, 0, -6);
  EXPECT_EQ(colour(), Color::red());
  EXPECT_EQ(emission(), Color::red());
  EXPECT_TRUE(testing());
  place_car(0, 0, -20);
  h.frames(30);
  EXPECT_EQ(colour(), Color::red());
  EXPECT_TRUE(testing());
  EXPECT_FALSE(parked());
}

// The box goes from -9..-3 to -3.5..2.5, which lies within the bay's -4..4, so the routine started
// by the first entry has to notice the fit.
TEST_F(Bay, FittingLaterWithoutEnteringAgainCompletes) {
  place_car(0, 0, -6);
  h.frames(30);
  EXPECT_FALSE(parked());
  // Still overlapping the volume all the way, so no new entry reaches the bay.
  place_car(0, 0, -0.5f);
  EXPECT_TRUE(parked());
  EXPECT_EQ(colour(), Color::green());
  EXPECT_EQ(emission(), Color::green());
}

TEST_F(Bay, LeavingAndComingBackInsideCompletesTheFirstTest) {
  place_car(0, 0, -6);
  place_car(0, 0, -20);
  h.frames(10);
  place_car(0, 0, 0);
  EXPECT_TRUE(parked());
}

TEST_F(Bay, ACarMovingThroughCompletesOnTheFirstFrameInside) {
  // Reversing into the bay: the box is first wholly inside with its origin at z = 1.
  float z = 9.0f;
  engine::Transform& car = h.at("Car").transform();
  // The lower limit ends the loop if the bay never completes. One frame per step, not place_car's
  // two, ties the fit to a single position.
  while (!parked() && z > -9.0f) {
    z -= 0.1f;
    car.set_position({0, 0, z});
    h.frames(1);
  }
  ASSERT_TRUE(parked());
  // With its origin at z = 1 the box ends at 1 + 3 = 4, the bay's edge. Steps of 0.1 put the first
  // fit between 0.9 and 1, and 1e-4 absorbs the rounding of repeated subtraction.
  EXPECT_LE(z, 1.0f + 1e-4f);
  EXPECT_GT(z, 1.0f - 0.1f - 1e-4f);
}

struct PoseCase {
  std::string name;
  float y, yaw;
  bool fits;
};

class BayPose : public Bay, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(BayPose, FitsOnlyWhenTheCarsWorldBoxDoes) {
  place_car(0, GetParam().y, 0, GetParam().yaw);
  h.frames(5);
  EXPECT_EQ(parked(), GetParam().fits);
  // Holds for both outcomes: a misfit keeps being tested, and after a fit the routine has not
  // ended yet.
  EXPECT_TRUE(testing());
}

// At 5 degrees the width is 6 sin 5 + 2 cos 5 = 2.5 m, which still fits. Raised to y = 3, the box
// spans 3 to 4.5 and passes the bay's top at 4, so it enters without fitting.
INSTANTIATE_TEST_SUITE_P(Poses, BayPose,
                         ::testing::Values(PoseCase{"Straight", 0, 0, true},
                                           PoseCase{"Reversed", 0, 180, true},
                                           PoseCase{"SlightlyTurned", 0, 5, true},
                                           // 6 sin 12 + 2 cos 12 = 3.2 m across, in a 3 m bay.
                                           PoseCase{"Crooked", 0, 12, false},
                                           PoseCase{"CrookedOtherWay", 0, -12, false},
                                           PoseCase{"AboveTheVolume", 3, 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Bay, ACrookedCarStraightenedInPlaceCompletes) {
  place_car(0, 0, 0, 12);
  h.frames(10);
  EXPECT_FALSE(parked());
  place_car(0, 0, 0, 0);
  EXPECT_TRUE(parked());
}

// The nose covers 3 to 4 m ahead of the origin. At z = -7.6 it spans -4.6..-3.6 and enters alone;
// at 0.5 the car's box fits while the nose ends at 4.5; at -0.5 the nose spans 2.5..3.5 and fits.
TEST_F(Bay, OnlyTheFirstPlayerColliderToEnterIsTested) {
  h.at("Car/Nose").set_active(true);
  // The nose alone reaches into the volume.
  place_car(0, 0, -7.6f);
  EXPECT_TRUE(testing());
  // Resetting the colour by hand means that red seen later can only come from the second entry.
  bay().ParkingMat->set_color(Color::white());
  // Now the car's own box fits, and enters; the nose still sticks out of the far end.
  place_car(0, 0, 0.5f);
  h.frames(10);
  EXPECT_EQ(colour(), Color::red()) << "the second entry colours the bay red again";
  EXPECT_FALSE(parked());
  // The nose, the collider under test, fits.
  place_car(0, 0, -0.5f);
  EXPECT_TRUE(parked());
}

TEST_F(Bay, ParkingFreezesTheCarThenCompletesTheLevelAfterTheMessage) {
  // A balance above zero tells adding from overwriting: 100 + 4500 = 4600 is stored, while the
  // text shows the 4500 earned.
  h.prefs().set_int("TotalCoins", 100);
  place_car(0, 0, 0);
  EXPECT_TRUE(h.logged("Disabling Parking Event"));
  EXPECT_EQ(colour(), Color::green());
  EXPECT_TRUE(shown("Final_Rotation_Cam/View"));
  EXPECT_FALSE(h.at("DriveCam").get_component<engine::Camera>()->enabled());
  EXPECT_TRUE(h.at("Car").get_component<engine::Rigidbody>()->is_kinematic());
  EXPECT_TRUE(parked());
  EXPECT_FALSE(shown("UI/CompletePenal"));
  // Earned on parking, before a message the player could leave.
  EXPECT_EQ(h.prefs().get_int("UnlockParkingLot"), 1);
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), 4600);
  EXPECT_EQ(text_of("UI/CoinsText"), "4500");

  // The two advances bracket the length of the message: the panel is still closed after 2.1 s and
  // open after 2.3 s.
  h.advance(2.1);
  EXPECT_FALSE(shown("UI/CompletePenal"));
  h.advance(0.2);
  EXPECT_TRUE(shown("UI/CompletePenal"));
  EXPECT_FALSE(parked());
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), 4600) << "paid once";
  EXPECT_TRUE(testing());

  h.advance(5.0);
  EXPECT_FALSE(testing());
  EXPECT_EQ(colour(), Color::green());
}

TEST_F(Bay, AfterItsEndANewEntryPaysNothingMore) {
  place_car(0, 0, 0);
  h.advance(7.3);
  ASSERT_FALSE(testing());
  // Parking made the body kinematic, so it is released before the car leaves and enters again.
  h.at("Car").get_component<engine::Rigidbody>()->set_kinematic(false);
  place_car(0, 0, -20);
  place_car(0, 0, 0);
  h.advance(2.3);
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), 4500);
  EXPECT_EQ(h.prefs().get_int("UnlockParkingLot"), 1);
}

// One result per attempt: a level given up on the chance panel stays failed.
TEST_F(Bay, ParkingAfterGivingUpWinsNothing) {
  manager().CollisionChance = 0;
  manager().OnVehicleCollision();
  ASSERT_TRUE(shown("UI/ChanceRewardedPenal"));
  manager().ContinueToFailPenal();
  ASSERT_TRUE(shown("UI/FailPenal"));
  place_car(0, 0, 0);
  h.advance(2.5);
  EXPECT_FALSE(shown("UI/CompletePenal"));
  EXPECT_FALSE(parked());
  EXPECT_TRUE(shown("UI/FailPenal"));
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), 0);
  // Asks for the key itself, since a stored 0 would also show that something had been written.
  EXPECT_FALSE(h.prefs().has_key("UnlockParkingLot"));
  manager().OnVehicleCollision();
  EXPECT_FALSE(shown("UI/ChanceRewardedPenal")) << "no more chances to buy for a lost level";
}

// The reverse order of the test above: the chance panel is already open when the car parks, and
// the win closes it and makes giving up do nothing.
TEST_F(Bay, ParkedTheLevelCannotBeGivenUp) {
  manager().CollisionChance = 0;
  manager().OnVehicleCollision();
  place_car(0, 0, 0);
  EXPECT_FALSE(shown("UI/ChanceRewardedPenal"));
  manager().ContinueToFailPenal();
  EXPECT_FALSE(shown("UI/FailPenal"));
  h.advance(2.3);
  EXPECT_TRUE(shown("UI/CompletePenal"));
}

TEST_F(Bay, LeavingDuringTheMessageKeepsTheRecordAndTheCoins) {
  place_car(0, 0, 0);
  manager().PauseGame();
  manager().Home();
  h.advance(4.2);
  EXPECT_EQ(h.scene().build_index(), 1);
  EXPECT_EQ(h.prefs().get_int("UnlockParkingLot"), 1);
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), 4500);
}

// An empty `before` starts with no record, an empty `after` expects neither record to exist, and a
// null `log` expects no "Unlock" message.
struct RecordCase {
  std::string name;
  int mode;
  int level;
  std::optional<int> before;  // of `key`
  const char* key;
  std::optional<int> after;
  const char* log;
};

class UnlockRecords : public ParkingScene, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(UnlockRecords, AreRaisedByTheModeOfTheCompletedLevel) {
  const RecordCase& c = GetParam();
  // Stored before the level starts, so the earlier record is already in place when the level is
  // completed.
  if (c.before) h.prefs().set_int(c.key, *c.before);
  start_level(c.mode, c.level);
  h.at("Car/Nose").set_active(false);
  h.at("Car").transform().set_position({0, 0, 0});
  h.at("Car").transform().set_euler_angles({0, 0, 0});
  h.advance(2.4);
  ASSERT_TRUE(shown("UI/CompletePenal"));
  if (c.after) {
    EXPECT_EQ(h.prefs().get_int(c.key), *c.after);
  } else {
    EXPECT_FALSE(h.prefs().has_key("UnlockParkingLot"));
    EXPECT_FALSE(h.prefs().has_key("UnlockStreetParking"));
  }
  EXPECT_TRUE(c.log != nullptr ? h.logged(c.log) : !h.logged("Unlock"));
}

// Mode 0 stores level + 1 if that beats the record: level 2 gives 3, which leaves 6 alone, and
// level 5 gives 6, which is no rise and logs nothing. Mode 1 ignores the level and adds one, 4 to
// 5. Both stay at INT_MAX instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    Modes, UnlockRecords,
    ::testing::Values(
        RecordCase{"LotFirstLevel", 0, 0, std::nullopt, "UnlockParkingLot", 1,
                   "Unlock Parking Lot1"},
        RecordCase{"LotReplayKeepsTheHigherRecord", 0, 2, 6, "UnlockParkingLot", 6, nullptr},
        RecordCase{"LotReplayOfTheLastUnlockedLevel", 0, 5, 6, "UnlockParkingLot", 6, nullptr},
        RecordCase{"LotLastLevel", 0, 9, 9, "UnlockParkingLot", 10, "Unlock Parking Lot10"},
        RecordCase{"LotStoredLevelAtTheTop", 0, INT_MAX, std::nullopt, "UnlockParkingLot", INT_MAX,
                   "Unlock Parking Lot2147483647"},
        RecordCase{"StreetFirstCompletion", 1, 10, std::nullopt, "UnlockStreetParking", 1,
                   "Unlock Street Parking1"},
        RecordCase{"StreetReplayStillAddsOne", 1, 10, 4, "UnlockStreetParking", 5,
                   "Unlock Street Parking5"},
        RecordCase{"StreetRecordAtTheTop", 1, 15, INT_MAX, "UnlockStreetParking", INT_MAX,
                   "Unlock Street Parking2147483647"},
        RecordCase{"OtherModeChangesNoRecord", 2, 5, std::nullopt, "UnlockParkingLot", std::nullopt,
                   nullptr}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace parking_test
