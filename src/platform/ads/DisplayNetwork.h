#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdPosition.h"
#include "platform/ads/BannerSize.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"

namespace engine::ads {

/// The display ad network: banners, interstitials and rewarded ads by unit identifier. The caller
/// owns what it creates; the network holds an ad strongly only from show() until it closes, so that
/// its opening, reward and close still arrive after the caller has moved on to a new one.
class DisplayNetwork {
 public:
  virtual ~DisplayNetwork() = default;
  /// A banner view for `unit_id`, not on screen until it loads.
  virtual std::shared_ptr<BannerView> create_banner_view(const std::string& unit_id,
                                                         BannerSize size, AdPosition position) = 0;
  /// An interstitial for `unit_id`, not loaded yet.
  virtual std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) = 0;
  /// A rewarded ad for `unit_id`, not loaded yet.
  virtual std::shared_ptr<RewardedAd> create_rewarded_ad(const std::string& unit_id) = 0;
};

}  // namespace engine::ads
