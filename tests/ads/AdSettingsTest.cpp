// The ad identifiers come from the settings file into the fields that carry them.
#include <string>

#include "ads/AdSettings.h"
#include "ads/AdsScript.h"
#include "menus/Main_Loading.h"
#include "menus/MenuTestSupport.h"
#include "platform/core/Registry.h"

namespace {

using engine::ads::RequestKind;

// Reads a component's field through its registered schema and returns it as text. Strings come
// back inside quotes, which is why the tests compare with "\"app-1\"". The cast is needed because
// the getter takes a non-const component; nothing is written. The name must be one the component's
// schema describes.
std::string field(const engine::Component& c, const char* name) {
  const engine::Value v = c.type_info()->field(name)->get(const_cast<engine::Component&>(c));
  return engine::value_to_string(v);
}

// Every identifier differs, so a value landing in the wrong field shows up. The word "false"
// occurs once only, which the test mode case depends on.
const char* kValidSettings = R"({
  "app_id": "app-1",
  "display": {"banner": "live-banner", "interstitial": "live-inter", "rewarded": "live-reward",
              "test_banner": "test-banner", "test_interstitial": "test-inter",
              "test_rewarded": "test-reward"},
  "video": {"game_id": "7654321"},
  "test_mode": false
})";

class AdSettingsTest : public menus_test::StubbedGameTest {
 protected:
  // Call this before the ad manager starts, as the identifiers are picked up during start-up.
  void use(const std::string& settings) { assets.write("config/ads.json", settings); }
  void start_ads() {
    // The scene's object holds the component; `ads` only points to it.
    ads = &h.scene().create_object("Ads").add_component<AdsScript>();
    h.frames(2);
  }
  AdsScript* ads = nullptr;
};

// Writes no settings of its own, so load() reads what is already in place.
TEST_F(AdSettingsTest, TheGameShipsValidSettings) {
  EXPECT_TRUE(AdSettings::load().has_value());
}

// Checks both ends: the fields hold the live identifiers, and the requests made at start-up carry
// them.
TEST_F(AdSettingsTest, LiveIdentifiersOutsideTestMode) {
  use(kValidSettings);
  start_ads();
  EXPECT_EQ(field(*ads, "app_ID"), "\"app-1\"");
  EXPECT_EQ(field(*ads, "BannerAD_ID"), "\"live-banner\"");
  EXPECT_EQ(field(*ads, "Interstitial_ID"), "\"live-inter\"");
  EXPECT_EQ(field(*ads, "RewardedAds_ID"), "\"live-reward\"");
  EXPECT_EQ(field(*ads, "VideoAd_ID"), "\"7654321\"");
  EXPECT_EQ(field(*ads, "TestAD"), "false");
  EXPECT_EQ(h.ads().requests().count(RequestKind::Banner, "live-banner"), 1u);
  EXPECT_EQ(h.ads().requests().count(RequestKind::Init, "7654321"), 1u);
}

TEST_F(AdSettingsTest, TestModeSwapsInTheTestUnits) {
  std::string settings = kValidSettings;
  // Replaces the five letters of "false", turning test_mode on and leaving the rest as it was.
  settings.replace(settings.find("false"), 5, "true");
  use(settings);
  start_ads();
  EXPECT_EQ(field(*ads, "BannerAD_ID"), "\"test-banner\"");
  EXPECT_EQ(field(*ads, "Interstitial_ID"), "\"test-inter\"");
  // Start-up does not ask for a rewarded ad, so the test has to.
  ads->LoadRewardedAd();
  EXPECT_EQ(h.ads().requests().count(RequestKind::Rewarded, "test-reward"), 1u);
  // The video initialisation is the first request logged, and it carries the test flag along.
  const auto& init = h.ads().requests().entries().front();
  EXPECT_EQ(init.kind, RequestKind::Init);
  EXPECT_TRUE(init.test_mode);
}

// Two Init requests are expected because the loading controller and the ad manager each start the
// video ads with this identifier.
TEST_F(AdSettingsTest, LoadingControllerTakesTheSameGameIdentifier) {
  use(kValidSettings);
  h.prefs().set_string("Policy", "Y");
  h.load(0);
  h.frames(2);
  EXPECT_EQ(field(*h.find<Main_Loading>(), "VideoAd_ID"), "\"7654321\"");
  EXPECT_EQ(h.ads().requests().count(RequestKind::Init, "7654321"), 2u);
}

// A bad settings file and a piece of the message that must be logged for it.
struct BrokenCase {
  const char* label;
  const char* content;  // nullptr: no file
  const char* reason;
};

class BrokenSettingsTest : public AdSettingsTest,
                           public ::testing::WithParamInterface<BrokenCase> {};

// Bad settings are reported once and the start-up goes on, menu and all.
TEST_P(BrokenSettingsTest, ReportedAndTheGameGoesOn) {
  if (GetParam().content == nullptr) {
    assets.remove("config/ads.json");
  } else {
    use(GetParam().content);
  }
  // Loading directly first ties the logged reason to the settings themselves, before any scene
  // starts.
  EXPECT_FALSE(AdSettings::load().has_value());
  EXPECT_TRUE(h.logged("Ad settings not loaded"));
  EXPECT_TRUE(h.logged(GetParam().reason));
  h.prefs().set_string("Policy", "Y");
  h.load(0);
  // The menu opens after five seconds of loading; 5.2 leaves a small margin.
  EXPECT_TRUE(wait_for_scene(1, 5.2));
}

// Faults in the structure are reported by their path in the JSON. "MissingUnit" lacks several
// units, and the path of the interstitial must be among what is logged; "WrongType" gives the game
// identifier as a number where a string is required.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSettingsTest,
    ::testing::Values(BrokenCase{"Missing", nullptr, "cannot open the file"},
                      BrokenCase{"BadJson", "{\"app_id\": ", "line 1"},
                      BrokenCase{"NotAnObject", "[1, 2]", "one object"},
                      BrokenCase{
                          "MissingUnit",
                          R"({"app_id": "a", "display": {"banner": "b"}, "video": {"game_id": "1"},
                       "test_mode": false})",
                          "/display/interstitial"},
                      BrokenCase{"WrongType",
                                 R"({"app_id": "a", "display": {"banner": "b", "interstitial": "i",
                       "rewarded": "r", "test_banner": "tb", "test_interstitial": "ti",
                       "test_rewarded": "tr"}, "video": {"game_id": 1234567},
                       "test_mode": false})",
                                 "/video/game_id"},
                      BrokenCase{"TestModeNotABoolean",
                                 R"({"app_id": "a", "display": {"banner": "b", "interstitial": "i",
                       "rewarded": "r", "test_banner": "tb", "test_interstitial": "ti",
                       "test_rewarded": "tr"}, "video": {"game_id": "1"}, "test_mode": "yes"})",
                                 "/test_mode"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
