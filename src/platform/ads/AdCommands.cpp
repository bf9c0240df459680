// The scenario runner's commands for the simulated ad networks: how they answer, and what the
// game asked of them.
#include "platform/ads/AdCommands.h"

#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "platform/ads/EnumNames.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/core/Engine.h"

namespace engine::ads {
namespace {

using R = CommandContext;

// Looks the simulation up through the context's engine on each call, so the commands keep no ad
// state of their own.
SimulatedAds& networks(R& r) {
  return SimulatedAds::of(r.engine());
}

void set_delay(R& r, const Command& c) {
  const double seconds = c.number(1);
  // NaN compares false with everything, so `seconds < 0` alone would let it through; the finite
  // check stops it, and infinity too.
  if (!std::isfinite(seconds) || seconds < 0) throw ScriptError("a delay is 0 or more seconds");
  networks(r).set_load_delay(seconds);
}

void set_video_outcome(R& r, const Command& c) {
  // The word is parsed before any network is touched, so an unknown outcome throws and leaves the
  // current setting as it was.
  const std::optional<ShowOutcome> outcome = show_outcome_from_name(c.arg(1).text);
  if (!outcome) throw ScriptError("ads video completed|skipped|failed");
  networks(r).video().settings().outcome = *outcome;
}

// Arguments count from the word after `ads`, so in `ads reward 10 "coins"` the amount is argument
// 1 and the type argument 2, giving Reward{"coins", 10}.
void inject_reward(R& r, const Command& c) {
  const double amount = c.number(1);
  if (!c.arg(2).quoted) throw ScriptError("the reward type is written in quotes");
  // Only the display network is asked, so a clip of the video network on screen does not count and
  // the command still throws.
  if (!networks(r).display().inject_reward(Reward{c.arg(2).text, amount}))
    throw ScriptError("no rewarded ad is showing");
}

void ads_command(R& r, const Command& c) {
  const std::string& what = c.arg(0).text;
  if (what == "fill") {
    networks(r).set_fill(c.boolean(1));
  } else if (what == "delay") {
    set_delay(r, c);
  } else if (what == "video") {
    set_video_outcome(r, c);
  } else if (what == "reward") {
    inject_reward(r, c);
  } else {
    throw ScriptError("ads fill|delay|video|reward ...");
  }
}

std::string banner_text(const BannerOnScreen& b) {
  return fmt::format("{} {}", name(b.size), name(b.position));
}

// The newest banner on screen decides, since the game keeps at most one up at a time.
void expect_banner_view(R& r, const Command& c) {
  const std::optional<BannerSize> size = banner_size_from_name(c.arg(0).text);
  const std::optional<AdPosition> position = ad_position_from_name(c.arg(1).text);
  if (!size || !position) throw ScriptError("expect banner-view SIZE POSITION");
  const auto shown = networks(r).display().banners_on_screen();
  // The empty test has to come first, because back() on an empty vector is undefined.
  const bool held =
      !shown.empty() && shown.back().size == *size && shown.back().position == *position;
  r.expect(c, held, fmt::format("{} {}", name(*size), name(*position)),
           shown.empty() ? "no banner" : banner_text(shown.back()));
}

// "video" counts placement loads, the request the game makes of the video network.
std::optional<RequestKind> request_kind(const std::string& text) {
  if (text == "video") return RequestKind::VideoLoad;
  return request_kind_from_name(text);
}

void expect_requests(R& r, const Command& c) {
  const std::optional<RequestKind> kind = request_kind(c.arg(0).text);
  if (!kind) throw ScriptError("unknown request kind '" + c.arg(0).text + "'");
  // The argument count tells the two forms apart: `expect requests video 2` has two and counts
  // every placement, while `expect requests video "rewardedVideo" 2` has three, filters by the
  // quoted name and reads the number from argument 2.
  const bool with_unit = c.args.size() > 2;
  if (with_unit && !c.arg(1).quoted) throw ScriptError("the unit or placement is quoted");
  const double wanted = c.number(with_unit ? 2 : 1);
  const RequestLog& log = networks(r).requests();
  const std::size_t count = with_unit ? log.count(*kind, c.arg(1).text) : log.count(*kind);
  // Comparing as doubles keeps a fractional expectation such as 1.5 from being cut down to 1 and
  // matching.
  r.expect(c, static_cast<double>(count) == wanted, fmt::format("{} requests", wanted),
           fmt::format("{}", count));
}

void expect_video_initialised(R& r, const Command& c) {
  const bool initialised = networks(r).video().is_initialised();
  r.expect(c, initialised == c.boolean(0), c.arg(0).text, initialised ? "true" : "false");
}

// The full-screen ad on top, by kind, or "none".
void expect_showing(R& r, const Command& c) {
  const std::string& wanted = c.arg(0).text;
  const std::optional<ShowingAd> ad = networks(r).showing();
  const std::string found = ad ? std::string(name(ad->kind)) : "none";
  // The wanted word is not checked against the known kinds, so a misspelt one is reported as a
  // failed expectation, not as a script error.
  r.expect(c, detail::same_name(found, wanted), wanted, found);
}

}  // namespace

// The `expect` entries are registered under two-word names, and their handlers read the first
// operand after the whole name as argument 0.
void register_ad_commands(CommandTable& table) {
  table.add("ads",
            "ads fill on|off | ads delay SECONDS | ads video completed|skipped|failed | "
            "ads reward AMOUNT \"TYPE\"",
            ads_command);
  table.add("expect banner-view", "expect banner-view SIZE POSITION", expect_banner_view);
  table.add("expect requests", "expect requests KIND [\"UNIT\"] N", expect_requests);
  table.add("expect video-initialised", "expect video-initialised true|false",
            expect_video_initialised);
  table.add("expect showing", "expect showing interstitial|rewarded|video|none", expect_showing);
}
}  // namespace engine::ads
