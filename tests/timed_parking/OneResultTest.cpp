#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "timed_parking/GamePlayFixture.h"

namespace timed_parking::test {
namespace {

using engine::Time;

// One result per attempt: once a timed level is won or lost, nothing later in the same load can
// turn it round, and it stands still under its panel.
class OneResult : public GamePlayTest {
 protected:
  void play(int level) {
    h.prefs().set_int(progress::kLevelUnlocked, 0);
    start_level(level);
    skip_instruction();
  }
  void park() {
    put_car_at("Levels/Level" + std::to_string(LevelHandler::SelectedLevel) + "/Destination");
  }
  void pause_and_resume() {
    h.press(at("Canvas/PauseButton"));
    h.press(at("Canvas/PausePanel/ResumeButton"));
  }
  // Time-up destroys the complete panel.
  bool completed() {
    const engine::GameObject* panel = h.scene().find_path("Canvas/LevelCompletePanel");
    return panel != nullptr && panel->active_self();
  }
  bool failed() { return shown("Canvas/LevelFailedPanel"); }
};

class LostLevel;

struct Loss {
  const char* name;
  int level;
  void (LostLevel::*lose)();
};

class LostLevel : public OneResult, public ::testing::WithParamInterface<Loss> {
 public:
  void third_hit() {
    for (int i = 0; i < 2; ++i) {
      bump("Environment/Wall2");
      h.advance(4.0);
    }
    bump("Environment/Wall2");
  }
  void person() { bump("Levels/Level7/Person1"); }
  void time_up() {
    LevelHandler::Timer = 0.5f;
    h.frames(2);
  }
  void time_up_in_a_slow_motion() {
    bump("Levels/Level2/Cone1");
    time_up();
  }

 protected:
  void SetUp() override {
    play(GetParam().level);
    (this->*GetParam().lose)();
    h.advance(4.0);  // past any slow motion
    ASSERT_TRUE(failed());
  }
};

const Loss kLosses[] = {
    {"ThirdHit", 6, &LostLevel::third_hit},
    {"Person", 7, &LostLevel::person},
    {"TimeUp", 1, &LostLevel::time_up},
    {"TimeUpInASlowMotion", 2, &LostLevel::time_up_in_a_slow_motion},
};

TEST_P(LostLevel, StandsStillUnderTheFailPanelAfterPauseAndResumeToo) {
  EXPECT_FLOAT_EQ(Time::time_scale(), LevelHandler::kResultTimeScale);
  pause_and_resume();
  EXPECT_FLOAT_EQ(Time::time_scale(), LevelHandler::kResultTimeScale);
  EXPECT_FALSE(shown("Canvas/PausePanel"));
}

TEST_P(LostLevel, StayingInTheBayCompletesNothing) {
  Time::set_time_scale(1.0f);  // whatever way the game might find back into play
  park();
  h.advance(6.0);
  EXPECT_FALSE(completed());
  EXPECT_TRUE(failed());
  EXPECT_FALSE(shown("Canvas/StayTimer/StayText"));
  EXPECT_EQ(h.prefs().get_int(progress::kLevelUnlocked), 0);
}

INSTANTIATE_TEST_SUITE_P(Losses, LostLevel, ::testing::ValuesIn(kLosses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OneResult, ACompletedLevelCannotBeLostAfterwards) {
  play(7);
  park();
  h.advance(4.5);
  ASSERT_TRUE(completed());
  ASSERT_EQ(h.prefs().get_int(progress::kLevelUnlocked), 7);
  Time::set_time_scale(1.0f);
  bump("Levels/Level7/Person1");
  for (int i = 0; i < 3; ++i) bump("Environment/Wall2");
  h.advance(4.0);
  EXPECT_FALSE(failed());
  EXPECT_EQ(car().counter, 0);
  pause_and_resume();
  EXPECT_FLOAT_EQ(Time::time_scale(), LevelHandler::kResultTimeScale);
}

// The third hit's slow motion ends in the frozen fail: leaving during it must not wait for good.
TEST_F(OneResult, HomeDuringTheFailingSlowMotionLeavesInOneSecond) {
  play(6);
  for (int i = 0; i < 3; ++i) {
    bump("Environment/Wall2");
    if (i < 2) h.advance(4.0);
  }
  h.press(at("Canvas/LevelFailedPanel/HomeButton"));
  h.advance(1.1);
  EXPECT_EQ(h.scene().name(), "Garage");
  EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
}

}  // namespace
}  // namespace timed_parking::test
