#include "platform/ads/SimulatedDisplayNetwork.h"

#include <utility>

namespace engine::ads {

SimulatedDisplayNetwork::SimulatedDisplayNetwork(std::shared_ptr<RequestLog> log)
    : log_(std::move(log)), simulation_(std::make_shared<DisplaySimulation>(log_)) {}

std::shared_ptr<BannerView> SimulatedDisplayNetwork::create_banner_view(const std::string& unit_id,
                                                                        BannerSize size,
                                                                        AdPosition position) {
  return simulation_->create_banner_view(unit_id, size, position);
}

std::shared_ptr<InterstitialAd> SimulatedDisplayNetwork::create_interstitial(
    const std::string& unit_id) {
  return simulation_->create_interstitial(unit_id);
}

std::shared_ptr<RewardedAd> SimulatedDisplayNetwork::create_rewarded_ad(
    const std::string& unit_id) {
  return simulation_->create_rewarded_ad(unit_id);
}

void SimulatedDisplayNetwork::update(double unscaled_now) {
  // A callback may reset the network; the running simulation must outlive its own update.
  const std::shared_ptr<DisplaySimulation> running = simulation_;
  running->update(unscaled_now);
}

void SimulatedDisplayNetwork::reset() {
  log_->clear();
  // A new simulation, so that ads created before the reset lose their network and go quiet.
  simulation_ = std::make_shared<DisplaySimulation>(log_);
}

}  // namespace engine::ads
