// The scenario runner's `expect banner NAME|none`: banners by the names the game asks for them,
// which only the ad manager knows (two names give the same size and position).
#include "ads/BannerCommands.h"

#include <string>

#include <fmt/format.h>

#include "ads/AdsScript.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/core/Engine.h"

namespace {

using engine::CommandContext;

// What is on screen in the game's words: the name asked for last when that banner is the one
// showing, otherwise its size and position.
std::string banner_on_screen(CommandContext& r) {
  const auto shown = engine::ads::SimulatedAds::of(r.engine()).display().banners_on_screen();
  if (shown.empty()) return "none";
  const engine::ads::BannerOnScreen& newest = shown.back();
  const AdsScript* ads = AdsScript::instance.get();
  if (ads != nullptr && !ads->banner_name().empty() && newest.unit == ads->banner_unit() &&
      newest.size == ads->banner_size() && newest.position == ads->banner_position()) {
    return ads->banner_name();
  }
  return fmt::format("an unnamed {} banner at {}", engine::ads::name(newest.size),
                     engine::ads::name(newest.position));
}

void expect_banner(CommandContext& r, const engine::Command& c) {
  const engine::Token& wanted = c.arg(0);
  if (!wanted.quoted && wanted.text != "none")
    throw engine::ScriptError("expect banner \"NAME\" or expect banner none");
  const std::string found = banner_on_screen(r);
  r.expect(c, found == wanted.text, wanted.quoted ? "\"" + wanted.text + "\"" : "none",
           found == "none" ? found : "\"" + found + "\"");
}

}  // namespace

void register_banner_commands(engine::CommandTable& table) {
  table.add("expect banner", "expect banner \"NAME\"|none", expect_banner);
}
