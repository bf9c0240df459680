/*
 * Ties the fuel offer to a rewarded video, with the active state of the manager's
 * Watch_Video_Penal as the one record of whether the offer still stands. That state is tested on
 * the press, handed to the video player as a condition, and tested again before a finished or
 * failed result reaches the manager.
 */
#include "career/FuelOfferVideo.h"

#include "ads/RewardedVideo.h"
#include "platform/log/Log.h"

ENGINE_REGISTER(FuelOfferVideo);

void FuelOfferVideo::describe(engine::Schema<FuelOfferVideo>& schema) {
  schema.field("manager", &FuelOfferVideo::manager)
      .method("WatchVideoForFuel", &FuelOfferVideo::watch_video_for_fuel);
}

// The offer may run out while the video loads; a late video would grant nothing, so it is not
// shown.
void FuelOfferVideo::watch_video_for_fuel() {
  if (!offer_open()) return;
  RewardedVideo::of(*this).play(
      0, [this](ShowResult result, int) { on_result(result); }, [this] { return offer_open(); });
}

void FuelOfferVideo::on_result(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      if (offer_open()) manager->Watch_Video_Yes();
      break;
    case ShowResult::Skipped:
      engine::log_info("Fuel video not finished; the offer stays open");
      break;
    case ShowResult::Failed:
      if (offer_open()) manager->video_not_Available();
      break;
  }
}

// The tests run left to right, so an unset manager or panel reads as a closed offer and is never
// dereferenced.
bool FuelOfferVideo::offer_open() const {
  return manager && manager->Watch_Video_Penal && manager->Watch_Video_Penal->active_self();
}
