/*
 * Follows the level timer from 60 down to its end, through the text, its colour, the voice and the
 * fail panel. Most tests skip the instruction and then step frame by frame until the timer drops
 * below a threshold: 11 turns the display red and starts the warning, and 1 already means the time
 * is up. What comes after a threshold is then checked for happening just once.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/time/Time.h"
#include "timed_parking/GamePlayFixture.h"

namespace timed_parking::test {
namespace {

using engine::Color;

class LevelTimer : public GamePlayTest {
 protected:
  std::string timer_text() { return text_of("Canvas/Timer/TimerText"); }
  Color timer_color() { return at("Canvas/Timer/TimerText").get_component<engine::Text>()->color; }
  // The level handler's own source, separate from the one on the car.
  engine::AudioSource& voice() { return *at("LevelHandler").get_component<engine::AudioSource>(); }
  /// Runs frames until the timer falls below `seconds`, checking `each` on every frame.
  template <typename F>
  void run_until_below(float seconds, F each) {
    // 10000 frames are about 167 real seconds, so a timer that stops falling ends the loop instead
    // of hanging the test.
    for (int guard = 0; LevelHandler::Timer >= seconds && guard < 10000; ++guard) {
      h.frames(1);
      each();
    }
  }
};

TEST_F(LevelTimer, ShowsWholeSecondsThenRedHundredthsBelowEleven) {
  start_level(2);
  EXPECT_EQ(timer_text(), "60");
  skip_instruction();
  const std::regex whole("[0-9]+");
  run_until_below(11.0f, [&] {
    // The check also runs on the frame that crosses 11, where the text has already changed, so
    // that frame is left out.
    if (LevelHandler::Timer >= 11.0f) {
      ASSERT_TRUE(std::regex_match(timer_text(), whole)) << timer_text();
      ASSERT_EQ(timer_color(), (Color{1, 1, 1, 1}));
    }
  });
  EXPECT_EQ(timer_text(), fmt::format("{:.2f}", LevelHandler::Timer));
  EXPECT_EQ(timer_color(), Color::red());
  // A value such as 10.996 prints as 11.00. One more frame takes off 1/60, so the text is sure to
  // begin with 10.
  h.frames(1);
  EXPECT_TRUE(std::regex_match(timer_text(), std::regex("10\\.[0-9]{2}"))) << timer_text();
}

TEST_F(LevelTimer, TheLastSecondsVoicePlaysOnce) {
  start_level(2);
  skip_instruction();
  run_until_below(11.0f, [] {});
  ASSERT_TRUE(voice().clip);
  EXPECT_EQ(voice().clip->name(), "time_warning");
  // Counted once the warning has started, so any replay in the next three seconds would raise it.
  const auto starts = voice().start_count();
  h.advance(3.0);
  EXPECT_EQ(voice().start_count(), starts);
  EXPECT_FALSE(voice().enabled()) << "switched off once the clip's length has passed";
}

TEST_F(LevelTimer, TimeUpFailsOnceAndKeepsTheStayDisplayHidden) {
  start_level(4);
  skip_instruction();
  run_until_below(1.0f, [] {});
  EXPECT_EQ(timer_text(), "Timer's Up");
  EXPECT_TRUE(shown("Canvas/LevelFailedPanel"));
  EXPECT_FALSE(shown("Canvas/StayTimer"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.0001f);
  EXPECT_EQ(voice().clip->name(), "time_up");
  EXPECT_EQ(h.scene().find_path("Canvas/LevelCompletePanel"), nullptr)
      << "the level's completion object is destroyed";
  // A panel shown once: hidden again by hand, it stays hidden; the stay display is hidden on
  // every frame.
  at("Canvas/LevelFailedPanel").set_active(false);
  // Taken after the time-up voice has started, so an equal count later means it did not play
  // again.
  const auto starts = voice().start_count();
  for (int i = 0; i < 3; ++i) {
    at("Canvas/StayTimer").set_active(true);
    h.frames(1);
    EXPECT_FALSE(shown("Canvas/StayTimer"));
  }
  EXPECT_FALSE(shown("Canvas/LevelFailedPanel"));
  EXPECT_EQ(voice().start_count(), starts);
  EXPECT_EQ(timer_text(), "Timer's Up");
  EXPECT_LT(LevelHandler::Timer, 1.0f) << "still falling, slowly";
}

TEST_F(LevelTimer, WithoutADisplayTheLevelStillRunsOutOfTime) {
  start_level(1);
  // Destroyed after the first frame, so the handler loses its display in the middle of a level.
  // The text can no longer be looked up, so the fail panel alone shows the outcome.
  engine::destroy(at("Canvas/Timer/TimerText"));
  skip_instruction();
  run_until_below(1.0f, [] {});
  h.frames(1);
  EXPECT_TRUE(shown("Canvas/LevelFailedPanel"));
}

}  // namespace
}  // namespace timed_parking::test
