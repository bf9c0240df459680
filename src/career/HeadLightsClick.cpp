/*
 * Steps a three-state counter on each press and sets the headlights of the car found at start to
 * match.
 */
#include "career/HeadLightsClick.h"

#include "career/SceneSwitch.h"
#include "platform/core/Engine.h"

ENGINE_REGISTER(HeadLightsClick);

void HeadLightsClick::describe(engine::Schema<HeadLightsClick>& schema) {
  schema.field("Car", &HeadLightsClick::Car).field("i", &HeadLightsClick::i);
}

void HeadLightsClick::Start() {
  Car = engine::SceneManager::active_scene().find_object_of_type<Car_Manager>();
}

void HeadLightsClick::OnPointerDown(engine::PointerEvent&) {
  // Judged on the state before the step: 0 and 1 switch on, 2 switches off.
  const bool on = i == 0 || i == 1;
  i = on ? i + 1 : 0;
  if (Car) career::set_all_shown(Car->HeadLights, on);
}
