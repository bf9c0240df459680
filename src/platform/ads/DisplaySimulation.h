#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdPosition.h"
#include "platform/ads/BannerSize.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/DeliveryQueue.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RequestLog.h"
#include "platform/ads/RewardedAd.h"
#include "platform/ads/ShowOutcome.h"
#include "platform/ads/ShowingAd.h"

namespace engine::ads {

/// How the simulated display network answers. Every answer is decided from these values as it
/// falls due, not when it was asked for.
struct DisplaySettings {
  /// Whether loads find an ad; without fill they fail with "No fill".
  bool fill = true;
  /// Unscaled seconds between a load and its answer.
  double load_delay = 0.0;
  /// When set, every load fails with this message even with fill.
  std::optional<std::string> load_failure;
  /// When set, every show of a loaded ad fails with this message.
  std::optional<std::string> show_failure;
  /// How a showing ad ends by itself.
  ShowOutcome outcome = ShowOutcome::Completed;
  /// Unscaled seconds a showing ad stays up before it ends by itself.
  double show_duration = 1.0;
  /// Whether a showing ad ends by itself; the desktop turns this off and ends it on close.
  bool auto_finish = true;
  /// What a completed rewarded ad pays through its earned-reward event; none when empty.
  std::optional<Reward> completion_reward = Reward{"coins", 10.0};
};

/// A banner the simulated display network has on screen.
struct BannerOnScreen {
  std::string unit;
  BannerSize size = BannerSize::Standard;
  AdPosition position = AdPosition::TopCenter;
  /// Unscaled engine time at which it went on screen.
  double shown_at = 0.0;
};

/// Identifies one ad object inside a DisplaySimulation.
using AdId = std::uint64_t;

/// The state and rules of the simulated display network, shared with the ad objects it creates.
/// Those hold it weakly and address themselves by id, so an ad that outlives the network (held by
/// a static of the game past the engine's end) or a reset turns inert instead of dangling.
class DisplaySimulation : public std::enable_shared_from_this<DisplaySimulation> {
 public:
  /// A network that records its requests in `log`.
  explicit DisplaySimulation(std::shared_ptr<RequestLog> log);

  /// A new banner view; see DisplayNetwork.
  std::shared_ptr<BannerView> create_banner_view(const std::string& unit, BannerSize size,
                                                 AdPosition position);
  /// A new interstitial; see DisplayNetwork.
  std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit);
  /// A new rewarded ad; see DisplayNetwork.
  std::shared_ptr<RewardedAd> create_rewarded_ad(const std::string& unit);

  /// A banner view asks for an ad.
  void load_banner(AdId id);
  /// A banner view is destroyed by its owner.
  void destroy_banner(AdId id);
  /// A banner view's last owner let go of it.
  void forget_banner(AdId id);
  /// A full-screen ad asks for an ad.
  void load_full_screen(AdId id);
  /// Whether a full-screen ad has loaded and not been shown.
  bool is_loaded(AdId id) const;
  /// A full-screen ad asks to be shown.
  void show_full_screen(AdId id);
  /// A full-screen ad's last owner let go of it.
  void forget_full_screen(AdId id);

  /// Delivers every answer due by `unscaled_now`; time never runs backwards here.
  void update(double unscaled_now);
  /// The settings, to read and change.
  DisplaySettings& settings() { return settings_; }
  /// Banners on screen in the order they went on.
  std::vector<BannerOnScreen> banners_on_screen() const;
  /// The interstitial or rewarded ad on screen, if any.
  std::optional<ShowingAd> showing() const;
  /// Ends the showing ad with `outcome`; false when none is showing.
  bool finish_showing(ShowOutcome outcome);
  /// Fires an earned-reward event on the showing rewarded ad; false when none is showing.
  bool inject_reward(const Reward& reward);

 private:
  struct Banner {
    std::string unit;
    BannerSize size;
    AdPosition position;
    bool destroyed = false;
    bool on_screen = false;
    std::uint64_t shown_order = 0;
    double shown_at = 0.0;
  };
  struct FullScreen {
    ShowingKind kind;
    std::string unit;
    std::weak_ptr<FullScreenAd> ad;
    std::weak_ptr<RewardedAd> rewarded;
    bool loaded = false;
  };
  struct Showing {
    ShowingAd info;
    std::shared_ptr<FullScreenAd> ad;
    std::shared_ptr<RewardedAd> rewarded;
  };

  template <typename Interface>
  std::shared_ptr<Interface> create_full_screen(ShowingKind kind, const std::string& unit);
  void deliver_banner(AdId id);
  void deliver_load(AdId id);
  void deliver_show(AdId id);
  void finish_if_due();
  void record(RequestKind kind, const std::string& unit);

  std::shared_ptr<RequestLog> log_;
  DisplaySettings settings_;
  DeliveryQueue queue_;
  std::map<AdId, Banner> banners_;
  std::map<AdId, FullScreen> full_screen_;
  std::optional<Showing> showing_;
  AdId next_id_ = 1;
  std::uint64_t banners_shown_ = 0;
  double now_ = 0.0;
};

}  // namespace engine::ads
