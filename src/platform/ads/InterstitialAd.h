#pragma once

#include "platform/ads/FullScreenAd.h"

namespace engine::ads {

/// A full-screen interstitial of the display network.
class InterstitialAd : public FullScreenAd {};

}  // namespace engine::ads
