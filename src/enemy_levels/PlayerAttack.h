#pragma once

#include "platform/character/Character.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The player's strike, bound to the attack button (and its key): hits the nearest living enemy
/// in front of the player within reach.
class PlayerAttack : public engine::Behaviour {
 public:
  engine::Ref<engine::Character> player;
  float damage = 35.0f;
  float reach = 2.2f;  ///< metres on the ground

  static void describe(engine::Schema<PlayerAttack>& s);

  void attack();

 private:
  engine::Character* target_in_front(const engine::Character& self) const;
};
