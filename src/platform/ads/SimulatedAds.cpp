/*
 * Joins the two simulated networks into one engine subsystem, passing frame updates, settings and
 * controls on to both. They share one request log, so its entries keep the order of calls across
 * networks.
 */
#include "platform/ads/SimulatedAds.h"

#include <stdexcept>

namespace engine::ads {
namespace {

// Exists for its initialiser: the comma expression adds the factory during static initialisation,
// then yields true.
const bool registered =
    (Engine::add_subsystem_factory([](Engine&) { return std::make_unique<SimulatedAds>(); }), true);

}  // namespace

// `log_` is declared before the networks, so it is already built when handed to them.
SimulatedAds::SimulatedAds() : log_(std::make_shared<RequestLog>()), display_(log_), video_(log_) {}

SimulatedAds& SimulatedAds::of(Engine& engine) {
  auto* ads = engine.subsystem<SimulatedAds>();
  if (ads == nullptr) throw std::logic_error("the engine has no ad networks");
  return *ads;
}

void SimulatedAds::update(double unscaled_now) {
  display_.update(unscaled_now);
  video_.update(unscaled_now);
}

void SimulatedAds::reset() {
  display_.reset();
  video_.reset();
}

void SimulatedAds::set_fill(bool fill) {
  display_.settings().fill = fill;
  video_.settings().fill = fill;
}

void SimulatedAds::set_load_delay(double seconds) {
  display_.settings().load_delay = seconds;
  video_.settings().load_delay = seconds;
}

void SimulatedAds::set_outcome(ShowOutcome outcome) {
  display_.settings().outcome = outcome;
  video_.settings().outcome = outcome;
}

void SimulatedAds::set_auto_finish(bool on) {
  display_.settings().auto_finish = on;
  video_.settings().auto_finish = on;
}

std::optional<ShowingAd> SimulatedAds::showing() const {
  if (auto video = video_.showing()) return video;
  return display_.showing();
}

bool SimulatedAds::finish_showing(ShowOutcome outcome) {
  // Video goes first, as in showing(); short-circuiting leaves the display ad alone once a video
  // has ended.
  return video_.finish_showing(outcome) || display_.finish_showing(outcome);
}

}  // namespace engine::ads
