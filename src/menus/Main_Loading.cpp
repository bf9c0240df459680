/*
 * Runs the start-up scene: Awake() copies the ad settings, Start() hands them to the video network
 * and schedules Loading_wait(), which loads scene 1. The settings must be in place before Start()
 * runs, because initialise() takes them there. Loading a placement is separate from this path and
 * happens through the public ad methods.
 */
#include "menus/Main_Loading.h"

#include "ads/AdSettings.h"
#include "ads/VideoPlacements.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"

ENGINE_REGISTER(Main_Loading);

// Filled in Start(), so it is still empty during Awake(); a later controller that starts replaces
// it.
engine::Ref<Main_Loading> Main_Loading::instance;

namespace {
constexpr float kLoadingDelay = 5.0f;
}

void Main_Loading::describe(engine::Schema<Main_Loading>& s) {
  s.field("VideoAd_ID", &Main_Loading::VideoAd_ID)
      .field("TestAD", &Main_Loading::TestAD)
      .static_field("instance", &Main_Loading::instance)
      .method("ShowVideoAd", &Main_Loading::ShowVideoAd)
      .method("Loading_wait", &Main_Loading::Loading_wait)
      .method("LoadInerstitialAd", &Main_Loading::LoadInerstitialAd)
      .method("LoadRewardedAdVideo", &Main_Loading::LoadRewardedAdVideo);
}

void Main_Loading::Awake() {
  // Without settings, both fields keep the values they already had.
  if (const auto settings = AdSettings::load()) {
    VideoAd_ID = settings->video_game_id;
    TestAD = settings->test_mode;
  }
}

// The ad switch is not consulted here: the video network starts even for players who bought
// the ad removal.
void Main_Loading::Start() {
  instance = this;
  engine::Time::set_time_scale(1.0f);
  engine::ads::video_network().initialise(VideoAd_ID, TestAD, self());
  // Scheduled by name, so the string has to match the entry in describe().
  invoke("Loading_wait", kLoadingDelay);
}

void Main_Loading::ShowVideoAd() {
  LoadInerstitialAd();
}

void Main_Loading::Loading_wait() {
  engine::SceneManager::load_scene(1);
}

void Main_Loading::LoadInerstitialAd() {
  load_placement(kInterstitialPlacement);
}

void Main_Loading::LoadRewardedAdVideo() {
  load_placement(kRewardedPlacement);
}
