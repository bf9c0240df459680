#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/ads/ShowingAd.h"
#include "platform/ui/RectTransform.h"

namespace engine::ads {
class SimulatedAds;
struct BannerOnScreen;
}  // namespace engine::ads

namespace engine::desktop {

class UiBatch;

/// The simulated ad networks on screen: banners at their size and position, and the full-screen
/// interstitial, rewarded or video ad with its countdown and its close or skip control. The
/// player's choice ends the ad through the network, which tells the game's listeners.
class AdOverlay {
 public:
  /// Seconds an interstitial stays before it can be closed.
  static constexpr double kInterstitialSeconds = 3.0;
  /// Seconds a video or rewarded ad plays before it counts as watched.
  static constexpr double kVideoSeconds = 5.0;

  /// An overlay showing what `ads` has on screen.
  explicit AdOverlay(ads::SimulatedAds& ads) : ads_(ads) {}

  /// Draws the banners and the full-screen ad; `now` is the engine's unscaled time.
  void draw(UiBatch& batch, double now) const;
  /// A press at a point of the canvas; true when an ad took it (so the game must not see it).
  bool press(glm::vec2 canvas_point, const Rect& window, double now);
  /// The back key: closes or skips the full-screen ad; true when one was showing.
  bool back(double now);
  /// True while a full-screen ad covers the game.
  bool covering() const;
  /// True when a press at a point of the canvas would go to an ad rather than to the game.
  bool covers(glm::vec2 canvas_point, const Rect& window) const;

  /// Where a banner sits in a window of `window` canvas pixels.
  static Rect banner_rect(const ads::BannerOnScreen& banner, const Rect& window);
  /// Where a full-screen ad's close or skip control sits in a window of `window` canvas pixels.
  static Rect control_rect(const Rect& window);

 private:
  struct Countdown {
    double total = 0;
    double left = 0;
  };
  static Countdown countdown(const ads::ShowingAd& ad, double now);
  void draw_banners(UiBatch& batch) const;
  void draw_full_screen(UiBatch& batch, const ads::ShowingAd& ad, double now) const;
  void end_showing(const ads::ShowingAd& ad, double now);

  ads::SimulatedAds& ads_;
};

}  // namespace engine::desktop
