/*
 * Drives a car in the open-road scene through on-screen controls and checks its speed, heading and
 * readouts. The Controls fixture adds pedals, steering buttons and a wheel to the loaded scene;
 * the tests press them with numbered pointers, run frames through the Harness and read the result
 * back from the car. SteeringModes runs the same drive from a table in which rival steering
 * sources are active together, to show which one wins. The steering switches, tilt and key input
 * are statics, so tests set them after the Harness is built, and one test checks that a new
 * Harness does not inherit them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/core/Transform.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Speedometer.h"
#include "platform/vehicle/SteeringButton.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehiclePedal.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// The driving screen: pedals, steering buttons and a steering wheel over the open road.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    h.load_file("scenes/open_road.json");
    car = h.find<VehicleController>();
    ASSERT_NE(car, nullptr);
    gas = &control<VehiclePedal>("Gas");
    brake = &control<VehiclePedal>("Brake");
    // Gas and brake share one component type; this flag is what tells them apart.
    brake->get_component<VehiclePedal>()->brake = true;
    left = &control<SteeringButton>("Left");
    left->get_component<SteeringButton>()->direction = -1;
    right = &control<SteeringButton>("Right");
    wheel = &control<SteeringWheel>("Wheel");
    auto& rect = wheel->add_component<RectTransform>();
    rect.sizeDelta = {200, 200};
    h.frames(30);
  }

  template <typename T>
  GameObject& control(const char* name) {
    GameObject& o = h.scene().create_object(name);
    o.add_component<T>();
    return o;
  }

  void hold(GameObject* o) { h.pointers().down(o, pointer_of(o)); }
  void let_go(GameObject* o) { h.pointers().up(o, pointer_of(o)); }
  // Controls held at the same time need different pointer ids. Both steering buttons get 4, so
  // they cannot stand for two fingers at once; the tests press the wheel directly as 3 and the
  // reverse pedal as 5.
  int pointer_of(GameObject* o) const { return o == gas ? 1 : o == brake ? 2 : 4; }

  // The car's heading in degrees, right turns positive.
  float heading() const {
    // Forward along +z gives 0 and along +x gives 90. The result wraps at 180 degrees either way,
    // so a drive must turn less than that for the sign to show its direction.
    const glm::vec3 f = car->transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  Harness h{CONFETTI_TEST_DATA_DIR "/assets"};
  VehicleController* car = nullptr;
  GameObject *gas = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr, *wheel = nullptr;
};

TEST_F(Controls, TheAcceleratorDrivesOnlyWhileHeld) {
  hold(gas);
  h.advance(3.0);
  const float moving = car->speed_kmh();
  EXPECT_GT(moving, 20.0f);
  let_go(gas);
  h.advance(2.0);
  EXPECT_LT(car->speed_kmh(), moving);
  EXPECT_GT(car->speed_kmh(), 10.0f);  // it coasts, it does not brake
  hold(brake);
  h.advance(3.0);
  let_go(brake);
  h.frames(1);
  // The absolute value matters because a brake held past standstill backs the car up, so the speed
  // may have either sign here.
  EXPECT_LT(std::abs(car->speed_kmh()), 10.0f);
}

TEST_F(Controls, APedalSwitchedOffWhileHeldLetsGo) {
  hold(gas);
  h.advance(1.0);
  // No pointer-up is sent, so the pedal has to drop its input on being deactivated; otherwise the
  // car would keep gaining speed and the last check would fail.
  gas->set_active(false);
  const float speed = car->speed_kmh();
  h.advance(1.0);
  EXPECT_LT(car->speed_kmh(), speed);
}

// The dashboard's speed readout, and its reverse pedal that shows only near a standstill.
TEST_F(Controls, TheSpeedometerReadsTheSpeedAndOffersReverseOnlyWhenSlow) {
  GameObject& reverse = h.scene().create_object("Reverse");
  reverse.add_component<VehiclePedal>().brake = true;
  GameObject& meter = h.scene().create_object("Speedometer");
  auto& speedo = meter.add_component<Speedometer>();
  auto& readout = h.scene().create_object("Value").add_component<Text>();
  auto& dial = h.scene().create_object("Dial").add_component<Image>();
  speedo.readout = &readout;
  speedo.dial = &dial;
  // Objects in this list are shown while the car is slow and hidden once it is fast.
  speedo.slowOnly = {&reverse};
  h.frames(1);
  EXPECT_TRUE(reverse.active_self());
  EXPECT_EQ(readout.text, "0");

  hold(gas);
  h.advance(3.0);
  EXPECT_FALSE(reverse.active_self()) << car->speed_kmh();
  // The readout is the speed rounded to the nearest whole number, so 23.6 km/h reads "24".
  EXPECT_EQ(readout.text, std::to_string(static_cast<int>(std::lround(car->speed_kmh()))));
  EXPECT_NEAR(dial.fill_amount(), car->speed_kmh() / speedo.maxShown, 0.02f);
  let_go(gas);
  hold(brake);
  h.advance(4.0);
  let_go(brake);
  // One more frame lets the speedometer update the pedal's visibility before it is checked.
  h.frames(1);
  ASSERT_TRUE(reverse.active_self());

  // Backing away faster than the slow limit keeps the held reverse pedal on screen and pressed.
  h.pointers().down(&reverse, 5);
  h.advance(4.0);
  EXPECT_LT(car->speed_kmh(), -speedo.slowSpeed);
  EXPECT_TRUE(reverse.active_self());
  // The speed is negative in reverse but the readout has no sign: -12.4 km/h reads "12".
  EXPECT_EQ(readout.text, std::to_string(static_cast<int>(std::lround(-car->speed_kmh()))));
}

// One row of the steering table. Sources that the switches leave out are mostly set to pull away
// from the expected turn, so listening to the wrong one fails the row.
struct Mode {
  const char* label;
  bool tilt_steering, steering_wheel;
  float tilt;         // device tilt
  float wheel_at;     // pointer on the wheel: -1 left edge .. 1 right edge
  bool right_button;  // the right steering button held
  float keys;         // keyboard steering
  int turns;          // -1 left, 0 straight, 1 right
};

class SteeringModes : public Controls, public ::testing::WithParamInterface<Mode> {};

TEST_P(SteeringModes, SteerFromTheSourceTheSwitchesChoose) {
  const Mode& m = GetParam();
  // Set after SetUp, since these statics outlive the car and a new Harness starts with them
  // cleared.
  VehicleController::tiltSteering = m.tilt_steering;
  VehicleController::steeringWheel = m.steering_wheel;
  VehicleInput::tilt = m.tilt;
  VehicleInput::steer = m.keys;
  hold(gas);
  if (m.right_button) hold(right);
  const Rect r = wheel->get_component<RectTransform>()->canvas_rect();
  // Maps -1..1 onto the wheel's width: -1 lands on r.x, 0 on the middle and 1 on r.x + r.width.
  // The wheel is pressed in every row, even where another source should steer.
  h.pointers().down(wheel, 3, r.x + r.width * 0.5f * (1.0f + m.wheel_at), r.y);
  h.advance(3.0);
  const float turned = heading();
  if (m.turns == 0) {
    EXPECT_NEAR(turned, 0.0f, 0.5f);
  } else {
    // Multiplying by the expected sign lets one check serve both directions: a heading of -30 with
    // turns -1 gives 30 and passes, while +30 gives -30 and fails.
    EXPECT_GT(turned * static_cast<float>(m.turns), 20.0f) << turned;
  }
}

// In "tilt", a tilt of -0.5 must turn the car left although the right button is held and the wheel
// is pressed at its right edge. With both switches on, tilt beats the wheel. Keys at -1 overcome
// an opposite tilt of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Modes, SteeringModes,
    ::testing::Values(Mode{"buttons", false, false, -0.5f, -1.0f, true, 0, 1},
                      Mode{"buttons_nothing_held", false, false, -0.5f, -1.0f, false, 0, 0},
                      Mode{"tilt", true, false, -0.5f, 1.0f, true, 0, -1},
                      Mode{"tilt_level", true, false, 0.0f, 1.0f, true, 0, 0},
                      Mode{"wheel", false, true, -0.5f, 1.0f, false, 0, 1},
                      Mode{"wheel_left", false, true, 0.5f, -1.0f, true, 0, -1},
                      Mode{"tilt_wins_over_wheel", true, true, 0.5f, -1.0f, false, 0, 1},
                      Mode{"keys_in_any_mode", true, false, 0.5f, 0.0f, false, -1, -1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Controls, TheWheelSpringsBackWhenLetGo) {
  VehicleController::steeringWheel = true;
  auto* w = wheel->get_component<SteeringWheel>();
  const Rect r = wheel->get_component<RectTransform>()->canvas_rect();
  // Three quarters across is halfway from the centre to the right edge, hence the value 0.5 below.
  h.pointers().down(wheel, 3, r.x + r.width * 0.75f, r.y);
  h.frames(1);
  EXPECT_NEAR(w->value(), 0.5f, 1e-4f);
  h.pointers().move(3, r.x + r.width, r.y);
  h.pointers().move(4, r.x, r.y);  // another finger's move does not turn the wheel
  h.frames(1);
  EXPECT_NEAR(w->value(), 1.0f, 1e-4f);
  // Turning right rotates the wheel negatively about z, and the angle is read back as 360 minus
  // the turn.
  EXPECT_NEAR(wheel->transform().local_euler_angles().z, 360.0f - w->maxRotation, 1e-2f);
  h.pointers().up(wheel, 3);
  h.advance(1.0);
  // An exact comparison: the spring must arrive at zero, not just approach it.
  EXPECT_EQ(w->value(), 0.0f);
}

// The switches are statics the game sets by name; a new run starts with both off.
TEST(SteeringSwitches, AreSetByNameAndResetForEachRun) {
  {
    Harness h(CONFETTI_TEST_DATA_DIR "/assets");
    std::ostringstream out;
    ScenarioRunner runner(h.engine(), out);
    // The script sets tilt under VehicleController's name, yet the value lands in
    // VehicleInput::tilt. A return of 0 means each script line succeeded, including the expect
    // lines.
    ASSERT_EQ(
        runner.run_text("set VehicleController.tiltSteering true\nset VehicleController.tilt 0.25\n"
                        "expect value VehicleController.tiltSteering true\n"
                        "expect value VehicleController.steeringWheel false\n",
                        "t.scn"),
        0)
        << out.str();
    EXPECT_TRUE(VehicleController::tiltSteering);
    EXPECT_EQ(VehicleInput::tilt, 0.25f);
  }
  // The first Harness is destroyed at the end of the block above, so the two never overlap.
  Harness fresh;
  EXPECT_FALSE(VehicleController::tiltSteering);
  EXPECT_EQ(VehicleInput::tilt, 0.0f);
}

// Without a Rigidbody there is no vehicle to drive: vehicle() stays null, a message is logged, and
// script input and frames must still be harmless, with the speed reading 0.
TEST(VehicleWithoutBody, SaysSoAndDoesNothing) {
  Harness h;
  GameObject& o = h.scene().create_object("Cart");
  auto& v = o.add_component<VehicleController>();
  EXPECT_EQ(v.vehicle(), nullptr);
  EXPECT_TRUE(h.logged("needs a Rigidbody"));
  v.set_script_input(1, 1);
  h.advance(1.0);
  EXPECT_EQ(v.speed_kmh(), 0.0f);
}

}  // namespace
}  // namespace engine::test
