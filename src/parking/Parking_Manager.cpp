/*
 * Runs one parking attempt, from the stored level number to the scene that follows it. Start turns
 * that number into a layout, an intro and a car position; collisions then use up chances, while
 * the bay's EndTrigger claims the win through win_attempt before it has the level paid. attempt_
 * decides between winning and giving up, so late touches and repeated endings have no effect. Next
 * and skip_level write the new level to the store before loading a scene, because the next Start
 * reads it from there. Rewarded videos come back through HandleShowResult, which grants the offer
 * they were played for.
 */
#include "parking/Parking_Manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ads/RewardedVideo.h"
#include "parking/ParkingAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/time/Time.h"
#include "progress/Balance.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(Parking_Manager);

// Empty until a Start has run, which is why EndTrigger tests it before use.
engine::Ref<Parking_Manager> Parking_Manager::instance;

namespace {

// Close to zero but not zero: one second of game time takes 100,000 real seconds.
constexpr float kPausedTimeScale = 0.00001f;
constexpr float kLoadDelay = 4.0f;
constexpr int kMenuScene = 1;
constexpr int kParkingScene = 3;
// "NextBtn" above this sends Next back to the menu.
constexpr int kMaxNextAdvances = 2;
constexpr int kChancesAfterVideo = 3;
constexpr int kLotCoinsPerLevel = 4500;
constexpr int kStreetCoinsPerLevel = 4700;

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->set_active(shown);
}

void set_text(const engine::Ref<engine::Text>& text, int value) {
  if (text) text->text = std::to_string(value);
}

// The stored flag reads as "muted": 0 is full volume and 1 is silence, as SoundOn and SoundOff
// write it. Any other value leaves the volume as it was.
void apply_sound(int stored) {
  if (stored == 0) engine::AudioListener::set_volume(1.0f);
  if (stored == 1) engine::AudioListener::set_volume(0.0f);
}

// Coin sums are worked out in 64 bits and narrowed here, so a large one stops at the limit of int
// instead of overflowing. Lot level 477218 would give 477219 * 4500 = 2147485500, just above the
// largest 32-bit int, 2147483647.
int clamp_to_int(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// The last level of each mode has no next level to skip to.
bool has_next_level(int level) {
  // Level kFirstStreetLevel - 1 fails both ranges although a level with the next number exists, so
  // a skip does not cross from the lot into the street. Negative numbers and those from
  // kLevelCount - 1 upwards fail as well.
  return (level >= 0 && level < Parking_Manager::kFirstStreetLevel - 1) ||
         (level >= Parking_Manager::kFirstStreetLevel && level < Parking_Manager::kLevelCount - 1);
}

}  // namespace

// The names are used as strings elsewhere: leave_for invokes "LoadDisredScene" by name, so
// renaming that entry means changing both places.
void Parking_Manager::describe(engine::Schema<Parking_Manager>& s) {
  s.order(-1000)
      .field("zoneId", &Parking_Manager::zoneId)
      .field("PlayerCar", &Parking_Manager::PlayerCar)
      .field("CompletePenal", &Parking_Manager::CompletePenal)
      .field("parkingLotVehicles", &Parking_Manager::parkingLotVehicles)
      .field("PausePenal", &Parking_Manager::PausePenal)
      .field("FailPenal", &Parking_Manager::FailPenal)
      .field("VideoNotAvailableNostisficationSkip",
             &Parking_Manager::VideoNotAvailableNostisficationSkip)
      .field("VideoNotAvailableNostisficationDouble",
             &Parking_Manager::VideoNotAvailableNostisficationDouble)
      .field("ChanceRewardedPenal", &Parking_Manager::ChanceRewardedPenal)
      .field("VideoNotAvailableNostisficationRewind",
             &Parking_Manager::VideoNotAvailableNostisficationRewind)
      .field("TaskCompleteMsg", &Parking_Manager::TaskCompleteMsg)
      .field("LoadingScreen", &Parking_Manager::LoadingScreen)
      .field("DriveCamera", &Parking_Manager::DriveCamera)
      .field("AllLevels", &Parking_Manager::AllLevels)
      .field("CutScene", &Parking_Manager::CutScene)
      .field("StartPosition", &Parking_Manager::StartPosition)
      .field("lvl", &Parking_Manager::lvl)
      .field("MissionCoins", &Parking_Manager::MissionCoins)
      .field("lvlCompleteCoinstext", &Parking_Manager::lvlCompleteCoinstext)
      .field("CollisionText", &Parking_Manager::CollisionText)
      .field("CollisionChance", &Parking_Manager::CollisionChance)
      .field("isLotParking", &Parking_Manager::isLotParking)
      .field("RewardedVideoNum", &Parking_Manager::RewardedVideoNum)
      .field("LoadScene", &Parking_Manager::LoadScene)
      .static_field("instance", &Parking_Manager::instance)
      .method("OnVehicleCollision", &Parking_Manager::OnVehicleCollision)
      .method("ContinueToFailPenal", &Parking_Manager::ContinueToFailPenal)
      .method("CalculateCoins", &Parking_Manager::CalculateCoins)
      .method("CalculateDoubleCoins", &Parking_Manager::CalculateDoubleCoins)
      .method("PauseGame", &Parking_Manager::PauseGame)
      .method("ResumeGame", &Parking_Manager::ResumeGame)
      .method("Home", &Parking_Manager::Home)
      .method("Restart", &Parking_Manager::Restart)
      .method("Next", &Parking_Manager::Next)
      .method("LoadDisredScene", &Parking_Manager::LoadDisredScene)
      .method("ShowDisplayAd", &Parking_Manager::ShowDisplayAd)
      .method("SoundOn", &Parking_Manager::SoundOn)
      .method("SoundOff", &Parking_Manager::SoundOff)
      .method("AdVidShow", &Parking_Manager::AdVidShow);
}

void Parking_Manager::Start() {
  parking::show_banner("TopLeft");
  const int stored = engine::prefs().get_int(progress::kLevelP);
  // Settled before anything below uses it, since lvl chooses the mode's vehicles and indexes the
  // three level lists.
  lvl = level_in_range(stored);
  if (lvl != stored) engine::log_warning("Stored parking level {} taken as {}", stored, lvl);
  isLotParking = lvl < kFirstStreetLevel;
  show(parkingLotVehicles, isLotParking);
  instance = this;
  // Switched off before set_up_level starts the intro, whose own camera hands the view to the
  // vehicle camera when it is done.
  if (DriveCamera) DriveCamera->set_enabled(false);
  set_up_level();
  apply_sound(engine::prefs().get_int(progress::kBgSound));
  show_chances();
}

void Parking_Manager::OnVehicleCollision() {
  // Once parked or given up, a touch can neither spend a chance nor offer new ones.
  if (!attempt_.open()) return;
  // The offer comes on the touch after the last chance is spent: with 3 chances, three touches
  // bring the count to 2, 1 and 0, and the fourth opens the panel.
  if (CollisionChance <= 0) {
    show(ChanceRewardedPenal, true);
    return;
  }
  --CollisionChance;
  show_chances();
}

void Parking_Manager::ContinueToFailPenal() {
  // A refused loss ends here, so an attempt that is already decided brings up neither the fail
  // panel nor another ad.
  if (!attempt_.lose()) return;
  show(ChanceRewardedPenal, false);
  show(FailPenal, true);
  parking::show_banner("BottomLeft");
  parking::show_level_end_ad();
}

// Called by EndTrigger when the car is parked, after win_attempt has let the win through. Each
// call pays again, so it relies on that check for paying a level once.
void Parking_Manager::CalculateCoins() {
  compute_mission_coins();
  set_text(lvlCompleteCoinstext, MissionCoins);
  progress::change_balance(engine::prefs(), MissionCoins);
}

// Adds the mission's coins a second time, on top of what CalculateCoins paid at parking, and shows
// the total of both. For lot level 2 the first payment is 13500; this adds another 13500 and the
// text reads 27000.
void Parking_Manager::CalculateDoubleCoins() {
  compute_mission_coins();
  progress::change_balance(engine::prefs(), MissionCoins);
  set_text(lvlCompleteCoinstext, clamp_to_int(std::int64_t{MissionCoins} * 2));
}

void Parking_Manager::PauseGame() {
  engine::Time::set_time_scale(kPausedTimeScale);
  show(PausePenal, true);
  parking::show_banner("BottomLeft");
  parking::show_level_end_ad();
}

void Parking_Manager::ResumeGame() {
  engine::Time::set_time_scale(1.0f);
  show(PausePenal, false);
  parking::remove_banner();
  parking::show_banner("TopLeft");
}

void Parking_Manager::Home() {
  parking::show_banner("TopCenterBig");
  leave_for(kMenuScene);
}

void Parking_Manager::Restart() {
  parking::show_banner("TopCenterBig");
  leave_for(kParkingScene);
}

void Parking_Manager::Next() {
  engine::Prefs& prefs = engine::prefs();
  const int advances = prefs.get_int(progress::kNextBtn);
  const int level = prefs.get_int(progress::kLevelP);
  // Stored counts 0, 1 and 2 still advance, so starting from 0 the fourth Next goes to the menu.
  // The second test catches the last level, kLevelCount - 1, which has nothing after it.
  if (advances > kMaxNextAdvances || level > kLevelCount - 2) {
    leave_for(kMenuScene);
    return;
  }
  prefs.set_int(progress::kNextBtn, advances + 1);
  prefs.set_int(progress::kLevelP, level + 1);
  leave_for(kParkingScene);
}

// EndTrigger asks this before it parks the car, raises the unlock record or pays, and does none of
// these on false. On a win the offer of more chances is taken down, as it may still be open from
// an earlier touch.
bool Parking_Manager::win_attempt() {
  if (!attempt_.win()) return false;
  show(ChanceRewardedPenal, false);
  return true;
}

// Reads LoadScene when the delay set by leave_for has run out, so the field has to keep its value
// until then.
void Parking_Manager::LoadDisredScene() {
  engine::SceneManager::load_scene(LoadScene);
}

void Parking_Manager::ShowDisplayAd() {
  parking::show_interstitial();
}

void Parking_Manager::SoundOn() {
  engine::prefs().set_int(progress::kBgSound, 0);
  engine::AudioListener::set_volume(1.0f);
}

void Parking_Manager::SoundOff() {
  engine::prefs().set_int(progress::kBgSound, 1);
  engine::AudioListener::set_volume(0.0f);
}

void Parking_Manager::AdVidShow(int Rewarded) {
  if (Rewarded < kOfferDoubleCoins || Rewarded > kOfferMoreChances) {
    engine::log_warning("No rewarded offer {}", Rewarded);
    return;
  }
  // The offer travels with its video, so the reward paid is the one the player asked for.
  RewardedVideo::of(*this).play(Rewarded, [this](ShowResult result, int offer) {
    // Set before the result is handled, because HandleShowResult and notice_of_offer both choose
    // by this field.
    RewardedVideoNum = offer;
    HandleShowResult(result);
  });
}

void Parking_Manager::HandleShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      show(VideoNotAvailableNostisficationSkip, false);
      show(VideoNotAvailableNostisficationDouble, false);
      show(VideoNotAvailableNostisficationRewind, false);
      if (RewardedVideoNum == kOfferMoreChances) {
        show(ChanceRewardedPenal, false);
        // Sets the count to 3 rather than adding to it, and the attempt goes on from where the car
        // stands.
        CollisionChance = kChancesAfterVideo;
        show_chances();
      } else if (RewardedVideoNum == kOfferSkipLevel) {
        skip_level();
      } else if (RewardedVideoNum == kOfferDoubleCoins) {
        CalculateDoubleCoins();
        // Showing a panel that is already active changes nothing; hiding it first lets parts that
        // act on being shown run again.
        show(CompletePenal, false);
        show(CompletePenal, true);
      }
      break;
    // A skipped video grants nothing and leaves the panels and notices as they are.
    case ShowResult::Skipped:
      engine::log_warning("Video was skipped.");
      break;
    case ShowResult::Failed:
      show(notice_of_offer(), true);
      engine::log_error("Video failed! No Internet Connection");
      break;
  }
}

// Coins grow with the level's place in its mode; a mode that is neither lot nor street gives no
// value, which callers can tell apart from a payment of 0.
std::optional<int> Parking_Manager::level_coins(int mode, int level) {
  std::int64_t coins = 0;
  if (mode == progress::kModeParkingLot) {
    coins = std::int64_t{kLotCoinsPerLevel} * (std::int64_t{level} + 1);
  } else if (mode == progress::kModeStreetParking) {
    // Counts from the first street level: kFirstStreetLevel gives 1 * 4700 = 4700 and the one
    // after it 9400. Lower numbers give zero or less.
    coins = std::int64_t{kStreetCoinsPerLevel} * (std::int64_t{level} - (kFirstStreetLevel - 1));
  } else {
    return std::nullopt;
  }
  // A street level reached with a lot level number would charge the player for winning.
  return clamp_to_int(std::max<std::int64_t>(coins, 0));
}

int Parking_Manager::level_in_range(int stored) {
  return std::clamp(stored, 0, kLevelCount - 1);
}

void Parking_Manager::set_up_level() {
  if (engine::GameObject* layout = level_entry(AllLevels)) layout->set_active(true);
  if (engine::GameObject* intro = level_entry(CutScene)) intro->set_active(true);
  place_car();
}

// Copies the marker's position and rotation to the car. Without a marker or a car, the car stays
// where the scene put it.
void Parking_Manager::place_car() {
  engine::GameObject* marker = level_entry(StartPosition);
  if (marker == nullptr || !PlayerCar) return;
  engine::Transform& car = PlayerCar->transform();
  car.set_position(marker->transform().position());
  car.set_rotation(marker->transform().rotation());
}

void Parking_Manager::show_chances() {
  set_text(CollisionText, CollisionChance);
}

// With an unknown mode MissionCoins keeps its earlier value, and the callers then pay and show
// that one.
void Parking_Manager::compute_mission_coins() {
  if (auto coins = level_coins(engine::prefs().get_int(progress::kMode), lvl))
    MissionCoins = *coins;
}

void Parking_Manager::leave_for(int build_index) {
  // The time scale is global, so leaving from a paused game has to restore it; at the paused
  // scale, 4 seconds of game time would take 400,000 real ones.
  engine::Time::set_time_scale(1.0f);
  show(LoadingScreen, true);
  LoadScene = build_index;
  invoke_leaving("LoadDisredScene", kLoadDelay);
}

// Loads at once, without the loading screen and delay of leave_for, and leaves the "NextBtn" count
// alone, so a skip does not use up one of Next's advances. Reloading the active scene is enough to
// change level, as its Start reads the number stored here.
void Parking_Manager::skip_level() {
  engine::Time::set_time_scale(1.0f);
  engine::Prefs& prefs = engine::prefs();
  const int level = prefs.get_int(progress::kLevelP);
  if (!has_next_level(level)) {
    engine::SceneManager::load_scene(kMenuScene);
    return;
  }
  prefs.set_int(progress::kLevelP, level + 1);
  engine::SceneManager::load_scene(engine::SceneManager::active_scene().build_index());
}

// Null means either that the list is too short for lvl or that its entry is empty, and only the
// first is logged. Callers test the pointer and go on without that object.
engine::GameObject* Parking_Manager::level_entry(
    const std::vector<engine::Ref<engine::GameObject>>& entries) const {
  if (lvl < 0 || lvl >= static_cast<int>(entries.size())) {
    engine::log_error("Parking level {} has no entry in a list of {}", lvl, entries.size());
    return nullptr;
  }
  return entries[static_cast<std::size_t>(lvl)].get();
}

// The last return serves the offer of more chances and any number the two tests miss, so there is
// a member to refer to in every case.
const engine::Ref<engine::GameObject>& Parking_Manager::notice_of_offer() const {
  if (RewardedVideoNum == kOfferSkipLevel) return VideoNotAvailableNostisficationSkip;
  if (RewardedVideoNum == kOfferDoubleCoins) return VideoNotAvailableNostisficationDouble;
  return VideoNotAvailableNostisficationRewind;
}
