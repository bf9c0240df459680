#pragma once

#include <string_view>

/// The video network's interstitial placement, the fall-back when no display interstitial loaded.
inline constexpr std::string_view kInterstitialPlacement = "Android_Interstitial";
/// The video network's rewarded placement.
inline constexpr std::string_view kRewardedPlacement = "Rewarded_Android";
