/*
 * Tests the countdown that runs while the car stays in the bay, and how readable it is. Tests
 * start a level, move the car straight onto the destination's pose and run frames until the
 * fixture's `stay_left` reaches a value. Completion is then checked through the panels, the time
 * scale and the stored record. The last test works on colours alone, computing the contrast of the
 * digits and caption against what lies behind them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Asset.h"
#include "platform/media/Material.h"
#include "platform/time/Time.h"
#include "timed_parking/GamePlayFixture.h"

namespace timed_parking::test {
namespace {

class StayCountdown : public GamePlayTest {
 protected:
  void play(int level) {
    start_level(level);
    skip_instruction();
  }
  // Follows the static selected level, so it names the right layout only once `play` has started
  // one.
  std::string layout() { return "Levels/Level" + std::to_string(LevelHandler::SelectedLevel); }
  void park() { put_car_at(layout() + "/Destination"); }
  void leave() { put_car_at("SportsCars"); }
  /// Frames until the countdown is below `seconds` (it runs on the physics steps).
  void stay_until_below(float seconds) {
    // The guard ends the loop after 1000 frames, about 16.7 s, so a countdown that never runs
    // fails the checks that follow instead of hanging the test.
    for (int guard = 0; stay_left() >= seconds && guard < 1000; ++guard) h.frames(1);
  }
  bool completed() { return shown("Canvas/LevelCompletePanel"); }
};

TEST_F(StayCountdown, CountsDownWhileInTheBayAndCompletesBelowOne) {
  play(1);
  EXPECT_FALSE(shown("Canvas/StayTimer/StayText"));
  park();
  h.frames(2);
  EXPECT_TRUE(shown("Canvas/StayTimer/StayText"));
  EXPECT_EQ(text_of("Canvas/StayTimer/StayText"), "5");
  stay_until_below(1.5f);
  EXPECT_FALSE(completed());
  // Just under 1.5 reads as 1, so the text is not rounded up.
  EXPECT_EQ(text_of("Canvas/StayTimer/StayText"), "1");
  // The level completes when the countdown drops below 1, not at 0, so a stay takes about four
  // seconds.
  stay_until_below(1.0f);
  EXPECT_TRUE(completed());
  EXPECT_FALSE(shown("Canvas/StayTimer"));
  EXPECT_FALSE(shown("Canvas/Timer"));
  EXPECT_FLOAT_EQ(LevelHandler::Timer, 100000.0f);
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.0001f);
  EXPECT_EQ(car().get_component<engine::AudioSource>()->clip->name(), "level_complete");
  EXPECT_EQ(h.prefs().get_int(progress::kLevelUnlocked), 1);
  h.frames(1);
  EXPECT_EQ(h.scene().find_path(layout() + "/Bay"), nullptr) << "the bay is used up";
}

TEST_F(StayCountdown, LeavingWithTwoSecondsLeftStartsItOverFromFive) {
  play(2);
  park();
  stay_until_below(2.0f);
  leave();
  h.frames(2);
  EXPECT_FALSE(shown("Canvas/StayTimer/StayText"));
  EXPECT_FLOAT_EQ(stay_left(), 5.0f);
  park();
  // Three seconds from a fresh 5 leave about 2. Resuming from the old 2 would have dropped below 1
  // after one second and completed the level. The further 1.2 s bring the count to about 0.8,
  // which completes it.
  h.advance(3.0);
  EXPECT_FALSE(completed()) << "a fresh five seconds, not the two that were left";
  EXPECT_TRUE(shown("Canvas/StayTimer/StayText"));
  h.advance(1.2);
  EXPECT_TRUE(completed());
}

struct ProgressCase {
  int stored;
  int level;
  int after;
};

class StayProgress : public StayCountdown, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(StayProgress, CompletionRaisesTheRecordButNeverLowersIt) {
  const ProgressCase& c = GetParam();
  // The old record is stored before the level starts, so completion has something to compare with.
  h.prefs().set_int(progress::kLevelUnlocked, c.stored);
  play(c.level);
  park();
  stay_until_below(1.0f);
  ASSERT_TRUE(completed());
  EXPECT_EQ(h.prefs().get_int(progress::kLevelUnlocked), c.after);
}

// Each expected value is the larger of the stored record and the level: 5 and 3 keep 5, 5 and 7
// give 7, and a negative record of -2 gives way to 4.
INSTANTIATE_TEST_SUITE_P(Records, StayProgress,
                         ::testing::Values(ProgressCase{5, 3, 5}, ProgressCase{5, 7, 7},
                                           ProgressCase{0, 1, 1}, ProgressCase{17, 17, 17},
                                           ProgressCase{-2, 4, 4}));

}  // namespace
}  // namespace timed_parking::test

namespace timed_parking::test {
namespace {

// Relative luminance of a colour as the screen shows it (its components are sRGB).
double luminance(const engine::Color& c) {
  // Undoes the sRGB curve, which is a straight line near black and a power above it; 0.5 becomes
  // about 0.214.
  const auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white gives 1 and black 0.
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(const engine::Color& a, const engine::Color& b) {
  const double la = luminance(a), lb = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter. White against
  // black gives 1.05 / 0.05 = 21, and equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Blends a translucent colour onto an opaque one, on the sRGB values as they stand. A black plate
// with alpha 0.6 over a component of 1 leaves 0.4.
engine::Color over(const engine::Color& top, const engine::Color& below) {
  const auto mix = [&](float t, float b) { return t * top.a + b * (1 - top.a); };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1};
}

// The countdown shows right over the green bay and the green arrow above the car: its digits
// and its caption stand out from either, on the plates they are drawn on.
TEST_F(StayCountdown, ReadsOverTheGreenBayAndTheArrow) {
  play(1);
  park();
  h.frames(2);
  for (const char* path : {"Canvas/StayTimer/StayText", "Canvas/StayTimer/StayText/Caption"}) {
    const engine::GameObject& o = h.at(path);
    const engine::Color ink = o.get_component<engine::Text>()->color;
    const auto* plate = o.get_component<engine::Image>();
    for (const char* world : {"materials/tp_bay", "materials/tp_arrow"}) {
      const engine::Color ground = engine::Assets::get<engine::Material>(world)->color();
      // Text without an `Image` of its own is measured straight against the world colour.
      const engine::Color behind = plate != nullptr ? over(plate->color, ground) : ground;
      // Large text on a phone in daylight: the usual 4.5 to 1.
      EXPECT_GE(contrast(ink, behind), 4.5) << path << " over " << world;
    }
  }
}

}  // namespace
}  // namespace timed_parking::test
