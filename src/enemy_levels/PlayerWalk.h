#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// Walks and turns the player's character (on the same object) while on-screen walk buttons are
/// held, or by the desktop's arrow and WASD keys.
class PlayerWalk : public engine::Behaviour {
 public:
  float turnSpeed = 120.0f;  ///< degrees per second

  static void describe(engine::Schema<PlayerWalk>& s);

  void Update() override;

  /// A walk button went down: `walk` 1 forward, `turn` -1 left or 1 right.
  void hold(int walk, int turn);
  /// That button came up again.
  void release(int walk, int turn);

 private:
  int held_walk_ = 0;
  int held_turn_ = 0;
};
