#pragma once

#include <string>
#include <string_view>

namespace engine::ads {

/// Which kind of full-screen ad is on screen.
enum class ShowingKind { Interstitial, Rewarded, Video };

/// Name of a showing kind ("Interstitial", "Rewarded", "Video").
std::string_view name(ShowingKind kind);

/// The full-screen ad a simulated network is showing, for the desktop overlay and the runner.
struct ShowingAd {
  ShowingKind kind = ShowingKind::Interstitial;
  /// Unit identifier, or placement for a video.
  std::string unit;
  /// Unscaled engine time at which it opened.
  double started_at = 0.0;
};

}  // namespace engine::ads
