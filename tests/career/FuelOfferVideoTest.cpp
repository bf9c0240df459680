/*
 * Takes up the career's fuel offer with a rewarded video and follows it to its end. The fixture
 * brings level 2 to the offer, and a press of Yes asks the video network for a video. The
 * simulated ads decide how that goes: the outcome, the fill or the load delay is set before the
 * press. The fuel gauge, the offer panel and the static flags then show whether the grant was
 * made.
 */
#include <gtest/gtest.h>

#include "career/CareerScene.h"
#include "platform/ads/SimulatedAds.h"

namespace career::test {
namespace {

// Level 2 at the offer, its Yes button wired to a rewarded video of the video network.
class FuelVideo : public ::testing::Test {
 protected:
  // The opening is played first; then the fuel is set straight to the offer's line and one frame
  // lets the level notice it.
  void SetUp() override {
    s.drive_off();
    s.set_fuel(0.1f);
    s.h.frames(1);
    ASSERT_TRUE(s.shown("HUD/WatchVideo"));
    ASSERT_TRUE(s.h.ads().video().is_initialised()) << "the car starts the network";
  }
  void yes() { s.h.press(s.h.at("HUD/WatchVideo/Yes")); }
  // Counts shows asked for, whether or not the video was watched to its end.
  int rewarded_shows() {
    return static_cast<int>(
        s.h.ads().requests().count(engine::ads::RequestKind::VideoShow, "Rewarded_Android"));
  }

  CareerScene s{2};
};

TEST_F(FuelVideo, AWatchedVideoGrantsTheExtraFuel) {
  yes();
  s.h.frames(2);
  ASSERT_EQ(rewarded_shows(), 1);
  EXPECT_EQ(engine::Time::time_scale(), 0.0f) << "the game holds while the video plays";
  // The press alone grants nothing; the fuel waits for the video's completion, which then brings
  // 0.1 + 0.15 = 0.25.
  EXPECT_NEAR(s.fuel(), 0.1f, 1e-6f);
  s.h.advance(1.5);
  EXPECT_NEAR(s.fuel(), 0.25f, 1e-5f);
  EXPECT_TRUE(Level_Manager::Watched);
  EXPECT_TRUE(Level_Manager::watch);
  EXPECT_FALSE(s.shown("HUD/WatchVideo"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
}

TEST_F(FuelVideo, ASkippedVideoGrantsNothingAndLeavesTheOfferOpen) {
  // Must be set before the video ends, since the outcome decides whether fuel is granted.
  s.h.ads().set_outcome(engine::ads::ShowOutcome::Skipped);
  yes();
  s.h.advance(1.5);
  EXPECT_NEAR(s.fuel(), 0.1f, 1e-6f);
  EXPECT_FALSE(Level_Manager::Watched);
  EXPECT_TRUE(s.shown("HUD/WatchVideo"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
  s.h.ads().set_outcome(engine::ads::ShowOutcome::Completed);
  yes();
  s.h.advance(1.5);
  EXPECT_NEAR(s.fuel(), 0.25f, 1e-5f) << "the offer can be taken up again";
}

TEST_F(FuelVideo, NoVideoToBeHadCountsAsNotAvailable) {
  // The load fails, so no video starts, yet the offer counts as answered: `watch` is set and the
  // notice replaces the panel.
  s.h.ads().set_fill(false);
  yes();
  s.h.frames(3);
  EXPECT_FALSE(s.shown("HUD/WatchVideo"));
  EXPECT_TRUE(s.shown("HUD/VideoNotAvailable"));
  EXPECT_TRUE(Level_Manager::watch);
  EXPECT_NEAR(s.fuel(), 0.1f, 1e-6f);
  s.h.press(s.h.at("HUD/VideoNotAvailable/Ok"));
  EXPECT_FALSE(s.shown("HUD/VideoNotAvailable"));
}

TEST_F(FuelVideo, ASecondTapWhileTheVideoComesAsksForNoSecondVideo) {
  // Holds the video back for half a second, so both taps fall into the wait. A second grant would
  // show as 0.4 and not 0.25.
  s.h.ads().set_load_delay(0.5);
  yes();
  yes();
  s.h.advance(2.5);
  EXPECT_EQ(rewarded_shows(), 1);
  EXPECT_NEAR(s.fuel(), 0.25f, 1e-5f);
}

TEST_F(FuelVideo, AVideoThatArrivesAfterTheOfferRanOutGrantsNothing) {
  // The load is answered at 12 s, after the offer closed at 10.2 s, and by then no show may be
  // asked for. Advancing 13.5 s also passes the failure at 13.2 s.
  s.h.ads().set_load_delay(12);
  yes();
  s.h.advance(13.5);  // out after 10.2 s, failed 3 s later
  EXPECT_EQ(rewarded_shows(), 0);
  EXPECT_NEAR(s.fuel(), 0.1f, 1e-6f);
  EXPECT_TRUE(s.shown("HUD/FailPanel"));
}

}  // namespace
}  // namespace career::test
