#pragma once

#include <optional>
#include <string>

/// The ad identifiers and the test switch, kept in assets/config/ads.json rather than in code or
/// scenes, so that a release changes them in one place.
struct AdSettings {
  std::string app_id;
  std::string banner_id;
  std::string interstitial_id;
  std::string rewarded_id;
  /// The display network's test units, used instead of the three above in test mode.
  std::string test_banner_id;
  std::string test_interstitial_id;
  std::string test_rewarded_id;
  /// The video network's game identifier (seven digits).
  std::string video_game_id;
  bool test_mode = false;

  /// Reads the settings from the asset `asset_path`; logs one error naming the file and the
  /// fault, and gives nothing, when the file is missing or malformed.
  static std::optional<AdSettings> load(const std::string& asset_path = "config/ads");
};
