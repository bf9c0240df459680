/*
 * Simulates a video ad network driven by a clock that moves only in update(). Initialise, load and
 * show calls are logged at once and queued; their success is decided when the queue delivers them,
 * from the settings and state of that moment. A placement must be loaded on an initialised network
 * before its show can open, and one video shows at a time. Ending a video, by timer or by request,
 * also queues its completion, so listeners are called from update() alone.
 */
#include "platform/ads/SimulatedVideoNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/ads/GuardedCall.h"

namespace engine::ads {
namespace {

VideoCompletionState completion_state(ShowOutcome outcome) {
  switch (outcome) {
    case ShowOutcome::Completed:
      return VideoCompletionState::Completed;
    case ShowOutcome::Skipped:
      return VideoCompletionState::Skipped;
    case ShowOutcome::Failed:
      return VideoCompletionState::Unknown;
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return VideoCompletionState::Unknown;
}

}  // namespace

SimulatedVideoNetwork::SimulatedVideoNetwork(std::shared_ptr<RequestLog> log)
    : log_(std::move(log)) {}

void SimulatedVideoNetwork::initialise(const std::string& game_id, bool test_mode,
                                       std::weak_ptr<VideoInitializationListener> listener) {
  record(RequestKind::Init, game_id, test_mode);
  // Due at the current time, since the load delay applies to loads only. Until this is delivered
  // the network still counts as uninitialised.
  queue_.schedule(now_, [this, game_id, listener = std::move(listener)] {
    deliver_initialisation(game_id, listener);
  });
}

void SimulatedVideoNetwork::load(const std::string& placement_id,
                                 std::weak_ptr<VideoLoadListener> listener) {
  record(RequestKind::VideoLoad, placement_id);
  // The due time is fixed here: a load at 5.0 with a usable delay of 2.0 falls due at 7.0, even if
  // the delay changes meanwhile. Fill and failure settings are read only on delivery.
  queue_.schedule(now_ + usable_seconds(settings_.load_delay),
                  [this, placement_id, listener = std::move(listener)] {
                    deliver_load(placement_id, listener);
                  });
}

void SimulatedVideoNetwork::show(const std::string& placement_id,
                                 std::weak_ptr<VideoShowListener> listener) {
  record(RequestKind::VideoShow, placement_id);
  // Readiness is not checked here, so a show requested while its load is pending can still open if
  // the load is delivered first.
  queue_.schedule(now_, [this, placement_id, listener = std::move(listener)] {
    deliver_show(placement_id, listener);
  });
}

void SimulatedVideoNetwork::update(double unscaled_now) {
  // An earlier time leaves the clock alone: after 5.0, an update with 4.0 still runs at 5.0.
  now_ = std::max(now_, unscaled_now);
  // Ending before delivering means an ad that opens in this update stays up until a later one,
  // however short its duration, so the game always sees it on screen for a frame.
  finish_if_due();
  queue_.run_due(now_);
}

std::optional<ShowingAd> SimulatedVideoNetwork::showing() const {
  if (!showing_) return std::nullopt;
  return ShowingAd{ShowingKind::Video, showing_->placement, showing_->started_at};
}

bool SimulatedVideoNetwork::finish_showing(ShowOutcome outcome) {
  if (!showing_) return false;
  // Placement and listener are moved out before the reset destroys them. The slot is free from
  // here on, so a repeated call returns false and a show is completed only once, although its
  // listener hears of it later.
  Showing ended = std::move(*showing_);
  showing_.reset();
  queue_.schedule(now_, [placement = std::move(ended.placement),
                         listener = std::move(ended.listener), outcome] {
    notify(listener, "OnVideoAdShowComplete", [&](VideoShowListener& l) {
      l.OnVideoAdShowComplete(placement, completion_state(outcome));
    });
  });
  return true;
}

bool SimulatedVideoNetwork::click_showing() {
  if (!showing_) return false;
  // Copies the placement and listener, because the video stays up and still needs both for its
  // completion.
  queue_.schedule(now_, [placement = showing_->placement, listener = showing_->listener] {
    notify(listener, "OnVideoAdShowClick",
           [&](VideoShowListener& l) { l.OnVideoAdShowClick(placement); });
  });
  return true;
}

void SimulatedVideoNetwork::reset() {
  log_->clear();
  settings_ = VideoSettings{};
  // Drops pending answers, so listeners waiting on earlier calls hear nothing more.
  queue_.clear();
  initialised_ = false;
  loaded_.clear();
  showing_.reset();
  // Without this, the clock would ignore a new run's times: after 100.0, an update with 0.5 would
  // stay at 100.0.
  now_ = 0.0;
}

void SimulatedVideoNetwork::deliver_initialisation(
    const std::string& game_id, const std::weak_ptr<VideoInitializationListener>& listener) {
  std::optional<std::pair<VideoInitError, std::string>> failure;
  // A configured failure takes precedence over the empty identifier check, so it is what the
  // listener hears when both apply.
  if (settings_.init_failure) {
    failure.emplace(*settings_.init_failure, "Simulated initialisation failure");
  } else if (game_id.empty()) {
    failure.emplace(VideoInitError::InvalidArgument, "The game identifier is empty");
  }
  // A network that is already up stays up; a failed repeat only tells its own listener.
  if (failure) {
    notify(listener, "OnInitializationFailed", [&](VideoInitializationListener& l) {
      l.OnInitializationFailed(failure->first, failure->second);
    });
    return;
  }
  initialised_ = true;
  notify(listener, "OnInitializationComplete",
         [](VideoInitializationListener& l) { l.OnInitializationComplete(); });
}

void SimulatedVideoNetwork::deliver_load(const std::string& placement,
                                         const std::weak_ptr<VideoLoadListener>& listener) {
  // A refused load leaves an earlier successful load of the same placement usable.
  if (const auto refusal = load_refusal(placement)) {
    notify(listener, "OnVideoAdFailedToLoad", [&](VideoLoadListener& l) {
      l.OnVideoAdFailedToLoad(placement, refusal->first, refusal->second);
    });
    return;
  }
  loaded_.insert(placement);
  notify(listener, "OnVideoAdLoaded", [&](VideoLoadListener& l) { l.OnVideoAdLoaded(placement); });
}

void SimulatedVideoNetwork::deliver_show(const std::string& placement,
                                         const std::weak_ptr<VideoShowListener>& listener) {
  if (const auto refusal = show_refusal(placement)) {
    notify(listener, "OnVideoAdShowFailure", [&](VideoShowListener& l) {
      l.OnVideoAdShowFailure(placement, refusal->first, refusal->second);
    });
    return;
  }
  // One show uses up the placement however often it was loaded, so it must be loaded again before
  // the next show. A refused show returns above and leaves it loaded.
  loaded_.erase(placement);
  // Set before the listener is told, so a start callback that asks showing() already finds this
  // video. A listener that is gone does not stop the video from opening.
  showing_ = Showing{placement, listener, now_};
  notify(listener, "OnVideoAdShowStart",
         [&](VideoShowListener& l) { l.OnVideoAdShowStart(placement); });
}

// The first matching reason wins: with fill off and a load failure configured, the listener gets
// NoFill. Returns nothing when the load may succeed.
std::optional<std::pair<VideoLoadError, std::string>> SimulatedVideoNetwork::load_refusal(
    const std::string& placement) const {
  if (placement.empty()) return {{VideoLoadError::InvalidArgument, "The placement is empty"}};
  if (!initialised_) {
    return {{VideoLoadError::NotInitialised, "The video network is not initialised"}};
  }
  if (!settings_.fill) return {{VideoLoadError::NoFill, "No fill for placement " + placement}};
  if (settings_.load_failure) return {{*settings_.load_failure, "Simulated load failure"}};
  return std::nullopt;
}

std::optional<std::pair<VideoShowError, std::string>> SimulatedVideoNetwork::show_refusal(
    const std::string& placement) const {
  if (!initialised_) {
    return {{VideoShowError::NotInitialised, "The video network is not initialised"}};
  }
  // Tested before readiness, so a second show during a video reports AlreadyShowing whether or not
  // its placement is loaded.
  if (showing_) return {{VideoShowError::AlreadyShowing, "Another video is already showing"}};
  if (!loaded_.contains(placement)) {
    return {{VideoShowError::NotReady, "Placement " + placement + " is not loaded"}};
  }
  if (settings_.show_failure) return {{*settings_.show_failure, "Simulated show failure"}};
  return std::nullopt;
}

void SimulatedVideoNetwork::finish_if_due() {
  if (!showing_ || !settings_.auto_finish) return;
  // The end time is inclusive and uses the current duration: a video opened at 10.0 with a usable
  // duration of 1.0 stays up at 10.9 and ends at the first update reaching 11.0. Changing the
  // duration affects a video already showing.
  if (now_ < showing_->started_at + usable_seconds(settings_.show_duration)) return;
  finish_showing(settings_.outcome);
}

void SimulatedVideoNetwork::record(RequestKind kind, const std::string& unit, bool test_mode) {
  // Size and position stay empty because they apply to banners. The time is that of the latest
  // update, not of the call itself.
  log_->add({kind, unit, std::nullopt, std::nullopt, test_mode, now_});
}

}  // namespace engine::ads
