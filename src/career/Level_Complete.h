#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The finish of a level that ends without a drop-off: holds the car, dresses or strips it where
/// the level asks, unlocks the next level and shows the complete panel.
class Level_Complete : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Cpenal, EndCongratulations, Flowers, Car, Car_Default_Flowers,
      dirt;

  static void describe(engine::Schema<Level_Complete>& schema);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence Wait();
  void redecorate();
  void unlock_and_pay();

  bool isAdsShow = false;
  bool arrived_ = false;
};
