#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/AdSettings.h"
#include "ads/VideoAdHandler.h"
#include "platform/ads/AdFieldCodecs.h"
#include "platform/ads/AdPosition.h"
#include "platform/ads/BannerSize.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The game's ad manager: banners by name, interstitials with a video fall-back and the rewarded
/// ads. Created by the start-up scene and reached afterwards only through `instance`, which holds
/// it strongly: it uses only its own fields, the store and the networks, so it keeps serving after
/// its scene is gone, until the next start-up replaces it.
class AdsScript : public VideoAdHandler {
  std::shared_ptr<engine::ads::BannerView> bannerView;
  std::shared_ptr<engine::ads::InterstitialAd> interstitalAd;
  std::shared_ptr<engine::ads::RewardedAd> rewardedAds;
  std::string app_ID;
  std::string BannerAD_ID;
  std::string Interstitial_ID;
  std::string RewardedAds_ID;
  std::string VideoAd_ID;

 public:
  bool HasRewarded = false;
  bool TestAD = false;

  static engine::Ref<AdsScript> adScript;
  static bool isAd;
  static std::shared_ptr<AdsScript> instance;

  static void describe(engine::Schema<AdsScript>& s);

  /// Takes the identifiers and the test switch from the ad settings file.
  void Awake() override;
  void Start() override;

  void LoadingMain();
  void LoadRemoteSettingParameters() {}
  void ShowBanner(std::string name);
  void RemoveBanner();
  void LoadBannerAD(engine::ads::BannerSize size, engine::ads::AdPosition position);
  void LoadInterstitialAds();
  void ShowInterstitial();
  void ShowAdOnLevelCompleteOrPause();
  void ShowAdOnLevelFail();
  void ShowVideoAD() {}
  void LoadInerstitialAd();

  void LoadRewardedAd();
  void ShowRewardedVideo();
  bool CheckRewardedVideoLoaded();
  void LoadRewardedAdVideo();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(const engine::ads::Reward& reward);

  /// The banner name given to the last `ShowBanner` that asked for a banner ("" when the held
  /// banner was not asked for by name, as the start-up banner is).
  const std::string& banner_name() const { return banner_name_; }
  /// The size and position of the banner asked for last, and its unit.
  engine::ads::BannerSize banner_size() const { return banner_size_; }
  engine::ads::AdPosition banner_position() const { return banner_position_; }
  const std::string& banner_unit() const { return BannerAD_ID; }

 private:
  void Request_Banner(engine::ads::BannerSize size, engine::ads::AdPosition position);
  void EventHandling();
  void show_interstitial_or_video();
  static bool ads_switched_off();

  std::optional<AdSettings> settings_;
  std::string banner_name_;
  engine::ads::BannerSize banner_size_ = engine::ads::BannerSize::Standard;
  engine::ads::AdPosition banner_position_ = engine::ads::AdPosition::TopCenter;
};
