/*
 * Puts simulated ads on screen and checks what AdOverlay does with presses and the back key while
 * they show. The show helpers load and show an ad, calling ads_.update between the steps, and note
 * its start time in opened_. Presses are then made at opened_ plus some seconds, and a further
 * update delivers the outcome to listener_ or closed_, which the tests read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/AdOverlay.h"
#include "platform/ads/SimulatedAds.h"

namespace engine::desktop {
namespace {

using ads::VideoCompletionState;

// Writes each callback down as a word, in order of arrival, so a test can compare the latest one
// with a plain string.
struct VideoHeard : ads::VideoLoadListener, ads::VideoShowListener {
  std::vector<std::string> heard;
  void OnVideoAdLoaded(const std::string&) override { heard.push_back("loaded"); }
  void OnVideoAdFailedToLoad(const std::string&, ads::VideoLoadError, const std::string&) override {
    heard.push_back("load failed");
  }
  void OnVideoAdShowFailure(const std::string&, ads::VideoShowError, const std::string&) override {
    heard.push_back("show failed");
  }
  void OnVideoAdShowStart(const std::string&) override { heard.push_back("start"); }
  void OnVideoAdShowClick(const std::string&) override { heard.push_back("click"); }
  void OnVideoAdShowComplete(const std::string&, VideoCompletionState state) override {
    heard.push_back(state == VideoCompletionState::Completed ? "completed"
                    : state == VideoCompletionState::Skipped ? "skipped"
                                                             : "unknown");
  }
};

class AdOverlayTest : public ::testing::Test {
 protected:
  const Rect window{0, 0, 1280, 720};

  // With automatic finishing off, the ad stays up until the overlay ends it, so the tests decide
  // when that happens.
  AdOverlayTest() { ads_.set_auto_finish(false); }

  // The overlay is asked at opened_ + some seconds, as the engine's clock runs on.
  void show_video() {
    // Initialising, loading and showing are each followed by an update with a later time, which
    // lets the request take effect before the next one builds on it.
    ads_.video().initialise("1234567", false);
    ads_.update(0);
    ads_.video().load("Rewarded_Android", listener_);
    ads_.update(0.1);
    ads_.video().show("Rewarded_Android", listener_);
    ads_.update(0.2);
    // A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(ads_.showing());
    opened_ = ads_.showing()->started_at;
  }
  void show_interstitial() {
    interstitial_ = ads_.display().create_interstitial("unit");
    // The handler writes to the fixture, so it is subscribed with listener_, which the fixture
    // holds for the whole test, as its owner.
    interstitial_->on_closed.subscribe(std::weak_ptr<const void>(listener_),
                                       [this] { closed_ = true; });
    interstitial_->load_ad(ads::AdRequest::Builder().build());
    ads_.update(0.1);
    interstitial_->show();
    ads_.update(0.2);
    ASSERT_TRUE(ads_.showing());
    opened_ = ads_.showing()->started_at;
  }
  // Presses the middle of the overlay's control and then updates the ads 0.01 s later, so that
  // listeners have heard the result on return. The return value tells whether the overlay took the
  // press, not whether the ad closed: an interstitial still counting down takes it and stays.
  bool press_control(double seconds) {
    const Rect c = AdOverlay::control_rect(window);
    const bool taken =
        overlay_.press({c.x + c.width / 2, c.y + c.height / 2}, window, opened_ + seconds);
    ads_.update(opened_ + seconds + 0.01);
    return taken;
  }
  std::string last_heard() const { return listener_->heard.empty() ? "" : listener_->heard.back(); }

  ads::SimulatedAds ads_;
  // Built from ads_, so it has to be declared after it.
  AdOverlay overlay_{ads_};
  std::shared_ptr<VideoHeard> listener_ = std::make_shared<VideoHeard>();
  std::shared_ptr<ads::InterstitialAd> interstitial_;
  bool closed_ = false;
  double opened_ = 0;
};

TEST_F(AdOverlayTest, SkippingAVideoBeforeItsEndReportsSkipped) {
  show_video();
  EXPECT_TRUE(press_control(1.0));
  EXPECT_FALSE(ads_.showing());
  EXPECT_EQ(last_heard(), "skipped");
}

TEST_F(AdOverlayTest, ClosingAVideoWatchedToTheEndReportsCompleted) {
  show_video();
  // The same control as in the skip test; the time since the start decides between skipped and
  // completed.
  EXPECT_TRUE(press_control(AdOverlay::kVideoSeconds + 0.5));
  EXPECT_EQ(last_heard(), "completed");
}

TEST_F(AdOverlayTest, AnInterstitialClosesOnlyAfterItsCountdown) {
  show_interstitial();
  // One second is within the countdown, so the press is swallowed without effect and the game does
  // not get it either.
  EXPECT_TRUE(press_control(1.0));
  EXPECT_TRUE(ads_.showing());
  EXPECT_FALSE(closed_);
  EXPECT_TRUE(press_control(AdOverlay::kInterstitialSeconds + 0.1));
  EXPECT_FALSE(ads_.showing());
  EXPECT_TRUE(closed_);
}

TEST_F(AdOverlayTest, AFullScreenAdTakesEveryPressAndCountsPressesOnTheVideoAsClicks) {
  show_video();
  EXPECT_TRUE(overlay_.covering());
  // A point on the picture, away from the control: the press counts as a click and the video goes
  // on.
  EXPECT_TRUE(overlay_.press({200, 300}, window, opened_ + 1));
  ads_.update(opened_ + 1.1);
  EXPECT_EQ(last_heard(), "click");
  EXPECT_TRUE(ads_.showing());
}

TEST_F(AdOverlayTest, TheBackKeySkipsAVideoButWaitsOutAnInterstitial) {
  show_video();
  EXPECT_TRUE(overlay_.back(opened_ + 1));
  ads_.update(opened_ + 1.1);
  EXPECT_EQ(last_heard(), "skipped");
  show_interstitial();
  // opened_ now holds the interstitial's start, since show_interstitial sets it again. The key is
  // taken although the ad stays.
  EXPECT_TRUE(overlay_.back(opened_ + 1));
  EXPECT_TRUE(ads_.showing());
}

TEST_F(AdOverlayTest, ABannerTakesPressesOnItselfOnly) {
  // With no ad on screen the key is not taken.
  EXPECT_FALSE(overlay_.back(0));
  auto banner = ads_.display().create_banner_view("banner", ads::BannerSize::Standard,
                                                  ads::AdPosition::BottomCenter);
  banner->load_ad(ads::AdRequest::Builder().build());
  ads_.update(0.1);
  ASSERT_EQ(ads_.display().banners_on_screen().size(), 1u);
  // Here y runs up from the bottom edge: 25 is on the banner and 100 above it, while x 300 is to
  // the left of it. Presses beside the banner are left for the game.
  EXPECT_TRUE(overlay_.press({640, 25}, window, 1));
  EXPECT_FALSE(overlay_.press({640, 100}, window, 1));
  EXPECT_FALSE(overlay_.press({300, 25}, window, 1));
  EXPECT_FALSE(overlay_.covering());
}

}  // namespace
}  // namespace engine::desktop
