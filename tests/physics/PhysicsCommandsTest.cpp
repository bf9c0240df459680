/*
 * Runs short scenario texts against the physics stage and checks the exit code, a piece of the
 * printed output and, where given, a line in the recorders' journal. Together they cover
 * teleporting, position, kinematic and containment expectations, scripted trigger and collision
 * messages, and the errors for commands that cannot be carried out.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "physics/PhysicsRig.h"
#include "platform/scenario/ScenarioRunner.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

struct Script {
  const char* label;
  const char* text;
  // In the table below, 0 is a script that passes, 1 one with a failed expectation, and 2 a
  // command that could not run, such as one with a missing object or argument.
  int exit_code;
  const char* output;   // part of what the runner prints; "" for nothing in particular
  const char* journal;  // a line the recorders must have written; "" for none in particular
};

class PhysicsScripts : public ::testing::TestWithParam<Script> {};

TEST_P(PhysicsScripts, RunAgainstTheStage) {
  const Script& s = GetParam();
  // Recorders share this static list, so lines left by an earlier script could satisfy the search
  // below.
  Recorder::journal.clear();
  Harness h(CONFETTI_TEST_DATA_DIR "/assets");
  h.load_file("scenes/physics_stage.json");
  std::ostringstream out;
  ScenarioRunner runner(h.engine(), out);
  EXPECT_EQ(runner.run_text(s.text, "t.scn"), s.exit_code) << out.str();
  // An empty `output` is found at position 0 and so passes; the journal search compares whole
  // lines, which is why an empty `journal` has to be skipped.
  EXPECT_NE(out.str().find(s.output), std::string::npos) << out.str();
  if (*s.journal != '\0') {
    EXPECT_NE(std::find(Recorder::journal.begin(), Recorder::journal.end(), s.journal),
              Recorder::journal.end())
        << s.journal << " not in " << ::testing::PrintToString(Recorder::journal);
  }
}

// The name given to run_text prefixes the messages with the script's line, as in t.scn:1. Scripted
// events run no frame, so their journal lines end in @0; the teleport moves the crate at once, but
// the gate's message needs the next frame. The scripted trigger rows look for the line of the
// second object named, showing that the message reaches it as well. In the last row the throttle's
// range must be reported although the stage has no car to drive, so that check cannot wait until a
// vehicle is found.
INSTANTIATE_TEST_SUITE_P(
    Commands, PhysicsScripts,
    ::testing::Values(
        Script{"teleport_into_a_trigger_is_seen_next_step",
               "frames 1\nteleport /Crate /Spot\nexpect position /Crate 5 0.5 0\nframes 1\n"
               "expect position /Crate 5 0.5 0 ~0.01\n",
               0, "", "Gate TriggerEnter Crate@1"},
        Script{"teleport_takes_the_turn_and_stops_the_body",
               "frames 30\nset Rigidbody.isKinematic false\nteleport /Crate /Marker\nframes 1\n"
               "expect position /Crate 0 3 0 ~0.01\n",
               0, "", ""},
        Script{"position_outside_tolerance_fails",
               "expect position /Crate 0 0.6 0\nexpect position /Crate 0 0.6 0 ~0.2\n", 1,
               "t.scn:1: expected 0.0000 0.6000 0.0000, found 0.0000 0.5000 0.0000", ""},
        Script{"kinematic_follows_the_body",
               "expect kinematic /Crate false\nset Rigidbody.isKinematic true\nexpect kinematic "
               "/Crate true\n"
               "expect kinematic /Crate false\n",
               1, "t.scn:4: expected false, found true", ""},
        Script{"inside_a_bay",
               "expect inside /Crate /Bay\nteleport /Crate /InBay\nexpect inside /Crate /Bay\n"
               "expect inside /Bay /Crate\n",
               1, "t.scn:1: expected /Crate inside /Bay", ""},
        Script{"scripted_enter_reaches_both_sides", "trigger-enter /Crate /Gate\n", 0, "",
               "Gate TriggerEnter Crate@0"},
        Script{"scripted_exit", "trigger-exit /Gate /Crate\n", 0, "", "Crate TriggerExit Gate@0"},
        Script{"scripted_collision", "collide /Crate /Ground\n", 0, "",
               "Ground CollisionEnter Crate@0"},
        Script{"no_collider", "trigger-enter /Crate /Marker\n", 2, "'Marker' has no collider", ""},
        Script{"no_body", "expect kinematic /Gate true\n", 2, "'Gate' has no Rigidbody", ""},
        Script{"too_few_numbers", "expect position /Crate 0 0.5\n", 2, "needs more arguments", ""},
        Script{"unknown_object", "teleport /Crate /Nowhere\n", 2, "no object for '/Nowhere'", ""},
        Script{"no_car_to_drive", "drive 1 0 1\n", 2, "no active VehicleController", ""},
        Script{"throttle_out_of_range", "drive 2 0 1\n", 2, "throttle must be between -1 and 1",
               ""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine::test
