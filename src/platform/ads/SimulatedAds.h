#pragma once

#include <memory>
#include <optional>

#include "platform/ads/RequestLog.h"
#include "platform/ads/ShowOutcome.h"
#include "platform/ads/ShowingAd.h"
#include "platform/ads/SimulatedDisplayNetwork.h"
#include "platform/ads/SimulatedVideoNetwork.h"
#include "platform/core/Engine.h"

namespace engine::ads {

/// Both simulated ad networks, a subsystem every engine owns: the game calls them through their
/// interfaces, while tests, the scenario runner and the desktop overlay use the controls here and
/// on each network. Everything runs on the main thread; callbacks into the game come only from
/// update(), which the engine calls once a frame after input.
class SimulatedAds : public FrameHooks {
 public:
  SimulatedAds();
  /// The networks of `engine`.
  static SimulatedAds& of(Engine& engine);

  /// The display network (banners, interstitials, rewarded ads).
  SimulatedDisplayNetwork& display() { return display_; }
  /// The display network, read-only.
  const SimulatedDisplayNetwork& display() const { return display_; }
  /// The video network (placements).
  SimulatedVideoNetwork& video() { return video_; }
  /// The video network, read-only.
  const SimulatedVideoNetwork& video() const { return video_; }

  /// Delivers both networks' due answers at this unscaled time.
  void update(double unscaled_now);
  void after_input(double unscaled_time) override { update(unscaled_time); }
  /// Both networks back to a fresh run.
  void reset();
  /// Every request either network received, in the order received.
  const RequestLog& requests() const { return *log_; }

  /// Switches fill on or off on both networks.
  void set_fill(bool fill);
  /// Sets both networks' load delay in unscaled seconds.
  void set_load_delay(double seconds);
  /// Sets how both networks' showing ads end by themselves.
  void set_outcome(ShowOutcome outcome);
  /// Switches both networks' self-ending of showing ads on (headless) or off (desktop).
  void set_auto_finish(bool on);

  /// The full-screen ad on top: a video when one shows, else the display network's.
  std::optional<ShowingAd> showing() const;
  /// Ends the ad showing() reports with `outcome`; false when none is showing.
  bool finish_showing(ShowOutcome outcome);

 private:
  std::shared_ptr<RequestLog> log_;
  SimulatedDisplayNetwork display_;
  SimulatedVideoNetwork video_;
};

}  // namespace engine::ads
