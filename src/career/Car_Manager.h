#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The limousine's reactions to what it touches: pick-up and drop-off of passengers (which
/// completes a career level), obstacle alerts, and the light images the dashboard switches.
class Car_Manager : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> pcam, driveCam, person, door, Drop_PersonL2, Drop_PersonL3,
      Drop_PersonL4, Drop_PersonL5, Drop_Registrar, Congratulation_Text, Firework, Complete_Penal,
      Person2, Happy_Marrige, ColisionALERTpng;
  std::vector<engine::Ref<engine::GameObject>> BrakeLightPng;
  std::vector<engine::Ref<engine::GameObject>> LeftIndicatorLightPng;
  std::vector<engine::Ref<engine::GameObject>> RightIndicatorLightPng;
  std::vector<engine::Ref<engine::GameObject>> HeadLights;

  static void describe(engine::Schema<Car_Manager>& schema);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence Start_Wait();
  engine::Sequence pickwait();
  engine::Sequence Level_Complete();

  void pick_up(engine::GameObject& point);
  void drop_off(engine::GameObject& point);
  void obstacle();
  void show_drop_figure();
  void use_passenger_camera(bool on);

  bool isAdsShow = false;
};
