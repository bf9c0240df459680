#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Slider.h"

/// A fuel station or car wash: holds the car for 13 s while the bar runs, fills the tank, washes
/// the dirt off and reveals the next target. Works once per scene load.
class Fuel_Filling : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> sliderhealth;
  engine::Ref<engine::GameObject> Car, Fuel_Bar, CongratulatioN_Text, next, dirt, Fuel_Tank;

  static void describe(engine::Schema<Fuel_Filling>& schema);

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence fuel_filling();
  void set_bar(float value);
};
