/*
 * Passes each request on to AdsScript::instance and does nothing while that is empty, so callers
 * need no check of their own.
 */
#include "parking/ParkingAds.h"

#include "ads/AdsScript.h"

namespace parking {

void show_banner(const std::string& name) {
  if (auto ads = AdsScript::instance) ads->ShowBanner(name);
}

void remove_banner() {
  if (auto ads = AdsScript::instance) ads->RemoveBanner();
}

void show_level_end_ad() {
  if (auto ads = AdsScript::instance) ads->ShowAdOnLevelCompleteOrPause();
}

void show_interstitial() {
  if (auto ads = AdsScript::instance) ads->ShowInterstitial();
}

}  // namespace parking
