/*
 * Sets up the stored level, then watches the fuel gauge each frame and settles the attempt as won
 * or lost. Fuel that falls to the offer line opens a timed offer; accepting it adds fuel once,
 * while declining it, letting it time out or running low again after accepting loses the level.
 * The finish reports through win_attempt and IsLevelComplete, and Update then pays. Timed steps
 * run as sequences on game time, so the time scale must be back at 1 before one that has to finish
 * is started.
 */
#include "career/Level_Manager.h"

#include <array>

#include "career/CareerAds.h"
#include "career/SceneSwitch.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/time/Time.h"
#include "progress/Balance.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(Level_Manager);

// Being static, these outlive a scene load. Start rewrites `flag` from the store, and
// clear_attempt_flags resets `fuelFill`, `watch` and `Watched` when the player leaves or restarts
// a level.
int Level_Manager::flag = 0;
bool Level_Manager::isEngineStart = false;
bool Level_Manager::fuelFill = false;
bool Level_Manager::IsLevelComplete = false;
bool Level_Manager::watch = false;
bool Level_Manager::Watched = false;

namespace {

// The scene starts almost frozen so that nothing moves before the level is set up.
constexpr float kSetupTimeScale = 0.00000000001f;
// Small but not zero, so sequences still creep forward while the game is paused.
constexpr float kPausedTimeScale = 0.00001f;
// A full tank lasts this many seconds of held accelerator.
constexpr float kTankSeconds = 240.0f;
// The three fuel lines are fractions of a full gauge. At 240 seconds a tank, the extra 0.15 is
// worth 36 seconds of driving.
constexpr double kWarningFill = 0.15;
constexpr float kOfferFill = 0.1f;
constexpr float kExtraFuel = 0.15f;
constexpr float kFailVolume = 0.00001f;

struct LevelStart {
  float fuel;
  const char* objective;
};

// The row number is the level index. The array size is fixed by kLevelCount, so raising that
// without adding a row would give the new level zero fuel and a null objective.
constexpr std::array<LevelStart, Level_Manager::kLevelCount> kLevelStarts{{
    {0.35f, "Firstly Go for fuel filling and then go for car flower setting"},
    {0.4f, "Pick Bridal from his house and drop him to beauty parlor"},
    {0.2f, "Pick Bridal from beauty parlor and drop him to banquet Lawn"},
    {1.0f, "Pick Groom from his home and drop him to banquet Lawn"},
    {0.3f, "Pick Groom & Bridal from banquet lawn and drop them to thier new home"},
    {0.3f, "Go for fuel filling and then reach at banquet lawn"},
    {0.4f, "Pick wedding registrar and drop him to grooms house"},
    {0.4f, "Pick wedding registrar from grooms house and drop him to bus station"},
    {0.15f, "Goto flower shop to remove all flowers"},
    {0.6f, "Go for car washing and then park your limosine in parking"},
}};

bool is_career_level(int level) {
  return level >= 0 && level < Level_Manager::kLevelCount;
}

// The lists are filled by the scene and may be shorter than kLevelCount, so callers must expect
// nullptr.
template <typename T>
T* at_index(const std::vector<engine::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

void Level_Manager::describe(engine::Schema<Level_Manager>& schema) {
  schema.field("GameEnvironment", &Level_Manager::GameEnvironment)
      .field("Car", &Level_Manager::Car)
      .field("DriveMainCam", &Level_Manager::DriveMainCam)
      .field("Car_Flowers", &Level_Manager::Car_Flowers)
      .field("Start_Cam", &Level_Manager::Start_Cam)
      .field("objective", &Level_Manager::objective)
      .field("fail_Penal", &Level_Manager::fail_Penal)
      .field("dirt", &Level_Manager::dirt)
      .field("FuelTank", &Level_Manager::FuelTank)
      .field("Watch_Video_Penal", &Level_Manager::Watch_Video_Penal)
      .field("Fail_Text", &Level_Manager::Fail_Text)
      .field("Pause_Penal", &Level_Manager::Pause_Penal)
      .field("Headlight_btn", &Level_Manager::Headlight_btn)
      .field("Video_Not_Availabe", &Level_Manager::Video_Not_Availabe)
      .field("Loading", &Level_Manager::Loading)
      .field("Objective_Text", &Level_Manager::Objective_Text)
      .field("Level", &Level_Manager::Level)
      .field("starting_Point", &Level_Manager::starting_Point)
      .field("timer", &Level_Manager::timer)
      .field("s", &Level_Manager::s)
      .field("Level_Score", &Level_Manager::Level_Score)
      .field("Fuel_Tank", &Level_Manager::Fuel_Tank)
      .field("Watch_Video_Timer", &Level_Manager::Watch_Video_Timer)
      .field("speed", &Level_Manager::speed)
      .field("Score_Text", &Level_Manager::Score_Text)
      .static_field("flag", &Level_Manager::flag)
      .static_field("isEngineStart", &Level_Manager::isEngineStart)
      .static_field("fuelFill", &Level_Manager::fuelFill)
      .static_field("IsLevelComplete", &Level_Manager::IsLevelComplete)
      .static_field("watch", &Level_Manager::watch)
      .static_field("Watched", &Level_Manager::Watched)
      .method("Pause", &Level_Manager::Pause)
      .method("Resume", &Level_Manager::Resume)
      .method("Restart", &Level_Manager::Restart)
      .method("Home", &Level_Manager::Home)
      .method("OnclickNext", &Level_Manager::OnclickNext)
      .method("Watch_Video_Yes", &Level_Manager::Watch_Video_Yes)
      .method("Watch_Video_No", &Level_Manager::Watch_Video_No)
      .method("video_not_Available", &Level_Manager::video_not_Available)
      .method("SoundOn", &Level_Manager::SoundOn)
      .method("SoundOff", &Level_Manager::SoundOff)
      .method("Score", &Level_Manager::Score)
      .method("AdVidShow", &Level_Manager::AdVidShow)
      .method("Adback", &Level_Manager::Adback)
      .method("HideNow", &Level_Manager::HideNow)
      .method("failtextoff", &Level_Manager::failtextoff)
      .sequence("StartWait", &Level_Manager::StartWait)
      .sequence("Objectives", &Level_Manager::Objectives)
      .sequence("Show_Watch_Video", &Level_Manager::Show_Watch_Video)
      .sequence("Level_Fail", &Level_Manager::Level_Fail)
      .sequence("HomeWait", &Level_Manager::HomeWait)
      .sequence("RestartWait", &Level_Manager::RestartWait);
}

// Unknown levels give -1 rather than 0, because 0 would be a valid gauge reading; Start tests for
// `>= 0`.
float Level_Manager::starting_fuel(int level) {
  return is_career_level(level) ? kLevelStarts[static_cast<std::size_t>(level)].fuel : -1.0f;
}

const char* Level_Manager::objective_text(int level) {
  return is_career_level(level) ? kLevelStarts[static_cast<std::size_t>(level)].objective : nullptr;
}

// The bounds are inclusive and tested from the top down: 0.6 pays 4000, 0.59 pays 3000, and
// anything under 0.2 still pays 1500.
int Level_Manager::score_for_fill(float fill) {
  if (fill >= 0.8f) return 5000;
  if (fill >= 0.6f) return 4000;
  if (fill >= 0.4f) return 3000;
  if (fill >= 0.2f) return 2000;
  return 1500;
}

bool Level_Manager::win_attempt() {
  auto* level = engine::SceneManager::active_scene().find_object_of_type<Level_Manager>();
  return level == nullptr || level->settle_win();
}

void Level_Manager::Start() {
  career::set_shown(GameEnvironment, true);
  // Held until the car stands at its start; the waits in StartWait barely advance before the scale
  // returns to 1 below.
  engine::Time::set_time_scale(kSetupTimeScale);
  career::show_banner("TopCenter");
  auto& prefs = engine::prefs();
  career::apply_sound_key(prefs.get_int(progress::kBgSound), 0, 1);
  engine::Screen::set_sleep_timeout(engine::Screen::kNeverSleep);
  career::apply_sound_key(prefs.get_int(progress::kSoundCheck), 1, 2);
  flag = prefs.get_int(progress::kLevel);
  engine::log_info("Flag : {}", flag);
  // For an unknown level the gauge keeps the fill the scene gave it.
  if (const float fuel = starting_fuel(flag); fuel >= 0 && Fuel_Tank) {
    Fuel_Tank->set_fill_amount(fuel);
  }
  start_sequence(StartWait());
  // The later sound calls override the earlier ones. A kSoundCheck of 1 first gives full volume
  // above and then silence here; 2 is silenced above and left alone here; 0 gives full volume
  // here.
  career::apply_sound_key(prefs.get_int(progress::kSoundCheck), 0, 1);
  // Level 0 starts before the flowers are fitted and level 9 starts dirty. Both tests come before
  // the range check, so an unknown level shows the flowers too.
  if (flag != 0 && flag != 9) career::set_shown(Car_Flowers, true);
  if (flag == 9) career::set_shown(dirt, true);
  // A stored index with no level (a later version's, or a damaged store) leaves the scene held at
  // the set-up time scale with no level active, rather than reaching past the level lists.
  if (!is_career_level(flag)) return;
  // The car is moved while time is still almost frozen, so it does not drive or fall from its old
  // place first.
  place_car_at_start();
  timer = 50;
  engine::Time::set_time_scale(1.0f);
  if (engine::GameObject* root = at_index(Level, flag)) root->set_active(true);
}

void Level_Manager::place_car_at_start() {
  engine::GameObject* start = at_index(starting_Point, flag);
  if (start == nullptr || !Car) return;
  Car->transform().set_position(start->transform().position());
  Car->transform().set_rotation(start->transform().rotation());
}

// Fuel comes first, so a refill in the same frame counts towards the score. The flag is cleared
// before paying, so one completion pays once.
void Level_Manager::Update() {
  if (Fuel_Tank) update_fuel();
  if (IsLevelComplete) {
    IsLevelComplete = false;
    Score();
  }
}

// The order matters: a refill is applied before the lines are tested, so a tank filled in this
// frame cannot raise the warning, open the offer or fail the level. As an example of the drain,
// level 0 starts at 0.35 and reaches the 0.1 offer line after 0.25 * 240 = 60 seconds with
// `isEngineStart` set.
void Level_Manager::update_fuel() {
  if (fuelFill) {
    Fuel_Tank->set_fill_amount(1.0f);
    fuelFill = false;
    // A full tank answers the offer: left open, it would time out into an out-of-fuel fail.
    if (offer_) close_offer();
  }
  // Compared in double so that level 8's single-precision 0.15 start stays just above the line.
  if (static_cast<double>(fuel()) <= kWarningFill) set_fuel_warning(true);
  if (isEngineStart) {
    Fuel_Tank->set_fill_amount(fuel() - engine::Time::delta_time() / kTankSeconds);
  }
  // `watch` means the offer has been answered or has run out, and `offer_` that one is running;
  // either blocks a new one. A refill sets neither, so the offer can return when that tank runs
  // low.
  if (!watch && fuel() <= kOfferFill && !offer_ && attempt_.open()) {
    offer_ = start_sequence(Show_Watch_Video());
  }
  // The extra fuel is given once, so reaching the line again after it loses the level. lose()
  // changes the attempt and therefore has to stand last, where it runs only if the other tests
  // hold.
  if (Watched && fuel() <= kOfferFill && attempt_.lose()) {
    start_sequence(Level_Fail());
    // Looked up by the name registered in describe, so the two strings must match. The text goes
    // off after 2 seconds, one second before Level_Fail hides its object.
    invoke("failtextoff", 2.0f);
  }
}

float Level_Manager::fuel() const {
  return Fuel_Tank->fill_amount();
}

// An attempt already lost returns false before the offer is touched, so a late arrival changes
// nothing.
bool Level_Manager::settle_win() {
  if (!attempt_.win()) return false;
  close_offer();
  return true;
}

// The offer ends with its answer (or a full tank, or the level's end), so that its countdown can
// no longer fail the level later, not even after a Restart has cleared `watch`.
void Level_Manager::close_offer() {
  if (offer_) stop_sequence(offer_);
  // Emptying the handle lets update_fuel open an offer again, unless `watch` is set.
  offer_ = {};
  career::set_shown(Watch_Video_Penal, false);
}

void Level_Manager::set_fuel_warning(bool on) {
  if (Fuel_Tank) {
    if (auto* warning = Fuel_Tank->get_component<engine::Animator>()) warning->set_enabled(on);
  }
}

void Level_Manager::set_car_kinematic(bool kinematic) {
  career::set_kinematic(Car, kinematic);
}

void Level_Manager::clear_attempt_flags() {
  fuelFill = false;
  watch = false;
  Watched = false;
}

void Level_Manager::Pause() {
  career::show_banner("BottomLeft");
  career::show_level_end_ad();
  engine::Time::set_time_scale(kPausedTimeScale);
  engine::AudioListener::set_volume(0.0f);
  career::set_shown(Pause_Penal, true);
}

// The volume comes back from the stored key rather than as a plain 1, so a player who had the
// sound off does not get it back by pausing.
void Level_Manager::Resume() {
  engine::Time::set_time_scale(1.0f);
  career::show_banner("TopCenter");
  career::apply_sound_key(engine::prefs().get_int(progress::kSoundCheck), 0, 1);
  career::set_shown(Pause_Penal, false);
}

void Level_Manager::Restart() {
  // Must come before the sequence starts: at the paused scale its 5 seconds of waiting would take
  // 5 / 0.00001 = 500,000 real seconds.
  engine::Time::set_time_scale(1.0f);
  career::apply_sound_key(engine::prefs().get_int(progress::kSoundCheck), 0, 1);
  clear_attempt_flags();
  start_leaving(RestartWait());
}

void Level_Manager::Home() {
  engine::Time::set_time_scale(1.0f);
  clear_attempt_flags();
  start_leaving(HomeWait());
}

// The flags are cleared here too, or the next level would begin with its fuel offer already used
// up.
void Level_Manager::OnclickNext() {
  clear_attempt_flags();
  engine::prefs().set_int(progress::kNext, 1);
  engine::SceneManager::load_scene(1);
}

void Level_Manager::Watch_Video_Yes() {
  close_offer();
  career::set_shown(Fail_Text, false);
  Watched = true;
  watch = true;
  engine::Time::set_time_scale(1.0f);
  career::set_shown(Watch_Video_Penal, false);
  set_fuel_warning(false);
  if (Fuel_Tank) Fuel_Tank->set_fill_amount(fuel() + kExtraFuel);
}

void Level_Manager::Watch_Video_No() {
  // A level already won or lost ignores the button, so the fail panel cannot come up over a
  // finished level.
  if (!attempt_.lose()) return;
  close_offer();
  career::show_banner("BottomLeft");
  career::show_level_end_ad();
  watch = true;
  // The fail panel is shown directly instead of through Level_Fail, whose 3 second wait would
  // hardly move at this scale.
  engine::Time::set_time_scale(kPausedTimeScale);
  career::set_shown(Video_Not_Availabe, false);
  career::set_shown(Watch_Video_Penal, false);
  career::set_shown(fail_Penal, true);
}

void Level_Manager::video_not_Available() {
  // Keeps update_fuel from opening a new offer on the next frame, with the fuel still under the
  // line.
  watch = true;
  close_offer();
  career::set_shown(Video_Not_Availabe, true);
}

void Level_Manager::SoundOn() {
  engine::prefs().set_int(progress::kBgSound, 0);
  engine::AudioListener::set_volume(1.0f);
}

void Level_Manager::SoundOff() {
  engine::prefs().set_int(progress::kBgSound, 1);
  engine::AudioListener::set_volume(0.0f);
}

// Without a gauge the fill counts as 0 and the lowest score, 1500, is paid. The balance is changed
// on every call, so this must run once per completion.
void Level_Manager::Score() {
  Level_Score = score_for_fill(Fuel_Tank ? fuel() : 0.0f);
  if (Score_Text) Score_Text->text = std::to_string(Level_Score);
  progress::change_balance(engine::prefs(), Level_Score);
}

void Level_Manager::AdVidShow() {
  invoke("HideNow", 1.0f);
  engine::log_info("AdVidShow");
}

void Level_Manager::failtextoff() {
  career::set_enabled<engine::Text>(Fail_Text, false);
}

// In game time the car is held from second 2 to second 8. The gauge and the objective appear at
// second 5, and the driving camera takes over at second 8 as the car is released.
engine::Sequence Level_Manager::StartWait() {
  co_await engine::wait_seconds(2);
  if (Headlight_btn) {
    if (auto* image = Headlight_btn->get_component<engine::Image>()) {
      image->color = engine::Color::white();
    }
  }
  set_car_kinematic(true);
  co_await engine::wait_seconds(3);
  career::set_shown(FuelTank, true);
  // Runs alongside this sequence: the objective stays up for 5 seconds, so it is still on screen
  // for the first 2 seconds of driving.
  start_sequence(Objectives());
  co_await engine::wait_seconds(3);
  career::set_shown(Start_Cam, false);
  career::set_enabled<engine::Camera>(DriveMainCam, true);
  set_car_kinematic(false);
}

engine::Sequence Level_Manager::Objectives() {
  if (const char* text = objective_text(flag); text != nullptr && Objective_Text) {
    Objective_Text->text = text;
  }
  career::set_shown(objective, true);
  co_await engine::wait_seconds(5);
  career::set_shown(objective, false);
}

// Counts down by adding 0.1 to `a` every 0.2 seconds until it passes 5, about 50 steps or 10
// seconds of game time. The timer image gains 0.001 a step, about 0.05 in all.
engine::Sequence Level_Manager::Show_Watch_Video() {
  engine::log_info("Watch_Penal is a activated");
  career::set_shown(Watch_Video_Penal, true);
  float a = 0;
  do {
    a += 0.1f;
    co_await engine::wait_seconds(0.2f);
    if (Watch_Video_Timer) {
      Watch_Video_Timer->set_fill_amount(Watch_Video_Timer->fill_amount() + 0.001f);
    }
  } while (a <= 5);
  // The countdown is over, so the handle is dropped and close_offer will not try to stop it.
  offer_ = {};
  // An answer given meanwhile has set `watch`, and a level won meanwhile refuses lose(); either
  // way no fail follows.
  if (!watch && attempt_.lose()) start_sequence(Level_Fail());
  watch = true;
}

engine::Sequence Level_Manager::Level_Fail() {
  engine::AudioListener::set_volume(kFailVolume);
  career::set_shown(Fail_Text, true);
  career::set_shown(Watch_Video_Penal, false);
  co_await engine::wait_seconds(3);
  career::set_shown(Fail_Text, false);
  career::set_shown(fail_Penal, true);
  // Slowed only after the wait, which would otherwise hardly end.
  engine::Time::set_time_scale(kPausedTimeScale);
}

engine::Sequence Level_Manager::HomeWait() {
  career::show_banner("TopCenterBig");
  career::set_shown(Loading, true);
  co_await engine::wait_seconds(2);
  career::show_interstitial();
  co_await engine::wait_seconds(3);
  engine::SceneManager::load_scene(1);
}

engine::Sequence Level_Manager::RestartWait() {
  career::show_banner("TopCenterBig");
  career::set_shown(Loading, true);
  co_await engine::wait_seconds(2);
  co_await engine::wait_seconds(3);
  // Reloading the active scene runs Start again, which reads the level from the store and so
  // begins the same one.
  engine::SceneManager::load_scene(engine::SceneManager::active_scene().build_index());
}
