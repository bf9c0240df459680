#pragma once

#include <string>

#include "ads/ShowResult.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The career level's offer of extra fuel for a video. Its buttons do nothing yet; the result
/// handler is ready for the day the offer is wired to a rewarded video.
class VideoAdsRewardedButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> watch_Video_Penal;
  engine::Ref<engine::GameObject> Video_not_ready_Penal;
  engine::Ref<engine::GameObject> Fuel_Tenk;
  std::string zoneId = "rewardedVideo";

 private:
  int a = 0;

 public:
  static void describe(engine::Schema<VideoAdsRewardedButton>& s);

  void AdVidShow() {}
  void Adback() {}
  void HideNow() {}
  void VideoTest() {}

  /// Refills a fifth of the tank after a finished video; shows the not-ready notice after a failed
  /// one.
  void HandleShowResult(ShowResult result);

 private:
  engine::Sequence Fail();
};
