#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/ShowResult.h"
#include "platform/ads/VideoLoadListener.h"
#include "platform/ads/VideoShowListener.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// The game's one way to play the video network's rewarded video: one video at a time per
/// owner, the game frozen (time scale exactly 0) while it shows and resumed (1) when it ends, the
/// end mapped to a ShowResult and handed once to the handler of the request that started it,
/// with that request's offer. A failed load or show counts as a failed video.
class RewardedVideo : public engine::Behaviour,
                      public engine::ads::VideoLoadListener,
                      public engine::ads::VideoShowListener {
 public:
  /// What a result means to the caller; `offer` is the one passed to `play`.
  using Handler = std::function<void(ShowResult result, int offer)>;
  /// Asked when the video has loaded: false drops the request without a result (the offer ran
  /// out meanwhile).
  using Wanted = std::function<bool()>;

  static void describe(engine::Schema<RewardedVideo>& schema);

  /// The component on `owner`'s object, added on first use.
  static RewardedVideo& of(engine::Component& owner);

  /// Starts the video for `offer`; false, and nothing asked of the network, while one is in flight.
  bool play(int offer, Handler on_result, Wanted still_wanted = {});
  /// Whether a video was asked for and has not ended yet.
  bool in_flight() const { return in_flight_; }

  void OnVideoAdLoaded(const std::string& placementId) override;
  void OnVideoAdFailedToLoad(const std::string& placementId, engine::ads::VideoLoadError error,
                             const std::string& message) override;
  void OnVideoAdShowFailure(const std::string& placementId, engine::ads::VideoShowError error,
                            const std::string& message) override;
  void OnVideoAdShowStart(const std::string& placementId) override;
  void OnVideoAdShowClick(const std::string& placementId) override;
  void OnVideoAdShowComplete(const std::string& placementId,
                             engine::ads::VideoCompletionState state) override;

 private:
  bool ours(const std::string& placement_id) const;
  void finish(ShowResult result);
  std::shared_ptr<RewardedVideo> self();

  bool in_flight_ = false;
  int offer_ = 0;
  Handler on_result_;
  Wanted still_wanted_;
};
