/*
 * Mirrors the left button: a press goes to career::press_indicator with the right lights as its
 * own side and the left ones as the other, using the car and button found in Start.
 */
#include "career/RightIndicatorBtnClick.h"

#include "career/IndicatorPress.h"
#include "career/LeftIndicatorBtnClick.h"
#include "platform/core/Engine.h"

ENGINE_REGISTER(RightIndicatorBtnClick);

void RightIndicatorBtnClick::describe(engine::Schema<RightIndicatorBtnClick>& schema) {
  schema.field("Car", &RightIndicatorBtnClick::Car)
      .field("LeftClick", &RightIndicatorBtnClick::LeftClick)
      .field("isOn", &RightIndicatorBtnClick::isOn);
}

void RightIndicatorBtnClick::Start() {
  const engine::Scene& scene = engine::SceneManager::active_scene();
  Car = scene.find_object_of_type<Car_Manager>();
  LeftClick = scene.find_object_of_type<LeftIndicatorBtnClick>();
}

void RightIndicatorBtnClick::OnPointerDown(engine::PointerEvent&) {
  if (!Car) return;
  // The left button's `isOn` is passed by address, so lighting this side also resets that button
  // and its next press lights it again.
  career::press_indicator(isOn, Car->RightIndicatorLightPng, Car->LeftIndicatorLightPng,
                          LeftClick ? &LeftClick->isOn : nullptr);
}
