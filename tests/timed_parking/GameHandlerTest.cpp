/*
 * Tests how the timed parking scene handles its clock and its buttons: the slow opening
 * instruction, pause, retry, leaving the level and the steering mode. Tests load the real scene
 * through the fixture, act by pressing buttons or calling the handler, then advance frames and
 * check the time scale and which panels show. The time scale slows scaled time but not the seconds
 * given to `advance`, so waits are worked out in real or scaled seconds as each case needs. The
 * steering switches are static, so they outlive a scene.
 */
#include <gtest/gtest.h>

#include "platform/media/AudioClip.h"
#include "platform/time/Time.h"
#include "platform/vehicle/VehicleController.h"
#include "timed_parking/GamePlayFixture.h"
#include "timed_parking/MainMenuButtonHandler.h"

namespace timed_parking::test {
namespace {

using engine::Time;
using engine::VehicleController;

TEST_F(GamePlayTest, TheInstructionPlaysInSlowMotionForItsClipLessTheTail) {
  start_level(1);
  EXPECT_TRUE(shown("Canvas/Instruction"));
  EXPECT_TRUE(at("Canvas/Instruction").get_component<engine::AudioSource>()->is_playing());
  EXPECT_FLOAT_EQ(Time::time_scale(), 0.2f);
  h.advance(3.4);  // 0.68 of the 0.7 scaled seconds a 3 s clip holds
  EXPECT_FLOAT_EQ(Time::time_scale(), 0.2f);
  // Brings the total to 3.6 real seconds, which is 0.72 scaled at 0.2 and so just past the 0.7
  // limit.
  h.advance(0.2);
  EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
  EXPECT_FALSE(shown("Canvas/Instruction"));
}

TEST_F(GamePlayTest, AnInstructionShorterThanTheTailEndsOnTheNextFrame) {
  h.prefs().set_int(progress::kSelectedLevel, 1);
  h.load("GamePlay");
  // The clip is swapped after the load but before the first frame, when Start runs, so the
  // instruction is timed by the new one. 22050 samples at 22050 Hz in one channel last 1 s, less
  // than the 2.3 s tail implied by a 3 s clip holding for 0.7 s.
  at("Canvas/Instruction").get_component<engine::AudioSource>()->clip =
      engine::AudioClip::from_samples(std::vector<std::int16_t>(22050), 22050, 1);
  h.frames(1);
  EXPECT_FLOAT_EQ(Time::time_scale(), 0.2f);
  h.frames(1);
  EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
  EXPECT_FALSE(shown("Canvas/Instruction"));
}

TEST_F(GamePlayTest, PauseCrawlsAndResumeRestores) {
  start_level(1);
  skip_instruction();
  h.press(at("Canvas/PauseButton"));
  EXPECT_FLOAT_EQ(Time::time_scale(), 0.00001f);
  EXPECT_TRUE(shown("Canvas/PausePanel"));
  const double scaled = Time::time();
  // Ten real seconds add only 0.0001 scaled seconds; a clock that stood still would miss the
  // tolerance of 0.000001.
  h.advance(10.0);
  EXPECT_NEAR(Time::time() - scaled, 10.0 * 0.00001, 1e-6) << "paused, not stopped";
  h.press(at("Canvas/PausePanel/ResumeButton"));
  EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
  EXPECT_FALSE(shown("Canvas/PausePanel"));
}

TEST_F(GamePlayTest, RetryFromAFreezeRestoresTheTimeBeforeItsOneSecondWait) {
  start_level(7);
  skip_instruction();
  bump("Levels/Level7/Person1");
  ASSERT_FLOAT_EQ(Time::time_scale(), 0.0001f);
  h.press(at("Canvas/LevelFailedPanel/RetryButton"));
  // The scale has to be back before the wait begins: at 0.0001, one scaled second would take
  // 10,000 real ones.
  EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  h.advance(0.9);
  EXPECT_TRUE(shown("Canvas/LevelFailedPanel")) << "still the failed level, loading";
  h.advance(0.2);
  EXPECT_EQ(h.scene().name(), "GamePlay");
  EXPECT_FALSE(shown("Canvas/LevelFailedPanel")) << "the level again, from its start";
  EXPECT_FALSE(shown("Canvas/LoadingPanel"));
}

TEST_F(GamePlayTest, HomeClearsAndNextSetsTheLevelSelection) {
  start_level(1);
  // Set beforehand so that the check after `OnHome` proves it was cleared.
  MainMenuButtonHandler::LevelSelectionPanel = true;
  game().OnHome();
  EXPECT_FALSE(MainMenuButtonHandler::LevelSelectionPanel);
  h.advance(1.1);
  EXPECT_EQ(h.scene().name(), "Garage");

  start_level(1);
  // Stands in for the freeze under a result panel, which `NextLevel` has to lift for its own wait
  // to end.
  Time::set_time_scale(0.0001f);
  game().NextLevel();
  EXPECT_TRUE(MainMenuButtonHandler::LevelSelectionPanel);
  EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  // The change to the garage falls between 0.4 and 0.6 s, sooner than the one second that `OnHome`
  // takes.
  h.advance(0.4);
  EXPECT_EQ(h.scene().name(), "GamePlay");
  h.advance(0.2);
  EXPECT_EQ(h.scene().name(), "Garage");
  EXPECT_EQ(h.prefs().get_int(progress::kSelectedLevel), 1) << "Next does not pick a level";
}

struct ModeCase {
  const char* press;  // the mode button pressed
  // The two switches expected after the press; both false means the arrows.
  bool tilt;
  bool wheel;
  const char* shown;  // the one mode button shown afterwards
};

class ControlModes : public GamePlayTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ControlModes, EachButtonSetsBothSwitchesAndShowsTheNextButton) {
  const ModeCase& c = GetParam();
  start_level(1);
  skip_instruction();
  // The button that shows is the mode in use: the one each case presses.
  const std::string path = std::string("Canvas/Modes/") + c.press;
  // Puts the game in the mode whose button is to be pressed. "ArrowsButton" matches neither
  // ending, so both switches stay off.
  VehicleController::tiltSteering = path.ends_with("TiltButton");
  VehicleController::steeringWheel = path.ends_with("SteeringButton");
  // The buttons follow the switches on a frame, so one must run before the check.
  h.frames(1);
  ASSERT_TRUE(shown(path));
  h.press(at(path));
  EXPECT_EQ(VehicleController::tiltSteering, c.tilt);
  EXPECT_EQ(VehicleController::steeringWheel, c.wheel);
  for (const char* button : {"SteeringButton", "TiltButton", "ArrowsButton"}) {
    EXPECT_EQ(shown(std::string("Canvas/Modes/") + button), std::string(button) == c.shown)
        << button;
  }
}

// The rows form a cycle: wheel to tilt, tilt to arrows, arrows to wheel.
INSTANTIATE_TEST_SUITE_P(Modes, ControlModes,
                         ::testing::Values(ModeCase{"SteeringButton", true, false, "TiltButton"},
                                           ModeCase{"TiltButton", false, false, "ArrowsButton"},
                                           ModeCase{"ArrowsButton", false, true, "SteeringButton"}),
                         [](const auto& info) { return std::string(info.param.press); });

// The mode lasts from level to level, and the scene opens with the button of the mode in use
// (both switches off at the start of a run: the arrows).
TEST_F(GamePlayTest, PressingTheVisibleModeButtonCyclesWheelTiltArrows) {
  start_level(1);
  skip_instruction();
  EXPECT_FALSE(shown("Canvas/Modes/SteeringButton"));
  EXPECT_FALSE(shown("Canvas/Modes/TiltButton"));
  EXPECT_TRUE(shown("Canvas/Modes/ArrowsButton"));
  std::vector<std::pair<bool, bool>> switches;
  for (int i = 0; i < 3; ++i) {
    for (const char* button : {"SteeringButton", "TiltButton", "ArrowsButton"}) {
      const std::string path = std::string("Canvas/Modes/") + button;
      if (!shown(path)) continue;
      h.press(at(path));
      // A press shows the next button, which may come later in this same list; without the break
      // one round could press twice.
      break;
    }
    switches.emplace_back(VehicleController::tiltSteering, VehicleController::steeringWheel);
  }
  // Starting from the arrows, the presses turn on the wheel, then tilt, then neither, which is the
  // starting mode again.
  EXPECT_EQ(switches,
            (std::vector<std::pair<bool, bool>>{{false, true}, {true, false}, {false, false}}));
  EXPECT_TRUE(shown("Canvas/Toasts/ArrowsToast"));
  h.advance(1.6);
  EXPECT_FALSE(shown("Canvas/Toasts/ArrowsToast")) << "the mode's note hides itself";
}

}  // namespace
}  // namespace timed_parking::test
