/*
 * Plays a refuelling stop as one timed sequence, started when a collider whose body is tagged
 * Player enters. The car is made kinematic first and released near the end, after the bar has been
 * stepped up and hidden. Level_Manager::fuelFill is how the refill reaches the level's own fuel
 * state.
 */
#include "career/Fuel_Filling.h"

#include "career/Level_Manager.h"
#include "career/SceneSwitch.h"
#include "platform/extras/MinimapMarker.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"

ENGINE_REGISTER(Fuel_Filling);

void Fuel_Filling::describe(engine::Schema<Fuel_Filling>& schema) {
  schema.field("sliderhealth", &Fuel_Filling::sliderhealth)
      .field("Car", &Fuel_Filling::Car)
      .field("Fuel_Bar", &Fuel_Filling::Fuel_Bar)
      .field("CongratulatioN_Text", &Fuel_Filling::CongratulatioN_Text)
      .field("next", &Fuel_Filling::next)
      .field("dirt", &Fuel_Filling::dirt)
      .field("Fuel_Tank", &Fuel_Filling::Fuel_Tank)
      .sequence("fuel_filling", &Fuel_Filling::fuel_filling);
}

void Fuel_Filling::OnTriggerEnter(engine::Collider& other) {
  if (career::body_has_tag(other, "Player")) start_sequence(fuel_filling());
}

void Fuel_Filling::set_bar(float value) {
  if (sliderhealth) sliderhealth->set_value(value);
}

engine::Sequence Fuel_Filling::fuel_filling() {
  if (auto* marker = get_component<engine::MinimapMarker>()) marker->set_marker_active(false);
  career::set_kinematic(Car, true);
  // The waits up to the car's release add up to 1 + 2 + 3 × 2 + 1 + 1 + 2 = 13 seconds.
  co_await engine::wait_seconds(1);
  career::set_shown(Fuel_Bar, true);
  co_await engine::wait_seconds(2);
  for (const float value : {25.0f, 50.0f, 75.0f}) {
    set_bar(value);
    co_await engine::wait_seconds(2);
  }
  set_bar(100.0f);
  co_await engine::wait_seconds(1);
  career::set_shown(Fuel_Bar, false);
  career::set_shown(dirt, false);
  co_await engine::wait_seconds(1);
  // Raised after the bar and the dirt are hidden, so the refill counts only once the filling has
  // been shown in full.
  Level_Manager::fuelFill = true;
  career::set_enabled<engine::Animator>(Fuel_Tank, false);
  career::set_shown(CongratulatioN_Text, true);
  co_await engine::wait_seconds(2);
  career::set_kinematic(Car, false);
  career::set_shown(CongratulatioN_Text, false);
  career::set_shown(next, true);
  // Comes last, when the car is free and the next target is showing; an inactive station is out of
  // play.
  game_object().set_active(false);
}
