#pragma once

#include "career/Car_Manager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// Headlight button: each press steps the state 0 -> 1 -> 2 -> 0; the lights are on in 1 and 2.
class HeadLightsClick : public engine::Behaviour {
 public:
  static void describe(engine::Schema<HeadLightsClick>& schema);

  void Start() override;
  void OnPointerDown(engine::PointerEvent& event) override;

 private:
  engine::Ref<Car_Manager> Car;
  int i = 0;
};
