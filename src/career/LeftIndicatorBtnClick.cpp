/*
 * Forwards a press to career::press_indicator with the left lights as its own side and the right
 * lights as the other, once Start has looked up the car and the opposite button in the active
 * scene.
 */
#include "career/LeftIndicatorBtnClick.h"

#include "career/IndicatorPress.h"
#include "career/RightIndicatorBtnClick.h"
#include "platform/core/Engine.h"

ENGINE_REGISTER(LeftIndicatorBtnClick);

void LeftIndicatorBtnClick::describe(engine::Schema<LeftIndicatorBtnClick>& schema) {
  schema.field("Car", &LeftIndicatorBtnClick::Car)
      .field("RightClick", &LeftIndicatorBtnClick::RightClick)
      .field("isOn", &LeftIndicatorBtnClick::isOn);
}

void LeftIndicatorBtnClick::Start() {
  const engine::Scene& scene = engine::SceneManager::active_scene();
  Car = scene.find_object_of_type<Car_Manager>();
  RightClick = scene.find_object_of_type<RightIndicatorBtnClick>();
}

void LeftIndicatorBtnClick::OnPointerDown(engine::PointerEvent&) {
  if (!Car) return;
  // With no right button found, null is passed and no other flag is cleared.
  career::press_indicator(isOn, Car->LeftIndicatorLightPng, Car->RightIndicatorLightPng,
                          RightClick ? &RightClick->isOn : nullptr);
}
