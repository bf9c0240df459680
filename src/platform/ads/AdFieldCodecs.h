#pragma once

#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/FieldCodec.h"

namespace engine {

namespace ads_codec_detail {

/// What a held ad reads as by name: "none", "held" for a banner view, "loaded" or "not loaded"
/// for a full-screen ad. Ads are created at run time, so scene files cannot set them.
template <typename Ad>
struct AdHandleCodec {
  static constexpr const char* kind = "ad";
  static void load(std::shared_ptr<Ad>&, const nlohmann::json&, const LoadContext& ctx) {
    ctx.fail("ads are created at run time, not set in scenes");
  }
  static Value get(const std::shared_ptr<Ad>& f) {
    if (!f) return std::string("none");
    if constexpr (std::is_base_of_v<ads::FullScreenAd, Ad>) {
      return std::string(f->is_loaded() ? "loaded" : "not loaded");
    } else {
      return std::string("held");
    }
  }
  static void set(std::shared_ptr<Ad>&, const Value&) {
    throw ValueError("ads are created at run time, not set by name");
  }
};

}  // namespace ads_codec_detail

/// A component field holding a banner view, readable by name.
template <>
struct FieldCodec<std::shared_ptr<ads::BannerView>>
    : ads_codec_detail::AdHandleCodec<ads::BannerView> {};

/// A component field holding an interstitial, readable by name.
template <>
struct FieldCodec<std::shared_ptr<ads::InterstitialAd>>
    : ads_codec_detail::AdHandleCodec<ads::InterstitialAd> {};

/// A component field holding a rewarded ad, readable by name.
template <>
struct FieldCodec<std::shared_ptr<ads::RewardedAd>>
    : ads_codec_detail::AdHandleCodec<ads::RewardedAd> {};

}  // namespace engine
