// The scenario runner's ad commands: what they set, what they check, and their script errors.
#include <gtest/gtest.h>

#include <sstream>

#include "ads/BannerCommands.h"
#include "platform/scenario/ScenarioRunner.h"
#include "support/Harness.h"

namespace {

// One scenario script and the result it must give. The label becomes the last part of the test's
// name, so it has to be unique in the table and keep to letters, digits and underscores.
struct Script {
  const char* label;
  const char* text;
  // In the table, 0 is a script that ran to its end, 1 an expectation that did not hold, and 2 a
  // line the runner could not carry out, such as an unknown setting or a missing quote.
  int exit_code;
  // Searched for anywhere in the output, so a case pins the telling part of a message and not its
  // whole wording.
  const char* output;
};

class AdScripts : public ::testing::TestWithParam<Script> {};

TEST_P(AdScripts, EndWithTheirExitCodeAndSayWhy) {
  engine::Log::set_quiet(true);
  engine::test::Harness h;
  std::ostringstream out;
  // The ad commands are added to the engine's own. The table must be complete before the runner is
  // built, since it is moved into it.
  engine::CommandTable commands = engine::engine_commands();
  register_banner_commands(commands);
  engine::ScenarioRunner runner(h.engine(), out, 60.0f, std::move(commands));
  EXPECT_EQ(runner.run_text(GetParam().text, "t.scn"), GetParam().exit_code) << out.str();
  EXPECT_NE(out.str().find(GetParam().output), std::string::npos) << out.str();
}

// In the delay case two frames are far shorter than the 2 s delay, so no banner is up yet; 2.1 s
// more take it past. The video_fallback case turns fill back on only after start-up's requests
// went unfilled, so the ad asked for is a video, with time stopped until it ends. The failed_count
// case loads no scene, so it finds 0 requests.
INSTANTIATE_TEST_SUITE_P(
    Runner, AdScripts,
    ::testing::Values(
        Script{"start_up_ads",
               "prefs string Policy \"Y\"\nload 0\nframes 2\nexpect video-initialised true\n"
               "expect banner-view MediumRectangle TopCenter\nexpect requests interstitial 1\n"
               "expect requests init \"5501723\" 2\nexpect banner-view mediumrectangle topcenter\n"
               "expect showing none\n",
               0, ""},
        Script{
            "banner_by_name",
            "prefs string Policy \"Y\"\nload 0\nframes 2\ncall AdsScript.ShowBanner \"CenterBig\"\n"
            "frames 1\nexpect banner \"CenterBig\"\nexpect banner-view MediumRectangle TopCenter\n"
            "call AdsScript.ShowBanner \"nowhere\"\nframes 1\nexpect banner none\n",
            0, ""},
        Script{"start_up_banner_has_no_name",
               "prefs string Policy \"Y\"\nload 0\nframes 2\nexpect banner \"TopCenterBig\"\n", 1,
               "found \"an unnamed MediumRectangle banner at TopCenter\""},
        Script{"no_fill",
               "ads fill off\nprefs string Policy \"Y\"\nload 0\nframes 2\n"
               "expect banner none\nexpect video-initialised true\n",
               0, ""},
        Script{"video_fallback",
               "ads fill off\nads video skipped\nprefs string Policy \"Y\"\nload 0\nframes 2\n"
               "ads fill on\ncall AdsScript.ShowAdOnLevelCompleteOrPause\nframes 2\n"
               "expect showing video\nexpect timescale 0\n"
               "expect requests video \"Android_Interstitial\" 1\nadvance 1.1\n"
               "expect timescale 1\nexpect nolog \"rewared Player\"\n",
               0, ""},
        Script{"delay",
               "ads delay 2\nprefs string Policy \"Y\"\nload 0\nframes 2\n"
               "expect banner none\nadvance 2.1\n"
               "expect banner-view MediumRectangle TopCenter\n",
               0, ""},
        Script{"reward_without_rewarded_ad", "ads reward 10 \"coins\"\n", 2,
               "no rewarded ad is showing"},
        Script{"reward_type_unquoted", "ads reward 10 coins\n", 2, "quotes"},
        Script{"unknown_outcome", "ads video watched\n", 2, "completed|skipped|failed"},
        Script{"negative_delay", "ads delay -1\n", 2, "0 or more"},
        Script{"unknown_ads_setting", "ads volume 3\n", 2, "ads fill|delay|video|reward"},
        Script{"unknown_request_kind", "expect requests popups 1\n", 2,
               "unknown request kind 'popups'"},
        Script{"unquoted_banner_name", "expect banner TopCenter\n", 2, "expect banner \"NAME\""},
        Script{"bad_banner_view", "expect banner-view Huge TopCenter\n", 2,
               "expect banner-view SIZE POSITION"},
        Script{"failed_count", "expect requests interstitial 3\n", 1,
               "expected 3 requests, found 0"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
