/*
 * Tests of the object that joins the simulated display and video networks under one clock and one
 * request log. Its setters for fill, delay, outcome and automatic finish reach both networks,
 * while each network's own settings can still be changed alone. A typical test requests an ad of
 * some kind, updates the clock and reads the result back as a single word, whichever way that kind
 * reports it. Video must be initialised again after a reset, so the fixture does this at the start
 * of each run.
 */
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "platform/ads/SimulatedAds.h"

namespace ads_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

enum class Kind { Banner, Interstitial, Rewarded, Video };

std::string kind_label(Kind kind) {
  switch (kind) {
    case Kind::Banner:
      return "Banner";
    case Kind::Interstitial:
      return "Interstitial";
    case Kind::Rewarded:
      return "Rewarded";
    case Kind::Video:
      return "Video";
  }
  // Reached only by a value outside the enumerators; the switch returns for each named kind.
  return "?";
}

/// Both networks with one ad of each kind, held as the game's components hold them.
class SimulatedAdsTest : public AdTest {
 protected:
  // Declared first and so destroyed last, after the listeners and the ads that the fields below
  // still hold.
  SimulatedAds ads;
  std::shared_ptr<DisplayRecorder> display_listener = std::make_shared<DisplayRecorder>();
  std::shared_ptr<VideoRecorder> video_listener = std::make_shared<VideoRecorder>();
  std::shared_ptr<BannerView> banner;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedAd> rewarded;

  void SetUp() override {
    AdTest::SetUp();
    fresh_run();
  }

  // Restores default settings and an empty screen between the rows of a table. The reset also
  // undoes the video initialisation, which is why it is repeated here and why each run's log
  // begins with an Init entry. Old interstitial and rewarded pointers stay until the next request
  // replaces them.
  void fresh_run() {
    ads.reset();
    banner.reset();
    display_listener->heard.clear();
    video_listener->heard.clear();
    ads.video().initialise("1234567", false);
    ads.update(0.0);
  }

  // Stores the new ad in its field because a banner needs a holder to stay on screen. A video has
  // no ad object; its unit name and listener are passed with the call. The answer comes with a
  // later update.
  void request(Kind kind) {
    const AdRequest request = AdRequest::Builder().build();
    switch (kind) {
      case Kind::Banner:
        banner = ads.display().create_banner_view("banner", BannerSize::Standard,
                                                  AdPosition::BottomCenter);
        banner->load_ad(request);
        break;
      case Kind::Interstitial:
        interstitial = ads.display().create_interstitial("interstitial");
        listen(display_listener, *interstitial);
        interstitial->load_ad(request);
        break;
      case Kind::Rewarded:
        rewarded = ads.display().create_rewarded_ad("rewarded");
        listen(display_listener, *rewarded);
        rewarded->load_ad(request);
        break;
      case Kind::Video:
        ads.video().load("Rewarded_Android", video_listener);
        break;
    }
  }

  /// "loaded", "failed" or "nothing yet", as the ad's holder would see it.
  std::string answer(Kind kind) const {
    // Banners have no recorder here, so only the screen tells. A failed banner load therefore
    // looks the same as one still waiting, and both read as "nothing".
    if (kind == Kind::Banner)
      return ads.display().banners_on_screen().empty() ? "nothing" : "loaded";
    const auto& heard = kind == Kind::Video ? video_listener->heard : display_listener->heard;
    if (heard.empty()) return "nothing";
    // Judges by the last message alone, and whatever is not a load success reads as "failed". The
    // result is therefore meaningful only before the ad is shown.
    const std::string& last = heard.back();
    if (last == "loaded" || last.starts_with("OnVideoAdLoaded")) return "loaded";
    return "failed";
  }
};

struct FillCase {
  Kind kind;
  bool fill;
  std::string answer;
};

TEST_F(SimulatedAdsTest, FillDecidesEveryKindOfLoad) {
  const std::vector<FillCase> cases = {
      {Kind::Banner, true, "loaded"},       {Kind::Banner, false, "nothing"},
      {Kind::Interstitial, true, "loaded"}, {Kind::Interstitial, false, "failed"},
      {Kind::Rewarded, true, "loaded"},     {Kind::Rewarded, false, "failed"},
      {Kind::Video, true, "loaded"},        {Kind::Video, false, "failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kind_label(c.kind) + (c.fill ? " with fill" : " without fill"));
    // Has to be set again in each row, because fresh_run() puts the fill back to its default.
    ads.set_fill(c.fill);
    request(c.kind);
    ads.update(1.0);
    EXPECT_EQ(answer(c.kind), c.answer);
    fresh_run();
  }
}

TEST_F(SimulatedAdsTest, EachNetworkHasItsOwnFill) {
  // Goes to one network's settings instead of the shared setter, so the video load must still
  // succeed.
  ads.display().settings().fill = false;
  request(Kind::Interstitial);
  request(Kind::Video);
  ads.update(1.0);
  EXPECT_EQ(answer(Kind::Interstitial), "failed");
  EXPECT_EQ(answer(Kind::Video), "loaded");
}

struct DelayCase {
  Kind kind;
  double delay;
};

TEST_F(SimulatedAdsTest, NoLoadIsAnsweredBeforeItsDelay) {
  std::vector<DelayCase> cases;
  for (Kind kind : {Kind::Banner, Kind::Interstitial, Kind::Rewarded, Kind::Video}) {
    for (double delay : {0.0, 0.25, 2.0}) cases.push_back({kind, delay});
  }
  // Each case begins 10 s after the last, far beyond the longest delay of 2 s. For a delay of 2.0
  // starting at 10.0, nothing may be heard at 11.99 and the answer must be there at 12.0.
  double now = 10.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(kind_label(c.kind) + " after " + std::to_string(c.delay) + " s");
    ads.set_load_delay(c.delay);
    ads.update(now);
    request(c.kind);
    EXPECT_EQ(answer(c.kind), "nothing") << "answered inside the call";
    // With no delay there is no earlier moment to check; the answer is due at the very next
    // update.
    if (c.delay > 0) {
      ads.update(now + c.delay - 0.01);
      EXPECT_EQ(answer(c.kind), "nothing") << "answered early";
    }
    ads.update(now + c.delay);
    EXPECT_EQ(answer(c.kind), "loaded");
    now += 10.0;
    // Clears exactly what answer() looks at, without a full reset, so the clock keeps moving
    // forward from case to case.
    banner.reset();
    display_listener->heard.clear();
    video_listener->heard.clear();
  }
}

TEST_F(SimulatedAdsTest, ANonsenseDelayCountsAsNone) {
  // NaN fails every comparison and infinity is never reached, so a load using either one directly
  // would wait for ever. Treating them as zero gets an answer from the first update.
  for (double delay :
       {-3.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(delay);
    video_listener->heard.clear();
    ads.set_load_delay(delay);
    request(Kind::Video);
    ads.update(1.0);
    EXPECT_EQ(answer(Kind::Video), "loaded");
  }
}

TEST_F(SimulatedAdsTest, EveryRequestIsRecordedWithItsKindUnitAndTime) {
  ads.update(1.5);
  request(Kind::Banner);
  request(Kind::Interstitial);
  ads.update(2.25);
  request(Kind::Rewarded);
  ads.video().load("Android_Interstitial", video_listener);
  // The shows below are logged with this time although no update follows them: a request is
  // recorded when the call is made, not when it is answered.
  ads.update(3.0);
  ads.video().show("Android_Interstitial", video_listener);
  interstitial->show();
  rewarded->show();

  struct Expected {
    RequestKind kind;
    std::string unit;
    std::optional<BannerSize> size;
    std::optional<AdPosition> position;
    bool test_mode;
    double time;
  };
  // The first entry comes from fresh_run() in SetUp(). Only banners carry a size and a position;
  // the other kinds leave both empty.
  const std::vector<Expected> expected = {
      {RequestKind::Init, "1234567", {}, {}, false, 0.0},
      {RequestKind::Banner, "banner", BannerSize::Standard, AdPosition::BottomCenter, false, 1.5},
      {RequestKind::Interstitial, "interstitial", {}, {}, false, 1.5},
      {RequestKind::Rewarded, "rewarded", {}, {}, false, 2.25},
      {RequestKind::VideoLoad, "Android_Interstitial", {}, {}, false, 2.25},
      {RequestKind::VideoShow, "Android_Interstitial", {}, {}, false, 3.0},
      {RequestKind::InterstitialShow, "interstitial", {}, {}, false, 3.0},
      {RequestKind::RewardedShow, "rewarded", {}, {}, false, 3.0},
  };
  const auto& entries = ads.requests().entries();
  // Stops the test on a mismatch, so the loop below cannot index past the end of the log.
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].kind, expected[i].kind);
    EXPECT_EQ(entries[i].unit, expected[i].unit);
    EXPECT_EQ(entries[i].size, expected[i].size);
    EXPECT_EQ(entries[i].position, expected[i].position);
    EXPECT_EQ(entries[i].test_mode, expected[i].test_mode);
    EXPECT_DOUBLE_EQ(entries[i].time, expected[i].time);
  }
  EXPECT_EQ(ads.requests().count(RequestKind::Interstitial), 1u);
  EXPECT_EQ(ads.requests().count(RequestKind::VideoLoad, "Android_Interstitial"), 1u);
  EXPECT_EQ(ads.requests().count(RequestKind::VideoLoad, "Rewarded_Android"), 0u);
}

TEST_F(SimulatedAdsTest, TheInitialisationRecordKeepsTheTestFlag) {
  ads.video().initialise("7654321", true);
  EXPECT_TRUE(ads.requests().entries().back().test_mode);
  EXPECT_EQ(ads.requests().entries().back().unit, "7654321");
}

TEST_F(SimulatedAdsTest, ResetStartsAFreshRun) {
  request(Kind::Banner);
  request(Kind::Interstitial);
  // Set after the two display requests, so it applies to the video alone. The update at 0.5
  // answers the first two and leaves the video load pending across the reset.
  ads.set_load_delay(1.0);
  request(Kind::Video);
  ads.update(0.5);
  ads.set_fill(false);
  ASSERT_EQ(ads.display().banners_on_screen().size(), 1u);
  ASSERT_TRUE(interstitial->is_loaded());

  ads.reset();
  EXPECT_THAT(ads.requests().entries(), IsEmpty());
  EXPECT_THAT(ads.display().banners_on_screen(), IsEmpty());
  EXPECT_FALSE(ads.video().is_initialised());
  EXPECT_FALSE(interstitial->is_loaded()) << "ads of the last run are no longer known";
  EXPECT_TRUE(ads.display().settings().fill);
  EXPECT_TRUE(ads.video().settings().fill);
  EXPECT_DOUBLE_EQ(ads.video().settings().load_delay, 0.0);

  // Answers owed to the last run are dropped, and its ads stay harmless.
  banner->load_ad(AdRequest::Builder().build());
  interstitial->show();
  // Well past 1.0, when the video load of the earlier run was due, so an answer that survived the
  // reset would be heard by now.
  ads.update(5.0);
  EXPECT_THAT(video_listener->heard, IsEmpty());
  EXPECT_THAT(ads.display().banners_on_screen(), IsEmpty());
  EXPECT_THAT(ads.requests().entries(), IsEmpty());
  banner.reset();
  interstitial.reset();
}

TEST_F(SimulatedAdsTest, AVideoIsOnTopOfADisplayAdAndEndsFirst) {
  // Keeps both ads up until the test ends them, so the order in which they go depends only on
  // finish_showing(). Each call ends the topmost ad, and the third returns false because none is
  // left.
  ads.set_auto_finish(false);
  request(Kind::Interstitial);
  request(Kind::Video);
  ads.update(1.0);
  interstitial->show();
  ads.video().show("Rewarded_Android", video_listener);
  ads.update(2.0);

  ASSERT_TRUE(ads.showing());
  EXPECT_EQ(ads.showing()->kind, ShowingKind::Video);
  EXPECT_TRUE(ads.finish_showing(ShowOutcome::Completed));
  ASSERT_TRUE(ads.showing());
  EXPECT_EQ(ads.showing()->kind, ShowingKind::Interstitial);
  EXPECT_TRUE(ads.finish_showing(ShowOutcome::Skipped));
  EXPECT_FALSE(ads.showing());
  EXPECT_FALSE(ads.finish_showing(ShowOutcome::Skipped));
  // Both ads left the screen at once, but their listeners hear of it only in this update.
  ads.update(3.0);
  EXPECT_EQ(video_listener->heard.back(), "OnVideoAdShowComplete Rewarded_Android Completed");
  EXPECT_EQ(display_listener->heard.back(), "closed");
}

TEST_F(SimulatedAdsTest, TheOutcomeSetterReachesBothNetworks) {
  ads.set_outcome(ShowOutcome::Skipped);
  request(Kind::Video);
  request(Kind::Rewarded);
  ads.update(1.0);
  ads.video().show("Rewarded_Android", video_listener);
  rewarded->show();
  // Opens both shows; the update to 3.0 then ends them with the outcome that was set.
  ads.update(2.0);
  ads.update(3.0);
  EXPECT_EQ(video_listener->heard.back(), "OnVideoAdShowComplete Rewarded_Android Skipped");
  EXPECT_THAT(display_listener->heard, ElementsAre("loaded", "opening", "closed"))
      << "a skipped rewarded ad pays nothing";
}

}  // namespace
}  // namespace ads_test
