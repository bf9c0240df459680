// The start-up scene: consent, the loading screen and the move to the main menu.
#include <string>

#include "ads/AdsScript.h"
#include "menus/Main_Loading.h"
#include "menus/MenuTestSupport.h"
#include "platform/time/Time.h"

namespace menus_test {
namespace {

using engine::ads::RequestKind;

constexpr const char* kPolicyPanel = "Canvas/PolicyPanel";
constexpr const char* kLoading = "Canvas/Loading";

class StartupTest : public GameTest {
 protected:
  std::size_t requests(RequestKind kind) { return h.ads().requests().count(kind); }
};

TEST_F(StartupTest, FreshStoreWaitsOnTheConsentPanel) {
  h.load(0);
  h.advance(10);
  EXPECT_EQ(scene_index(), 0);
  EXPECT_TRUE(active(kPolicyPanel));
  EXPECT_FALSE(active(kLoading));
  EXPECT_EQ(h.prefs().get_int("MainLoading"), 1);
  // Neither network is touched before consent.
  EXPECT_TRUE(h.ads().requests().entries().empty());
}

TEST_F(StartupTest, AcceptRecordsConsentAndTheMenuFollowsFiveSecondsLater) {
  h.load(0);
  h.frames(2);
  h.press(at("Canvas/PolicyPanel/AcceptButton"));
  EXPECT_EQ(h.prefs().get_string("Policy"), "Y");
  EXPECT_TRUE(active(kLoading));
  EXPECT_FALSE(active(kPolicyPanel));
  h.advance(4.9);
  EXPECT_EQ(scene_index(), 0);
  h.advance(0.2);
  EXPECT_EQ(scene_index(), 1);
}

TEST_F(StartupTest, OpeningThePolicyLinkRecordsNothing) {
  h.load(0);
  h.frames(2);
  h.press(at("Canvas/PolicyPanel/PolicyLinkButton"));
  EXPECT_FALSE(h.prefs().has_key("Policy"));
  EXPECT_TRUE(active(kPolicyPanel));
  EXPECT_TRUE(h.logged("https://confetti-drive.example/privacy"));
}

class StoredConsentTest : public StartupTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(StoredConsentTest, AnyStoredValueSkipsThePanel) {
  h.prefs().set_string("Policy", GetParam());
  h.load(0);
  h.frames(1);
  EXPECT_FALSE(active(kPolicyPanel));
  EXPECT_TRUE(active(kLoading));
  EXPECT_EQ(h.prefs().get_int("MainLoading"), 1);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredConsentTest, ::testing::Values("Y", "", "no"));

TEST_F(StartupTest, LoadingScreenStartsBothNetworks) {
  h.prefs().set_string("Policy", "Y");
  h.load(0);
  h.frames(2);
  // The settings file asks for test mode, so the display units are the test units.
  const auto& log = h.ads().requests();
  EXPECT_EQ(log.count(RequestKind::Init, "5501723"), 2u);  // the ad manager and the loader
  EXPECT_EQ(log.count(RequestKind::Interstitial, "cd-display-test-interstitial"), 1u);
  EXPECT_EQ(log.count(RequestKind::Banner, "cd-display-test-banner"), 1u);
  EXPECT_TRUE(h.ads().video().is_initialised());
  EXPECT_THAT(banners(h.ads()), ::testing::ElementsAre("MediumRectangle TopCenter"));
  EXPECT_TRUE(h.logged("Video ads initialization complete."));
}

TEST_F(StartupTest, AdsSwitchedOffStillInitialisesVideoAndMovesOn) {
  h.prefs().set_string("Policy", "Y");
  h.prefs().set_int("ADSUNLOCK", 1);
  h.load(0);
  h.frames(2);
  EXPECT_EQ(requests(RequestKind::Banner), 0u);
  EXPECT_EQ(requests(RequestKind::Interstitial), 0u);
  EXPECT_EQ(requests(RequestKind::Rewarded), 0u);
  EXPECT_EQ(requests(RequestKind::Init), 1u);  // the loading controller's only
  EXPECT_TRUE(h.ads().video().is_initialised());
  EXPECT_TRUE(wait_for_scene(1, 5.1));
  h.frames(3);
  // The ad manager's move still marks the first entry, and the menu still consumes it.
  EXPECT_EQ(h.prefs().get_int("isMainLoading"), 0);
  EXPECT_TRUE(banners(h.ads()).empty());
}

TEST_F(StartupTest, NoNetworkAnswerStillReachesTheMenu) {
  h.ads().set_fill(false);
  h.ads().video().settings().init_failure = engine::ads::VideoInitError::Internal;
  h.prefs().set_string("Policy", "Y");
  h.load(0);
  EXPECT_TRUE(wait_for_scene(1, 5.1));
  EXPECT_TRUE(h.logged("Video ads initialization failed: Internal - "));
}

// A video shown during the five seconds freezes both delays, since they count scaled time.
TEST_F(StartupTest, VideoDuringLoadingHoldsTheMove) {
  h.prefs().set_string("Policy", "Y");
  h.ads().video().settings().auto_finish = false;
  h.load(0);
  h.frames(2);
  call("Main_Loading", "ShowVideoAd");
  h.frames(2);
  ASSERT_TRUE(h.ads().video().showing());
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
  h.advance(8);
  EXPECT_EQ(scene_index(), 0);
  h.ads().video().finish_showing(engine::ads::ShowOutcome::Completed);
  h.frames(1);
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_TRUE(wait_for_scene(1, 5.1));
}

TEST_F(StartupTest, MenuIsEnteredOnceThroughTheFirstEntrySequence) {
  h.prefs().set_string("Policy", "Y");
  h.load(0);
  ASSERT_TRUE(wait_for_scene(1, 5.2));
  auto top_center_requests = [&] {
    std::size_t n = 0;
    for (const auto& r : h.ads().requests().entries())
      n += r.kind == RequestKind::Banner && r.size == engine::ads::BannerSize::Standard &&
           r.position == engine::ads::AdPosition::TopCenter;
    return n;
  };
  h.frames(1);  // the menu's start: the sequence waits before it asks
  EXPECT_EQ(h.prefs().get_int("isMainLoading"), 0);
  EXPECT_EQ(top_center_requests(), 0u);
  h.frames(2);
  EXPECT_EQ(top_center_requests(), 1u);
  h.frames(1);
  EXPECT_THAT(banners(h.ads()), ::testing::ElementsAre("Standard TopCenter"));
  // A later entry (back from a level) asks at once and only once.
  h.load(1);
  h.frames(1);
  EXPECT_EQ(top_center_requests(), 2u);
}

}  // namespace
}  // namespace menus_test
