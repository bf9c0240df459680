/*
 * Shows the car's brake light images on press and hides them on release. Start looks the car up in
 * the active scene; without one, both handlers do nothing.
 */
#include "career/BrakeLightsClick.h"

#include "career/SceneSwitch.h"
#include "platform/core/Engine.h"

ENGINE_REGISTER(BrakeLightsClick);

void BrakeLightsClick::describe(engine::Schema<BrakeLightsClick>& schema) {
  schema.field("Car", &BrakeLightsClick::Car);
}

void BrakeLightsClick::Start() {
  Car = engine::SceneManager::active_scene().find_object_of_type<Car_Manager>();
}

void BrakeLightsClick::OnPointerDown(engine::PointerEvent&) {
  if (Car) career::set_all_shown(Car->BrakeLightPng, true);
}

void BrakeLightsClick::OnPointerUp(engine::PointerEvent&) {
  if (Car) career::set_all_shown(Car->BrakeLightPng, false);
}
