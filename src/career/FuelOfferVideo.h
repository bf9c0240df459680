#pragma once

#include "ads/ShowResult.h"
#include "career/Level_Manager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The Yes button of the extra-fuel offer: plays the rewarded video and grants the fuel only when
/// it was watched to the end. No video to be had counts as "not available"; a skipped one leaves
/// the offer open.
class FuelOfferVideo : public engine::Behaviour {
 public:
  engine::Ref<Level_Manager> manager;

  static void describe(engine::Schema<FuelOfferVideo>& schema);

  /// Bound to the offer's Yes button.
  void watch_video_for_fuel();

 private:
  void on_result(ShowResult result);
  bool offer_open() const;
};
