/*
 * Passes ad requests to AdsScript::instance and drops them when there is none. Starting the video
 * network does not need that instance: it reads AdSettings itself, and leaves the network
 * unstarted if they cannot be loaded.
 */
#include "career/CareerAds.h"

#include "ads/AdSettings.h"
#include "ads/AdsScript.h"
#include "platform/ads/AdNetworks.h"

namespace career {

void start_video_network() {
  engine::ads::VideoNetwork& video = engine::ads::video_network();
  if (video.is_initialised()) return;
  if (const auto settings = AdSettings::load()) {
    video.initialise(settings->video_game_id, settings->test_mode);
  }
}

void show_banner(const std::string& name) {
  if (auto ads = AdsScript::instance) ads->ShowBanner(name);
}

void show_level_end_ad() {
  if (auto ads = AdsScript::instance) ads->ShowAdOnLevelCompleteOrPause();
}

void show_interstitial() {
  if (auto ads = AdsScript::instance) ads->ShowInterstitial();
}

}  // namespace career
