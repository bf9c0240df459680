#pragma once

#include <memory>
#include <string>

#include "platform/ads/VideoInitializationListener.h"
#include "platform/ads/VideoLoadListener.h"
#include "platform/ads/VideoShowListener.h"
#include "platform/core/Component.h"

/// The video network's callbacks as the ad manager and the loading controller both handle them: a
/// loaded placement is shown at once, a showing video freezes the game (time scale exactly 0) and
/// its end resumes it (1), whatever the game had set; failures are only logged, never retried.
class VideoAdHandler : public engine::Behaviour,
                       public engine::ads::VideoInitializationListener,
                       public engine::ads::VideoLoadListener,
                       public engine::ads::VideoShowListener {
 public:
  void OnInitializationComplete() override;
  void OnInitializationFailed(engine::ads::VideoInitError error,
                              const std::string& message) override;
  void OnVideoAdLoaded(const std::string& placementId) override;
  void OnVideoAdFailedToLoad(const std::string& placementId, engine::ads::VideoLoadError error,
                             const std::string& message) override;
  void OnVideoAdShowFailure(const std::string& placementId, engine::ads::VideoShowError error,
                            const std::string& message) override;
  void OnVideoAdShowStart(const std::string& placementId) override;
  void OnVideoAdShowClick(const std::string& placementId) override;
  void OnVideoAdShowComplete(const std::string& placementId,
                             engine::ads::VideoCompletionState state) override;

 protected:
  /// Asks the video network to load `placement`, with this component as its load listener.
  void load_placement(std::string_view placement);
  /// This component as the network holds its listeners: weakly, so a gone component is skipped.
  std::shared_ptr<VideoAdHandler> self();
};
