/*
 * Reacts to the player's car entering the trigger: the first arrival that Level_Manager accepts as
 * a win starts the Wait sequence, which holds the car, records the win and then plays the
 * celebration. The level index and the completed flag are shared through Level_Manager's statics,
 * and the coins are paid by Level_Manager's own Update.
 */
#include "career/Level_Complete.h"

#include "career/CareerAds.h"
#include "career/Level_Manager.h"
#include "career/SceneSwitch.h"
#include "platform/core/Engine.h"
#include "platform/extras/MinimapMarker.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/time/Time.h"
#include "progress/CareerUnlock.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(Level_Complete);

namespace {

constexpr int kFloristDressLevel = 0;
constexpr int kFloristStripLevel = 8;

}  // namespace

void Level_Complete::describe(engine::Schema<Level_Complete>& schema) {
  schema.field("Cpenal", &Level_Complete::Cpenal)
      .field("EndCongratulations", &Level_Complete::EndCongratulations)
      .field("Flowers", &Level_Complete::Flowers)
      .field("Car", &Level_Complete::Car)
      .field("Car_Default_Flowers", &Level_Complete::Car_Default_Flowers)
      .field("dirt", &Level_Complete::dirt)
      .field("isAdsShow", &Level_Complete::isAdsShow)
      .field("arrived", &Level_Complete::arrived_)
      .sequence("Wait", &Level_Complete::Wait);
}

void Level_Complete::Start() {
  career::start_video_network();
}

void Level_Complete::OnTriggerEnter(engine::Collider& other) {
  // One arrival per load: a car touching with a second collider must not be paid twice.
  if (arrived_ || !career::body_has_tag(other, "Player")) return;
  // Arriving after the level was lost (during the out-of-fuel notice) wins nothing.
  if (!Level_Manager::win_attempt()) return;
  arrived_ = true;
  start_sequence(Wait());
}

// Level 0 puts flowers on the car; level 8 takes off the default ones and shows the dirt beneath.
// Other levels change nothing here.
void Level_Complete::redecorate() {
  if (Level_Manager::flag == kFloristDressLevel) {
    career::set_shown(Flowers, true);
  } else if (Level_Manager::flag == kFloristStripLevel) {
    career::set_shown(Car_Default_Flowers, false);
    career::set_shown(dirt, true);
  }
}

// Earned on arrival: a player who leaves during the celebration keeps the unlock and the coins.
void Level_Complete::unlock_and_pay() {
  auto& prefs = engine::prefs();
  const int before = prefs.get_int(progress::kUnlockLevels);
  const int after = progress::raise_career_unlock(prefs, Level_Manager::flag);
  if (after != before) engine::log_info("Unlock2nd:{}", after);
  // This is a request, not the payment: Level_Manager::Update clears it and pays by the fuel then
  // on the gauge.
  Level_Manager::IsLevelComplete = true;
}

engine::Sequence Level_Complete::Wait() {
  career::set_kinematic(Car, true);
  unlock_and_pay();
  co_await engine::wait_seconds(1);
  redecorate();
  co_await engine::wait_seconds(2);
  if (auto* marker = get_component<engine::MinimapMarker>()) marker->set_enabled(false);
  career::set_shown(EndCongratulations, true);
  co_await engine::wait_seconds(3);
  career::set_shown(Cpenal, true);
  if (!isAdsShow) {
    isAdsShow = true;
    career::show_banner("BottomLeft");
    career::show_level_end_ad();
  }
  // Time stops last because the waits above need it to run; the panel appears 1 + 2 + 3 = 6
  // seconds of game time after arrival.
  engine::Time::set_time_scale(0.0f);
}
