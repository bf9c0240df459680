#pragma once

#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

namespace engine::ads {

/// What interstitial and rewarded ads of the display network share: load, show and their events.
/// Events reach their subscribers from the engine's per-frame ad update, never from inside these
/// calls.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  /// Asks the network for an ad; `on_loaded` or `on_failed_to_load` answers.
  virtual void load_ad(const AdRequest& request) = 0;
  /// Whether an ad has loaded and has not been shown yet.
  virtual bool is_loaded() const = 0;
  /// Shows the loaded ad full screen; does nothing when none is loaded.
  virtual void show() = 0;

  /// An ad has loaded.
  AdEvent<> on_loaded{"loaded"};
  /// Loading failed; the network's message.
  AdEvent<const std::string&> on_failed_to_load{"failed to load"};
  /// The ad has opened full screen.
  AdEvent<> on_opening{"opening"};
  /// Showing failed; the network's message.
  AdEvent<const std::string&> on_failed_to_show{"failed to show"};
  /// The player has closed the ad.
  AdEvent<> on_closed{"closed"};
};

}  // namespace engine::ads
