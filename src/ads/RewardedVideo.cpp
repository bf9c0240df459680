#include "ads/RewardedVideo.h"

#include "ads/VideoPlacements.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

ENGINE_REGISTER(RewardedVideo);

void RewardedVideo::describe(engine::Schema<RewardedVideo>& schema) {
  schema.field("inFlight", &RewardedVideo::in_flight_).field("offer", &RewardedVideo::offer_);
}

RewardedVideo& RewardedVideo::of(engine::Component& owner) {
  engine::GameObject& object = owner.game_object();
  if (auto* video = object.get_component<RewardedVideo>()) return *video;
  return object.add_component<RewardedVideo>();
}

// A second request while one is on its way would load a second video over the first and pay
// whichever offer was asked for last.
bool RewardedVideo::play(int offer, Handler on_result, Wanted still_wanted) {
  if (in_flight_) return false;
  in_flight_ = true;
  offer_ = offer;
  on_result_ = std::move(on_result);
  still_wanted_ = std::move(still_wanted);
  engine::ads::video_network().load(std::string(kRewardedPlacement), self());
  return true;
}

void RewardedVideo::OnVideoAdLoaded(const std::string& placementId) {
  if (!ours(placementId)) return;
  if (still_wanted_ && !still_wanted_()) {
    engine::log_info("Rewarded video {} loaded after its offer ended; not shown", placementId);
    in_flight_ = false;
    return;
  }
  engine::ads::video_network().show(placementId, self());
}

void RewardedVideo::OnVideoAdFailedToLoad(const std::string& placementId,
                                          engine::ads::VideoLoadError error,
                                          const std::string& message) {
  if (!ours(placementId)) return;
  engine::log_warning("Rewarded video {} did not load: {} - {}", placementId,
                      engine::ads::name(error), message);
  finish(ShowResult::Failed);
}

// The game was not frozen for a video that never started, so the time scale is left alone.
void RewardedVideo::OnVideoAdShowFailure(const std::string& placementId,
                                         engine::ads::VideoShowError error,
                                         const std::string& message) {
  if (!ours(placementId)) return;
  engine::log_warning("Rewarded video {} did not show: {} - {}", placementId,
                      engine::ads::name(error), message);
  finish(ShowResult::Failed);
}

void RewardedVideo::OnVideoAdShowStart(const std::string& placementId) {
  if (ours(placementId)) engine::Time::set_time_scale(0.0f);
}

void RewardedVideo::OnVideoAdShowClick(const std::string&) {}

void RewardedVideo::OnVideoAdShowComplete(const std::string& placementId,
                                          engine::ads::VideoCompletionState state) {
  if (!ours(placementId)) return;
  engine::Time::set_time_scale(1.0f);
  finish(show_result(state));
}

bool RewardedVideo::ours(const std::string& placement_id) const {
  return in_flight_ && placement_id == kRewardedPlacement;
}

// The request is over before its handler runs, so that the handler may offer the next video.
void RewardedVideo::finish(ShowResult result) {
  in_flight_ = false;
  const Handler handler = std::move(on_result_);
  on_result_ = nullptr;
  still_wanted_ = nullptr;
  if (handler) handler(result, offer_);
}

std::shared_ptr<RewardedVideo> RewardedVideo::self() {
  return std::static_pointer_cast<RewardedVideo>(shared_from_this());
}
