#pragma once

#include "enemy_levels/ListOfEnemies.h"
#include "enemy_levels/OnScreenMsgController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The enemy counter of a level layout: each enemy reports its death here once, and the level is
/// won when the count reaches exactly 0.
class EnemiesControl : public engine::Behaviour {
  int NoOfEnemies = 0;
  engine::Ref<ListOfEnemies> Enemies;
  engine::Ref<OnScreenMsgController> Screen_Message_controller;

 public:
  static void describe(engine::Schema<EnemiesControl>& s);

  void Start() override;

  void DecrementEnemie();

 private:
  bool IsGameOver();
  static void unlock_next_level();
};
