#pragma once

#include "career/Car_Manager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

class RightIndicatorBtnClick;

/// Left indicator button: each press toggles the left indicator; switching it on puts the other
/// side out, so that at most one side shows.
class LeftIndicatorBtnClick : public engine::Behaviour {
 public:
  bool isOn = false;

  static void describe(engine::Schema<LeftIndicatorBtnClick>& schema);

  void Start() override;
  void OnPointerDown(engine::PointerEvent& event) override;

 private:
  engine::Ref<Car_Manager> Car;
  engine::Ref<RightIndicatorBtnClick> RightClick;
};
