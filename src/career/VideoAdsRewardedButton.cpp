/*
 * Turns the outcome of a rewarded video into changes on the level's screen: a finished one adds
 * fuel to the gauge, a failed one swaps the offer for the not-ready panel after a short delay, and
 * a skipped one is only logged. The finished and failed paths also record their outcome in the
 * static Level_Manager::Watched.
 */
#include "career/VideoAdsRewardedButton.h"

#include "career/Level_Manager.h"
#include "platform/log/Log.h"
#include "platform/media/Camera.h"
#include "platform/ui/Image.h"

ENGINE_REGISTER(VideoAdsRewardedButton);

namespace {

constexpr float kFuelReward = 0.2f;
constexpr float kFailDelay = 0.1f;

}  // namespace

void VideoAdsRewardedButton::describe(engine::Schema<VideoAdsRewardedButton>& s) {
  s.field("watch_Video_Penal", &VideoAdsRewardedButton::watch_Video_Penal)
      .field("Video_not_ready_Penal", &VideoAdsRewardedButton::Video_not_ready_Penal)
      .field("Fuel_Tenk", &VideoAdsRewardedButton::Fuel_Tenk)
      .field("zoneId", &VideoAdsRewardedButton::zoneId)
      .field("a", &VideoAdsRewardedButton::a)
      .method("AdVidShow", &VideoAdsRewardedButton::AdVidShow)
      .method("Adback", &VideoAdsRewardedButton::Adback)
      .method("HideNow", &VideoAdsRewardedButton::HideNow)
      .method("VideoTest", &VideoAdsRewardedButton::VideoTest)
      .sequence("Fail", &VideoAdsRewardedButton::Fail);
}

void VideoAdsRewardedButton::HandleShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Finished: {
      engine::log_info("Video completed. User rewarded ");
      watch_Video_Penal->set_active(false);
      engine::GameObject& tank = *Fuel_Tenk;
      // The reward is added to what is left, so a gauge at 0.5 goes to 0.7. A tank object without
      // an Image gains nothing, but the steps below still run.
      if (auto* gauge = tank.get_component<engine::Image>())
        gauge->set_fill_amount(gauge->fill_amount() + kFuelReward);
      Level_Manager::Watched = true;
      if (auto* blink = tank.get_component<engine::Animator>()) blink->set_enabled(false);
      invoke("HideNow", 1.0f);
      break;
    }
    case ShowResult::Skipped:
      engine::log_warning("Video was skipped.");
      break;
    case ShowResult::Failed:
      start_sequence(Fail());
      engine::log_error("Video failed! No Internet Connection");
      break;
  }
}

engine::Sequence VideoAdsRewardedButton::Fail() {
  // The offer stays up and Watched keeps its old value for this 0.1 s; the changes below then
  // happen together.
  co_await engine::wait_seconds(kFailDelay);
  Level_Manager::Watched = false;
  watch_Video_Penal->set_active(false);
  Video_not_ready_Penal->set_active(true);
}
