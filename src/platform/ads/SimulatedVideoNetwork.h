#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/ads/DeliveryQueue.h"
#include "platform/ads/RequestLog.h"
#include "platform/ads/ShowOutcome.h"
#include "platform/ads/ShowingAd.h"
#include "platform/ads/VideoNetwork.h"

namespace engine::ads {

/// How the simulated video network answers. Every answer is decided from these values as it falls
/// due, not when it was asked for.
struct VideoSettings {
  /// Whether loads find a video; without fill they fail with NoFill.
  bool fill = true;
  /// Unscaled seconds between a load and its answer.
  double load_delay = 0.0;
  /// When set, initialisation fails with this kind.
  std::optional<VideoInitError> init_failure;
  /// When set, every load fails with this kind even with fill.
  std::optional<VideoLoadError> load_failure;
  /// When set, every show of a loaded placement fails with this kind.
  std::optional<VideoShowError> show_failure;
  /// How a showing video ends by itself.
  ShowOutcome outcome = ShowOutcome::Completed;
  /// Unscaled seconds a showing video plays before it ends by itself.
  double show_duration = 1.0;
  /// Whether a showing video ends by itself; the desktop turns this off and ends it on skip.
  bool auto_finish = true;
};

/// The video network as the game sees it, simulated: no I/O, deterministic, answering only from
/// update() and only to listeners that still live. Initialisation completes with the first update
/// after it is asked for; a load is judged when it falls due, so one asked for in the same frame
/// as the initialisation still finds the network ready. A shown placement must be loaded again.
class SimulatedVideoNetwork final : public VideoNetwork {
 public:
  /// A network recording into `log` (shared with the display network by SimulatedAds).
  explicit SimulatedVideoNetwork(std::shared_ptr<RequestLog> log = std::make_shared<RequestLog>());

  using VideoNetwork::initialise;
  /// Queues the initialisation; it fails for an empty game identifier or when told to.
  void initialise(const std::string& game_id, bool test_mode,
                  std::weak_ptr<VideoInitializationListener> listener) override;
  /// Whether an initialisation has completed since the last reset.
  bool is_initialised() const override { return initialised_; }
  /// Queues a load, answered after the load delay.
  void load(const std::string& placement_id, std::weak_ptr<VideoLoadListener> listener) override;
  /// Queues a show, answered by the next update.
  void show(const std::string& placement_id, std::weak_ptr<VideoShowListener> listener) override;

  /// Delivers every answer due by `unscaled_now`; the engine calls it once per frame.
  void update(double unscaled_now);
  /// How the network answers, to read and change.
  VideoSettings& settings() { return settings_; }
  /// The video on screen, if any.
  std::optional<ShowingAd> showing() const;
  /// Ends the showing video as the player would; its completion arrives with the next update.
  /// False when none is showing.
  bool finish_showing(ShowOutcome outcome);
  /// The player presses the showing video; the click arrives with the next update. False when
  /// none is showing.
  bool click_showing();
  /// Every request received.
  const RequestLog& requests() const { return *log_; }
  /// Back to a fresh run: not initialised, nothing loaded or showing, no answers owed, default
  /// settings, an empty request log.
  void reset();

 private:
  struct Showing {
    std::string placement;
    std::weak_ptr<VideoShowListener> listener;
    double started_at = 0.0;
  };

  void deliver_initialisation(const std::string& game_id,
                              const std::weak_ptr<VideoInitializationListener>& listener);
  void deliver_load(const std::string& placement, const std::weak_ptr<VideoLoadListener>& listener);
  void deliver_show(const std::string& placement, const std::weak_ptr<VideoShowListener>& listener);
  std::optional<std::pair<VideoLoadError, std::string>> load_refusal(
      const std::string& placement) const;
  std::optional<std::pair<VideoShowError, std::string>> show_refusal(
      const std::string& placement) const;
  void finish_if_due();
  void record(RequestKind kind, const std::string& unit, bool test_mode = false);

  std::shared_ptr<RequestLog> log_;
  VideoSettings settings_;
  DeliveryQueue queue_;
  bool initialised_ = false;
  std::set<std::string> loaded_;
  std::optional<Showing> showing_;
  double now_ = 0.0;
};

}  // namespace engine::ads
