#pragma once

#include "enemy_levels/PlayerWalk.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// An on-screen walk button: walks or turns the player while it is held down.
class PlayerWalkButton : public engine::Behaviour {
 public:
  engine::Ref<PlayerWalk> walker;
  int walk = 0;  ///< 1 walks forward
  int turn = 0;  ///< -1 turns left, 1 right

  static void describe(engine::Schema<PlayerWalkButton>& s);

  void OnPointerDown(engine::PointerEvent& event) override;
  void OnPointerUp(engine::PointerEvent& event) override;
  void OnDisable() override;

 private:
  void let_go();

  engine::Ref<PlayerWalk> held_;
  int held_walk_ = 0;
  int held_turn_ = 0;
};
