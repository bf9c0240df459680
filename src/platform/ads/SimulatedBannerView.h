#pragma once

#include <memory>

#include "platform/ads/BannerView.h"
#include "platform/ads/DisplaySimulation.h"

namespace engine::ads {

/// A banner view of the simulated display network; releasing it takes the banner off screen.
class SimulatedBannerView final : public BannerView {
 public:
  /// A view known to `simulation` as `id`.
  SimulatedBannerView(std::weak_ptr<DisplaySimulation> simulation, AdId id)
      : simulation_(std::move(simulation)), id_(id) {}
  ~SimulatedBannerView() override;
  SimulatedBannerView(const SimulatedBannerView&) = delete;
  SimulatedBannerView& operator=(const SimulatedBannerView&) = delete;

  void load_ad(const AdRequest& request) override;
  void destroy() override;

 private:
  std::weak_ptr<DisplaySimulation> simulation_;
  AdId id_;
};

}  // namespace engine::ads
