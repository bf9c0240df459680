/*
 * Carries a video ad from loading to its end through the network's callbacks. load_placement
 * passes this component as the listener, the loaded callback asks for the show with the same
 * listener, and the start and completion callbacks stop and restart game time. The handler keeps
 * no state of its own: the placement arrives with each callback, and the time scale it sets is
 * global.
 */
#include "ads/VideoAdHandler.h"

#include "ads/VideoPlacements.h"
#include "platform/ads/AdNetworks.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

void VideoAdHandler::OnInitializationComplete() {
  engine::log_info("Video ads initialization complete.");
}

void VideoAdHandler::OnInitializationFailed(engine::ads::VideoInitError error,
                                            const std::string& message) {
  engine::log_error("Video ads initialization failed: {} - {}", engine::ads::name(error), message);
}

void VideoAdHandler::OnVideoAdLoaded(const std::string& placementId) {
  engine::log_info("Ad Loaded: {}", placementId);
  // The show call takes a listener of its own, so this component is passed again to receive the
  // start and completion callbacks that control the time scale.
  engine::ads::video_network().show(placementId, self());
}

void VideoAdHandler::OnVideoAdFailedToLoad(const std::string& placementId,
                                           engine::ads::VideoLoadError error,
                                           const std::string& message) {
  engine::log_error("Error showing Ad Unit {}: {} - {}", placementId, engine::ads::name(error),
                    message);
}

void VideoAdHandler::OnVideoAdShowFailure(const std::string& placementId,
                                          engine::ads::VideoShowError error,
                                          const std::string& message) {
  engine::log_error("Video ad {} failed to show: {} - {}", placementId, engine::ads::name(error),
                    message);
}

void VideoAdHandler::OnVideoAdShowStart(const std::string& placementId) {
  engine::log_info("Video ad {} started", placementId);
  engine::Time::set_time_scale(0.0f);
}

void VideoAdHandler::OnVideoAdShowClick(const std::string& placementId) {
  engine::log_info("Video ad {} clicked", placementId);
}

void VideoAdHandler::OnVideoAdShowComplete(const std::string& placementId,
                                           engine::ads::VideoCompletionState state) {
  engine::log_info("Video ad {} completed: {}", placementId, engine::ads::name(state));
  // Only the log line depends on the placement and the state. Time is resumed for every
  // completion, including a skipped video.
  if (placementId == kRewardedPlacement && state == engine::ads::VideoCompletionState::Completed)
    engine::log_info("rewared Player");
  engine::Time::set_time_scale(1.0f);
}

void VideoAdHandler::load_placement(std::string_view placement) {
  engine::ads::video_network().load(std::string(placement), self());
}

// The cast is valid because the object is itself a VideoAdHandler. It must already be owned by a
// shared_ptr, so this cannot be called from a constructor.
std::shared_ptr<VideoAdHandler> VideoAdHandler::self() {
  return std::static_pointer_cast<VideoAdHandler>(shared_from_this());
}
