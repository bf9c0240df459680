// The ad manager on its own object: banners by name, interstitials with their video fall-back,
// the ad switch, and the rewarded ads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsScript.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/time/Time.h"
#include "support/Harness.h"

namespace {

using engine::ads::AdPosition;
using engine::ads::BannerSize;
using engine::ads::RequestKind;
using engine::ads::ShowingKind;
using engine::ads::ShowOutcome;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs a single ad manager in the harness's scene against simulated ads. Prefs and ad settings
// changed before start() shape the start-up; changed after it, they affect only later calls.
class AdsScriptTest : public ::testing::Test {
 protected:
  engine::test::Harness h;
  // Null until start() is called; the scene's object holds the component.
  AdsScript* ads = nullptr;

  void SetUp() override { engine::Log::set_quiet(true); }

  /// The ad manager's start-up on an object of the running scene.
  void start() {
    ads = &h.scene().create_object("Ads").add_component<AdsScript>();
    // Two frames let the component start and the answers to its first requests arrive.
    h.frames(2);
  }
  // Banners on screen as "SIZE POSITION" lines, so that a failed comparison is easy to read.
  std::vector<std::string> banners() {
    std::vector<std::string> lines;
    for (const auto& b : h.ads().display().banners_on_screen())
      lines.push_back(
          fmt::format("{} {}", engine::ads::name(b.size), engine::ads::name(b.position)));
    return lines;
  }
  // Counts requests made, whether or not they were filled.
  std::size_t requests(RequestKind kind) { return h.ads().requests().count(kind); }
  std::size_t video_loads(const char* placement) {
    return h.ads().requests().count(RequestKind::VideoLoad, placement);
  }
  // A balance that was never stored reads as 0, which the tests that expect exactly 1000 rely on.
  int coins() { return h.prefs().get_int("TotalCoins"); }
};

// With ads on, start-up puts up one banner, requests one interstitial and initialises the video
// ads, all without freezing time.
TEST_F(AdsScriptTest, StartUpAsksForTheFirstAds) {
  start();
  EXPECT_EQ(AdsScript::instance.get(), ads);
  EXPECT_THAT(banners(), ElementsAre("MediumRectangle TopCenter"));
  EXPECT_EQ(requests(RequestKind::Interstitial), 1u);
  EXPECT_TRUE(h.ads().video().is_initialised());
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
}

// The menu consumes the mark as it starts, so the mark shows as the menu's first entry.
TEST_F(AdsScriptTest, LoadingMainOpensTheMenuAfterFiveSeconds) {
  // Switching ads off shows that the move to the menu does not depend on them.
  h.prefs().set_int("ADSUNLOCK", 1);
  start();
  h.advance(4.9);
  // 4.9 seconds in, the harness's own scene, index -1, is still running; the next 0.2 seconds pass
  // the five second mark.
  EXPECT_EQ(h.scene().build_index(), -1);
  EXPECT_FALSE(h.prefs().has_key("isMainLoading"));
  h.advance(0.2);
  EXPECT_EQ(h.scene().build_index(), 1);
  // The key must exist and read 0: a missing key alone would also read 0, so the value by itself
  // would not prove that the mark was set and then consumed.
  EXPECT_TRUE(h.prefs().has_key("isMainLoading"));
  EXPECT_EQ(h.prefs().get_int("isMainLoading"), 0);
}

// A name given to ShowBanner and the line banners() should then return.
struct BannerCase {
  const char* name;
  const char* shown;  // "" for none
};

class ShowBannerTest : public AdsScriptTest, public ::testing::WithParamInterface<BannerCase> {};

// The start-up banner is already on screen, so an unknown name that ends with no banner shows that
// the old one is removed even when nothing replaces it.
TEST_P(ShowBannerTest, ReplacesTheBannerByName) {
  start();
  ads->ShowBanner(GetParam().name);
  h.frames(1);
  if (*GetParam().shown == '\0') {
    EXPECT_THAT(banners(), IsEmpty());
  } else {
    EXPECT_THAT(banners(), ElementsAre(GetParam().shown));
  }
}

// Names are case-sensitive: "topcenter" and "TOPLEFT" match nothing. Some names share a result,
// such as "TopCenterBig" and "CenterBig", and the two bottom corners use the medium rectangle
// while the top corners use the standard size.
INSTANTIATE_TEST_SUITE_P(Names, ShowBannerTest,
                         ::testing::Values(BannerCase{"TopLeft", "Standard TopLeft"},
                                           BannerCase{"TopCenter", "Standard TopCenter"},
                                           BannerCase{"TopCenterBig", "MediumRectangle TopCenter"},
                                           BannerCase{"TopRight", "Standard TopRight"},
                                           BannerCase{"BottomLeft", "MediumRectangle BottomLeft"},
                                           BannerCase{"BottomRight", "MediumRectangle BottomRight"},
                                           BannerCase{"BottomCenter", "Standard BottomCenter"},
                                           BannerCase{"CenterBig", "MediumRectangle TopCenter"},
                                           BannerCase{"Smart", "Smart TopCenter"},
                                           BannerCase{"BottomBannerSmall", "Standard BottomCenter"},
                                           BannerCase{"Middle", ""}, BannerCase{"topcenter", ""},
                                           BannerCase{"TOPLEFT", ""}, BannerCase{"", ""}),
                         [](const auto& info) {
                           // GoogleTest does not accept an empty test name, so the empty banner
                           // name gets a word of its own.
                           return *info.param.name == '\0' ? std::string("Empty")
                                                           : std::string(info.param.name);
                         });

// The first two calls come within one frame, so the banner for "TopLeft" is dropped before it can
// appear. The third call replaces a banner that is already up.
TEST_F(AdsScriptTest, TwoBannersInARowLeaveOnlyTheSecond) {
  start();
  ads->ShowBanner("TopLeft");
  ads->ShowBanner("BottomRight");
  h.frames(1);
  EXPECT_THAT(banners(), ElementsAre("MediumRectangle BottomRight"));
  ads->ShowBanner("TopRight");
  h.frames(1);
  EXPECT_THAT(banners(), ElementsAre("Standard TopRight"));
}

// Ads are off at start-up, so there is no banner to remove; the second call checks that repeating
// it is harmless.
TEST_F(AdsScriptTest, RemoveBannerBeforeAnyBannerDoesNothing) {
  h.prefs().set_int("ADSUNLOCK", 1);
  start();
  ads->RemoveBanner();
  ads->RemoveBanner();
  EXPECT_THAT(banners(), IsEmpty());
}

// Even without any request the manager registers itself as the instance, so other code can still
// reach it.
TEST_F(AdsScriptTest, SwitchedOffAtStartUpAsksForNothing) {
  h.prefs().set_int("ADSUNLOCK", 1);
  start();
  EXPECT_TRUE(h.ads().requests().entries().empty());
  EXPECT_FALSE(h.ads().video().is_initialised());
  EXPECT_EQ(AdsScript::instance.get(), ads);
}

// With ads switched off after a banner went up, every ad moment leaves it there.
class SwitchedOffTest : public AdsScriptTest, public ::testing::WithParamInterface<const char*> {};

// Start-up runs with ads on and the switch changes afterwards, so each call has to read the
// preference anew and not rely on what start-up saw.
TEST_P(SwitchedOffTest, AdMomentsDoNothing) {
  start();
  h.prefs().set_int("ADSUNLOCK", 1);
  // Taken after start-up, so that only requests made by the moment under test would change the
  // count.
  const std::size_t before = h.ads().requests().entries().size();
  const std::string moment = GetParam();
  if (moment == "ShowBanner") ads->ShowBanner("TopLeft");
  if (moment == "ShowInterstitial") ads->ShowInterstitial();
  if (moment == "ShowAdOnLevelCompleteOrPause") ads->ShowAdOnLevelCompleteOrPause();
  if (moment == "ShowAdOnLevelFail") ads->ShowAdOnLevelFail();
  h.frames(2);
  EXPECT_EQ(h.ads().requests().entries().size(), before);
  EXPECT_FALSE(h.ads().showing());
  EXPECT_THAT(banners(), ElementsAre("MediumRectangle TopCenter"));
}

INSTANTIATE_TEST_SUITE_P(Moments, SwitchedOffTest,
                         ::testing::Values("ShowBanner", "ShowInterstitial",
                                           "ShowAdOnLevelCompleteOrPause", "ShowAdOnLevelFail"));

// Removal ignores the ad switch, and the banner is gone at once, without waiting for a frame.
TEST_F(AdsScriptTest, SwitchedOffStillRemovesTheBanner) {
  start();
  h.prefs().set_int("ADSUNLOCK", 1);
  ads->RemoveBanner();
  EXPECT_THAT(banners(), IsEmpty());
}

// The second interstitial request is made by showing the first one: one from start-up plus one
// renewal gives 2.
TEST_F(AdsScriptTest, ShownInterstitialIsRenewed) {
  start();
  ads->ShowInterstitial();
  h.frames(1);
  ASSERT_TRUE(h.ads().showing());
  EXPECT_EQ(h.ads().showing()->kind, ShowingKind::Interstitial);
  EXPECT_EQ(requests(RequestKind::Interstitial), 2u);
  EXPECT_EQ(video_loads("Android_Interstitial"), 0u);
}

// Filling is turned off before start-up, so the interstitial requested there never loads. Unlike
// the level-complete and level-fail moments, ShowInterstitial does not turn to a video.
TEST_F(AdsScriptTest, ShowInterstitialWithoutALoadedOneDoesNothing) {
  h.ads().display().settings().fill = false;
  start();
  ads->ShowInterstitial();
  h.frames(2);
  EXPECT_EQ(requests(RequestKind::InterstitialShow), 0u);
  EXPECT_EQ(requests(RequestKind::VideoLoad), 0u);
  EXPECT_FALSE(h.ads().showing());
}

// Both interstitial moments fall back to the video placement, and the video freezes the game
// however it was paused, then resumes it at 1.
struct FallbackCase {
  const char* moment;
  float scale_before;
};

// Covers both level moments, each from a given time scale.
class FallbackTest : public AdsScriptTest, public ::testing::WithParamInterface<FallbackCase> {};

// Only display ads are left unfilled, so the video placement can still load and take over.
TEST_P(FallbackTest, VideoPlacementFreezesThenResumes) {
  h.ads().display().settings().fill = false;
  start();
  engine::Time::set_time_scale(GetParam().scale_before);
  if (std::string(GetParam().moment) == "Fail") {
    ads->ShowAdOnLevelFail();
  } else {
    ads->ShowAdOnLevelCompleteOrPause();
  }
  // The video is requested within the call itself, before any frame runs.
  EXPECT_EQ(video_loads("Android_Interstitial"), 1u);
  h.frames(2);
  ASSERT_TRUE(h.ads().video().showing());
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
  // The video ends although the time scale is 0, so its length does not depend on game time.
  h.advance(1.1);
  EXPECT_FALSE(h.ads().video().showing());
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
}

// A scale of 0.00001 stands for a game that is already paused. Expecting 1 afterwards shows that
// the video does not restore the earlier scale.
INSTANTIATE_TEST_SUITE_P(Moments, FallbackTest,
                         ::testing::Values(FallbackCase{"CompleteOrPause", 1.0f},
                                           FallbackCase{"CompleteOrPause", 0.00001f},
                                           FallbackCase{"Fail", 0.00001f}));

// The video could load here as well; no video request may be made while an interstitial is ready.
TEST_F(AdsScriptTest, LoadedInterstitialIsPreferredToTheVideo) {
  start();
  ads->ShowAdOnLevelCompleteOrPause();
  h.frames(1);
  ASSERT_TRUE(h.ads().showing());
  EXPECT_EQ(h.ads().showing()->kind, ShowingKind::Interstitial);
  EXPECT_EQ(requests(RequestKind::VideoLoad), 0u);
}

// This turns off filling for display and video ads alike, so the video load fails too. Time is
// frozen only once a video shows, so a failed load must leave the paused scale of 0.00001 as it
// was.
TEST_F(AdsScriptTest, VideoFailuresAreLoggedAndLeaveTimeAlone) {
  h.ads().set_fill(false);
  start();
  engine::Time::set_time_scale(0.00001f);
  ads->LoadInerstitialAd();
  h.frames(2);
  EXPECT_TRUE(h.logged("Error showing Ad Unit Android_Interstitial: NoFill - "));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.00001f);
  EXPECT_EQ(video_loads("Android_Interstitial"), 1u);  // not retried
}

// ---- rewarded ads ----

class RewardedTest : public AdsScriptTest {
 protected:
  // Calls the base SetUp first, so that the log stays quiet here too.
  void SetUp() override {
    AdsScriptTest::SetUp();
    // Rewards in these tests come only from the events the test fires.
    h.ads().display().settings().completion_reward.reset();
    // A shown ad stays up until the test finishes it, leaving time to inject rewards.
    h.ads().display().settings().auto_finish = false;
  }
  // Needs start() first. One frame delivers the loaded ad and another brings it on screen. Showing
  // also requests the next rewarded ad, so two requests are logged after this.
  void show_rewarded() {
    ads->LoadRewardedAd();
    h.frames(1);
    ads->ShowRewardedVideo();
    h.frames(1);
    ASSERT_TRUE(h.ads().showing());
    ASSERT_EQ(h.ads().showing()->kind, ShowingKind::Rewarded);
  }
};

// A show without an ad neither displays anything nor requests one to make up for it.
TEST_F(RewardedTest, ShowBeforeAnyLoadDoesNothing) {
  start();
  ads->ShowRewardedVideo();
  h.frames(1);
  EXPECT_EQ(requests(RequestKind::RewardedShow), 0u);
  EXPECT_EQ(requests(RequestKind::Rewarded), 0u);
  EXPECT_FALSE(h.ads().showing());
}

// The load call logs readiness straight away, when the answer has not yet arrived, hence "False";
// one frame later the ad is loaded.
TEST_F(RewardedTest, LoadReportsWhetherItIsReady) {
  start();
  ads->LoadRewardedAd();
  EXPECT_TRUE(h.logged("False"));
  h.frames(1);
  EXPECT_TRUE(h.logged("HandleRewardedAdLoaded event received"));
  EXPECT_TRUE(ads->CheckRewardedVideoLoaded());
}

// The request count stays at 1, so neither the failure nor the attempt to show leads to another
// load.
TEST_F(RewardedTest, FailedLoadIsLoggedAndNotShown) {
  h.ads().display().settings().load_failure = "Network error";
  start();
  ads->LoadRewardedAd();
  h.frames(1);
  EXPECT_TRUE(h.logged("HandleRewardedAdFailedToLoad event received with message: Network error"));
  ads->ShowRewardedVideo();
  h.frames(1);
  EXPECT_EQ(requests(RequestKind::RewardedShow), 0u);
  EXPECT_EQ(requests(RequestKind::Rewarded), 1u);
}

// The parameter is the amount the ad network reports for the reward.
class RewardAmountTest : public RewardedTest, public ::testing::WithParamInterface<double> {};

// The reported amount and type appear in the log but do not affect the payment: 250 becomes 1250
// and then 2250, even for an amount of -3 or the type "gems". A second reward from the same
// showing pays again.
TEST_P(RewardAmountTest, EachEarnedRewardPaysExactlyOneThousand) {
  start();
  h.prefs().set_int("TotalCoins", 250);
  show_rewarded();
  ASSERT_TRUE(h.ads().display().inject_reward({"coins", GetParam()}));
  h.frames(1);
  EXPECT_EQ(coins(), 1250);
  EXPECT_TRUE(
      h.logged(fmt::format("HandleRewardedAdRewarded event received for {} coins", GetParam())));
  EXPECT_TRUE(h.logged("Congratulation You Recevie 1000 Coins"));
  ASSERT_TRUE(h.ads().display().inject_reward({"gems", GetParam()}));
  h.frames(1);
  EXPECT_EQ(coins(), 2250);
}

// Zero, a fraction and a negative amount would each change the balance differently if the reported
// amount were used.
INSTANTIATE_TEST_SUITE_P(Amounts, RewardAmountTest, ::testing::Values(0.0, 10.0, 2500.5, -3.0));

// The shown ad is replaced at once by the next request, yet its events still arrive.
TEST_F(RewardedTest, ShownAdKeepsPayingAfterItIsReplaced) {
  start();
  show_rewarded();
  // One request comes from the load and one from the show, so by now the manager holds a newer ad
  // than the one on screen.
  EXPECT_EQ(requests(RequestKind::Rewarded), 2u);
  h.ads().display().inject_reward({"coins", 5});
  // The reward is injected before the ad is finished as skipped, and it is still paid; closing the
  // ad does not take it back.
  h.ads().display().finish_showing(ShowOutcome::Skipped);
  h.frames(1);
  EXPECT_EQ(coins(), 1000);
  EXPECT_TRUE(h.logged("HandleRewardedAdOpening event received"));
  EXPECT_TRUE(h.logged("HandleRewardedAdClosed event received"));
}

// With ads switched off, a rewarded ad can still be loaded, shown and paid: the balance goes from
// 0 to 1000.
TEST_F(RewardedTest, AdSwitchDoesNotGateRewardedAds) {
  h.prefs().set_int("ADSUNLOCK", 1);
  start();
  show_rewarded();
  h.ads().display().inject_reward({"coins", 1});
  h.frames(1);
  EXPECT_EQ(coins(), 1000);
}

// How the video ends, and whether the reward line should then be logged.
struct VideoRewardCase {
  ShowOutcome outcome;
  bool rewarded_log;
};

class RewardedVideoTest : public AdsScriptTest,
                          public ::testing::WithParamInterface<VideoRewardCase> {};

// Unlike rewarded display ads, the video pays no coins: the balance of 10 stays the same for every
// outcome. The freeze is lifted after each outcome, including a failed one, so the game cannot
// stay stuck at scale 0.
TEST_P(RewardedVideoTest, VideoRewardOnlyLogs) {
  start();
  h.prefs().set_int("TotalCoins", 10);
  h.ads().video().settings().outcome = GetParam().outcome;
  ads->LoadRewardedAdVideo();
  // Two frames take the video from its request to being shown, at which point time is frozen.
  h.frames(2);
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
  h.advance(1.1);
  EXPECT_EQ(h.logged("rewared Player"), GetParam().rewarded_log);
  EXPECT_EQ(coins(), 10);
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
}

// Only a video watched to its end logs the reward.
INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedVideoTest,
                         ::testing::Values(VideoRewardCase{ShowOutcome::Completed, true},
                                           VideoRewardCase{ShowOutcome::Skipped, false},
                                           VideoRewardCase{ShowOutcome::Failed, false}));

}  // namespace
