#pragma once

#include <memory>
#include <string>

#include "career/Level_Manager.h"
#include "platform/ads/VideoLoadListener.h"
#include "platform/ads/VideoShowListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The Yes button of the extra-fuel offer: plays the video network's rewarded video and grants the
/// fuel only when it was watched to the end. No video to be had counts as "not available"; a
/// skipped one leaves the offer open.
class FuelOfferVideo : public engine::Behaviour,
                       public engine::ads::VideoLoadListener,
                       public engine::ads::VideoShowListener {
 public:
  engine::Ref<Level_Manager> manager;

  static void describe(engine::Schema<FuelOfferVideo>& schema);

  /// Bound to the offer's Yes button.
  void watch_video_for_fuel();

  void OnVideoAdLoaded(const std::string& placement_id) override;
  void OnVideoAdFailedToLoad(const std::string& placement_id, engine::ads::VideoLoadError error,
                             const std::string& message) override;
  void OnVideoAdShowFailure(const std::string& placement_id, engine::ads::VideoShowError error,
                            const std::string& message) override;
  void OnVideoAdShowStart(const std::string& placement_id) override;
  void OnVideoAdShowClick(const std::string&) override {}
  void OnVideoAdShowComplete(const std::string& placement_id,
                             engine::ads::VideoCompletionState state) override;

 private:
  bool offer_open() const;
  void no_video();
  std::shared_ptr<FuelOfferVideo> self();

  bool waiting_ = false;
};
