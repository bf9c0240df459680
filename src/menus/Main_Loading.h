#pragma once

#include <string>

#include "ads/VideoAdHandler.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The loading controller of the start-up scene: starts the video network with itself as the
/// initialisation listener and moves on to the main menu five seconds after it starts, whatever
/// the networks answer.
class Main_Loading : public VideoAdHandler {
  std::string VideoAd_ID;

 public:
  bool TestAD = false;

  static engine::Ref<Main_Loading> instance;

  static void describe(engine::Schema<Main_Loading>& s);

  /// Takes the game identifier and the test switch from the ad settings file.
  void Awake() override;
  void Start() override;

  void ShowVideoAd();
  void Loading_wait();
  void LoadInerstitialAd();
  void LoadRewardedAdVideo();
};
