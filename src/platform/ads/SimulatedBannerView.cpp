/*
 * Passes each banner call to the simulation by id, locking the weak pointer first so a view that
 * outlives its simulation does nothing.
 */
#include "platform/ads/SimulatedBannerView.h"

namespace engine::ads {

SimulatedBannerView::~SimulatedBannerView() {
  if (auto simulation = simulation_.lock()) simulation->forget_banner(id_);
}

void SimulatedBannerView::load_ad(const AdRequest&) {
  if (auto simulation = simulation_.lock()) simulation->load_banner(id_);
}

void SimulatedBannerView::destroy() {
  if (auto simulation = simulation_.lock()) simulation->destroy_banner(id_);
}

}  // namespace engine::ads
