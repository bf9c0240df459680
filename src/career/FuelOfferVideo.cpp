/*
 * Carries one rewarded video from tap to reward: the tap loads it, the load callback shows it, and
 * a completed showing calls Watch_Video_Yes on the manager. waiting_ spans that whole exchange and
 * is cleared when it ends, whether by completion, failure or an offer that closed meanwhile. The
 * offer is tested again at each stage, since its panel can close between callbacks.
 */
#include "career/FuelOfferVideo.h"

#include "ads/VideoPlacements.h"
#include "platform/ads/AdNetworks.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

ENGINE_REGISTER(FuelOfferVideo);

void FuelOfferVideo::describe(engine::Schema<FuelOfferVideo>& schema) {
  schema.field("manager", &FuelOfferVideo::manager)
      .field("waiting", &FuelOfferVideo::waiting_)
      .method("WatchVideoForFuel", &FuelOfferVideo::watch_video_for_fuel);
}

void FuelOfferVideo::watch_video_for_fuel() {
  // A second tap while the first video is on its way would queue a second video.
  if (waiting_ || !offer_open()) return;
  waiting_ = true;
  engine::ads::video_network().load(std::string(kRewardedPlacement), self());
}

void FuelOfferVideo::OnVideoAdLoaded(const std::string& placement_id) {
  // Results for other placements are ignored and leave waiting_ untouched.
  if (placement_id != kRewardedPlacement) return;
  // The offer may have run out while the video loaded; a late video would grant nothing.
  if (!offer_open()) {
    waiting_ = false;
    return;
  }
  engine::ads::video_network().show(placement_id, self());
}

void FuelOfferVideo::OnVideoAdFailedToLoad(const std::string& placement_id,
                                           engine::ads::VideoLoadError error,
                                           const std::string& message) {
  engine::log_warning("No fuel video {}: {} - {}", placement_id, engine::ads::name(error), message);
  no_video();
}

void FuelOfferVideo::OnVideoAdShowFailure(const std::string& placement_id,
                                          engine::ads::VideoShowError error,
                                          const std::string& message) {
  engine::log_warning("Fuel video {} did not show: {} - {}", placement_id, engine::ads::name(error),
                      message);
  no_video();
}

void FuelOfferVideo::OnVideoAdShowStart(const std::string&) {
  // Holds game time at zero during the video; OnVideoAdShowComplete sets it going again.
  engine::Time::set_time_scale(0.0f);
}

void FuelOfferVideo::OnVideoAdShowComplete(const std::string&,
                                           engine::ads::VideoCompletionState state) {
  // Both resets come before the completion test, so a skipped video also restarts time and allows
  // another tap.
  waiting_ = false;
  engine::Time::set_time_scale(1.0f);
  if (state != engine::ads::VideoCompletionState::Completed) {
    engine::log_info("Fuel video not finished; the offer stays open");
    return;
  }
  if (offer_open()) manager->Watch_Video_Yes();
}

bool FuelOfferVideo::offer_open() const {
  // The offer counts as open only while the manager and its panel exist and the panel itself is
  // switched on.
  return manager && manager->Watch_Video_Penal && manager->Watch_Video_Penal->active_self();
}

void FuelOfferVideo::no_video() {
  // Cleared even if the offer has closed, so that a later offer can load a video.
  waiting_ = false;
  if (offer_open()) manager->video_not_Available();
}

std::shared_ptr<FuelOfferVideo> FuelOfferVideo::self() {
  // shared_from_this needs the component to be owned by a shared_ptr already; the cast restores
  // the derived type that both listener interfaces hang on.
  return std::static_pointer_cast<FuelOfferVideo>(shared_from_this());
}
