#pragma once

#include <memory>
#include <utility>

#include "platform/ads/DisplaySimulation.h"

namespace engine::ads {

/// An interstitial or rewarded ad (`Interface`) of the simulated display network.
template <typename Interface>
class SimulatedFullScreenAd final : public Interface {
 public:
  /// An ad known to `simulation` as `id`.
  SimulatedFullScreenAd(std::weak_ptr<DisplaySimulation> simulation, AdId id)
      : simulation_(std::move(simulation)), id_(id) {}
  /// Lets the network forget the ad.
  ~SimulatedFullScreenAd() override {
    if (auto simulation = simulation_.lock()) simulation->forget_full_screen(id_);
  }

  /// Queues a load, answered after the network's load delay.
  void load_ad(const AdRequest&) override {
    if (auto simulation = simulation_.lock()) simulation->load_full_screen(id_);
  }
  /// Whether a load has been answered with an ad that has not been shown.
  bool is_loaded() const override {
    const auto simulation = simulation_.lock();
    return simulation && simulation->is_loaded(id_);
  }
  /// Queues the show of a loaded ad; an ad not loaded at this moment is not shown.
  void show() override {
    if (auto simulation = simulation_.lock()) simulation->show_full_screen(id_);
  }

 private:
  std::weak_ptr<DisplaySimulation> simulation_;
  AdId id_;
};

}  // namespace engine::ads
