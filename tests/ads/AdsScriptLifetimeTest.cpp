// The ad manager outlives its start-up scene and is replaced by the next start-up's.
#include <memory>

#include "ads/AdsScript.h"
#include "menus/MenuTestSupport.h"

namespace {

using engine::ads::RequestKind;
using menus_test::banners;

class AdsScriptLifetimeTest : public menus_test::StubbedGameTest {};

TEST_F(AdsScriptLifetimeTest, KeepsServingAfterItsSceneIsGone) {
  reach_menu();
  ASSERT_NE(AdsScript::instance, nullptr);
  EXPECT_FALSE(AdsScript::instance->attached());
  h.frames(3);  // past the menu's first-entry banner
  AdsScript::instance->ShowBanner("BottomLeft");
  h.frames(1);
  EXPECT_THAT(banners(h.ads()), ::testing::ElementsAre("MediumRectangle BottomLeft"));
  AdsScript::instance->ShowAdOnLevelCompleteOrPause();
  h.frames(1);
  ASSERT_TRUE(h.ads().showing());
}

TEST_F(AdsScriptLifetimeTest, NextStartUpReplacesItWithoutDanglingListeners) {
  reach_menu();
  std::weak_ptr<AdsScript> first = AdsScript::instance;
  // An answer still owed to the first manager when it is replaced.
  h.ads().set_load_delay(3.0);
  h.ads().display().settings().fill = false;
  AdsScript::instance->LoadRewardedAd();
  AdsScript::instance->LoadInerstitialAd();
  h.load(0);
  h.frames(2);
  EXPECT_TRUE(first.expired());
  ASSERT_NE(AdsScript::instance, nullptr);
  EXPECT_TRUE(AdsScript::instance->attached());
  h.advance(3.5);
  // Nobody heard the first manager's answers: the video that loaded for it was never shown.
  EXPECT_EQ(h.ads().requests().count(RequestKind::VideoShow), 0u);
  EXPECT_FALSE(h.logged("HandleRewardedAdFailedToLoad"));
}

TEST_F(AdsScriptLifetimeTest, ReplacedManagersBannerLeavesTheScreen) {
  reach_menu();
  h.frames(3);
  ASSERT_THAT(banners(h.ads()), ::testing::ElementsAre("Standard TopCenter"));
  h.prefs().set_int("ADSUNLOCK", 1);
  h.load(0);
  h.frames(2);
  EXPECT_TRUE(banners(h.ads()).empty());
}

}  // namespace
