#pragma once

#include "platform/ads/AdRequest.h"

namespace engine::ads {

/// A banner of the display network at a fixed size and position. It goes on screen once a load
/// succeeds, and leaves it when destroyed or when its last owner lets go of it, so that a banner
/// nobody holds can never be stuck on screen.
class BannerView {
 public:
  virtual ~BannerView() = default;
  /// Asks the network for an ad; a destroyed view ignores this.
  virtual void load_ad(const AdRequest& request) = 0;
  /// Takes the banner off screen for good; destroying it again does nothing.
  virtual void destroy() = 0;
};

}  // namespace engine::ads
