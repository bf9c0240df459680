/*
 * Runs the game's ads over two networks: a display network for banners, interstitials and rewarded
 * ads, and a video network reached through placements. Awake copies the identifiers from the
 * settings, then Start swaps in the test units, publishes `instance`, requests the first ads and
 * schedules the move to scene 1. Each kind of display ad is held in one pointer that a new request
 * replaces, and showing an interstitial or rewarded ad at once requests its successor. A stored
 * preference, read by ads_switched_off, holds back the start-up requests, ShowBanner and the
 * showing of interstitials, but not the rewarded ads.
 */
#include "ads/AdsScript.h"

#include <array>
#include <string_view>

#include "ads/VideoPlacements.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdRequest.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/time/Time.h"
#include "progress/Balance.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(AdsScript);

using engine::ads::AdPosition;
using engine::ads::BannerSize;

engine::Ref<AdsScript> AdsScript::adScript;
bool AdsScript::isAd = false;
// Null until the first Start has run, so code that may run earlier has to test it.
std::shared_ptr<AdsScript> AdsScript::instance;

namespace {

constexpr float kLoadingMainDelay = 5.0f;
// The congratulation logged in HandleUserEarnedReward spells this number out, so the two have to
// change together.
constexpr int kRewardCoins = 1000;

// The string_view owns nothing, which is fine for the literals below but not for names built at
// run time. The table's length is written out: a number larger than its rows would leave blank
// entries that match an empty banner name.
struct NamedBanner {
  std::string_view name;
  BannerSize size;
  AdPosition position;
};

// Looked up by exact, case-sensitive name. "CenterBig" sits at the top, like "TopCenterBig".
constexpr std::array<NamedBanner, 10> kBanners{{
    {"TopLeft", BannerSize::Standard, AdPosition::TopLeft},
    {"TopCenter", BannerSize::Standard, AdPosition::TopCenter},
    {"TopCenterBig", BannerSize::MediumRectangle, AdPosition::TopCenter},
    {"TopRight", BannerSize::Standard, AdPosition::TopRight},
    {"BottomLeft", BannerSize::MediumRectangle, AdPosition::BottomLeft},
    {"BottomRight", BannerSize::MediumRectangle, AdPosition::BottomRight},
    {"BottomCenter", BannerSize::Standard, AdPosition::BottomCenter},
    {"CenterBig", BannerSize::MediumRectangle, AdPosition::TopCenter},
    {"Smart", BannerSize::Smart, AdPosition::TopCenter},
    {"BottomBannerSmall", BannerSize::Standard, AdPosition::BottomCenter},
}};

engine::ads::AdRequest default_request() {
  return engine::ads::AdRequest::Builder().build();
}

}  // namespace

// Names are plain strings that the compiler does not check against the members. Start passes
// "LoadingMain" to invoke as text, so a rename has to reach both places.
void AdsScript::describe(engine::Schema<AdsScript>& s) {
  s.field("bannerView", &AdsScript::bannerView)
      .field("interstitalAd", &AdsScript::interstitalAd)
      .field("rewardedAds", &AdsScript::rewardedAds)
      .field("app_ID", &AdsScript::app_ID)
      .field("BannerAD_ID", &AdsScript::BannerAD_ID)
      .field("Interstitial_ID", &AdsScript::Interstitial_ID)
      .field("RewardedAds_ID", &AdsScript::RewardedAds_ID)
      .field("VideoAd_ID", &AdsScript::VideoAd_ID)
      .field("HasRewarded", &AdsScript::HasRewarded)
      .field("TestAD", &AdsScript::TestAD)
      .static_field("adScript", &AdsScript::adScript)
      .static_field("isAd", &AdsScript::isAd)
      .static_field("instance", &AdsScript::instance)
      .method("LoadingMain", &AdsScript::LoadingMain)
      .method("LoadRemoteSettingParameters", &AdsScript::LoadRemoteSettingParameters)
      .method("ShowBanner", &AdsScript::ShowBanner)
      .method("RemoveBanner", &AdsScript::RemoveBanner)
      .method("LoadInterstitialAds", &AdsScript::LoadInterstitialAds)
      .method("ShowInterstitial", &AdsScript::ShowInterstitial)
      .method("ShowAdOnLevelCompleteOrPause", &AdsScript::ShowAdOnLevelCompleteOrPause)
      .method("ShowAdOnLevelFail", &AdsScript::ShowAdOnLevelFail)
      .method("ShowVideoAD", &AdsScript::ShowVideoAD)
      .method("LoadInerstitialAd", &AdsScript::LoadInerstitialAd)
      .method("LoadRewardedAd", &AdsScript::LoadRewardedAd)
      .method("ShowRewardedVideo", &AdsScript::ShowRewardedVideo)
      .method("CheckRewardedVideoLoaded", &AdsScript::CheckRewardedVideoLoaded)
      .method("LoadRewardedAdVideo", &AdsScript::LoadRewardedAdVideo);
}

void AdsScript::Awake() {
  settings_ = AdSettings::load();
  // Without settings the identifiers and TestAD keep the values they already had, and Start goes
  // on with those; load has already logged the reason.
  if (!settings_) return;
  app_ID = settings_->app_id;
  BannerAD_ID = settings_->banner_id;
  Interstitial_ID = settings_->interstitial_id;
  RewardedAds_ID = settings_->rewarded_id;
  VideoAd_ID = settings_->video_game_id;
  TestAD = settings_->test_mode;
}

void AdsScript::Start() {
  engine::Time::set_time_scale(1.0f);
  // shared_from_this gives a pointer to a base class, hence the cast, and requires that a
  // shared_ptr already owns this object. The assignment also releases the previous manager's hold.
  instance = std::static_pointer_cast<AdsScript>(shared_from_this());
  // The swap has to come before the requests below, which create their ads from these fields.
  // TestAD can be true without settings, so both are tested before settings_ is dereferenced. The
  // video network has no test identifier here; it is given the TestAD flag instead.
  if (TestAD && settings_) {
    BannerAD_ID = settings_->test_banner_id;
    Interstitial_ID = settings_->test_interstitial_id;
    RewardedAds_ID = settings_->test_rewarded_id;
  }
  if (!ads_switched_off()) {
    engine::ads::video_network().initialise(VideoAd_ID, TestAD);
    LoadInterstitialAds();
    Request_Banner(BannerSize::MediumRectangle, AdPosition::TopCenter);
  }
  // Outside the check above, so the game moves on to its main scene with ads switched off too.
  invoke("LoadingMain", kLoadingMainDelay);
}

void AdsScript::LoadingMain() {
  engine::prefs().set_int(progress::kIsMainLoading, 1);
  engine::SceneManager::load_scene(1);
}

void AdsScript::ShowBanner(std::string name) {
  if (ads_switched_off()) return;
  // The old banner goes before the name is looked up, so an unknown name such as "topleft" removes
  // the banner and requests none.
  RemoveBanner();
  for (const NamedBanner& banner : kBanners) {
    if (banner.name != name) continue;
    Request_Banner(banner.size, banner.position);
    // Set after Request_Banner, which clears the name; the other order would lose it. The name is
    // kept because size and position cannot tell "BottomCenter" from "BottomBannerSmall".
    banner_name_ = name;
    return;
  }
}

// The pointer and the stored name outlive the destroyed view, so a non-null bannerView does not
// mean that a banner is on screen. A standard exception from destroy is logged and dropped,
// letting ShowBanner carry on with the new banner.
void AdsScript::RemoveBanner() {
  if (!bannerView) return;
  try {
    bannerView->destroy();
  } catch (const std::exception& e) {
    engine::log_info("Banner removal ignored: {}", e.what());
  }
}

void AdsScript::LoadBannerAD(BannerSize size, AdPosition position) {
  Request_Banner(size, position);
}

void AdsScript::Request_Banner(BannerSize size, AdPosition position) {
  bannerView = engine::ads::display_network().create_banner_view(BannerAD_ID, size, position);
  // Cleared for callers that ask by size and position, such as Start; otherwise their banner would
  // carry the name of an earlier one.
  banner_name_.clear();
  banner_size_ = size;
  banner_position_ = position;
  bannerView->load_ad(default_request());
}

void AdsScript::LoadInterstitialAds() {
  interstitalAd = engine::ads::display_network().create_interstitial(Interstitial_ID);
  interstitalAd->load_ad(default_request());
}

void AdsScript::ShowInterstitial() {
  // With nothing loaded this simply returns; the video fall-back belongs to
  // show_interstitial_or_video.
  if (ads_switched_off() || !interstitalAd || !interstitalAd->is_loaded()) return;
  interstitalAd->show();
  LoadInterstitialAds();
}

void AdsScript::ShowAdOnLevelCompleteOrPause() {
  show_interstitial_or_video();
}

void AdsScript::ShowAdOnLevelFail() {
  show_interstitial_or_video();
}

// The display network's interstitial comes first. The video network is asked only when that one is
// absent or still not loaded.
void AdsScript::show_interstitial_or_video() {
  if (ads_switched_off()) return;
  if (interstitalAd && interstitalAd->is_loaded()) {
    interstitalAd->show();
    LoadInterstitialAds();
    return;
  }
  LoadInerstitialAd();
}

// One letter and a plural away from LoadInterstitialAds, but a different network: this asks for
// the video placement, the other for a display interstitial.
void AdsScript::LoadInerstitialAd() {
  load_placement(kInterstitialPlacement);
}

void AdsScript::LoadRewardedAd() {
  rewardedAds = engine::ads::display_network().create_rewarded_ad(RewardedAds_ID);
  rewardedAds->load_ad(default_request());
  EventHandling();
  CheckRewardedVideoLoaded();
}

// Handlers are attached to the ad object, so every ad that LoadRewardedAd creates needs its own
// subscriptions. rewardedAds must not be null here.
void AdsScript::EventHandling() {
  const auto me = std::static_pointer_cast<AdsScript>(shared_from_this());
  rewardedAds->on_loaded.subscribe(me, &AdsScript::HandleRewardedAdLoaded);
  rewardedAds->on_failed_to_load.subscribe(me, &AdsScript::HandleRewardedAdFailedToLoad);
  rewardedAds->on_opening.subscribe(me, &AdsScript::HandleRewardedAdOpening);
  rewardedAds->on_failed_to_show.subscribe(me, &AdsScript::HandleRewardedAdFailedToShow);
  rewardedAds->on_earned_reward.subscribe(me, &AdsScript::HandleUserEarnedReward);
  rewardedAds->on_closed.subscribe(me, &AdsScript::HandleRewardedAdClosed);
}

// A missing ad and one still loading both give false. LoadRewardedAd calls this only for the log
// line and ignores the result.
bool AdsScript::CheckRewardedVideoLoaded() {
  const bool loaded = rewardedAds && rewardedAds->is_loaded();
  engine::log_info("{}", loaded ? "True" : "False");
  return loaded;
}

// Does not read the ads switch, so a player with ads switched off can still earn the reward.
void AdsScript::ShowRewardedVideo() {
  if (!rewardedAds || !rewardedAds->is_loaded()) return;
  rewardedAds->show();
  LoadRewardedAd();
}

void AdsScript::LoadRewardedAdVideo() {
  load_placement(kRewardedPlacement);
}

// Like the other handlers except HandleUserEarnedReward, this only logs: none of them retries a
// load or touches the balance.
void AdsScript::HandleRewardedAdLoaded() {
  engine::log_info("HandleRewardedAdLoaded event received");
}

void AdsScript::HandleRewardedAdFailedToLoad(const std::string& message) {
  engine::log_info("HandleRewardedAdFailedToLoad event received with message: {}", message);
}

void AdsScript::HandleRewardedAdOpening() {
  engine::log_info("HandleRewardedAdOpening event received");
}

void AdsScript::HandleRewardedAdFailedToShow(const std::string& message) {
  engine::log_info("HandleRewardedAdFailedToShow event received with message: {}", message);
}

void AdsScript::HandleRewardedAdClosed() {
  engine::log_info("HandleRewardedAdClosed event received");
}

// The network's amount is only reported: every earned reward pays the same fixed coins.
void AdsScript::HandleUserEarnedReward(const engine::ads::Reward& reward) {
  engine::log_info("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type);
  engine::log_info("Congratulation You Recevie 1000 Coins");
  // A reward reported as 5 of some type still passes 1000 here.
  progress::change_balance(engine::prefs(), kRewardCoins);
}

// Only a stored 1 switches ads off; 0 or 2 leaves them on. The store is read on each call, so a
// change takes effect at the next request without a restart.
bool AdsScript::ads_switched_off() {
  return engine::prefs().get_int(progress::kAdsUnlock) == 1;
}
