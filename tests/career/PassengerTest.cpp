/*
 * Checks what the car sets off at pick-up points, drop-off points, obstacles and walking figures.
 * Most tests open a CareerScene, drive off, send the car into a named trigger with enter, and then
 * step the clock to either side of the moment when the sequence should end. One pick-up test moves
 * the car onto the point instead, so that the physics world finds the contact itself. The Walk and
 * Next_Object_True tests build a few objects on a bare Harness and send the trigger events by
 * hand. Objects that should be gone are looked up with find_path after the clock has moved,
 * because it can answer null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "career/Car_Manager.h"
#include "career/CareerScene.h"
#include "career/Next_Object_True.h"
#include "career/Walk.h"
#include "parking/Parking_Manager.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"

namespace career::test {
namespace {

// The component is used without a null check, so the path must name an object that carries a
// camera.
bool camera_on(CareerScene& s, std::string_view path) {
  return s.h.at(path).get_component<engine::Camera>()->enabled();
}

// As with camera_on, the object must have the component; a missing animator is not reported as
// "off".
bool animator_on(CareerScene& s, std::string_view path) {
  return s.h.at(path).get_component<engine::Animator>()->enabled();
}

// A trigger volume with `tag` dropped into the running scene, for stops the level has not got.
GameObject& add_point(CareerScene& s, const std::string& name, const std::string& tag) {
  // The tag and the trigger box are set before the object joins the scene, so it is complete from
  // its first frame there.
  auto point = std::make_shared<GameObject>(name);
  point->set_tag(tag);
  point->add_component<engine::BoxCollider>().set_trigger(true);
  return s.h.scene().add_root(std::move(point));
}

// The car is still frozen about 4.8 seconds after the touch and free again at about 5.1, which
// brackets the five-second stop. The two cameras are read together at both ends, since exactly one
// of them should show the scene.
TEST(PickUp, FreezesTheCarFiveSecondsUnderTheFixedCamera) {
  CareerScene s(1);
  s.drive_off();
  s.enter("Levels/Level_1/Pick");
  EXPECT_TRUE(s.kinematic());
  EXPECT_TRUE(camera_on(s, "Limousine/PassengerCam"));
  EXPECT_FALSE(camera_on(s, "DriveCam"));
  EXPECT_TRUE(animator_on(s, "Limousine/Door"));
  s.h.frames(1);
  EXPECT_EQ(s.h.scene().find_path("Levels/Level_1/Pick"), nullptr) << "each point works once";
  s.h.advance(4.8);
  EXPECT_TRUE(s.kinematic());
  s.h.advance(0.3);
  EXPECT_FALSE(s.kinematic());
  EXPECT_FALSE(camera_on(s, "Limousine/PassengerCam"));
  EXPECT_TRUE(camera_on(s, "DriveCam"));
}

// Covers the whole chain with real contacts: the car overlaps the point, the bride and the drop
// marker appear, and the bride has reached the car and vanished before the five-second stop ends.
TEST(PickUp, DrivingIntoThePointBringsThePassengerToTheCar) {
  CareerScene s(1);
  s.drive_off();
  engine::Transform& car = s.car().transform();
  car.set_position(s.h.at("Levels/Level_1/Pick").transform().position());
  // A few frames let the physics step notice the moved car and deliver the trigger.
  s.h.frames(3);
  ASSERT_TRUE(s.kinematic());
  ASSERT_TRUE(s.shown("Levels/Level_1/AfterPick/Bride")) << "the passenger comes out";
  ASSERT_TRUE(s.shown("Levels/Level_1/AfterPick/Drop"));
  s.h.advance(4.9);
  EXPECT_EQ(s.h.scene().find_path("Levels/Level_1/AfterPick/Bride"), nullptr)
      << "the passenger has got in";
  EXPECT_TRUE(camera_on(s, "DriveCam"));
}

TEST(PickUp, LevelFourBringsTheCoupleWithFireworksAndTheWeddingGreeting) {
  CareerScene s(4);
  s.drive_off();
  // Switched on by hand, so the case does not depend on what reveals the couple in play.
  s.h.at("Levels/Level_4/AfterPick").set_active(true);
  s.enter("Levels/Level_4/Pick");
  EXPECT_TRUE(animator_on(s, "Levels/Level_4/AfterPick/Groom"));
  EXPECT_TRUE(s.shown("Limousine/Firework"));
  EXPECT_TRUE(s.shown("HUD/HappyMarriage"));
  s.h.advance(5.1);
  EXPECT_FALSE(s.shown("Limousine/Firework"));
  EXPECT_TRUE(s.shown("HUD/HappyMarriage")) << "the greeting stays";
}

// The counterpart of the level 4 test, with level 1 standing for the ordinary levels.
TEST(PickUp, OtherLevelsHaveNoCelebrationAtThePickUp) {
  CareerScene s(1);
  s.drive_off();
  s.enter("Levels/Level_1/Pick");
  EXPECT_FALSE(s.shown("Limousine/Firework"));
  EXPECT_FALSE(s.shown("HUD/HappyMarriage"));
}

// Two candidates with disabled animators make it visible which one the pick-up uses. The passenger
// set by the test holds until 4.9 seconds; by 5.1 the object tagged "Person" has replaced it, so a
// pick-up after that must start the tagged one and leave the early one still.
TEST(PickUp, UsesTheSceneSetPassengerForFiveSecondsThenTheOneTaggedPerson) {
  CareerScene s(2);
  auto& cm = *s.h.find<Car_Manager>();
  GameObject& early = s.h.scene().create_object("EarlyPassenger");
  early.add_component<engine::Animator>().set_enabled(false);
  GameObject& tagged = s.h.scene().create_object("TaggedPassenger");
  tagged.set_tag("Person");
  tagged.add_component<engine::Animator>().set_enabled(false);
  cm.person.reset(&early);
  s.h.advance(4.9);
  EXPECT_EQ(cm.person.get(), &early);
  s.h.advance(0.2);
  EXPECT_EQ(cm.person.get(), &tagged);
  s.enter("Levels/Level_2/Pick");
  EXPECT_TRUE(tagged.get_component<engine::Animator>()->enabled());
  EXPECT_FALSE(early.get_component<engine::Animator>()->enabled());
}

struct DropCase {
  int level;
  // Empty means that none of the figures may appear for this level.
  std::optional<std::string> figure;
};

class DropOff : public ::testing::TestWithParam<DropCase> {};

// The figures checked at each drop-off; one that is not listed here goes unnoticed when it shows
// up wrongly. The number in a name is one above the level it belongs to, so "BrideL2" goes with
// level 1.
const char* const kFigures[] = {"BrideL2", "BrideL3", "GroomL4", "CoupleL5", "Registrar"};

TEST_P(DropOff, ShowsTheLevelsFigureAndCompletesFourSecondsLater) {
  const DropCase& c = GetParam();
  // The second argument is the stored unlock record. Making it equal to the level makes this the
  // highest unlocked level, which is why the record must end at level + 1.
  CareerScene s(c.level, c.level);
  s.drive_off();
  add_point(s, "TestDrop", "Drop");
  s.enter("TestDrop");
  EXPECT_TRUE(Level_Manager::IsLevelComplete) << "the coins are due at once";
  EXPECT_TRUE(s.kinematic());
  EXPECT_TRUE(s.shown("Limousine/Firework"));
  EXPECT_TRUE(s.shown("HUD/Congratulation"));
  EXPECT_TRUE(camera_on(s, "Limousine/PassengerCam"));
  for (const char* figure : kFigures) {
    // Compares text, not pointers, and an empty optional equals no name, so levels without a
    // figure expect false for each entry.
    EXPECT_EQ(s.shown(std::string("Limousine/DropFigures/") + figure), c.figure == figure)
        << figure;
  }
  s.h.frames(1);
  // The flag lasts until the next frame, in which the coins are paid and it is cleared again. Left
  // set, it could pay a second time.
  EXPECT_FALSE(Level_Manager::IsLevelComplete);
  EXPECT_EQ(s.h.prefs().get_int("TotalCoins"), s.manager().Level_Score);
  // With the single frame before it this stays under four seconds, and the next step passes the
  // mark.
  s.h.advance(3.8);
  EXPECT_FALSE(s.shown("HUD/CompletePanel"));
  s.h.advance(0.3);
  EXPECT_TRUE(s.shown("HUD/CompletePanel"));
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  EXPECT_EQ(s.h.prefs().get_int("unlock_levels"), c.level + 1);
  EXPECT_TRUE(s.kinematic()) << "the car stays frozen";
}

INSTANTIATE_TEST_SUITE_P(ByLevel, DropOff,
                         ::testing::Values(DropCase{0, std::nullopt}, DropCase{1, "BrideL2"},
                                           DropCase{2, "BrideL3"}, DropCase{3, "GroomL4"},
                                           DropCase{4, "CoupleL5"}, DropCase{5, std::nullopt},
                                           DropCase{6, "Registrar"}, DropCase{7, "Registrar"},
                                           DropCase{8, std::nullopt}, DropCase{9, std::nullopt}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// The level played, the unlock record stored before it, and the record expected after the
// drop-off.
struct UnlockCase {
  int level;
  int stored;
  int after;
};

class DropUnlock : public ::testing::TestWithParam<UnlockCase> {};

// The record grows by one when the level played is not below it, and stays put otherwise.
TEST_P(DropUnlock, RaisesTheRecordOnlyForTheHighestUnlockedLevel) {
  const UnlockCase& c = GetParam();
  CareerScene s(c.level, c.stored);
  s.drive_off();
  add_point(s, "TestDrop", "Drop");
  s.enter("TestDrop");
  s.h.advance(4.1);
  EXPECT_EQ(s.h.prefs().get_int("unlock_levels"), c.after);
}

// {3, 3} gives 4, while {1, 3} replays an old level and keeps 3. {6, 2} shows that the step is
// counted from the record and not from the level: it gives 3, not 7.
INSTANTIATE_TEST_SUITE_P(Records, DropUnlock,
                         ::testing::Values(UnlockCase{3, 3, 4}, UnlockCase{1, 3, 3},
                                           UnlockCase{9, 9, 10}, UnlockCase{6, 2, 3}));

TEST(DropOff, TheCompletionAdsComeOnceEvenForASecondDrop) {
  CareerScene s(1, 1, /*with_ads=*/true);
  s.drive_off();
  // Ads may already have been shown before the drop-off, so the test compares differences and not
  // totals.
  const int banners = s.bottom_left_banners();
  const int interstitials = s.level_end_interstitials();
  add_point(s, "TestDrop", "Drop");
  add_point(s, "SecondDrop", "Drop");
  s.enter("TestDrop");
  s.h.advance(1);
  // The second touch falls inside the four-second celebration of the first, before the complete
  // panel is up.
  s.enter("SecondDrop");
  s.h.advance(5);
  EXPECT_EQ(s.bottom_left_banners() - banners, 1);
  EXPECT_EQ(s.level_end_interstitials() - interstitials, 1);
}

TEST(Obstacle, InTheCareerSceneShowsTheAlertAndReportsToNoParkingController) {
  CareerScene s(3);
  s.drive_off();
  // Without this precondition the test would not show that the obstacle copes with an empty
  // controller instance.
  ASSERT_FALSE(Parking_Manager::instance);
  s.enter("GameEnvironment/Cones/Cone0/Zone");
  EXPECT_TRUE(s.shown("HUD/CollisionAlert"));
  s.h.advance(1.6);
  EXPECT_FALSE(s.shown("HUD/CollisionAlert")) << "the alert hides itself";
  EXPECT_FALSE(s.kinematic());
  EXPECT_EQ(s.h.count_logged(engine::LogLevel::Error), 0);
}

// The touches are sent straight to the two figures, so neither has to walk to the car first.
TEST(Passengers, AFigureTouchingTheCarGetsIn) {
  CareerScene s(4);
  s.drive_off();
  s.h.at("Levels/Level_4/AfterPick").set_active(true);
  s.enter("Levels/Level_4/AfterPick/Bride");
  s.enter("Levels/Level_4/AfterPick/Groom");
  s.h.frames(1);
  EXPECT_EQ(s.h.scene().find_path("Levels/Level_4/AfterPick/Bride"), nullptr);
  EXPECT_EQ(s.h.scene().find_path("Levels/Level_4/AfterPick/Groom"), nullptr);
}

// Runs Walk without the career scene, so the target, both cameras and the collider are supplied
// here. They are wired before the first frame, when the component starts to use them.
TEST(Walk, StepsTowardsItsTargetAndGivesTheDrivingViewBackAtTheCar) {
  Harness h;
  GameObject& target = h.scene().create_object("Target");
  target.transform().set_position({10, 0, 0});
  GameObject& pcam = h.scene().create_object("PassengerCam");
  pcam.add_component<engine::Camera>();
  GameObject& drive = h.scene().create_object("DriveCam");
  // Starts off while the passenger camera starts on, so the hand-over at the end changes both.
  drive.add_component<engine::Camera>().set_enabled(false);
  GameObject& figure = h.scene().create_object("Figure");
  auto& walk = figure.add_component<Walk>();
  walk.look.reset(&target);
  walk.pcam.reset(&pcam);
  walk.driveCam.reset(&drive);
  figure.add_component<engine::BoxCollider>().set_trigger(true);
  h.frames(1);
  h.advance(4);
  // Four seconds at 0.5 m a second make 2.0 m; the 0.05 m of tolerance absorbs the extra frame run
  // before.
  EXPECT_NEAR(figure.transform().position().x, 2.0f, 0.05f) << "0.5 m a second, towards +x";
  EXPECT_NEAR(glm::dot(figure.transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);

  GameObject& car = h.scene().create_object("Car");
  // The tag is what tells the car from the other object; both boxes are otherwise set up alike.
  car.set_tag("Player");
  auto& car_box = car.add_component<engine::BoxCollider>();
  GameObject& other = h.scene().create_object("Other");
  auto& other_box = other.add_component<engine::BoxCollider>();
  auto* world = engine::PhysicsWorld::current();
  // Sent by hand with no frame run afterwards, so the boxes' positions play no part and the effect
  // has to be immediate.
  world->send_trigger(engine::PhysicsEventKind::TriggerEnter, other_box,
                      *figure.get_component<engine::BoxCollider>());
  EXPECT_TRUE(pcam.get_component<engine::Camera>()->enabled()) << "only the car counts";
  world->send_trigger(engine::PhysicsEventKind::TriggerEnter, car_box,
                      *figure.get_component<engine::BoxCollider>());
  EXPECT_FALSE(pcam.get_component<engine::Camera>()->enabled());
  EXPECT_TRUE(drive.get_component<engine::Camera>()->enabled());
}

// The stranger goes first, because the car's touch uses the marker up: it reveals the next object
// and switches the marker itself off. No frame runs, so both changes must happen inside the event.
TEST(NextObjectTrue, RevealsTheNextMarkerOnceAndOnlyForTheCar) {
  Harness h;
  GameObject& next = h.scene().create_object("Next");
  next.set_active(false);
  GameObject& marker = h.scene().create_object("Marker");
  marker.add_component<Next_Object_True>().Next_Object.reset(&next);
  auto& marker_box = marker.add_component<engine::BoxCollider>();
  marker_box.set_trigger(true);
  GameObject& stranger = h.scene().create_object("Stranger");
  auto& stranger_box = stranger.add_component<engine::BoxCollider>();
  GameObject& car = h.scene().create_object("Car");
  car.set_tag("Player");
  auto& car_box = car.add_component<engine::BoxCollider>();
  auto* world = engine::PhysicsWorld::current();
  world->send_trigger(engine::PhysicsEventKind::TriggerEnter, stranger_box, marker_box);
  EXPECT_FALSE(next.active_self());
  world->send_trigger(engine::PhysicsEventKind::TriggerEnter, car_box, marker_box);
  EXPECT_TRUE(next.active_self());
  EXPECT_FALSE(marker.active_self());
}

}  // namespace
}  // namespace career::test
