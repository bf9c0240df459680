#include "parking/EndTrigger.h"

#include <cstdint>
#include <limits>

#include "parking/Boundsxtension.h"
#include "parking/ParkingAds.h"
#include "parking/Parking_Manager.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(EndTrigger);

namespace {

constexpr float kTaskMessageSeconds = 2.2f;
constexpr float kCompleteHoldSeconds = 5.0f;
constexpr engine::SequenceHandle kClaimed{~std::uint64_t{0}};

// One more than `value`, staying at the top of the range rather than wrapping.
int plus_one(int value) {
  // Adding one to the largest int is undefined in C++, so the limit is tested before the addition.
  return value == std::numeric_limits<int>::max() ? value : value + 1;
}

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->set_active(shown);
}

}  // namespace

void EndTrigger::describe(engine::Schema<EndTrigger>& s) {
  s.field("boundsRoutine", &EndTrigger::boundsRoutine)
      .field("ParkingMat", &EndTrigger::ParkingMat)
      .field("spotPosition", &EndTrigger::spotPosition)
      .method("DisableParkingSymbol", &EndTrigger::DisableParkingSymbol);
}

void EndTrigger::Start() {
  spotPosition = get_component<engine::Collider>();
  paint(engine::Color::white());
}

void EndTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.game_object().tag() != "Player") return;
  paint(engine::Color::red());
  if (boundsRoutine) return;
  if (!spotPosition) {
    engine::log_error("EndTrigger on '{}' has no trigger collider to test against", name());
    return;
  }
  // The first step runs inside start_sequence; claim the test first so that a test that ends
  // there is not recorded as running.
  boundsRoutine = kClaimed;
  const engine::SequenceHandle started = start_sequence(CheckForBounds(&other));
  if (boundsRoutine) boundsRoutine = started;
}

engine::Sequence EndTrigger::CheckForBounds(engine::Ref<engine::Collider> playerCollider) {
  while (!car_inside(playerCollider)) {
    if (!playerCollider || !spotPosition) {
      // The car's collider went away: nothing is left to test, and a new entry may test again.
      boundsRoutine = {};
      co_return;
    }
    co_await engine::next_frame();
  }
  // A car parked after the player gave up wins nothing, and a second parking pays nothing more.
  if (Parking_Manager::instance && !Parking_Manager::instance->win_attempt()) {
    boundsRoutine = {};
    co_return;
  }
  park_car();
  // Earned now: a player who leaves during the message keeps the record and the coins.
  raise_unlock_record();
  pay();
  co_await engine::wait_seconds(kTaskMessageSeconds);
  show_complete_panel();
  co_await engine::wait_seconds(kCompleteHoldSeconds);
  boundsRoutine = {};
}

void EndTrigger::DisableParkingSymbol() {
  engine::log_info("Disabling Parking Event");
}

bool EndTrigger::car_inside(const engine::Ref<engine::Collider>& playerCollider) const {
  return playerCollider && spotPosition &&
         Boundsxtension::ContainBounds(spotPosition->bounds(), playerCollider->bounds());
}

void EndTrigger::paint(const engine::Color& color) {
  if (!ParkingMat) return;
  ParkingMat->set_color(color);
  ParkingMat->set_color("_EmissionColor", color);
}

void EndTrigger::park_car() {
  DisableParkingSymbol();
  paint(engine::Color::green());
  engine::Scene& scene = engine::SceneManager::active_scene();
  if (engine::GameObject* rig = scene.find("Final_Rotation_Cam")) {
    if (engine::GameObject* view = rig->child(0)) view->set_active(true);
  }
  if (Parking_Manager::instance && Parking_Manager::instance->DriveCamera)
    Parking_Manager::instance->DriveCamera->set_enabled(false);
  if (auto* car = scene.find_object_of_type<engine::VehicleController>()) {
    // A kinematic body no longer answers to forces, so the car stays where it was accepted.
    if (auto* body = car->get_component<engine::Rigidbody>()) body->set_kinematic(true);
  }
  if (Parking_Manager::instance) show(Parking_Manager::instance->TaskCompleteMsg, true);
}

void EndTrigger::raise_unlock_record() {
  engine::Prefs& prefs = engine::prefs();
  const int mode = prefs.get_int(progress::kMode);
  if (mode == progress::kModeParkingLot) {
    // A replay of an earlier lot level must not lock the levels after it again.
    const int record = plus_one(prefs.get_int(progress::kLevelP));
    if (record <= prefs.get_int(progress::kUnlockParkingLot)) return;
    prefs.set_int(progress::kUnlockParkingLot, record);
    engine::log_info("Unlock Parking Lot{}", record);
  } else if (mode == progress::kModeStreetParking) {
    const int record = plus_one(prefs.get_int(progress::kUnlockStreetParking));
    prefs.set_int(progress::kUnlockStreetParking, record);
    engine::log_info("Unlock Street Parking{}", record);
  }
}

void EndTrigger::pay() {
  if (Parking_Manager* manager = Parking_Manager::instance.get()) {
    manager->CalculateCoins();
  } else {
    engine::log_warning("The bay has no parking level controller to pay the level");
  }
}

void EndTrigger::show_complete_panel() {
  if (Parking_Manager* manager = Parking_Manager::instance.get()) {
    show(manager->CompletePenal, true);
    show(manager->TaskCompleteMsg, false);
  }
  parking::show_banner("BottomLeft");
  parking::show_level_end_ad();
}
