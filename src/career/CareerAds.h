#pragma once

#include <string>

// The career scenes ask the ad manager for ads at their fixed moments. The ad manager is made by
// the start-up scene, so a level opened without it (a test, a replayed bug) simply shows no ads.
namespace career {

/// Starts the video network with the game identifier unless it is already started.
void start_video_network();
/// Replaces the banner by the named one.
void show_banner(const std::string& name);
/// The interstitial of a level's end or pause (with the video fall-back).
void show_level_end_ad();
/// A loaded display interstitial, if any.
void show_interstitial();

}  // namespace career
