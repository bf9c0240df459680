#pragma once

#include <string>

#include "platform/ads/FullScreenAd.h"

namespace engine::ads {

/// What the network says the player earned by watching a rewarded ad.
struct Reward {
  std::string type;
  double amount = 0.0;
};

/// A full-screen rewarded ad of the display network.
class RewardedAd : public FullScreenAd {
 public:
  /// The player has earned the reward; comes before `on_closed`.
  AdEvent<const Reward&> on_earned_reward{"earned reward"};
};

}  // namespace engine::ads
