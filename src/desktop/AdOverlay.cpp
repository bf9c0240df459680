/*
 * Draws the ads that the simulated networks report as showing, and lets a press or the back key
 * end the full-screen one. The overlay keeps no ad state of its own: each call asks the networks
 * afresh and works out the countdown from the ad's start time and `now`, so draw, press and back
 * must all be given the same clock. Drawing and hit testing share banner_rect and control_rect,
 * which keeps the area that takes a press equal to the area seen.
 */
#include "desktop/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/UiBatch.h"
#include "platform/ads/SimulatedAds.h"

namespace engine::desktop {
namespace {

const Color kBannerFill{0.98f, 0.97f, 0.9f, 1};
const Color kBannerEdge{0.55f, 0.5f, 0.3f, 1};
const Color kInk{0.2f, 0.2f, 0.22f, 1};

}  // namespace

Rect AdOverlay::banner_rect(const ads::BannerOnScreen& banner, const Rect& window) {
  const ads::BannerDimensions d =
      ads::banner_dimensions(banner.size, static_cast<int>(std::lround(window.width)),
                             static_cast<int>(std::lround(window.height)));
  const auto w = static_cast<float>(d.width), h = static_cast<float>(d.height);
  const float left = window.x, right = window.x + window.width - w;
  const float centre = window.x + (window.width - w) * 0.5f;
  // y grows upwards, so a top banner starts its own height below the upper edge: in a window 720
  // high at y 0, a banner 50 high starts at 670.
  const float bottom = window.y, top = window.y + window.height - h;
  switch (banner.position) {
    case ads::AdPosition::TopCenter:
      return {centre, top, w, h};
    case ads::AdPosition::BottomCenter:
      return {centre, bottom, w, h};
    case ads::AdPosition::TopLeft:
      return {left, top, w, h};
    case ads::AdPosition::TopRight:
      return {right, top, w, h};
    case ads::AdPosition::BottomLeft:
      return {left, bottom, w, h};
    case ads::AdPosition::BottomRight:
      return {right, bottom, w, h};
  }
  // A position outside the cases above falls back to the top centre.
  return {centre, top, w, h};
}

namespace {

std::string title_of(ads::ShowingKind kind) {
  switch (kind) {
    case ads::ShowingKind::Interstitial:
      return "Interstitial ad";
    case ads::ShowingKind::Rewarded:
      return "Rewarded ad";
    case ads::ShowingKind::Video:
      return "Video ad";
  }
  return "Ad";
}

// Rewarded and plain video ads share the longer countdown and can be skipped at any moment; an
// interstitial has to run out first.
bool is_video(ads::ShowingKind kind) {
  return kind != ads::ShowingKind::Interstitial;
}

}  // namespace

AdOverlay::Countdown AdOverlay::countdown(const ads::ShowingAd& ad, double now) {
  Countdown c;
  c.total = is_video(ad.kind) ? kVideoSeconds : kInterstitialSeconds;
  // Clamped at both ends: a video started at 10 s has 3.5 s left at 11.5 and 0 from 15 on, and a
  // `now` before the start gives the full 5.
  c.left = std::clamp(c.total - (now - ad.started_at), 0.0, c.total);
  return c;
}

// The upper right corner, as y grows upwards: a 1280 x 720 window at the origin puts the control
// at (1106, 640).
Rect AdOverlay::control_rect(const Rect& window) {
  constexpr float kWidth = 150, kHeight = 56, kMargin = 24;
  return {window.x + window.width - kWidth - kMargin, window.y + window.height - kHeight - kMargin,
          kWidth, kHeight};
}

bool AdOverlay::covering() const {
  return ads_.showing().has_value();
}

void AdOverlay::draw(UiBatch& batch, double now) const {
  draw_banners(batch);
  if (const auto ad = ads_.showing()) draw_full_screen(batch, *ad, now);
}

void AdOverlay::draw_banners(UiBatch& batch) const {
  const Rect window = batch.viewport().window_in_canvas();
  for (const ads::BannerOnScreen& banner : ads_.display().banners_on_screen()) {
    const Rect r = banner_rect(banner, window);
    batch.rect(r, kBannerFill);
    batch.frame(r, kBannerEdge, 2);
    const ads::BannerDimensions d =
        ads::banner_dimensions(banner.size, static_cast<int>(std::lround(window.width)),
                               static_cast<int>(std::lround(window.height)));
    const std::string label = "Ad " + std::to_string(d.width) + " x " + std::to_string(d.height);
    // Half the banner's height caps the text so that it fits a low banner: 50 high gives size 22,
    // 32 high gives 16.
    batch.text(r, label, std::min(22.0f, r.height * 0.5f), kInk);
  }
}

void AdOverlay::draw_full_screen(UiBatch& batch, const ads::ShowingAd& ad, double now) const {
  const Rect window = batch.viewport().window_in_canvas();
  batch.rect(window, {0.06f, 0.07f, 0.1f, 0.96f});
  const glm::vec2 centre{window.x + window.width * 0.5f, window.y + window.height * 0.5f};
  const Rect card{centre.x - 340, centre.y - 170, 680, 340};
  batch.rect(card, {0.16f, 0.2f, 0.3f, 1});
  batch.frame(card, {0.95f, 0.78f, 0.3f, 1}, 3);
  batch.text({card.x, card.y + 200, card.width, 90}, title_of(ad.kind), 48, Color::white());
  batch.text({card.x, card.y + 140, card.width, 50}, ad.unit, 22, {0.75f, 0.8f, 0.9f, 1});
  const Countdown c = countdown(ad, now);
  // Rounded up so that 0 is not shown while time remains: 2.1 s left reads as 3.
  const int seconds = static_cast<int>(std::ceil(c.left));
  std::string status;
  if (c.left > 0) {
    status = (is_video(ad.kind) ? "Reward in " : "Close in ") + std::to_string(seconds);
  } else {
    status = is_video(ad.kind) ? "Watched: reward earned" : "Thanks for watching";
  }
  batch.text({card.x, card.y + 60, card.width, 60}, status, 30, {0.95f, 0.85f, 0.45f, 1});
  // The bar fills as the countdown runs out.
  const Rect bar{card.x + 40, card.y + 36, card.width - 80, 10};
  batch.rect(bar, {1, 1, 1, 0.15f});
  // With 1.5 of 5 s left the bar covers 0.7 of its width. Both totals are positive constants, so
  // the division is defined.
  batch.rect({bar.x, bar.y, bar.width * static_cast<float>(1.0 - c.left / c.total), bar.height},
             {0.95f, 0.78f, 0.3f, 1});
  const Rect control = control_rect(window);
  const bool can_close = c.left <= 0;
  // An interstitial still counting down shows its seconds in place of a button, matching press()
  // and back(), which refuse to close it until then.
  if (!can_close && !is_video(ad.kind)) {
    batch.rect(control, {1, 1, 1, 0.08f});
    batch.text(control, std::to_string(seconds), 28, {1, 1, 1, 0.6f});
    return;
  }
  batch.rect(control, can_close ? Color{0.95f, 0.78f, 0.3f, 1} : Color{1, 1, 1, 0.2f});
  batch.text(control, can_close ? "Close \u2715" : "Skip \u25B6", 28,
             can_close ? kInk : Color::white());
}

// The countdown alone decides the outcome: a video left at 4.9 s is reported as Skipped, at 5 s as
// Completed. Callers check first that the ad may be ended.
void AdOverlay::end_showing(const ads::ShowingAd& ad, double now) {
  const bool watched = countdown(ad, now).left <= 0;
  ads_.finish_showing(watched ? ads::ShowOutcome::Completed : ads::ShowOutcome::Skipped);
}

bool AdOverlay::press(glm::vec2 canvas_point, const Rect& window, double now) {
  if (const auto ad = ads_.showing()) {
    if (control_rect(window).contains(canvas_point)) {
      // Too early a press on an interstitial's control ends nothing, yet it is still taken by the
      // return below, so it does not reach the game underneath.
      if (is_video(ad->kind) || countdown(*ad, now).left <= 0) end_showing(*ad, now);
    } else if (ad->kind == ads::ShowingKind::Video) {
      ads_.video().click_showing();
    }
    return true;
  }
  // No full-screen ad is showing here, so this comes down to the banners, which take the press
  // without acting on it.
  return covers(canvas_point, window);
}

bool AdOverlay::covers(glm::vec2 canvas_point, const Rect& window) const {
  if (covering()) return true;
  const auto& banners = ads_.display().banners_on_screen();
  return std::any_of(banners.begin(), banners.end(), [&](const ads::BannerOnScreen& banner) {
    return banner_rect(banner, window).contains(canvas_point);
  });
}

bool AdOverlay::back(double now) {
  const auto ad = ads_.showing();
  if (!ad) return false;
  // Follows the same rule as the on-screen control. A refused interstitial still returns true, so
  // the key does not act on the game behind it.
  if (is_video(ad->kind) || countdown(*ad, now).left <= 0) end_showing(*ad, now);
  return true;
}

}  // namespace engine::desktop
