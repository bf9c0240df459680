#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/DisplayNetwork.h"
#include "platform/ads/DisplaySimulation.h"
#include "platform/ads/RequestLog.h"

namespace engine::ads {

/// The display network as the game sees it, simulated: no I/O, deterministic, answering only from
/// update(). The settings, queries and controls are for the engine, tests, the scenario runner and
/// the desktop overlay. Ads the game still holds after a reset or after this network is gone stay
/// valid objects that do nothing.
class SimulatedDisplayNetwork final : public DisplayNetwork {
 public:
  /// A network recording into `log` (shared with the video network by SimulatedAds).
  explicit SimulatedDisplayNetwork(
      std::shared_ptr<RequestLog> log = std::make_shared<RequestLog>());

  /// A simulated banner view; see DisplayNetwork.
  std::shared_ptr<BannerView> create_banner_view(const std::string& unit_id, BannerSize size,
                                                 AdPosition position) override;
  /// A simulated interstitial; see DisplayNetwork.
  std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) override;
  /// A simulated rewarded ad; see DisplayNetwork.
  std::shared_ptr<RewardedAd> create_rewarded_ad(const std::string& unit_id) override;

  /// Delivers every answer due by `unscaled_now`; the engine calls it once per frame.
  void update(double unscaled_now);
  /// How the network answers, to read and change.
  DisplaySettings& settings() { return simulation_->settings(); }
  /// Banners on screen in the order they went on; a destroyed or released banner is gone.
  std::vector<BannerOnScreen> banners_on_screen() const { return simulation_->banners_on_screen(); }
  /// The interstitial or rewarded ad on screen, if any.
  std::optional<ShowingAd> showing() const { return simulation_->showing(); }
  /// Ends the showing ad as the player would: a completed rewarded ad pays its completion reward,
  /// then the ad closes. The events arrive with the next update. False when none is showing.
  bool finish_showing(ShowOutcome outcome) { return simulation_->finish_showing(outcome); }
  /// Fires an earned-reward event on the rewarded ad being shown, with the next update; false
  /// when no rewarded ad is showing.
  bool inject_reward(const Reward& reward) { return simulation_->inject_reward(reward); }
  /// Every request received.
  const RequestLog& requests() const { return *log_; }
  /// Back to a fresh run: default settings, no ads, no answers owed, an empty request log.
  void reset();

 private:
  std::shared_ptr<RequestLog> log_;
  std::shared_ptr<DisplaySimulation> simulation_;
};

}  // namespace engine::ads
