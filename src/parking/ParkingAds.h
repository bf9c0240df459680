#pragma once

#include <string>

// The parking scene asks the ad manager for ads at its fixed moments. The ad manager is made by the
// start-up scene, so a level opened without it (a test, a replayed bug) simply shows no ads.
namespace parking {

/// Replaces the banner by the named one.
void show_banner(const std::string& name);
/// Takes the banner down.
void remove_banner();
/// The interstitial of a level's end, fail or pause (with the video fall-back).
void show_level_end_ad();
/// A loaded display interstitial, if any.
void show_interstitial();

}  // namespace parking
