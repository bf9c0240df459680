/*
 * Runs boxes through, into and out of a trigger gate and checks which trigger callbacks each side
 * gets and at which physics step. Scenes are built with make_box, whose Recorder writes every
 * callback to one static journal; the tests advance the Harness and then read the journal back
 * through lines_of and step_of. Expected lines end in a step number such as "@26", so a test that
 * checks them must know exactly how many steps it has run. A change made between steps is expected
 * to show at the next step, not at the call that made it.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsRig.h"
#include "platform/time/Time.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// Frames of this length run exactly one physics step each, which is what lets tests count steps by
// counting frames. It matches the delta time that callbacks see in the last test.
constexpr float kStep = 0.02f;

class Triggers : public ::testing::Test {
 protected:
  // The journal is static and outlives a test, so lines left by an earlier test would be counted
  // in this one.
  void SetUp() override { Recorder::journal.clear(); }

  // One physics step per frame.
  void steps(int n) { h.frames(n, kStep); }

  // GoogleTest builds a new fixture for each test, so each gets its own harness and its step
  // numbers begin at 1 again.
  Harness h;
};

struct Pass {
  const char* label;
  bool kinematic;      // moved by its transform rather than by its velocity
  bool mover_trigger;  // the moving box is the trigger and the gate a solid
};

class PassThrough : public Triggers, public ::testing::WithParamInterface<Pass> {};

// A unit box moving at 0.1 m per step from x = -4.05 overlaps the 2 m gate at the origin
// (|x| < 1.5) from step 26 (x = -1.45) to step 55 (x = 1.45): 30 steps.
TEST_P(PassThrough, EntersOnceStaysEveryStepInsideAndExitsOnce) {
  const Pass& p = GetParam();
  // Exactly one of the two boxes is the trigger in each case, yet both sides must report the pass
  // in the same way.
  GameObject& gate = make_box(h.scene(), "Gate", {0, 0, 0}, {2, 2, 2}, !p.mover_trigger);
  GameObject& body = make_box(h.scene(), "Body", {-4.05f, 0, 0}, {1, 1, 1}, p.mover_trigger, 1.0f);
  Rigidbody& rb = floating(body);
  rb.isKinematic = p.kinematic;
  // 5 m/s over a 0.02 s step is 0.1 m, the same stride the kinematic case makes by hand.
  if (!p.kinematic) rb.set_velocity({5, 0, 0});
  for (int i = 0; i < 80; ++i) {
    // Set before the step, hence i + 1: step 1 already sees x = -3.95, just as it does for the
    // body driven by velocity. Positions stay 0.05 m clear of the contact at 1.5, so rounding
    // cannot shift a result by a step.
    if (p.kinematic)
      body.transform().set_position({-4.05f + 0.1f * static_cast<float>(i + 1), 0, 0});
    steps(1);
  }
  for (const char* side : {"Body", "Gate"}) {
    const std::string who = side;
    const auto enters = lines_of(who + " TriggerEnter");
    const auto stays = lines_of(who + " TriggerStay");
    const auto exits = lines_of(who + " TriggerExit");
    // These must be assertions that stop the test, since the lines below index into the lists.
    ASSERT_EQ(enters.size(), 1u) << who;
    ASSERT_EQ(exits.size(), 1u) << who;
    ASSERT_EQ(stays.size(), 30u) << who;
    EXPECT_EQ(step_of(enters[0]), 26);
    // The first stay comes in the same step as the enter, and the exit in the first step without
    // overlap: step 56 puts the body at x = 1.55.
    EXPECT_EQ(step_of(stays.front()), 26);
    EXPECT_EQ(step_of(stays.back()), 55);
    EXPECT_EQ(step_of(exits[0]), 56);
  }
  EXPECT_EQ(lines_of("Gate TriggerEnter")[0], "Gate TriggerEnter Body@26");
  (void)gate;
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, PassThrough,
    ::testing::Values(Pass{"dynamic_through_static_trigger", false, false},
                      Pass{"kinematic_through_static_trigger", true, false},
                      Pass{"trigger_on_body_through_static_solid", false, true},
                      Pass{"kinematic_trigger_through_static_solid", true, true}),
    [](const auto& info) { return std::string(info.param.label); });

// The bumper and the sensor have no body of their own, so their colliders belong to the car's.
// Each contact is expected twice: on the object holding the collider and on the car.
TEST_F(Triggers, ChildColliderReportsToItsOwnObjectAndToTheBodys) {
  make_box(h.scene(), "Gate", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& car = h.scene().create_object("Car");
  // Puts the bumper and the sensor at x = -2. The sensor then spans -3 to -1 and its face just
  // meets the gate's at -1, which does not count as an overlap, so step 1 reports nothing.
  car.transform().set_position({-3, 0, 0});
  car.add_component<Rigidbody>();
  floating(car);
  car.add_component<Recorder>();
  GameObject& bumper = h.scene().create_object("Bumper");
  bumper.set_parent(&car, false);
  bumper.transform().set_local_position({1, 0, 0});
  bumper.add_component<BoxCollider>().set_size({0.5f, 0.5f, 0.5f});
  bumper.add_component<Recorder>();
  // A trigger of the same body overlapping the bumper must not report it.
  GameObject& sensor = h.scene().create_object("Sensor");
  sensor.set_parent(&car, false);
  sensor.transform().set_local_position({1, 0, 0});
  auto& sensor_box = sensor.add_component<BoxCollider>();
  sensor_box.set_trigger(true);
  sensor_box.set_size({2, 2, 2});
  sensor.add_component<Recorder>();
  steps(1);
  car.transform().set_position({-1, 0, 0});
  steps(1);
  EXPECT_EQ(lines_of("Bumper TriggerEnter"),
            std::vector<std::string>{"Bumper TriggerEnter Gate@2"});
  // Both colliders reach the gate in one step, and the comparison also fixes their order. The
  // sensor's line shows that two triggers report each other.
  EXPECT_EQ(lines_of("Gate TriggerEnter"),
            (std::vector<std::string>{"Gate TriggerEnter Bumper@2", "Gate TriggerEnter Sensor@2"}));
  // The car hears of both of its colliders; the sensor of the static gate only.
  EXPECT_EQ(lines_of("Car TriggerEnter"),
            (std::vector<std::string>{"Car TriggerEnter Gate@2", "Car TriggerEnter Gate@2"}));
  EXPECT_EQ(lines_of("Sensor TriggerEnter"),
            std::vector<std::string>{"Sensor TriggerEnter Gate@2"});
}

TEST_F(Triggers, AlmostStoppedTimeRunsNoStepWithinASecond) {
  make_box(h.scene(), "Gate", {0, 0, 0}, {2, 2, 2}, true);
  floating(make_box(h.scene(), "Body", {0, 0, 0}, {1, 1, 1}, false, 1.0f));
  h.frames(1);
  const std::uint64_t before = PhysicsWorld::current()->step_count();
  const std::size_t lines = Recorder::journal.size();
  // The second advanced below becomes 0.00001 s of game time, a two-thousandth of a 0.02 s step.
  Time::set_time_scale(0.00001f);
  h.advance(1.0);
  EXPECT_EQ(PhysicsWorld::current()->step_count(), before);
  // The body sits inside the gate all along, so a stay sent from a frame without a step would show
  // up here.
  EXPECT_EQ(Recorder::journal.size(), lines);
}

TEST_F(Triggers, MovingATransformByHandIsSeenAtTheNextStep) {
  make_box(h.scene(), "Gate", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& body = make_box(h.scene(), "Body", {20, 0, 0}, {1, 1, 1}, false, 1.0f);
  floating(body);
  steps(3);
  body.transform().set_position({0.5f, 0, 0});
  // Moving the transform sends nothing by itself; the callback has to wait for the step.
  EXPECT_TRUE(lines_of("Body TriggerEnter").empty());
  steps(1);
  EXPECT_EQ(lines_of("Body TriggerEnter"), std::vector<std::string>{"Body TriggerEnter Gate@4"});
  body.transform().set_position({20, 0, 0});
  steps(1);
  EXPECT_EQ(lines_of("Gate TriggerExit"), std::vector<std::string>{"Gate TriggerExit Body@5"});
}

// The physics looks only at colliders it was told about; every way a script changes a standing
// collider must tell it.
struct StandingChange {
  const char* label;
  void (*change)(GameObject& gate, GameObject& holder);
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const StandingChange& change, std::ostream* out) {
  *out << change.label;
}

class StandingGate : public Triggers, public ::testing::WithParamInterface<StandingChange> {};

TEST_P(StandingGate, ChangedByHandMeetsTheBodyAtTheNextStep) {
  // A 2 m trigger gate under a holder, 10 m from a floating body at the origin.
  GameObject& holder = h.scene().create_object("Holder");
  GameObject& elsewhere = h.scene().create_object("Elsewhere");
  elsewhere.transform().set_position({-10, 0, 0});
  GameObject& gate = make_box(h.scene(), "Gate", {10, 0, 0}, {2, 2, 2}, true);
  gate.set_parent(&holder);
  floating(make_box(h.scene(), "Body", {0, 0, 0}, {1, 1, 1}, false, 1.0f));
  // Lets the gate stand still for a few steps first, so that the change is made to a collider
  // already at rest.
  steps(3);
  ASSERT_TRUE(lines_of("Gate TriggerEnter").empty());
  GetParam().change(gate, holder);
  steps(1);
  EXPECT_EQ(lines_of("Gate TriggerEnter"), std::vector<std::string>{"Gate TriggerEnter Body@4"});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StandingGate,
    ::testing::Values(StandingChange{"own_position",
                                     [](GameObject& g, GameObject&) {
                                       g.transform().set_position({0, 0, 0});
                                     }},
                      StandingChange{"own_local_position",
                                     [](GameObject& g, GameObject&) {
                                       // The holder stands at the origin, so this is also the
                                       // world position: the gate spans -0.5 to 1.5 and covers the
                                       // body.
                                       g.transform().set_local_position({0.5f, 0, 0});
                                     }},
                      StandingChange{"holder_moved",
                                     [](GameObject&, GameObject& holder) {
                                       holder.transform().set_position({-9.5f, 0, 0});
                                     }},
                      StandingChange{"holder_turned",
                                     [](GameObject&, GameObject& holder) {
                                       // The half turn swings the gate from x = 10 to -10, and the
                                       // shift then brings it to 0. The shift must be in world
                                       // space: along the turned holder's own axis it would carry
                                       // the gate to -20.
                                       holder.transform().rotate({0, 1, 0}, 180.0f);
                                       holder.transform().translate({10, 0, 0}, Space::World);
                                     }},
                      StandingChange{"holder_scaled",
                                     [](GameObject&, GameObject& holder) {
                                       // Scales the gate's offset as well as its size: the centre
                                       // goes to 10 * 0.05 = 0.5 and the width to 0.1. The gate
                                       // then spans 0.45 to 0.55 and overlaps the body, which ends
                                       // at 0.5.
                                       holder.transform().set_local_scale({0.05f, 1, 1});
                                     }},
                      StandingChange{"new_parent",
                                     [](GameObject& g, GameObject&) {
                                       // Passing false keeps the local offset of 10, which under a
                                       // parent at -10 lands on the origin. Keeping the world
                                       // position would leave the gate at 10.
                                       g.set_parent(g.scene()->find_path("Elsewhere"), false);
                                     }},
                      StandingChange{"grown",
                                     [](GameObject& g, GameObject&) {
                                       // Half of 21 is 10.5, so the gate reaches from its centre
                                       // at 10 back to -0.5 without moving.
                                       g.get_component<BoxCollider>()->set_size({21, 2, 2});
                                     }},
                      StandingChange{"centre_moved",
                                     [](GameObject& g, GameObject&) {
                                       g.get_component<BoxCollider>()->set_center({-10, 0, 0});
                                     }}),
    [](const auto& info) { return std::string(info.param.label); });

// Scripts and replays write fields by name; a solid floor turned into a trigger that way lets the
// crate fall through.
TEST_F(Triggers, ATriggerFlagWrittenByNameIsSeenAtTheNextStep) {
  GameObject& floor = make_box(h.scene(), "Floor", {0, -0.5f, 0}, {10, 1, 10});
  make_box(h.scene(), "Crate", {0, 0.5f, 0}, {1, 1, 1}, false, 1.0f);
  h.advance(1.0);
  auto& box = *floor.get_component<BoxCollider>();
  // Goes through the reflected field and not set_trigger, so the physics has to learn of the
  // change by this route too.
  box.type_info()->field("isTrigger")->set(box, Value{true});
  h.advance(0.5);
  EXPECT_LT(h.scene().find_path("Crate")->transform().position().y, 0.0f);
}

// Boxes 2 cm apart: Bullet's own boxes (with their 4 cm margin) would already touch.
TEST_F(Triggers, ShapesMeetExactlyWithoutBulletsMargin) {
  make_box(h.scene(), "Gate", {0, 0, 0}, {2, 2, 2}, true);
  // Its near face is at 1.02, 2 cm off the gate. "Touching" meets the gate's face at exactly 1.0
  // and "In" reaches 1 cm inside, so only the last may be reported.
  floating(make_box(h.scene(), "Near", {1.52f, 0, 0}, {1, 1, 1}, false, 1.0f));
  floating(make_box(h.scene(), "Touching", {0, 1.5f, 0}, {1, 1, 1}, false, 1.0f));
  floating(make_box(h.scene(), "In", {0, -1.49f, 0}, {1, 1, 1}, false, 1.0f));
  steps(2);
  EXPECT_EQ(lines_of("Gate TriggerEnter"), std::vector<std::string>{"Gate TriggerEnter In@1"});
}

struct Leave {
  const char* label;
  void (*leave)(GameObject&);
};

class Leaving : public Triggers, public ::testing::WithParamInterface<Leave> {};

// The gate must hear one exit however the body goes. Recorder reads the other collider's name
// while noting it, so that collider must still be readable when the exit is delivered, even after
// a destroy.
TEST_P(Leaving, TheOtherSideHearsTheExitAndNothingMore) {
  make_box(h.scene(), "Gate", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& body = make_box(h.scene(), "Body", {0, 0, 0}, {1, 1, 1}, false, 1.0f);
  floating(body);
  steps(3);
  ASSERT_EQ(lines_of("Gate TriggerStay").size(), 3u);
  GetParam().leave(body);
  steps(5);
  EXPECT_EQ(lines_of("Gate TriggerExit").size(), 1u);
  EXPECT_EQ(lines_of("Gate TriggerStay").size(), 3u);
  EXPECT_EQ(lines_of("Gate TriggerEnter").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Leaving,
    ::testing::Values(Leave{"deactivated", [](GameObject& o) { o.set_active(false); }},
                      Leave{"collider_disabled",
                            [](GameObject& o) {
                              o.get_component<BoxCollider>()->set_enabled(false);
                            }},
                      Leave{"destroyed", [](GameObject& o) { destroy(o); }},
                      Leave{"parent_destroyed",
                            [](GameObject& o) {
                              // The body is put under a new holder and only the holder is
                              // destroyed, so the body leaves as part of its parent.
                              GameObject& holder = o.scene()->create_object("Holder");
                              o.set_parent(&holder);
                              destroy(holder);
                            }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Triggers, ColliderSwitchedOffAndOnEntersAgain) {
  make_box(h.scene(), "Gate", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& body = make_box(h.scene(), "Body", {0, 0, 0}, {1, 1, 1}, false, 1.0f);
  floating(body);
  steps(1);
  body.set_active(false);
  steps(1);
  EXPECT_EQ(lines_of("Gate TriggerExit"), std::vector<std::string>{"Gate TriggerExit Body@2"});
  body.set_active(true);
  steps(1);
  EXPECT_EQ(lines_of("Gate TriggerEnter").size(), 2u);
  // The body was inactive when the exit went out, so only the gate heard it.
  EXPECT_EQ(lines_of("Body TriggerExit").size(), 0u);
}

TEST_F(Triggers, ASolidTurnedIntoATriggerLetsBodiesThroughAndReportsThem) {
  GameObject& floor = make_box(h.scene(), "Floor", {0, -0.5f, 0}, {10, 1, 10});
  make_box(h.scene(), "Crate", {0, 0.5f, 0}, {1, 1, 1}, false, 1.0f);
  h.advance(1.0);
  EXPECT_NEAR(h.scene().find_path("Crate")->transform().position().y, 0.5f, 0.02f);
  floor.get_component<BoxCollider>()->set_trigger(true);
  h.advance(0.5);
  EXPECT_LT(h.scene().find_path("Crate")->transform().position().y, 0.0f);
  EXPECT_EQ(lines_of("Floor TriggerEnter").size(), 1u);
}

// Switches off or destroys what it touches, as pick-up points and passengers do.
class Remover : public Behaviour {
 public:
  bool destroy_it = false;
  // Runs in the middle of the physics' delivery of callbacks, so the pair being reported changes
  // while the step is still working through its events.
  void OnTriggerEnter(Collider& other) override {
    if (destroy_it) {
      destroy(other.game_object());
    } else {
      other.game_object().set_active(false);
    }
  }
};

TEST_F(Triggers, HandlersMaySwitchOffOrDestroyWhatTheyTouch) {
  // Four metres wide, so that A (-1.5 to -0.5) and B (0.5 to 1.5) both lie inside without touching
  // each other.
  GameObject& gate = make_box(h.scene(), "Gate", {0, 0, 0}, {4, 2, 2}, true);
  auto& remover = gate.add_component<Remover>();
  floating(make_box(h.scene(), "A", {-1, 0, 0}, {1, 1, 1}, false, 1.0f));
  floating(make_box(h.scene(), "B", {1, 0, 0}, {1, 1, 1}, false, 1.0f));
  steps(1);
  EXPECT_FALSE(h.scene().find_path("A")->active_self());
  EXPECT_FALSE(h.scene().find_path("B")->active_self());
  // Both entered in the same step; each was switched off before its stay could go out.
  EXPECT_EQ(lines_of("Gate TriggerEnter").size(), 2u);
  EXPECT_EQ(lines_of("Gate TriggerStay").size(), 0u);
  EXPECT_EQ(lines_of("Gate TriggerExit").size(), 2u);

  remover.destroy_it = true;
  floating(make_box(h.scene(), "C", {0, 0, 0}, {1, 1, 1}, false, 1.0f));
  // One step is enough for C to enter and be destroyed; the further ones would show a repeated
  // exit.
  steps(3);
  EXPECT_EQ(h.scene().find_path("C"), nullptr);
  EXPECT_EQ(lines_of("Gate TriggerExit").size(), 3u);
}

TEST_F(Triggers, CallbacksSeeTheFixedStepAsTheirFrameTime) {
  struct Clock : Behaviour {
    // No real frame time is negative, so a handler that never ran fails the check.
    float seen = -1;
    void OnTriggerEnter(Collider&) override { seen = Time::delta_time(); }
  };
  GameObject& gate = make_box(h.scene(), "Gate", {0, 0, 0}, {2, 2, 2}, true);
  auto& clock = gate.add_component<Clock>();
  floating(make_box(h.scene(), "Body", {0, 0, 0}, {1, 1, 1}, false, 1.0f));
  // These frames are shorter than a step, so a callback that saw the frame's own time would read
  // about 0.0167. Three of them make 0.05 s, enough for a step to run.
  h.frames(3);  // 1/60 s frames
  EXPECT_FLOAT_EQ(clock.seen, 0.02f);
}

}  // namespace
}  // namespace engine::test
