/*
 * Turns the car's trigger contacts into the steps of a career level. OnTriggerEnter picks the step
 * by tag: a pick-up holds the car and switches cameras until pickwait undoes both, while a
 * drop-off must first win the attempt in Level_Manager and then runs Level_Complete to its panel.
 * The level number is not kept here but read from Level_Manager::flag, which selects the figures
 * shown and the unlock recorded. Points are destroyed on use, and the trigger handler relies on
 * that to ignore repeated contacts.
 */
#include "career/Car_Manager.h"

#include "career/CareerAds.h"
#include "career/Level_Manager.h"
#include "career/SceneSwitch.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/time/Time.h"
#include "progress/CareerUnlock.h"
#include "shared/ObstacleHits.h"

ENGINE_REGISTER(Car_Manager);

namespace {

constexpr float kPassengerSeconds = 5.0f;
constexpr float kCelebrationSeconds = 4.0f;
// How long after the scene starts the walking passenger is looked up by its tag.
constexpr float kPassengerLookupDelay = 5.0f;
// Compared with Level_Manager::flag, the same number that show_drop_figure switches on.
constexpr int kDoubleWeddingLevel = 4;

// Replaces `field` by the first active object with `tag`; an absent tag keeps what the scene set.
void adopt_tagged(engine::Ref<engine::GameObject>& field, const char* tag) {
  if (auto* found = engine::SceneManager::active_scene().find_with_tag(tag)) field.reset(found);
}

}  // namespace

void Car_Manager::describe(engine::Schema<Car_Manager>& schema) {
  schema.field("pcam", &Car_Manager::pcam)
      .field("driveCam", &Car_Manager::driveCam)
      .field("person", &Car_Manager::person)
      .field("door", &Car_Manager::door)
      .field("Drop_PersonL2", &Car_Manager::Drop_PersonL2)
      .field("Drop_PersonL3", &Car_Manager::Drop_PersonL3)
      .field("Drop_PersonL4", &Car_Manager::Drop_PersonL4)
      .field("Drop_PersonL5", &Car_Manager::Drop_PersonL5)
      .field("Drop_Registrar", &Car_Manager::Drop_Registrar)
      .field("Congratulation_Text", &Car_Manager::Congratulation_Text)
      .field("Firework", &Car_Manager::Firework)
      .field("Complete_Penal", &Car_Manager::Complete_Penal)
      .field("Person2", &Car_Manager::Person2)
      .field("Happy_Marrige", &Car_Manager::Happy_Marrige)
      .field("ColisionALERTpng", &Car_Manager::ColisionALERTpng)
      .field("BrakeLightPng", &Car_Manager::BrakeLightPng)
      .field("LeftIndicatorLightPng", &Car_Manager::LeftIndicatorLightPng)
      .field("RightIndicatorLightPng", &Car_Manager::RightIndicatorLightPng)
      .field("HeadLights", &Car_Manager::HeadLights)
      .field("isAdsShow", &Car_Manager::isAdsShow)
      .sequence("Start_Wait", &Car_Manager::Start_Wait)
      .sequence("pickwait", &Car_Manager::pickwait)
      .sequence("Level_Complete", &Car_Manager::Level_Complete);
}

void Car_Manager::Start() {
  career::start_video_network();
  // Both cameras are adopted before any contact is handled by use_passenger_camera; a scene
  // without these tags keeps the references set in its fields.
  adopt_tagged(pcam, "MainCamera");
  adopt_tagged(driveCam, "DriveCam");
  start_sequence(Start_Wait());
}

void Car_Manager::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& touched = other.game_object();
  // A car with several colliders meets a point once per collider; the first use removes it.
  if (touched.destroy_pending()) return;
  // Touching a passenger removes just the figure. The pick-up itself hangs on the separate object
  // tagged "Pick".
  if (touched.compare_tag("Person") || touched.compare_tag("Person2")) {
    engine::destroy(touched);
  } else if (touched.compare_tag("Obstacle")) {
    obstacle();
  } else if (touched.compare_tag("Pick")) {
    pick_up(touched);
  } else if (touched.compare_tag("Drop")) {
    drop_off(touched);
  }
}

void Car_Manager::obstacle() {
  career::set_shown(ColisionALERTpng, true);
  ObstacleHits::report();
}

// Holds the car by making it kinematic, plays the door and passenger animations and shows them
// through the passenger camera. pickwait gives the car and the driving camera back after
// kPassengerSeconds, so whatever is held here needs its release there.
void Car_Manager::pick_up(engine::GameObject& point) {
  career::set_kinematic(game_object(), true);
  career::set_enabled<engine::Animator>(door, true);
  career::set_enabled<engine::Animator>(person, true);
  // This level alone has a second passenger to animate and a firework at the pick-up; pickwait
  // hides the firework again.
  if (Level_Manager::flag == kDoubleWeddingLevel) {
    career::set_enabled<engine::Animator>(Person2, true);
    career::set_shown(Firework, true);
    career::set_shown(Happy_Marrige, true);
  }
  use_passenger_camera(true);
  start_sequence(pickwait());
  // Marks the point as used: a second collider of the car touching it is turned away by the
  // destroy_pending test, so pickwait is not started twice.
  engine::destroy(point);
}

void Car_Manager::drop_off(engine::GameObject& point) {
  // A drop-off reached after the level was lost (during the out-of-fuel notice) wins nothing, and
  // a second one pays nothing more.
  if (!Level_Manager::win_attempt()) return;
  career::set_shown(Firework, true);
  career::set_shown(Congratulation_Text, true);
  // Unlike after a pick-up, Level_Complete does not release the car, so it stays held through the
  // celebration and under the panel.
  career::set_kinematic(game_object(), true);
  career::set_enabled<engine::Animator>(door, true);
  show_drop_figure();
  use_passenger_camera(true);
  engine::destroy(point);
  start_sequence(Level_Complete());
}

// The field names run one ahead of the flag: flag 1 shows Drop_PersonL2 and flag 4 shows
// Drop_PersonL5. Flags 6 and 7 share the registrar, and other values, 0 and 5 among them, show no
// figure.
void Car_Manager::show_drop_figure() {
  switch (Level_Manager::flag) {
    case 1:
      career::set_shown(Drop_PersonL2, true);
      break;
    case 2:
      career::set_shown(Drop_PersonL3, true);
      break;
    case 3:
      career::set_shown(Drop_PersonL4, true);
      break;
    case 4:
      career::set_shown(Drop_PersonL5, true);
      break;
    case 6:
    case 7:
      career::set_shown(Drop_Registrar, true);
      break;
    default:
      break;
  }
}

// Switches the two cameras as a pair, always to opposite states, so that the passenger view and
// the driving view are not both on.
void Car_Manager::use_passenger_camera(bool on) {
  career::set_enabled<engine::Camera>(pcam, on);
  career::set_enabled<engine::Camera>(driveCam, !on);
}

// Runs once, a few seconds into the scene, and takes whatever the search returns; unlike
// adopt_tagged it does not keep the scene's own reference when nothing is found.
engine::Sequence Car_Manager::Start_Wait() {
  co_await engine::wait_seconds(kPassengerLookupDelay);
  person.reset(engine::SceneManager::active_scene().find_with_tag("Person"));
}

// The counterpart of pick_up. The firework is hidden on any level, though pick_up shows it on one,
// so no level test is needed here.
engine::Sequence Car_Manager::pickwait() {
  co_await engine::wait_seconds(kPassengerSeconds);
  career::set_kinematic(game_object(), false);
  use_passenger_camera(false);
  career::set_shown(Firework, false);
}

engine::Sequence Car_Manager::Level_Complete() {
  // Both earned here: a player who leaves during the celebration keeps the coins and the unlock.
  Level_Manager::IsLevelComplete = true;
  // Passes the number of the level just finished, and does so before the wait below.
  progress::raise_career_unlock(engine::prefs(), Level_Manager::flag);
  co_await engine::wait_seconds(kCelebrationSeconds);
  // Time and sound stop after the celebration has had its seconds, just before the panel appears.
  engine::Time::set_time_scale(0.0f);
  engine::AudioListener::set_volume(0.0f);
  career::set_shown(Complete_Penal, true);
  // Lets the ads be asked for once per component. The flag is also a scene field, so a scene that
  // sets it to true gets the panel without the banner and the level-end ad.
  if (!isAdsShow) {
    isAdsShow = true;
    career::show_banner("BottomLeft");
    career::show_level_end_ad();
  }
}
