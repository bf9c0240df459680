#pragma once

#include <memory>
#include <utility>

#include "platform/ads/BannerView.h"
#include "platform/ads/DisplaySimulation.h"

namespace engine::ads {

/// A banner view of the simulated display network; releasing it takes the banner off screen.
class SimulatedBannerView final : public BannerView {
 public:
  /// A view known to `simulation` as `id`.
  SimulatedBannerView(std::weak_ptr<DisplaySimulation> simulation, AdId id)
      : simulation_(std::move(simulation)), id_(id) {}
  /// Takes the banner off screen for good.
  ~SimulatedBannerView() override;
  SimulatedBannerView(const SimulatedBannerView&) = delete;
  SimulatedBannerView& operator=(const SimulatedBannerView&) = delete;

  /// Queues a load, answered after the network's load delay.
  void load_ad(const AdRequest& request) override;
  /// Takes the banner off screen and drops any load still unanswered.
  void destroy() override;

 private:
  std::weak_ptr<DisplaySimulation> simulation_;
  AdId id_;
};

}  // namespace engine::ads
