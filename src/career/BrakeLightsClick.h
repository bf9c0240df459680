#pragma once

#include "career/Car_Manager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// Brake button: the car's brake lights burn while the button is held.
class BrakeLightsClick : public engine::Behaviour {
 public:
  static void describe(engine::Schema<BrakeLightsClick>& schema);

  void Start() override;
  void OnPointerDown(engine::PointerEvent& event) override;
  void OnPointerUp(engine::PointerEvent& event) override;

 private:
  engine::Ref<Car_Manager> Car;
};
