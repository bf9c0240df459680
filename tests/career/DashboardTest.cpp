/*
 * Presses the dashboard's buttons in the real career scene and checks the car's lights, the horn's
 * playback, the click sound and the pause. The fixture opens level 3 and plays the opening through
 * before each test; taps then go through the harness, while held controls use separate pointer
 * down and up calls with frames between them. Light states are read from whether the objects under
 * the car are active. The last test uses a bare scene instead, where the buttons have nothing to
 * act on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/Car_Horn.h"
#include "career/CareerScene.h"
#include "career/HeadLightsClick.h"
#include "career/LeftIndicatorBtnClick.h"
#include "career/RightIndicatorBtnClick.h"
#include "platform/media/AudioSource.h"

namespace career::test {
namespace {

class Dashboard : public ::testing::Test {
 protected:
  void SetUp() override { s.drive_off(); }

  // True only when every light is in the state asked for, so all(x, false) means that each one is
  // off, which is stronger than !all(x, true).
  bool all(const std::vector<std::string>& lights, bool shown) {
    for (const auto& light : lights) {
      if (s.shown("Limousine/" + light) != shown) return false;
    }
    return true;
  }
  void tap(const char* button) { s.h.press(s.h.at(std::string("Dashboard/") + button)); }

  CareerScene s{3};
  const std::vector<std::string> heads{"HeadLights/HeadLightL", "HeadLights/HeadLightR"};
  const std::vector<std::string> brakes{"BrakeLights/BrakeL", "BrakeLights/BrakeR"};
  const std::vector<std::string> lefts{"LeftIndicators/FrontL", "LeftIndicators/RearL"};
  const std::vector<std::string> rights{"RightIndicators/FrontR", "RightIndicators/RearR"};
};

// The button steps through a cycle of three: the first and second taps leave the lamps on, the
// third puts them out. Six taps cover the cycle twice.
TEST_F(Dashboard, HeadlightsGoOnOnAndOffThenRoundAgain) {
  ASSERT_TRUE(all(heads, false));
  const bool expected[] = {true, true, false, true, true, false};
  for (bool on : expected) {
    tap("Headlight");
    EXPECT_TRUE(all(heads, on));
  }
}

TEST_F(Dashboard, IndicatorsAreNeverBothOn) {
  auto* left = s.h.at("Dashboard/LeftIndicator").get_component<LeftIndicatorBtnClick>();
  auto* right = s.h.at("Dashboard/RightIndicator").get_component<RightIndicatorBtnClick>();
  tap("LeftIndicator");
  EXPECT_TRUE(left->isOn);
  EXPECT_TRUE(all(lefts, true));
  tap("RightIndicator");
  EXPECT_FALSE(left->isOn);
  EXPECT_TRUE(all(lefts, false));
  EXPECT_TRUE(right->isOn);
  EXPECT_TRUE(all(rights, true));
  tap("RightIndicator");
  EXPECT_FALSE(right->isOn);
  EXPECT_TRUE(all(rights, false));
  EXPECT_TRUE(all(lefts, false));
  tap("LeftIndicator");
  tap("LeftIndicator");
  EXPECT_FALSE(left->isOn);
  EXPECT_TRUE(all(lefts, false));
  EXPECT_TRUE(all(rights, false)) << "switching one side off leaves the other alone";
}

TEST_F(Dashboard, BrakeLightsBurnWhileTheBrakeIsHeld) {
  GameObject& brake = s.h.at("Dashboard/Brake");
  s.h.pointers().down(&brake);
  s.h.frames(1);
  EXPECT_TRUE(all(brakes, true));
  // A second look after a full second shows that the lights follow the hold and are not just
  // flashed by the press.
  s.h.advance(1.0);
  EXPECT_TRUE(all(brakes, true));
  s.h.pointers().up(&brake);
  s.h.frames(1);
  EXPECT_TRUE(all(brakes, false));
}

TEST_F(Dashboard, TheHornResumesWhereTheLastReleaseStoppedIt) {
  GameObject& horn = s.h.at("Dashboard/Horn");
  auto* source = horn.get_component<engine::AudioSource>();
  ASSERT_TRUE(source->clip);
  ASSERT_GT(source->clip->length(), 1.0f);
  s.h.pointers().down(&horn);
  s.h.frames(1);
  EXPECT_TRUE(source->is_playing());
  const auto starts = source->start_count();
  s.h.advance(0.5);
  s.h.pointers().up(&horn);
  s.h.frames(1);
  EXPECT_FALSE(source->is_playing());
  const float stopped_at = source->time();
  EXPECT_NEAR(stopped_at, 0.5f, 0.05f);
  // Time passes with the horn released: had playback run on unheard, the position would now be
  // near 1.5 s and not 0.5 s.
  s.h.advance(1.0);
  s.h.pointers().down(&horn);
  s.h.frames(1);
  EXPECT_TRUE(source->is_playing());
  EXPECT_EQ(source->start_count(), starts) << "resumed, not started again";
  EXPECT_NEAR(source->time(), stopped_at, 0.05f);
}

TEST_F(Dashboard, EveryButtonClicksTheSharedSound) {
  auto* click = s.h.at("Dashboard/Button_Sound").get_component<engine::AudioSource>();
  for (const char* button : {"Headlight", "LeftIndicator", "RightIndicator", "Pause"}) {
    // Read afresh for each button because the count adds up over the loop. Pause comes last, as it
    // all but stops game time.
    const auto before = click->start_count();
    tap(button);
    EXPECT_EQ(click->start_count(), before + 1) << button;
  }
}

TEST_F(Dashboard, PauseStopsTheGame) {
  tap("Pause");
  EXPECT_TRUE(s.shown("HUD/PausePanel"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.00001f);
}

TEST(DashboardAlone, ButtonsWithoutACarOrClickSoundDoNothing) {
  Harness h;
  GameObject& buttons = h.scene().create_object("Buttons");
  buttons.add_component<HeadLightsClick>();
  buttons.add_component<LeftIndicatorBtnClick>();
  buttons.add_component<Car_Horn>();
  h.frames(1);
  // Both presses reach all the components on the one object; the second takes the indicator back
  // through its switching-off side.
  h.press(buttons);
  h.press(buttons);
  EXPECT_EQ(h.count_logged(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace career::test
