/*
 * Checks the timed routes: following the markers from Start through the checkpoints and End to
 * Back, the holds on the way, the countdown, failing, winning, and the panels. RouteScene stores
 * the level, loads the scene and offers touch, which sends the car's trigger event to a named
 * object without moving the car. Expected tags, times and holds come from Game_Play's own route
 * table, so the per-route tests check that the scene and the game's behaviour agree with it. Time
 * scale and volume are global to the engine, and some tests set the volume first so that a change
 * can be seen.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "career/Game_Play.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

namespace career::test {
namespace {

using engine::GameObject;
using engine::test::Harness;

/// The route scene opened at a stored level, one frame in.
class RouteScene {
 public:
  explicit RouteScene(int level) {
    h.prefs().set_int("Level", level);
    // A value that is no route number, so that even a win on route 0, which stores 0, shows up as
    // a write.
    h.prefs().set_int("Unlock", -7);
    h.load("Routes");
    h.frames(1);
  }

  // Dereferences the lookup directly, so it may only be used while a scene with a Game_Play is
  // loaded; after going to the menu it must not be called.
  Game_Play& play() { return *h.find<Game_Play>(); }
  GameObject& car() { return h.at("Car"); }
  engine::Rigidbody& body() { return *car().get_component<engine::Rigidbody>(); }
  /// Parks the car on open ground, clear of every route object, so that only touches sent by
  /// the test reach it.
  void park_aside() {
    car().transform().set_position({140, 0.3f, 140});
    // Gives the physics step time to take in the new position before a test starts sending
    // touches.
    h.frames(2);
  }
  std::string time_text() { return h.at("HUD/Time").get_component<engine::Text>()->text; }
  bool shown(const std::string& path) { return h.at(path).active_in_hierarchy(); }
  // Needs both the kinematic flag and the full constraints, so false can also mean that only one
  // of them was lifted. Where a complete release matters, the tests check the two separately.
  bool held() { return body().is_kinematic() && body().constraints == engine::freeze::kAll; }

  void touch(const std::string& path) {
    // Works on markers that are still hidden too, which lets a test jump straight to "Back"
    // without driving the route.
    engine::PhysicsWorld::current()->send_trigger(engine::PhysicsEventKind::TriggerEnter,
                                                  *car().get_component<engine::Collider>(),
                                                  *h.at(path).get_component<engine::Collider>());
  }

  /// Names of the route's entries in the scene, in route order.
  static std::vector<std::string> entries(int level) {
    // The table pointer is dereferenced unchecked, so the level must be one of the fifteen routes.
    // A route with three checkpoints yields six names: Start, Checkpoint1 to Checkpoint3, End and
    // Back.
    const auto& table = *Game_Play::route_table(level);
    std::vector<std::string> names{"Start"};
    for (std::size_t i = 1; i <= table.checkpoints.size(); ++i) {
      names.push_back("Checkpoint" + std::to_string(i));
    }
    names.push_back("End");
    names.push_back("Back");
    return names;
  }
  static std::string entry(int level, const std::string& name) {
    return "RouteLevels/Route_" + std::to_string(level) + "/" + name;
  }

  Harness h;
};

class EveryRoute : public ::testing::TestWithParam<int> {};

TEST_P(EveryRoute, StartsAtItsMarkerWithItsTimeAndOnlyItsStartShown) {
  const int level = GetParam();
  RouteScene r(level);
  const auto& table = *Game_Play::route_table(level);
  GameObject& start = r.h.at("StartingPoints/Start_" + std::to_string(level));
  EXPECT_LT(glm::distance(r.car().transform().position(), start.transform().position()), 0.2f);
  EXPECT_TRUE(r.shown("RouteLevels/Route_" + std::to_string(level)));
  // Samples one neighbour as the route that must stay hidden; the remainder wraps route 14 round
  // to route 0.
  EXPECT_FALSE(r.shown("RouteLevels/Route_" + std::to_string((level + 1) % 15)));
  const auto names = RouteScene::entries(level);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(r.shown(RouteScene::entry(level, names[i])), i == 0) << names[i];
  }
  EXPECT_FLOAT_EQ(r.play().timer, table.time);
  EXPECT_EQ(r.time_text(), std::to_string(static_cast<int>(table.time)) + " sec");
}

// Plays a whole route by touch. Each marker must hide itself and reveal the next, the holds must
// last as long as the table says, and Back must store the unlock at once but show the complete
// panel only after four seconds.
TEST_P(EveryRoute, TheTagsInOrderLeadToTheReturnWhichUnlocksAndCompletes) {
  const int level = GetParam();
  RouteScene r(level);
  const auto& table = *Game_Play::route_table(level);
  const auto names = RouteScene::entries(level);
  ASSERT_EQ(r.play().Levels.size(), 15u);
  r.park_aside();
  // Every route object carries its tag from the route table.
  std::vector<std::string> tags{table.start};
  // Built in the same order as names, so that index i means the same marker in both lists.
  tags.insert(tags.end(), table.checkpoints.begin(), table.checkpoints.end());
  tags.push_back(table.end);
  tags.push_back(table.back);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(r.h.at(RouteScene::entry(level, names[i])).tag(), tags[i]);
  }
  // Stops one short of the end, since Back has no marker after it and is tested separately below.
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    r.touch(RouteScene::entry(level, names[i]));
    EXPECT_FALSE(r.shown(RouteScene::entry(level, names[i]))) << names[i];
    EXPECT_TRUE(r.shown(RouteScene::entry(level, names[i + 1]))) << names[i + 1];
    // The target is compared for each step but the last, from End to Back.
    if (i + 2 < names.size()) {
      EXPECT_EQ(r.play().Target.get(), &r.h.at(RouteScene::entry(level, names[i + 1])));
    }
    // Index 1 is the first checkpoint and the last but one entry is End; the others hold for
    // nothing. With six names, i = 1 takes first_hold and i = 4 takes end_hold.
    const float hold = i == 1 ? table.first_hold : i + 2 == names.size() ? table.end_hold : 0;
    if (hold > 0) {
      EXPECT_TRUE(r.held()) << "held at " << names[i];
      // Reads 0.1 seconds before the hold runs out and, after the next step, 0.1 seconds past it.
      r.h.advance(hold - 0.1);
      EXPECT_TRUE(r.held());
      r.h.advance(0.2);
      EXPECT_FALSE(r.body().is_kinematic());
      EXPECT_EQ(r.body().constraints, 0);
    } else {
      EXPECT_FALSE(r.held()) << "no hold at " << names[i];
    }
  }
  r.touch(RouteScene::entry(level, "Back"));
  // Checked before the clock moves, so the unlock must not wait for the complete panel.
  EXPECT_EQ(r.h.prefs().get_int("Unlock"), level);
  EXPECT_TRUE(r.h.logged("inComplete"));
  r.h.advance(3.9);
  EXPECT_FALSE(r.shown("HUD/Compelete"));
  r.h.advance(0.2);
  EXPECT_TRUE(r.shown("HUD/Compelete"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.00001f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  const std::string frozen = r.time_text();
  // Completion leaves time almost standing still, which would hide a countdown that still runs. At
  // normal speed, three seconds would change the text if it did.
  engine::Time::set_time_scale(1.0f);
  r.h.advance(3);
  EXPECT_EQ(r.time_text(), frozen) << "the countdown has stopped";
  EXPECT_FALSE(r.shown("HUD/Fail"));
}

INSTANTIATE_TEST_SUITE_P(Routes, EveryRoute, ::testing::Range(0, 15),
                         [](const auto& info) { return "Route" + std::to_string(info.param); });

// Routes 1 and 4 must be held at 2.9 seconds and free at 3.1. Route 0 is the comparison and is
// never held, though its return still stores the unlock.
TEST(Route, ReturnsOfRoutesOneAndFourHoldTheCarThreeSeconds) {
  for (const int level : {1, 4, 0}) {
    RouteScene r(level);
    r.park_aside();
    r.touch(RouteScene::entry(level, "Back"));
    EXPECT_EQ(r.held(), level != 0) << "route " << level;
    r.h.advance(2.9);
    EXPECT_EQ(r.held(), level != 0);
    r.h.advance(0.2);
    EXPECT_FALSE(r.held());
    EXPECT_EQ(r.h.prefs().get_int("Unlock"), level);
  }
}

// Reads the car's rotation from a first load, then loads route 14 and expects the car at the
// route's marker but still facing as before.
TEST(Route, TheLastRouteKeepsTheCarsSceneRotation) {
  Harness h;
  h.load("Routes");
  const glm::quat in_scene = h.at("Car").transform().rotation();
  h.prefs().set_int("Level", 14);
  h.load("Routes");
  h.frames(1);
  const glm::quat marker = h.at("StartingPoints/Start_14").transform().rotation();
  const glm::quat now = h.at("Car").transform().rotation();
  // The absolute value is needed because a quaternion and its negative describe the same rotation.
  // Above 0.9999 the two differ by less than about 1.6 degrees; below 0.99 they are more than 16
  // degrees apart.
  EXPECT_GT(std::abs(glm::dot(now, in_scene)), 0.9999f);
  EXPECT_LT(std::abs(glm::dot(now, marker)), 0.99f) << "the marker faces another way";
  EXPECT_LT(glm::distance(h.at("Car").transform().position(),
                          h.at("StartingPoints/Start_14").transform().position()),
            0.2f);
  EXPECT_FLOAT_EQ(h.find<Game_Play>()->timer, 150.0f);
}

// The counterpart of the route 14 case, using the route just before it.
TEST(Route, OtherRoutesTakeTheirMarkersRotation) {
  RouteScene r(13);
  const glm::quat marker = r.h.at("StartingPoints/Start_13").transform().rotation();
  EXPECT_GT(std::abs(glm::dot(r.car().transform().rotation(), marker)), 0.9999f);
}

// Each second the clock first shows its value and then lowers it, so tick n of this 50-second
// route shows 51 - n. Tick 1 still reads 50, tick 49 reads 2, and tick 50 reads 1 while the value
// reaches zero and the route fails. The extra 0.05 seconds keep the readings just past a tick.
TEST(Route, TheCountdownShowsWholeSecondsAndFailsWhenItRunsOut) {
  RouteScene r(0);
  EXPECT_EQ(r.time_text(), "50 sec");
  r.h.advance(1.05);
  EXPECT_EQ(r.time_text(), "50 sec") << "the value before each decrease";
  r.h.advance(1.0);
  EXPECT_EQ(r.time_text(), "49 sec");
  r.h.advance(47.0);  // 49.05 s
  EXPECT_EQ(r.time_text(), "2 sec");
  EXPECT_FALSE(r.shown("HUD/Fail"));
  r.h.advance(1.0);
  EXPECT_EQ(r.time_text(), "1 sec");
  EXPECT_TRUE(r.shown("HUD/Fail"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.00001f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
}

TEST(Route, WaterFailsAtOnceWithoutSilencing) {
  RouteScene r(3);
  // Set to full first, so that the last check would notice if water muted the sound as running out
  // of time does.
  engine::AudioListener::set_volume(1.0f);
  r.touch("Water/Pool0");
  EXPECT_TRUE(r.h.logged("this is water"));
  EXPECT_TRUE(r.shown("HUD/Fail"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.00001f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST(Route, AReturnWithFourSecondsLeftStopsTheClockAndCompletes) {
  RouteScene r(0);
  r.park_aside();
  // The complete panel comes four seconds after the return, at about 50.5 seconds, which is later
  // than the 50-second limit. If the clock were not stopped at the return, the fail panel would
  // come up first.
  r.h.advance(46.5);  // 50 s route: a little over 3 s left
  ASSERT_FALSE(r.shown("HUD/Fail"));
  r.touch(RouteScene::entry(0, "Back"));
  const std::string shown = r.time_text();
  r.h.advance(4.1);
  EXPECT_TRUE(r.shown("HUD/Compelete"));
  EXPECT_FALSE(r.shown("HUD/Fail"));
  EXPECT_EQ(r.time_text(), shown) << "the clock stopped at the return";
  EXPECT_EQ(r.h.prefs().get_int("Unlock"), 0);
}

// Water is touched twice, once during the wait for the complete panel and once with the panel up;
// neither touch may turn the win into a failure.
TEST(Route, WaterAfterTheReturnLeavesTheLevelWon) {
  RouteScene r(0);
  r.touch(RouteScene::entry(0, "Back"));
  r.touch("Water/Pool1");
  EXPECT_FALSE(r.shown("HUD/Fail"));
  r.h.advance(4.1);
  EXPECT_TRUE(r.shown("HUD/Compelete"));
  r.touch("Water/Pool1");
  EXPECT_FALSE(r.shown("HUD/Fail"));
}

TEST(Route, AGreetingSendsTheWaitingFiguresAwayOncePerTrigger) {
  RouteScene r(2);
  r.touch("Waiting/Greeting");
  EXPECT_FALSE(r.shown("Waiting/Men"));
  EXPECT_FALSE(r.shown("Waiting/Girl"));
  r.h.frames(1);
  // The figures are only hidden and can still be looked up, but the greeting trigger itself is
  // gone after a frame, so it cannot fire again.
  EXPECT_EQ(r.h.scene().find_path("Waiting/Greeting"), nullptr);
}

TEST(Route, AReturnTouchedTwiceCompletesOnce) {
  RouteScene r(5);
  r.touch(RouteScene::entry(5, "Back"));
  EXPECT_EQ(r.h.prefs().get_int("Unlock"), 5);
  // Overwrites the first result, so a second write of 5 could not pass unnoticed.
  r.h.prefs().set_int("Unlock", 0);
  r.touch(RouteScene::entry(5, "Back"));
  EXPECT_EQ(r.h.prefs().get_int("Unlock"), 0) << "the second touch writes nothing";
  r.h.advance(4.1);
  EXPECT_TRUE(r.shown("HUD/Compelete"));
  int completions = 0;
  // Adds one for each log line that is exactly this text; a second completion would make it two.
  for (const auto& line : engine::Log::lines()) completions += line.text == "inComplete";
  EXPECT_EQ(completions, 1);
}

TEST(Route, CheckpointFourOfRouteThirteenSaysOk) {
  RouteScene r(13);
  // Sent without the earlier markers, so the answer depends on the tag touched and not on the
  // order of the visit.
  r.touch(RouteScene::entry(13, "Checkpoint4"));
  EXPECT_TRUE(r.h.logged("Ok"));
  EXPECT_TRUE(r.shown(RouteScene::entry(13, "Checkpoint5")));
}

TEST(Route, TagsOfALevelWithoutItsRootAreIgnored) {
  RouteScene r(6);
  // Empties only Game_Play's reference. The route's objects stay in the scene, so the checks below
  // can still find them and see that nothing changed.
  r.play().Levels[6].reset();
  r.touch(RouteScene::entry(6, "Start"));
  EXPECT_TRUE(r.shown(RouteScene::entry(6, "Start")));
  EXPECT_FALSE(r.shown(RouteScene::entry(6, "Checkpoint1")));
}

class UnknownRoute : public ::testing::TestWithParam<int> {};

// Unlike an unknown level in the career scene, time runs at normal speed here, so three seconds
// would show a countdown if one had started.
TEST_P(UnknownRoute, StartsNoRouteAndNoCountdown) {
  RouteScene r(GetParam());
  for (int k = 0; k < 15; ++k) {
    EXPECT_FALSE(r.shown("RouteLevels/Route_" + std::to_string(k)));
  }
  const std::string before = r.time_text();
  r.h.advance(3);
  EXPECT_EQ(r.time_text(), before);
  EXPECT_FALSE(r.shown("HUD/Fail"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_EQ(r.h.count_logged(engine::LogLevel::Error), 0);
}

// 15 is the first number past the last route, 14, and -1 is the negative case.
INSTANTIATE_TEST_SUITE_P(OutOfRange, UnknownRoute, ::testing::Values(-1, 15, 42),
                         [](const auto& info) {
                           return info.param < 0 ? std::string("Minus1")
                                                 : "Level" + std::to_string(info.param);
                         });

// Covers a button on each end panel: Replay after a win and Home after a failure. Replay must undo
// the muted sound and the nearly stopped time that the win left behind, or the new run could not
// count down.
TEST(RoutePanels, ReplayReloadsTheRouteWithSoundAndHomeGoesToTheMenu) {
  RouteScene r(0);
  r.touch(RouteScene::entry(0, "Back"));
  r.h.advance(4.1);
  ASSERT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  r.h.press(r.h.at("HUD/Compelete/Replay"));
  r.h.frames(1);
  EXPECT_EQ(r.h.scene().name(), "Routes");
  EXPECT_FALSE(r.shown("HUD/Compelete"));
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
  // Just past route 0's 50 seconds, so the reloaded route fails by its own clock and brings up the
  // panel with the Home button.
  r.h.advance(50.1);
  ASSERT_TRUE(r.shown("HUD/Fail"));
  r.h.press(r.h.at("HUD/Fail/Home"));
  r.h.frames(1);
  EXPECT_EQ(r.h.scene().build_index(), 1);
}

}  // namespace
}  // namespace career::test

namespace career::test {
namespace {

// The dashboard's pause holds the countdown and the sound under the pause panel; Resume runs the
// route on from the same second with the sound switch applied.
TEST(RoutePanels, PauseHoldsTheCountdownAndResumeRunsItOn) {
  RouteScene r(0);
  engine::AudioListener::set_volume(1.0f);
  // Three ticks have passed and the third showed 48; the 0.05 seconds left over stay part of the
  // fourth second.
  r.h.advance(3.05);
  ASSERT_EQ(r.time_text(), "48 sec");
  r.h.press(r.h.at("Dashboard/Pause"));
  EXPECT_TRUE(r.shown("HUD/PausePanel"));
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  // Long enough for thirty ticks, so a countdown running on behind the panel could not be missed.
  r.h.advance(30);
  EXPECT_EQ(r.time_text(), "48 sec");
  r.h.press(r.h.at("HUD/PausePanel/Resume"));
  EXPECT_FALSE(r.shown("HUD/PausePanel"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  // Ends at 4.05 seconds of play, just past the fourth tick, which shows 47. The pause must
  // therefore neither use up time nor start the interrupted second afresh.
  r.h.advance(1.0);
  EXPECT_EQ(r.time_text(), "47 sec");
  // Paused again because the Home button used next sits on the pause panel.
  r.h.press(r.h.at("Dashboard/Pause"));
  r.h.press(r.h.at("HUD/PausePanel/Home"));
  r.h.frames(1);
  EXPECT_EQ(r.h.scene().build_index(), 1);
}

}  // namespace
}  // namespace career::test
