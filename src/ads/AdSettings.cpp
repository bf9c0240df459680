/*
 * Turns the ad settings asset from JSON into an AdSettings value, all or nothing. The two lookup
 * helpers check the type of one member and report a fault through a LoadContext, which parse
 * extends by a key for each nested section. Every exception derived from std::exception, from
 * finding the file to the last field, ends in load as one logged error and an empty optional.
 */
#include "ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Asset.h"
#include "platform/core/JsonFile.h"
#include "platform/core/LoadContext.h"
#include "platform/log/Log.h"

namespace {

const nlohmann::json& section(const nlohmann::json& doc, const char* key,
                              const engine::LoadContext& ctx) {
  // The lookup below relies on fail not returning, because operator[] on a const json value must
  // not be given a missing key.
  if (!doc.contains(key) || !doc[key].is_object()) ctx.at(key).fail("expected an object");
  return doc[key];
}

std::string text(const nlohmann::json& object, const char* key, const engine::LoadContext& ctx) {
  if (!object.contains(key) || !object[key].is_string()) ctx.at(key).fail("expected a string");
  return object[key].get<std::string>();
}

AdSettings parse(const nlohmann::json& doc, const engine::LoadContext& ctx) {
  if (!doc.is_object()) ctx.fail("the ad settings are one object");
  AdSettings s;
  s.app_id = text(doc, "app_id", ctx);
  // A fault inside the section is reported under "display", so a missing "banner" is not mistaken
  // for a top-level key.
  const engine::LoadContext display_at = ctx.at("display");
  const nlohmann::json& display = section(doc, "display", ctx);
  s.banner_id = text(display, "banner", display_at);
  s.interstitial_id = text(display, "interstitial", display_at);
  s.rewarded_id = text(display, "rewarded", display_at);
  s.test_banner_id = text(display, "test_banner", display_at);
  s.test_interstitial_id = text(display, "test_interstitial", display_at);
  s.test_rewarded_id = text(display, "test_rewarded", display_at);
  const engine::LoadContext video_at = ctx.at("video");
  const nlohmann::json& video = section(doc, "video", ctx);
  s.video_game_id = text(video, "game_id", video_at);
  // The switch is required: a missing key fails like a wrong type does, instead of falling back to
  // the struct's false.
  if (!doc.contains("test_mode") || !doc["test_mode"].is_boolean())
    ctx.at("test_mode").fail("expected true or false");
  s.test_mode = doc["test_mode"].get<bool>();
  return s;
}

}  // namespace

std::optional<AdSettings> AdSettings::load(const std::string& asset_path) {
  try {
    const std::string file = engine::Assets::file_for(asset_path, ".json");
    engine::LoadContext ctx;
    ctx.file = file;
    return parse(engine::read_json_file(file), ctx);
  } catch (const std::exception& e) {
    engine::log_error("Ad settings not loaded: {}", e.what());
    return std::nullopt;
  }
}
